#include "tools/localservice/ZipWriter.h"

#include <QByteArray>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace localservice {
namespace {

uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void Put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The raw deflate data of a zip entry. qCompress gives a 4-byte length and a zlib stream;
// the deflate data lies between the stream's 2-byte header and its 4-byte checksum.
std::string Deflate(const std::string& content) {
  QByteArray z = qCompress(QByteArray::fromStdString(content), 9);
  return z.mid(6, z.size() - 10).toStdString();
}

}  // namespace

std::string OneEntryZip(const std::string& name, const std::string& content, ZipMethod method,
                        DosTimestamp stamp) {
  const bool deflate = method == ZipMethod::Deflated;
  const std::string data = deflate ? Deflate(content) : content;
  const uint32_t crc = Crc32(content);
  const uint32_t packed = static_cast<uint32_t>(data.size());
  const uint32_t size = static_cast<uint32_t>(content.size());
  auto header = [&](std::string& out, bool central) {
    Put32(out, central ? 0x02014b50 : 0x04034b50);
    if (central) Put16(out, 20);    // made by
    Put16(out, deflate ? 20 : 10);  // version needed
    Put16(out, 0);                  // flags
    Put16(out, deflate ? 8 : 0);    // method
    Put16(out, stamp.time);
    Put16(out, stamp.date);
    Put32(out, crc);
    Put32(out, packed);
    Put32(out, size);
    Put16(out, static_cast<uint32_t>(name.size()));
    Put16(out, 0);  // extra
    if (central) {
      Put16(out, 0);  // comment
      Put16(out, 0);  // disk
      Put16(out, 0);  // internal attributes
      Put32(out, 0);  // external attributes
      Put32(out, 0);  // offset of the local header
    }
    out += name;
  };
  std::string zip;
  header(zip, false);
  zip += data;
  const uint32_t directory = static_cast<uint32_t>(zip.size());
  header(zip, true);
  const uint32_t directorySize = static_cast<uint32_t>(zip.size()) - directory;
  Put32(zip, 0x06054b50);
  Put16(zip, 0);  // this disk
  Put16(zip, 0);  // disk of the directory
  Put16(zip, 1);  // entries on this disk
  Put16(zip, 1);  // entries
  Put32(zip, directorySize);
  Put32(zip, directory);
  Put16(zip, 0);  // comment
  return zip;
}

bool ReadWwwFile(const std::string& relative, std::string& bytes) {
  if (relative.find("..") != std::string::npos) return false;
  std::ifstream in(RouteTable::Instance().WwwRoot() + "/" + relative, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  bytes = ss.str();
  return true;
}

size_t SizeParam(const Request& r, const char* name, size_t fallback) {
  std::string v = r.QueryParam(name);
  return v.empty() ? fallback : std::strtoull(v.c_str(), nullptr, 10);
}

}  // namespace localservice
