#pragma once
// One file that this installation offers to other clients.
#include <string>

class CShareEntry {
 public:
  virtual ~CShareEntry() = default;

  std::string m_name;
  std::string m_path;
  int m_size = 0;  // bytes
};
