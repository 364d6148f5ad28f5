/*
 * Holds the request and response helpers and the single, process-wide route table of the local
 * service. RouteRegistrar objects append routes to RouteTable::Instance(), and Find then picks one
 * route per request by prefix length, address and method. Request reads its parsed headers, query
 * and body through case-insensitive and form-decoding helpers, while the Response factories build
 * ready replies. FileResponse reads fixtures below the table's WwwRoot, so that root must be set
 * before any handler calls it.
 */
#include "tools/localservice/RouteTable.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <tuple>

namespace localservice {
namespace {

bool EqualsNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes '+' to a space and %XX to one byte. A '%' that is not followed by two hex digits stays
// literal, so "a%2" and "%zz" pass through unchanged while "%41b" becomes "Ab".
std::string FormDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Walks the '&'-separated pairs and returns the decoded value of the first pair whose decoded key
// equals `name`. A pair with no '=' yields "", so "a&b=2" gives "" for a, and an absent key also
// gives "".
std::string FindParam(const std::string& encoded, const std::string& name) {
  size_t pos = 0;
  while (pos <= encoded.size()) {
    size_t end = encoded.find('&', pos);
    if (end == std::string::npos) end = encoded.size();
    std::string pair = encoded.substr(pos, end - pos);
    size_t eq = pair.find('=');
    std::string key = FormDecode(pair.substr(0, eq));
    if (key == name) return eq == std::string::npos ? "" : FormDecode(pair.substr(eq + 1));
    pos = end + 1;
  }
  return "";
}

}  // namespace

std::string Request::Header(const std::string& name) const {
  for (const auto& [k, v] : headers)
    if (EqualsNoCase(k, name)) return v;
  return "";
}

bool Request::HasHeader(const std::string& name) const {
  for (const auto& h : headers)
    if (EqualsNoCase(h.first, name)) return true;
  return false;
}

std::string Request::QueryParam(const std::string& name) const { return FindParam(query, name); }
std::string Request::FormParam(const std::string& name) const { return FindParam(body, name); }

// Replaces the value of an existing header of that name in any case, so setting "content-type" and
// then "Content-Type" leaves one entry with the first spelling. It returns *this for chaining.
Response& Response::SetHeader(const std::string& name, const std::string& value) {
  for (auto& h : headers)
    if (EqualsNoCase(h.first, name)) {
      h.second = value;
      return *this;
    }
  headers.emplace_back(name, value);
  return *this;
}

Response Response::Text(int status, const std::string& contentType, std::string body) {
  Response r;
  r.status = status;
  r.SetHeader("Content-Type", contentType);
  r.body = std::move(body);
  return r;
}

Response Response::NotFound() {
  return Text(404, "text/html; charset=utf-8",
              "<html><head><meta charset=\"utf-8\"><title>找不到网页</title></head>"
              "<body><h1>404 找不到网页</h1><p>本机服务上没有这个网页。</p></body></html>");
}

Response Response::Redirect(int status, const std::string& location) {
  Response r;
  r.status = status;
  r.SetHeader("Location", location);
  r.SetHeader("Content-Type", "text/html");
  r.body = "<html><body>moved</body></html>";
  return r;
}

// A function-local static is built on first use, so registrars in other files can add routes
// during static initialisation.
RouteTable& RouteTable::Instance() {
  static RouteTable table;
  return table;
}

void RouteTable::Add(std::string address, std::string method, std::string pathPrefix,
                     Handler handler) {
  m_routes.push_back(std::make_unique<Route>(
      Route{std::move(address), std::move(method), std::move(pathPrefix), std::move(handler)}));
}

const Route* RouteTable::Find(const std::string& address, const std::string& method,
                              const std::string& path) const {
  const Route* best = nullptr;
  auto rank = [](const Route& r) {
    // The longest prefix first, then an exact address, then an exact method.
    return std::make_tuple(r.prefix.size(), r.address != "*", r.method != "*");
  };
  for (const auto& r : m_routes) {
    if (r->address != "*" && r->address != address) continue;
    if (r->method != "*" && r->method != method) continue;
    // Only the first prefix.size() characters are compared, so "/book" also matches "/bookshelf",
    // and a path shorter than the prefix never matches.
    if (path.compare(0, r->prefix.size(), r->prefix) != 0) continue;
    if (!best || rank(*r) > rank(*best)) best = r.get();
  }
  return best;
}

RouteRegistrar::RouteRegistrar(const std::function<void(RouteTable&)>& registerRoutes) {
  registerRoutes(RouteTable::Instance());
}

std::string ContentTypeFor(const std::string& fileName) {
  static const std::pair<const char*, const char*> kTypes[] = {
      {".html", "text/html"},        {".htm", "text/html"},
      {".shtml", "text/html"},       {".asp", "text/html"},
      {".php", "text/html"},
      {".txt", "text/plain"},        {".ini", "text/plain"},
      {".css", "text/css"},          {".js", "application/javascript"},
      {".json", "application/json"}, {".xml", "text/xml"},
      {".png", "image/png"},         {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},       {".gif", "image/gif"},
      {".bmp", "image/bmp"},         {".ico", "image/x-icon"},
      {".svg", "image/svg+xml"},     {".zip", "application/zip"},
  };
  // A dot counts only when it comes after the last '/', so "dir.v2/readme" has no extension and
  // gets application/octet-stream. ".PNG" matches once it is lowered.
  size_t dot = fileName.rfind('.');
  size_t slash = fileName.rfind('/');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    std::string ext = fileName.substr(dot);
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [e, type] : kTypes)
      if (ext == e) return type;
  }
  return "application/octet-stream";
}

// Reads the whole file in binary from below WwwRoot, and any open failure gives the 404 page. The
// content type comes from the extension of `relative`.
Response FileResponse(const std::string& relative) {
  std::ifstream in(RouteTable::Instance().WwwRoot() + "/" + relative, std::ios::binary);
  if (!in) return Response::NotFound();
  std::stringstream ss;
  ss << in.rdbuf();
  return Response::Text(200, ContentTypeFor(relative), ss.str());
}

}  // namespace localservice
