/*
 * Carries out one download of the older forum dialog. ChooseMode picks a mode from the URL and
 * category, and Run dispatches to that download, then reports success unless m_failed was set. The
 * thread and article paths fetch pages through FetchClean, read the stop flag between pages and
 * write through WriteFileAtomic. Each path replaces m_job.name with a safe file name and records
 * what it writes in m_resultPath.
 */
#include "novels/older/OldForumDownload.h"

#include "foundation/config/AppSettings.h"
#include "foundation/config/ConfigTemplate.h"
#include "foundation/config/MainConfig.h"
#include "foundation/html/HtmlCleaner.h"
#include "foundation/text/TextUtils.h"
#include "novels/download/NovelTexts.h"
#include "novels/forums/ForumText.h"
#include "novels/older/ArticlePageParser.h"
#include "novels/older/ReceivedFileName.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"

#include <climits>
#include <cstdio>
#include <cstdlib>


namespace {

// Given only the code's own GBK templates; output past 127 bytes is cut, and a template with one
// %d ignores the second number.
std::string Format(const std::string& format, int a, int b) {
  char buf[128];
  std::snprintf(buf, sizeof buf, format.c_str(), a, b);
  return buf;
}

std::string PageNumber(int page) {
  char buf[16];
  // Zero-padded to five digits, e.g. page 7 gives "[00007]", so the per-page files sort in page
  // order.
  std::snprintf(buf, sizeof buf, "[%05d]", page);
  return buf;
}

// The URL with the last `marker` replaced by `replacement`; the URL as it was without one.
std::string ReplaceLast(const std::string& url, const std::string& marker, const std::string& replacement) {
  const size_t at = url.rfind(marker);
  if (at == std::string::npos) return url;
  return url.substr(0, at) + replacement + url.substr(at + marker.size());
}

std::string ThreadAuthor(const std::string& page) { return forumtext::Trim(forumtext::AuthorMeta(page)); }


}  // namespace

COldForumDownload::COldForumDownload(OldForumJob job, Fetch fetch, FileTransfer transfer,
                                     const std::atomic<int>& stop, IOldForumView& view)
    : m_job(std::move(job)), m_fetch(std::move(fetch)), m_transfer(std::move(transfer)), m_stop(stop), m_view(view) {}

COldForumDownload::Mode COldForumDownload::ChooseMode(const std::string& url, const std::string& category) {
  const std::string forumA = AppSettings::Get("[FORUM_A]");
  // An empty setting is skipped, since any URL contains the empty string; forum A is tested before
  // "FFAX", so a forum-A URL is a thread even when marked.
  if (!forumA.empty() && url.find(forumA) != std::string::npos) return kForumThread;
  if (url.find("FFAX") != std::string::npos) return kMarkedArticle;
  if (category == GBK("其 它")) return kPagedArticle;
  if (category == GBK("其 它2")) return kSingleFile;
  return kForumThread;
}

void COldForumDownload::Run() {
  switch (ChooseMode(m_job.url, m_job.category)) {
    case kForumThread: DownloadThread(); break;
    case kMarkedArticle: DownloadArticle(true); break;
    case kPagedArticle: DownloadArticle(false); break;
    case kSingleFile: DownloadSingleFile(); break;
  }
  // Only DownloadSingleFile sets m_failed, so the thread and article paths close as done even when
  // their pages came back empty.
  if (m_failed) {
    m_view.SetStatus(GBK("下载失败"));
    m_view.AddLog(GBK("下载失败"));
  } else {
    m_view.SetStatus(GBK("下载小说完成"));
    m_view.AddLog(GBK("下载完成"));
  }
}

std::string COldForumDownload::FetchClean(const std::string& url) {
  std::string page;
  // A failed fetch is cleaned as an empty page, never as whatever the fetch left in `page`.
  if (m_fetch(url, page) != 0) page.clear();
  CHtmlCleaner cleaner;
  cleaner.SetText(page);
  cleaner.FixCharset();
  return std::move(cleaner.m_text);
}

