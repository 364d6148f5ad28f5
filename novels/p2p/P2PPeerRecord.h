#pragma once
// How a search result names a peer's file and address: file name, IPv4 address and UDP
// port, separated by the byte 0x02 so that no printable character of a name can split it.
#include <string>

struct P2PPeerRecord {
  static constexpr char kSeparator = '\x02';
  // Asks the peer for the file's summary only.
  static constexpr const char* kShortPrefix = "GetShort_";

  std::string name;  // may carry a folder path
  std::string ip;    // dotted
  int port = 0;

  // A missing field reads as empty (port 0); the port is read as a decimal number.
  static P2PPeerRecord Parse(const std::string& text);
  std::string Format() const;
  // The part of the name after its last '\'.
  std::string FileName() const;
  bool WantsSummaryOnly() const;
};
