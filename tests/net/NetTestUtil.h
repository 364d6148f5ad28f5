#pragma once
// Helpers shared by the network tests: recording controls, the reply pattern of the
// local service, raw requests and a port that nobody listens on.
#include "platform/ControlRef.h"

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace nettest {

class RecordingText : public platform::CTextControl {
 public:
  bool IsWindow() const override { return window; }
  void SetWindowText(const std::string& gbk) override {
    texts.push_back(gbk);
    if (onText) onText(gbk);
  }
  bool window = true;
  std::vector<std::string> texts;
  std::function<void(const std::string&)> onText;
};

class RecordingProgress : public platform::CProgressControl {
 public:
  bool IsWindow() const override { return window; }
  void SetRange32(int low, int high) override { ranges.emplace_back(low, high); }
  void SetPos(int pos) override { positions.push_back(pos); }
  bool window = true;
  std::vector<std::pair<int, int>> ranges;
  std::vector<int> positions;
};

// The bytes of the service's generated bodies (/foundation/large, /chunked, /drip, /stall).
std::string PatternBody(size_t size);

// A loopback port that refuses connections (bound once, then let go).
int RefusedPort();

// A host name that cannot resolve: its empty label makes the resolver refuse it without
// asking any name server, so the test never sends a query off the machine.
inline constexpr const char* kUnresolvableUrl = "http://no-such-host..invalid/";

// Sends `request` as it is to 127.x.x.x:port and returns every byte of the reply.
std::string RawExchange(const std::string& address, int port, const std::string& request);

// The status code and the body of a raw reply.
int StatusOf(const std::string& reply);
std::string BodyOf(const std::string& reply);
std::string HeaderOf(const std::string& reply, const std::string& name);

}  // namespace nettest