int COldForumDownload::ThreadPageCount(const std::string& page) {
  static const std::string kJumper = "onsubmit=\"return goPage(";
  const size_t b = page.find(kJumper);
  // Example: "goPage(this,25)" gives the text "this,25", the part after its last ',' is "25", and
  // the count is 25.
  if (b == std::string::npos) return 1;
  const size_t from = b + kJumper.size();
  const size_t e = page.find(')', from);
  if (e == std::string::npos) return 1;
  std::string args = page.substr(from, e - from);
  const size_t comma = args.rfind(',');
  if (comma != std::string::npos) args = args.substr(comma + 1);
  args = forumtext::Trim(args);
  if (args.empty()) return 1;
  // More than 18 characters could overflow 64 bits and reads as 0, as does non-numeric text; the
  // thread download then stops after page 1.
  if (args.size() > 18) return 0;
  const long long value = std::strtoll(args.c_str(), nullptr, 10);
  return value > INT_MAX || value < INT_MIN ? 0 : static_cast<int>(value);
}

std::string COldForumDownload::StarterPosts(const std::string& page) {
  static const std::string kItem = "<div class=\"atl-item\"";
  static const std::string kItemEnd = "<div class=\"atl-con-ft-l\">";
  static const std::string kContent = "<div class=\"bbs-content";
  const std::string hostMark = GBK("<!-- <div class=\"host-ico\">楼主</div> -->");
  const std::string rule = "\r\n" + std::string(40, '=') + "\r\n";
  std::string result;
  size_t pos = page.find(kItem);
  // Each post block runs from an "atl-item" div to the next footer div or the page end; only
  // blocks with the starter mark and a content div give text.
  while (pos != std::string::npos) {
    const size_t end = page.find(kItemEnd, pos + kItem.size());
    const std::string block = page.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    const size_t content = block.find(kContent);
    if (block.find(hostMark) != std::string::npos && content != std::string::npos) {
      // The text starts after the '>' closing the content div's opening tag and ends at the next
      // "</div>".
      const size_t textStart = block.find('>', content);
      const size_t textEnd = textStart == std::string::npos ? std::string::npos : block.find("</div>", textStart);
      if (textEnd != std::string::npos) {
        std::string text = block.substr(textStart + 1, textEnd - textStart - 1);
        text = forumtext::ReplaceWhole(text, "<br>", "\r\n");
        result += noveltexts::LongAdvert() + text + rule;
      }
    }
    if (end == std::string::npos) break;
    pos = page.find(kItem, end);
  }
  return result;
}

std::string COldForumDownload::ThreadPageUrl(const std::string& firstUrl, int page) {
  return ReplaceLast(firstUrl, "-1.shtml", "-" + std::to_string(page) + ".shtml");
}

std::string COldForumDownload::ArticlePageUrl(const std::string& firstUrl, int page) {
  return ReplaceLast(firstUrl, ".html", "_" + std::to_string(page) + ".html");
}

