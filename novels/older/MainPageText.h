#pragma once
// A small helper of the older dialogs: a value of data\main.htm (templates from it are
// filled by ReplaceAll of the text utilities, never as a format, since the texts hold '%').
#include <string>

namespace oldertext {

// The value of a key of data\main.htm, read anew.
std::string MainPageValue(const std::string& key);

}  // namespace oldertext
