/*
 * ParseList hands a known, non-forum site to its adapter on the converted page. ExtractText cleans
 * a chapter page, checks site H's paid-chapter notice, then cuts the text between the marker pair
 * chosen by the URL's host. ExtractChapter frames that text for the file, and MakeJob turns the
 * mode dialog's answer into a job.
 */
#include "novels/older/OldChapterDownload.h"

#include "foundation/html/HtmlCleaner.h"
#include "foundation/text/TextUtils.h"
#include "novels/download/NovelFiles.h"
#include "novels/download/NovelTexts.h"
#include "novels/sites/ChapterListParser.h"
#include "novels/sites/SiteTable.h"
#include "platform/GbkText.h"

namespace oldchapters {
namespace {

struct Markers {
  const char* hostKey;  // "" for the default
  std::string begin, end;
};

const Markers& MarkersFor(const std::string& url) {
  static const Markers kRows[] = {
      {"", "<div id=\"content\">", "</div>"},
      {"[SITE_H]", "<div class=\"p\" id=\"chapterContent\">", GBK("<!-- 作者有话说 -->")},
      {"[SITE_I]", "<P>", "</div"},
      {"[SITE_J]", GBK("<!--章节内容开始-->"), GBK("《<b>")},
      {"[SITE_F1]", "<dd id=\"contents\">", "</dd>"},
  };
  // Row 0 is the fallback; when several hosts match, the later row wins, e.g. a URL holding both
  // H's and F1's host takes F1's markers.
  const Markers* found = &kRows[0];
  for (const Markers& row : kRows)
    if (*row.hostKey && sites::UrlHas(url, row.hostKey)) found = &row;
  return *found;
}

// Every "quanben", ASCII case ignored, cut out.
void CutQuanben(std::string& text) {
  std::string lower = AsciiLowerCopy(text);
  // Erasing the same seven bytes from both strings keeps their offsets in step, and the search
  // resumes at `at` because the following bytes moved there.
  for (size_t at = lower.find("quanben"); at != std::string::npos; at = lower.find("quanben", at)) {
    text.erase(at, 7);
    lower.erase(at, 7);
  }
}

}  // namespace

std::vector<ChapterRow> ParseList(const std::string& listUrl, const std::string& name, const std::string& rawPage,
                                  const std::atomic<int>* stop) {
  const SiteId site = sites::FindSite(listUrl);
  if (site == SiteId::None || site == SiteId::ForumA || site == SiteId::ForumB) return {};
  CChapterListParser parser(listUrl, name, stop);
  parser.m_strPage = CChapterListParser::ConvertPage(rawPage);
  parser.Run(site);
  return parser.m_list.Rows();
}

std::string ExtractText(const std::string& chapterUrl, const std::string& rawPage) {
  CHtmlCleaner cleaner;
  cleaner.SetText(rawPage);
  // Charset fixing, line breaks and script removal come before the marker search, so the markers
  // are matched in the cleaned text.
  cleaner.FixCharset();
  cleaner.BrToCrLf();
  cleaner.RemoveScripts();
  const std::string& page = cleaner.m_text;
  if (sites::UrlHas(chapterUrl, "[SITE_H]") &&
      page.find(GBK("您当前阅读的章节为VIP章节,请注册或登录后查看此章节剩余精彩内容")) != std::string::npos)
    return noveltexts::kVipMarker;
  const Markers& markers = MarkersFor(chapterUrl);
  const size_t b = page.find(markers.begin);
  if (b == std::string::npos) return "";
  const size_t from = b + markers.begin.size();
  const size_t e = page.find(markers.end, from);
  if (e == std::string::npos) return "";
  std::string text = page.substr(from, e - from);
  StripTags(text);
  DecodeBasicEntities(text);
  CutQuanben(text);
  return text;
}

std::string ExtractChapter(const std::string& heading, const std::string& chapterUrl, std::string& page) {
  const std::string text = ExtractText(chapterUrl, page);
  // Empty text and the VIP marker pass through without heading or advert, so the caller can still
  // tell them apart.
  if (text.empty() || text == noveltexts::kVipMarker) return text;
  return heading + noveltexts::LongAdvert() + text;
}

bool MakeJob(const std::string& mode, DownloadJob& job) {
  if (mode.empty()) return false;
  // Marks of an earlier job are cleared first; only "down_new" marks chapters already saved, and
  // an answer such as "x" becomes "append".
  CNovelFiles::ClearChapterMarks(job.rows);
  if (mode == "down_new") CNovelFiles::MarkDownloadedChapters(job.rows, job.folder, job.name, job.oneFile);
  job.mode = mode == "down_new" ? mode : (mode == "down_all" ? "down_all" : "append");
  return true;
}

}  // namespace oldchapters
