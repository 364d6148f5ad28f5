// The reading-share service, on 127.0.0.1 under /readbook/:
//   POST /readbook/si.asp   a book report (b_flag=FOLIVO_READ_HEAD, b_name, b_md5,
//                           b_filesize, b_user). Answers "NEED_SEND_FILE" for a digest the
//                           service has not had yet, "READ_HEAD_OK" for one reported before
//                           (in this run of the service), "READ_HEAD_BAD" for anything that
//                           is no book report. ?delay=MS holds the answer back that long.
//   GET  /readbook/received every report received, oldest first, one line each:
//                           md5 TAB filesize TAB name TAB user TAB answer, the fields
//                           decoded (GBK bytes as sent); text/plain.
#include "tools/localservice/RouteTable.h"

#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

using localservice::Request;
using localservice::Response;

struct Received {
  std::mutex lock;
  std::set<std::string> digests;
  std::vector<std::string> lines;
};

Received& State() {
  static Received state;
  return state;
}

Response Report(const Request& r) {
  const std::string digest = r.FormParam("b_md5");
  std::string answer;
  Received& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  if (r.FormParam("b_flag") != "FOLIVO_READ_HEAD" || digest.empty())
    answer = "READ_HEAD_BAD";
  else if (!state.digests.insert(digest).second)
    answer = "READ_HEAD_OK";
  else
    answer = "NEED_SEND_FILE";
  state.lines.push_back(digest + "\t" + r.FormParam("b_filesize") + "\t" + r.FormParam("b_name") + "\t" +
                        r.FormParam("b_user") + "\t" + answer + "\n");
  Response res = Response::Text(200, "text/plain", answer);
  res.stallBeforeMs = std::atoi(r.QueryParam("delay").c_str());
  return res;
}

Response ReceivedList() {
  Received& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  std::string body;
  for (const std::string& line : state.lines) body += line;
  return Response::Text(200, "text/plain", body);
}

localservice::RouteRegistrar reg([](localservice::RouteTable& t) {
  t.Add("127.0.0.1", "POST", "/readbook/si.asp", Report);
  t.Add("127.0.0.1", "GET", "/readbook/received", [](const Request&) { return ReceivedList(); });
});

}  // namespace
