// Routes for the main program's shell, on 127.0.0.1 under /shell/: the new-novel data
// that the new-data worker fetches after start-up, scrambled with the default data key,
// plain and packed in a zip ("/shell/newdata/marker.dat", "nomarker.dat", "marker.zip",
// "nomarker.zip"); anything else under /shell/newdata/ is 404.
#include "tools/localservice/RouteTable.h"
#include "tools/localservice/ZipWriter.h"

#include <cstdint>
#include <string>

namespace {

using localservice::Request;
using localservice::Response;

// The built-in data key of the program (the "[DATA_XOR_KEY]" default).
const char kDataKey[] = "eCnWJHOY6UF2EkNqdM5Qd";

std::string Scramble(std::string text) {
  const std::string key = kDataKey;
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(text[i] ^ key[i % key.size()]);
  return text;
}

std::string NewData(bool marker) {
  std::string text =
      "[LIST_BEGIN]\r\n"
      "\xd0\xc2\xca\xe9\xd2\xbb\thttp://127.0.0.11/book/1/\t\xd0\xfe\xbb\xc3\r\n"  // 新书一 玄幻
      "\xd0\xc2\xca\xe9\xb6\xfe\thttp://127.0.0.12/book/2/\t\xb6\xbc\xca\xd0\r\n"  // 新书二 都市
      "[LIST_END]\r\n";
  if (marker) text += "DB_DATA_END\r\n";
  return Scramble(text);
}

localservice::RouteRegistrar reg([](localservice::RouteTable& t) {
  t.Add("127.0.0.1", "GET", "/shell/newdata/", [](const Request& r) {
    const std::string name = r.path.substr(r.path.rfind('/') + 1);
    if (name == "marker.dat") return Response::Text(200, "application/octet-stream", NewData(true));
    if (name == "nomarker.dat") return Response::Text(200, "application/octet-stream", NewData(false));
    if (name == "marker.zip")
      return Response::Text(200, "application/zip", localservice::OneEntryZip("xsnew.dat", NewData(true)));
    if (name == "nomarker.zip")
      return Response::Text(200, "application/zip", localservice::OneEntryZip("xsnew.dat", NewData(false)));
    return Response::NotFound();
  });
});

}  // namespace
