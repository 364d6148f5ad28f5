#pragma once
// The file name under which a file named from outside (a peer's record, a URL) is saved:
// the part after the last '\' or '/', refused when it is empty, "." or "..", or holds a
// ':' (a drive or a stream), so that it can name nothing outside the save folder.
#include <string>

// The name, or "" when it cannot be used.
std::string SafeLeafName(const std::string& pathOrUrl);
