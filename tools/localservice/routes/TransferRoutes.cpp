// Routes for the data-transfer dialog, on every address under /transfer/: a text page, a
// slow text that a stop can interrupt, a form POST echo, a file of a given size and zip
// archives built on request with the entry name and content the test asks for.
#include "tools/localservice/RouteTable.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using localservice::Request;
using localservice::Response;

size_t SizeParam(const Request& r, const char* name, size_t fallback) {
  std::string v = r.QueryParam(name);
  return v.empty() ? fallback : std::strtoull(v.c_str(), nullptr, 10);
}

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

// A zip archive of one stored (uncompressed) entry.
std::string StoredZip(const std::string& name, const std::string& content) {
  const uint32_t crc = Crc32(content);
  const uint32_t size = static_cast<uint32_t>(content.size());
  const uint32_t dosTime = 0, dosDate = (1u << 5) | 1u;  // 1980-01-01
  std::string zip;
  Put32(zip, 0x04034b50);
  Put16(zip, 10);  // version needed
  Put16(zip, 0);   // flags
  Put16(zip, 0);   // stored
  Put16(zip, dosTime);
  Put16(zip, dosDate);
  Put32(zip, crc);
  Put32(zip, size);
  Put32(zip, size);
  Put16(zip, static_cast<uint32_t>(name.size()));
  Put16(zip, 0);
  zip += name;
  zip += content;

  const uint32_t directory = static_cast<uint32_t>(zip.size());
  Put32(zip, 0x02014b50);
  Put16(zip, 20);  // made by
  Put16(zip, 10);  // needed
  Put16(zip, 0);
  Put16(zip, 0);
  Put16(zip, dosTime);
  Put16(zip, dosDate);
  Put32(zip, crc);
  Put32(zip, size);
  Put32(zip, size);
  Put16(zip, static_cast<uint32_t>(name.size()));
  Put16(zip, 0);  // extra
  Put16(zip, 0);  // comment
  Put16(zip, 0);  // disk
  Put16(zip, 0);  // internal attributes
  Put32(zip, 0);  // external attributes
  Put32(zip, 0);  // offset of the local header
  zip += name;
  const uint32_t directorySize = static_cast<uint32_t>(zip.size()) - directory;

  Put32(zip, 0x06054b50);
  Put16(zip, 0);
  Put16(zip, 0);
  Put16(zip, 1);
  Put16(zip, 1);
  Put32(zip, directorySize);
  Put32(zip, directory);
  Put16(zip, 0);
  return zip;
}

localservice::RouteRegistrar routes([](localservice::RouteTable& t) {
  // ?t=TEXT comes back after "TEXT:" (a GBK text is sent percent-encoded).
  t.Add("*", "GET", "/transfer/text", [](const Request& r) {
    return Response::Text(200, "text/plain", "TEXT:" + r.QueryParam("t"));
  });

  // One byte every ?delay=MS (100) of ?size=N bytes (600): a minute of text unless the
  // client stops reading.
  t.Add("*", "GET", "/transfer/slow", [](const Request& r) {
    Response res = Response::Text(200, "text/plain", std::string(SizeParam(r, "size", 600), 's'));
    res.dripBytes = 1;
    res.dripDelayMs = static_cast<int>(SizeParam(r, "delay", 100));
    return res;
  });

  // The form body as sent, after "POSTED:".
  t.Add("*", "POST", "/transfer/echo", [](const Request& r) {
    return Response::Text(200, "text/plain", "POSTED:" + r.body);
  });

  // ?size=N bytes of a pattern.
  t.Add("*", "GET", "/transfer/file", [](const Request& r) {
    std::string body(SizeParam(r, "size", 40000), '\0');
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + (i * 7) % 26);
    return Response::Text(200, "application/octet-stream", body);
  });

  // An archive whose first entry is ?name= (entry.txt) holding ?text=; ?cut=N sends only
  // the first N bytes of it (a damaged archive).
  t.Add("*", "GET", "/transfer/zip", [](const Request& r) {
    std::string name = r.QueryParam("name");
    std::string zip = StoredZip(name.empty() ? "entry.txt" : name, r.QueryParam("text"));
    size_t cut = SizeParam(r, "cut", 0);
    if (cut > 0 && cut < zip.size()) zip.resize(cut);
    return Response::Text(200, "application/zip", zip);
  });
});

}  // namespace
