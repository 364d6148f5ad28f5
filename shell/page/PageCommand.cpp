/*
 * Recognises the command URLs that the service's pages navigate to and turns them into calls on a
 * CPageCommandSink. Dispatch tests four command words in a fixed order and passes the first match
 * to the sink. The tool command instead goes to RunToolCommand, which checks both the page URL and
 * the command URL against the service hosts before ParseToolCommand splits the decoded '|' fields.
 * Cancels repeats the same word list without acting. UrlHost reduces a URL to its lower-case host,
 * and IsServiceUrl compares that host with hosts gathered from the settings and from data\main.htm
 * on each call.
 */
#include "shell/page/PageCommand.h"

#include "foundation/config/AppSettings.h"
#include "foundation/config/ConfigTemplate.h"
#include "foundation/config/MainConfig.h"
#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"

#include <set>

namespace {

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// Only 'A' to 'Z' change, so GBK bytes of 0x80 and above pass through as they are.
std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool StartsWithHttp(const std::string& line) {
  std::string head = LowerAscii(line.substr(0, 8));
  return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

// The hosts of the product's web service: those of the service settings and those of
// every key of data\main.htm whose value is a web address.
std::set<std::string> ServiceHosts() {
  std::set<std::string> hosts;
  for (const char* key : {"[SERVICE_URL]", "[UPDATE_URL]", "[SETUP_URL]", "[TOOL_SITE_ROOT]"}) {
    std::string host = CPageCommand::UrlHost(AppSettings::Get(key));
    if (!host.empty()) hosts.insert(host);
  }
  std::string text;
  if (platform::fs::ReadFile("data\\main.htm", text)) {
    bool afterKey = false;
    size_t pos = 0;
    while (pos < text.size()) {
      size_t end = text.find_first_of("\r\n", pos);
      if (end == std::string::npos) end = text.size();
      std::string line = TrimWhite(std::string_view(text).substr(pos, end - pos));
      pos = end + 1;
      // A blank or comment line leaves afterKey unchanged, so a value may still follow its key
      // after such lines.
      if (line.empty() || line.rfind("//", 0) == 0) continue;  // comments hold no values
      if (afterKey && StartsWithHttp(line)) {
        std::string host = CPageCommand::UrlHost(line);
        if (!host.empty()) hosts.insert(host);
      }
      // Only the line right after a "[KEY]" line counts as its value; a URL on any later line is
      // ignored.
      afterKey = line.size() >= 2 && line.front() == '[' && line.back() == ']';
    }
  }
  return hosts;
}

}  // namespace

bool CPageCommand::Dispatch(const std::string& url, CPageCommandSink& sink) {
  // While the window closes, every navigation is cancelled and no command runs.
  if (sink.IsClosing()) return true;
  // Order matters: a URL carrying several command words runs only the first one tested. For
  // example, a URL with both "open_tj_xs" and "cmd=webbo_cmd" opens the novel.
  if (Contains(url, "open_tj_xs")) {
    sink.OpenRecommendedNovel(url, Contains(url, "open_blank"));
    return true;
  }
  if (Contains(url, "cmd=webbo_cmd")) {
    RunToolCommand(url, sink.PageUrl(), sink);
    return true;
  }
  if (Contains(url, "c=folivo_search&d=down&")) {
    sink.RunSearchCommand(url);
    return true;
  }
  if (Contains(url, "c=folivo_search&d=xscontent&")) {
    sink.RunDownloadCommand(url);
    return true;
  }
  return false;
}

bool CPageCommand::Cancels(const std::string& url, bool closing) {
  // Must list the same words as Dispatch, or the two would disagree on which navigations are
  // stopped.
  return closing || Contains(url, "open_tj_xs") || Contains(url, "cmd=webbo_cmd") ||
         Contains(url, "c=folivo_search&d=down&") || Contains(url, "c=folivo_search&d=xscontent&");
}

bool CPageCommand::ParamValue(const std::string& url, const std::string& marker, std::string& value) {
  size_t at = url.find(marker);
  if (at == std::string::npos) return false;
  size_t start = at + marker.size();
  // Example: url "a?x=1&key=ab%20c&z=2" with marker "&key=" gives "ab%20c". A marker followed
  // directly by '&' gives "" and still returns true.
  size_t end = url.find('&', start);
  value = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  return true;
}

bool CPageCommand::RecommendedNovelRecord(const std::string& url, std::string& record) {
  std::string name, listUrl;
  if (!ParamValue(url, "&n=", name) || !ParamValue(url, "&u=", listUrl)) return false;
  // The name is shown and becomes a file name: decode what the browser escaped, then
  // drop the page's markup. The list URL goes back to a web server and keeps its escapes.
  name = UrlDecode(name);
  StripTags(name);
  record = name + "\t" + listUrl;
  return true;
}

bool CPageCommand::IsPlainName(const std::string& name) {
  // An empty name passes.
  return name.find_first_of("\\/:") == std::string::npos && name.find("..") == std::string::npos;
}

CPageCommand::ToolCommand CPageCommand::ParseToolCommand(const std::string& url) {
  ToolCommand cmd;
  // The browser escapes the separators too ('|' as %7C): decode first, then split.
  CFieldSplitter fields;
  fields.Split(UrlDecode(url), '|');
  // With the indices used here, decoded "...cmd=webbo_cmd|exe|Reader**TAB**r1**TAB**r.exe" gives
  // isExe true, then "Reader", "r1" and "r.exe". Any missing part stays empty.
  cmd.isExe = fields.m_count > 1 && EqualsNoCase(fields.m_fields[1], "exe");
  std::string line = fields.m_count > 2 ? fields.m_fields[2] : std::string();
  // The marker is case-sensitive, and a raw line break in the decoded text also splits the line.
  ReplaceAll(line, "**TAB**", "\n");
  CFieldSplitter parts;
  parts.Split(line, '\n');
  cmd.displayName = parts.m_count > 0 ? parts.m_fields[0] : std::string();
  cmd.toolId = parts.m_count > 1 ? parts.m_fields[1] : std::string();
  cmd.exeName = parts.m_count > 2 ? parts.m_fields[2] : std::string();
  cmd.plainNames = IsPlainName(cmd.toolId) && IsPlainName(cmd.exeName);
  return cmd;
}

void CPageCommand::RunToolCommand(const std::string& url, const std::string& pageUrl,
                                  CPageCommandSink& sink) {
  // Starting and installing programs is for the service's own pages: a page of any other
  // site (or a frame of one that names another host) is ignored.
  if (!IsServiceUrl(pageUrl)) return;
  // A command URL with no "://" has no host and is judged by its page alone.
  if (!UrlHost(url).empty() && !IsServiceUrl(url)) return;
  const ToolCommand cmd = ParseToolCommand(url);
  if (!cmd.isExe) {
    sink.ShowMessage(GBK("不能运行此功能,请下载最新版本"));
    return;
  }
  // Names holding path characters are dropped without any message.
  if (!cmd.plainNames) return;
  sink.LaunchTool(cmd.displayName, cmd.toolId, cmd.exeName);
}

bool CPageCommand::SearchKeywordFromUrl(const std::string& url, std::string& keyword) {
  std::string value;
  if (!ParamValue(url, "&key=", value)) return false;
  keyword = UrlDecode(value);
  return true;
}

bool CPageCommand::DownloadRecordFromUrl(const std::string& url, std::string& record) {
  std::string value;
  if (!ParamValue(url, "&key=", value)) return false;
  record = UrlDecode(value);
  // The markers are replaced after decoding and are lower case, unlike the tool command's
  // "**TAB**".
  ReplaceAll(record, "**tab**", "\t");
  ReplaceAll(record, "**rrr**", "\r");
  ReplaceAll(record, "**nnn**", "\n");
  return true;
}

std::string CPageCommand::SearchPageUrl(const std::string& keyword) {
  std::string key = keyword;
  // Removes every "class|", wherever it stands in the keyword.
  ReplaceAll(key, "class|", "");
  std::string url = ReadMainConfigValue("[S_U151202]");
  // The built-in search page is used only when data\main.htm has no value for the key.
  if (url.empty()) url = AppSettings::Get("[SERVICE_URL]") + "/so/so.asp?k=***KEY***";
  ReplaceAll(url, "***KEY***", UrlEncodeStrict(key));
  return url;
}

std::string CPageCommand::UrlHost(const std::string& url) {
  size_t scheme = url.find("://");
  if (scheme == std::string::npos) return "";
  size_t start = scheme + 3;
  // A backslash also ends the authority, just as '/', '?' and '#' do.
  size_t end = url.find_first_of("/?#\\", start);
  std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  size_t at = authority.rfind('@');
  if (at != std::string::npos) authority.erase(0, at + 1);
  // A bracketed IPv6 host keeps its brackets and loses its port: "[::1]:80" becomes "[::1]".
  if (!authority.empty() && authority.front() == '[') {
    size_t close = authority.find(']');
    authority = authority.substr(0, close == std::string::npos ? std::string::npos : close + 1);
  } else {
    size_t colon = authority.find(':');
    if (colon != std::string::npos) authority.erase(colon);
  }
  return LowerAscii(authority);
}

bool CPageCommand::IsServiceUrl(const std::string& url) {
  const std::string host = UrlHost(url);
  if (host.empty()) return false;
  // The host set is rebuilt on each call, which reads data\main.htm again; RunToolCommand may call
  // this twice.
  return ServiceHosts().count(host) > 0;
}
