#pragma once
// Single questions to the program's page configuration data\main.htm (working folder, the
// program folder), read anew at every call so that a file the update replaced is seen.
#include <string>

// The value of a key, "" when missing.
std::string ReadMainConfigValue(const std::string& key);
// Reads at most maxLines of a list between two keys; the number read.
int ReadMainConfigList(const std::string& begin, const std::string& end, std::string* lines, int maxLines);
