#pragma once
// Small pieces that several route files of the local service share: a zip archive of one
// entry built in memory (the service makes archives on request, with the entry name and
// content a test asks for), a fixture read from the --www folder, and a number from the
// query.
#include "tools/localservice/RouteTable.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace localservice {

enum class ZipMethod { Stored, Deflated };

// MS-DOS date and time of a zip entry; the default is 1980-01-01 00:00.
struct DosTimestamp {
  uint16_t time = 0;
  uint16_t date = (1u << 5) | 1u;
};

// A complete zip archive holding one entry `name` with `content`, stored as it is or
// deflated, with a local header, the central directory and its end record.
std::string OneEntryZip(const std::string& name, const std::string& content,
                        ZipMethod method = ZipMethod::Stored, DosTimestamp stamp = {});

// The bytes of DIR/`relative` of the --www folder; false when it cannot be read or the
// name holds "..", so a name taken from a request never leaves the fixture folder.
bool ReadWwwFile(const std::string& relative, std::string& bytes);

// The query value `name` as a size, `fallback` when absent.
size_t SizeParam(const Request& r, const char* name, size_t fallback);

}  // namespace localservice
