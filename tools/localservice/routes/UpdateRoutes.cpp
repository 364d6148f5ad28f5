// The launcher's update page and the files of its list, on every address:
//   GET /kadro/main.asp?flag=u&Ver=201          the page of update/main.htm
//   GET /update/variant/NAME/kadro/main.asp?... the page of update/variants/NAME.htm
//   GET /update/files/NAME                      the fixture file update/files/NAME
//   GET /update/zip/NAME.zip, /update/qm1/NAME  an archive whose first entry is NAME
//                                               holding update/files/NAME (deflated)
// In the page templates {BASE} becomes http://ADDRESS:PORT of the request and {MD5:NAME}
// the lower-case MD5 digest of update/files/NAME ({MD5UPPER:NAME} in upper case), so the
// list always matches the fixture files. The fixtures lie below the --www folder in
// 127.0.0.1/update/.
#include "tools/localservice/RouteTable.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using localservice::Request;
using localservice::Response;

const char kFixtures[] = "127.0.0.1/update/";

bool ReadFixture(const std::string& relative, std::string& bytes) {
  // Fixture names are plain file names: nothing outside the fixture folder is served.
  if (relative.find("..") != std::string::npos) return false;
  std::ifstream in(localservice::RouteTable::Instance().WwwRoot() + "/" + kFixtures + relative,
                   std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  bytes = ss.str();
  return true;
}

std::string Md5Hex(const std::string& bytes, bool upper) {
  QByteArray hex = QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Md5).toHex();
  return upper ? hex.toUpper().toStdString() : hex.toStdString();
}

// {BASE}, {MD5:NAME} and {MD5UPPER:NAME} of a page template.
std::string FillTemplate(const std::string& page, const Request& r) {
  std::string out;
  size_t pos = 0;
  while (pos < page.size()) {
    size_t open = page.find('{', pos);
    size_t close = open == std::string::npos ? std::string::npos : page.find('}', open);
    if (close == std::string::npos) {
      out.append(page, pos, std::string::npos);
      break;
    }
    out.append(page, pos, open - pos);
    std::string field = page.substr(open + 1, close - open - 1);
    std::string file;
    if (field == "BASE") {
      out += "http://" + r.address + ":" + std::to_string(r.port);
    } else if (field.rfind("MD5:", 0) == 0 && ReadFixture("files/" + field.substr(4), file)) {
      out += Md5Hex(file, false);
    } else if (field.rfind("MD5UPPER:", 0) == 0 && ReadFixture("files/" + field.substr(9), file)) {
      out += Md5Hex(file, true);
    } else {
      out.append(page, open, close - open + 1);
    }
    pos = close + 1;
  }
  return out;
}

Response Page(const std::string& templateName, const Request& r) {
  std::string page;
  if (!ReadFixture(templateName, page)) return Response::Text(404, "text/html", "<html>no page</html>");
  return Response::Text(200, "text/html", FillTemplate(page, r));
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

// A zip archive of one deflated entry. qCompress gives a 4-byte length and a zlib
// stream; the raw deflate data of a zip entry lies between the stream's 2-byte header
// and its 4-byte checksum.
std::string DeflatedZip(const std::string& name, const std::string& content) {
  QByteArray z = qCompress(QByteArray::fromStdString(content), 9);
  std::string deflated = z.mid(6, z.size() - 10).toStdString();
  const uint32_t crc = Crc32(content);
  const uint32_t packed = static_cast<uint32_t>(deflated.size());
  const uint32_t size = static_cast<uint32_t>(content.size());
  const uint32_t dosTime = (12u << 11), dosDate = ((2020u - 1980u) << 9) | (6u << 5) | 1u;
  auto header = [&](std::string& out, bool central) {
    Put32(out, central ? 0x02014b50 : 0x04034b50);
    if (central) Put16(out, 20);  // made by
    Put16(out, 20);               // version needed
    Put16(out, 0);                // flags
    Put16(out, 8);                // deflate
    Put16(out, dosTime);
    Put16(out, dosDate);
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
  zip += deflated;
  const uint32_t directory = static_cast<uint32_t>(zip.size());
  header(zip, true);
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

Response Archive(const std::string& name) {
  std::string content;
  if (!ReadFixture("files/" + name, content)) return Response::Text(404, "text/html", "<html>no file</html>");
  return Response::Text(200, "application/zip", DeflatedZip(name, content));
}

localservice::RouteRegistrar routes([](localservice::RouteTable& t) {
  t.Add("*", "GET", "/kadro/main.asp", [](const Request& r) { return Page("main.htm", r); });

  t.Add("*", "GET", "/update/variant/", [](const Request& r) {
    std::string rest = r.path.substr(std::string("/update/variant/").size());
    size_t slash = rest.find('/');
    if (slash == std::string::npos || rest.compare(slash, std::string::npos, "/kadro/main.asp") != 0)
      return Response::Text(404, "text/html", "<html>no page</html>");
    return Page("variants/" + rest.substr(0, slash) + ".htm", r);
  });

  t.Add("*", "GET", "/update/files/", [](const Request& r) {
    std::string file;
    if (!ReadFixture("files/" + r.path.substr(std::string("/update/files/").size()), file))
      return Response::Text(404, "text/html", "<html>no file</html>");
    return Response::Text(200, "application/octet-stream", file);
  });

  t.Add("*", "GET", "/update/zip/", [](const Request& r) {
    std::string name = r.path.substr(std::string("/update/zip/").size());
    if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".zip") != 0)
      return Response::Text(404, "text/html", "<html>no file</html>");
    return Archive(name.substr(0, name.size() - 4));
  });

  t.Add("*", "GET", "/update/qm1/", [](const Request& r) {
    return Archive(r.path.substr(std::string("/update/qm1/").size()));
  });
});

}  // namespace
