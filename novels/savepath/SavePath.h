#pragma once
// The remembered save folder of downloaded novels: data\xsconfig.ini, the key
// "[SAVE_PATH]" and the folder on the line after it.
#include <string>

// The save folder, always ending in '\'; "D:\小说下载结果\" when none is stored.
std::string ReadSavePath();
// Writes the file whole: 0 written, 1 when it cannot be written.
int WriteSavePath(const std::string& folder);
