#pragma once
// The commands that the service's pages give the program through the URLs they navigate
// to. A command URL holds one of four command words as a plain, case-sensitive substring;
// the navigation is then cancelled and the program acts instead:
//   "open_tj_xs"                     open the download panel for a recommended novel
//                                    ("&n=" name, "&u=" chapter-list URL; with
//                                    "open_blank" on a new page)
//   "cmd=webbo_cmd"                  start a sibling tool ("|exe|name**TAB**id**TAB**file")
//   "c=folivo_search&d=down&"        keyword search in a new page ("&key=")
//   "c=folivo_search&d=xscontent&"   download panel for a novel record ("&key=")
//
// The browser reports a URL with every byte beyond ASCII, and '<', '>', '"', '|' and
// blanks, as %XX escapes of the page's bytes; the texts that reach the user (novel name,
// tool command, keyword, record) are decoded once here.
//
// Everything here is plain logic: what a command does to pages and tools goes through
// CPageCommandSink, which the page implements and tests fake.
#include <string>

class CPageCommandSink {
 public:
  virtual ~CPageCommandSink() = default;
  virtual bool IsClosing() const = 0;          // the main window is closing
  virtual std::string PageUrl() const = 0;     // URL of the page that navigates
  // The novel command on this page, or on a new current blank page.
  virtual void OpenRecommendedNovel(const std::string& url, bool inNewPage) = 0;
  virtual void LaunchTool(const std::string& displayName, const std::string& toolId,
                          const std::string& exeName) = 0;
  virtual void ShowMessage(const std::string& textGbk) = 0;
  virtual int RunSearchCommand(const std::string& url) = 0;    // CMainFrame's
  virtual int RunDownloadCommand(const std::string& url) = 0;  // CMainFrame's
};

class CPageCommand {
 public:
  // The navigation test: runs the command the URL carries (the first that matches) and
  // answers true when the navigation must be cancelled.
  static bool Dispatch(const std::string& url, CPageCommandSink& sink);
  // The answer Dispatch gives, without running anything: true while the main window
  // closes or when the URL carries a command word.
  static bool Cancels(const std::string& url, bool closing);

  // Text after the first marker up to the next '&' (or the end); false when the marker
  // is missing.
  static bool ParamValue(const std::string& url, const std::string& marker, std::string& value);

  // open_tj_xs: "name\turl", the name decoded and without tags; false when "&n=" or "&u="
  // is missing.
  static bool RecommendedNovelRecord(const std::string& url, std::string& record);

  struct ToolCommand {
    bool isExe = false;     // field 2 is "exe" (any letter case)
    bool plainNames = false;  // tool id and program file hold no path characters
    std::string displayName, toolId, exeName;
  };
  static ToolCommand ParseToolCommand(const std::string& url);
  // The tool command as the page asks for it; runs only for pages of the service.
  static void RunToolCommand(const std::string& url, const std::string& pageUrl,
                             CPageCommandSink& sink);
  // A name from a web page taken as a file or folder name: no '\', '/', ':' or "..".
  static bool IsPlainName(const std::string& name);

  // Keyword of "c=folivo_search&d=down&" ("&key=", decoded); false when missing.
  static bool SearchKeywordFromUrl(const std::string& url, std::string& keyword);
  // Novel record of "c=folivo_search&d=xscontent&" ("&key=", decoded, "**tab**",
  // "**rrr**", "**nnn**" as TAB, CR, LF); false when missing.
  static bool DownloadRecordFromUrl(const std::string& url, std::string& record);

  // The search page for a keyword: "[S_U151202]" of data\main.htm (or the built-in one)
  // with every "***KEY***" replaced by the keyword without "class|", encoded.
  static std::string SearchPageUrl(const std::string& keyword);

  // True when the URL's host is one of the product's web service: the hosts of the
  // service settings and of the URL keys of data\main.htm.
  static bool IsServiceUrl(const std::string& url);
  // "Host" of "http://Host:8400/x" in lower case; "" when the URL names no host.
  static std::string UrlHost(const std::string& url);

};
