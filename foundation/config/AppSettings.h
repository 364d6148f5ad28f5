#pragma once
// Settings of the implementation: hosts of the web service and of the novel sites, the
// maker's address, the XOR keys, ... Each has a built-in default (pointing at the local
// service on 127.0.0.1) and may be set in kadro.ini of the program folder, in the
// bracketed-key format: the key line "[UPDATE_URL]" followed by its value line.
// docs/settings.md lists every key.
#include <string>

namespace AppSettings {

// The value of a key such as "[UPDATE_URL]": kadro.ini's value when not empty, else the
// built-in default; "" for an unknown key.
std::string Get(const std::string& key);
// The built-in default. $KADRO_TEST_DEFAULT_PORT, which every test program sets, replaces
// the port 8400 of the default addresses (the "http://" ones).
std::string Default(const std::string& key);

// Tests set values in-process; an empty value removes the override.
void SetOverride(const std::string& key, const std::string& value);
void ClearOverrides();

}  // namespace AppSettings
