// The launcher's update page and the files of its list, on every address:
//   GET /kadro/main.asp?flag=u&Ver=201          the page of update/main.htm
//   GET /update/variant/NAME/kadro/main.asp?... the page of update/variants/NAME.htm
//   GET /update/files/NAME                      the fixture file update/files/NAME
//   GET /update/zip/NAME.zip, /update/qm1/NAME  an archive whose first entry is NAME
//                                               holding update/files/NAME (deflated)
// In the page templates {BASE} becomes http://ADDRESS:PORT of the request ({ADDRESS} and
// {PORT} each part alone) and {MD5:NAME}
// the lower-case MD5 digest of update/files/NAME ({MD5UPPER:NAME} in upper case), so the
// list always matches the fixture files. The fixtures lie below the --www folder in
// 127.0.0.1/update/.
#include "tools/localservice/RouteTable.h"
#include "tools/localservice/ZipWriter.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <string>

namespace {

using localservice::Request;
using localservice::Response;

const char kFixtures[] = "127.0.0.1/update/";

bool ReadFixture(const std::string& relative, std::string& bytes) {
  return localservice::ReadWwwFile(kFixtures + relative, bytes);
}

std::string Md5Hex(const std::string& bytes, bool upper) {
  QByteArray hex = QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Md5).toHex();
  return upper ? hex.toUpper().toStdString() : hex.toStdString();
}

// {BASE}, {ADDRESS}, {PORT}, {MD5:NAME} and {MD5UPPER:NAME} of a page template.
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
    } else if (field == "ADDRESS") {
      out += r.address;
    } else if (field == "PORT") {
      out += std::to_string(r.port);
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
  if (!ReadFixture(templateName, page)) return Response::NotFound();
  return Response::Text(200, "text/html", FillTemplate(page, r));
}

// Every archive entry is dated 2020-06-01 12:00.
constexpr localservice::DosTimestamp kArchiveTime{12u << 11,
                                                  ((2020u - 1980u) << 9) | (6u << 5) | 1u};

Response Archive(const std::string& name) {
  std::string content;
  if (!ReadFixture("files/" + name, content)) return Response::NotFound();
  return Response::Text(200, "application/zip",
                        localservice::OneEntryZip(name, content, localservice::ZipMethod::Deflated,
                                                  kArchiveTime));
}

localservice::RouteRegistrar routes([](localservice::RouteTable& t) {
  t.Add("*", "GET", "/kadro/main.asp", [](const Request& r) { return Page("main.htm", r); });

  t.Add("*", "GET", "/update/variant/", [](const Request& r) {
    std::string rest = r.path.substr(std::string("/update/variant/").size());
    size_t slash = rest.find('/');
    if (slash == std::string::npos || rest.compare(slash, std::string::npos, "/kadro/main.asp") != 0)
      return Response::NotFound();
    return Page("variants/" + rest.substr(0, slash) + ".htm", r);
  });

  t.Add("*", "GET", "/update/files/", [](const Request& r) {
    std::string file;
    if (!ReadFixture("files/" + r.path.substr(std::string("/update/files/").size()), file))
      return Response::NotFound();
    return Response::Text(200, "application/octet-stream", file);
  });

  t.Add("*", "GET", "/update/zip/", [](const Request& r) {
    std::string name = r.path.substr(std::string("/update/zip/").size());
    if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".zip") != 0)
      return Response::NotFound();
    return Archive(name.substr(0, name.size() - 4));
  });

  t.Add("*", "GET", "/update/qm1/", [](const Request& r) {
    return Archive(r.path.substr(std::string("/update/qm1/").size()));
  });
});

}  // namespace
