#pragma once
// File-backed stand-in for the registry: string and DWORD values of keys under the
// four predefined roots, kept in one bracketed text file. Key paths and value names are
// compared without ASCII case. Every call reads the file anew and every change is written
// to a temporary file and renamed into place, so two processes see each other's values.
// The file is $KADRO_REGISTRY, else $XDG_CONFIG_HOME/kadro/registry.ini.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::registry {

enum class Root : uintptr_t {
  ClassesRoot = 0x80000000,
  CurrentUser = 0x80000001,
  LocalMachine = 0x80000002,
  Users = 0x80000003,
};

enum ValueType : int { kNone = 0, kString = 1 /* REG_SZ */, kDword = 4 /* REG_DWORD */ };

bool IsPredefinedRoot(uintptr_t root);
std::string StorePath();  // POSIX path of the file

bool KeyExists(Root root, std::string_view keyPath);
bool CreateKey(Root root, std::string_view keyPath);
// kNone when the key or value is missing.
int GetValueType(Root root, std::string_view keyPath, std::string_view name);
bool GetString(Root root, std::string_view keyPath, std::string_view name, std::string& value);
bool GetDword(Root root, std::string_view keyPath, std::string_view name, uint32_t& value);
// The key must exist (CreateKey first).
bool SetString(Root root, std::string_view keyPath, std::string_view name, std::string_view value);
bool SetDword(Root root, std::string_view keyPath, std::string_view name, uint32_t value);

}  // namespace platform::registry
