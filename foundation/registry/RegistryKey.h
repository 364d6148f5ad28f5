/*
 * Declares a key object that addresses registry values by a root handle and a path, with the root
 * handles and value-type numbers that callers pass in.
 */
#pragma once
#include "platform/Registry.h"

#include <cstdint>
#include <string>

using HKEY = uintptr_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;
inline constexpr HKEY HKEY_USERS = 0x80000003;
inline constexpr int REG_SZ = 1;
inline constexpr int REG_EXPAND_SZ = 2;
inline constexpr int REG_DWORD = 4;

class CRegistryKey {
 public:
  ~CRegistryKey() { Reset(); }
  int SetRootKey(HKEY root);
  int OpenKey(const std::string& path, int create);
  int GetValueType(const std::string& name);
  std::string ReadString(const std::string& name, const std::string& defaultText);
  int WriteString(const std::string& name, const std::string& text);
  void Reset();

 private:
  // 0 or 2 after a check that finds or misses the key or value; calls that make no check leave it
  // as it was.
  int m_lastError = 0;
  HKEY m_root = HKEY_CURRENT_USER;
  int m_lazy = 1;
  std::string m_path;
};

// Path of the sibling web browser webbo.exe, or "".
std::string GetSiblingBrowserPath();