void COldForumDownload::DownloadThread() {
  m_view.AddLog(GBK("开始下载..."));
  std::string page = FetchClean(m_job.url);
  std::string title = forumtext::ThreadTitle(page);
  std::string author = ThreadAuthor(page);
  const int count = ThreadPageCount(page);
  char line[1024];
  std::snprintf(line, sizeof line, GBK("下载第%d页/共%d页: %s (%s)").c_str(), 1, count, title.c_str(), author.c_str());
  // A page with neither title nor author logs "下载失败" but the download goes on under the job's
  // name.
  m_view.AddLog(title.empty() && author.empty() ? GBK("下载失败") : std::string(line));
  // The page title names the folder and the files: only a safe name may do that.
  m_job.name = MakeSafeFileName(title.empty() ? m_job.name : title);
  m_view.FirstPageLoaded(m_job.name);

  // One file goes straight into the save folder; separate pages get a subfolder named after the
  // thread.
  const std::string folder = m_job.oneFile ? m_job.folder : m_job.folder + m_job.name + "\\";
  CreatePathFolders(folder);
  std::string gathered;
  // The stop flag is read before every page, page 1 included, which reuses the page already
  // fetched.
  for (int number = 1; !Stopped(); ++number) {
    if (number > 1) {
      page = FetchClean(ThreadPageUrl(m_job.url, number));
      title = forumtext::ThreadTitle(page);
      author = ThreadAuthor(page);
      // A later page with neither title nor author, e.g. one past the thread's end, ends the loop.
      if (title.empty() && author.empty()) break;
      std::snprintf(line, sizeof line, GBK("下载第%d页/共%d页: %s (%s)").c_str(), number, count, title.c_str(),
                    author.c_str());
      m_view.AddLog(line);
    }
    std::string text = StarterPosts(page);
    if (text.empty()) text = GBK("\r\n本页内容为空\r\n");
    if (m_job.oneFile)
      gathered += text;
    else
      platform::fs::WriteFileAtomic(folder + PageNumber(number) + m_job.name + ".txt",
                                    m_job.name + "(" + author + ")\r\n" + text);
    if (number >= count) break;
  }
  // Written once after the loop, so a stopped download still saves the pages gathered so far.
  if (m_job.oneFile) {
    m_resultPath = folder + m_job.name + ".txt";
    platform::fs::WriteFileAtomic(m_resultPath,
                                  GBK("《") + m_job.name + GBK("》") + noveltexts::LongAdvert() + "\r\n" + gathered);
  } else {
    m_resultPath = folder;
  }
}

void COldForumDownload::DownloadArticle(bool marked) {
  m_view.AddLog(GBK("开始下载..."));
  m_view.AddLog(GBK("下载第1页"));
  std::string firstUrl = m_job.url;
  // A marked article's URL is relative: it gets the main configuration's root, else the app
  // setting, and only its first page is decoded.
  if (marked) {
    std::string root = ReadMainConfigValue("[xsurl]");
    if (root.empty()) root = AppSettings::Get("[OUTSIDE_SEARCH_ROOT]");
    firstUrl = root + m_job.url;
  }
  std::string page = FetchClean(firstUrl);
  if (marked) page = CArticlePageParser::DecodeShiftedText(page);
  CArticlePageParser parser;
  // The parser gets the job URL, so GetBody picks its page kind by that URL, not the prefixed one;
  // a page without a count gives 0 and only page 1 is read.
  parser.SetPage(m_job.url, page);
  const int count = parser.GetPageCount();
  std::string text = GBK("第1页\r\n") + parser.GetBody();
  const std::string title = parser.GetTitle();
  for (int number = 2; number <= count && !Stopped(); ++number) {
    m_view.AddLog(Format(GBK("下载第%d页/共%d页"), number, count));
    const std::string url = ArticlePageUrl(m_job.url, number);
    parser.SetPage(url, FetchClean(url));
    text += Format(GBK("\r\n第%d页\r\n"), number, 0) + parser.GetBody();
  }
  // The file is written only after the last page, so a stop keeps the pages fetched so far.
  m_job.name = MakeSafeFileName(title.empty() ? m_job.name : title);
  CreatePathFolders(m_job.folder);
  m_resultPath = m_job.folder + m_job.name + ".txt";
  platform::fs::WriteFileAtomic(m_resultPath, GBK("《") + m_job.name + GBK("》\r\n") + text);
}

void COldForumDownload::DownloadSingleFile() {
  m_job.name = MakeSafeFileName(m_job.name);
  m_view.AddLog(GBK("下载 ") + m_job.name);
  const std::string leaf = SafeLeafName(m_job.url);
  // A URL without a usable leaf name fails before any folder is made.
  if (leaf.empty()) {
    m_failed = true;
    return;
  }
  CreatePathFolders(m_job.folder);
  // The path is recorded before the transfer, so it is set even when the transfer, or a missing
  // transfer function, fails.
  m_resultPath = m_job.folder + leaf;
  if (!m_transfer || !m_transfer(UrlEncodeKeepUrl(m_job.url), m_resultPath, GBK("下载小说 ") + m_job.name))
    m_failed = true;
}
