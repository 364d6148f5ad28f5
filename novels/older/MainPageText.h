#pragma once
// Small helpers of the older dialogs: a value of data\main.htm and filling a template by
// replacement (never as a format, since the texts hold '%').
#include <string>

namespace oldertext {

// The value of a key of data\main.htm, read anew.
std::string MainPageValue(const std::string& key);
// Every `from` replaced by `to`, left to right; a replacement is not searched again.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);

}  // namespace oldertext
