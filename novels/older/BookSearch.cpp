/*
 * Turns a keyword into result rows and a chosen row into an action. Search first checks the
 * keyword, the filter words and the save folder, then gathers rows in a fixed order: catalogue
 * matches, the service list's v100 to v102 lines, hot list A, hot list B, and last the "搜索更多" row.
 * The hot lists may put their rows at random positions among those already gathered, drawn from
 * m_random. OpenRow reads back the name, URL and tag that these rows hold in their first column.
 */
#include "novels/older/BookSearch.h"

#include "foundation/config/AppSettings.h"
#include "foundation/config/ConfigTemplate.h"
#include "foundation/config/MainConfig.h"
#include "foundation/text/TextUtils.h"
#include "novels/catalogue/FilterWords.h"
#include "novels/catalogue/NovelCatalogue.h"
#include "novels/catalogue/NovelList.h"
#include "platform/GbkText.h"

#include <cstdlib>
#include <vector>


namespace {

constexpr int kMaxServiceLines = 300;
// In the capped hot list, each record with "FFAX" in its URL after the tenth is skipped.
constexpr int kMaxMarkedHotRows = 10;



// The rows in order, rebuilt with one row put in at a position.
void InsertRow(CSearchRowList& rows, int at, const CSearchRowList::Row& row) {
  // The rows are copied out, the new row placed and the list refilled, so each insertion is a pass
  // over all rows; `at` must lie in 0..count, where count puts the row last.
  std::vector<CSearchRowList::Row> all;
  for (int i = 0; i < rows.GetRowCount(); ++i) all.push_back(rows.GetRow(i));
  all.insert(all.begin() + at, row);
  rows.Clear();
  for (const auto& r : all) rows.AddRow(r.text, r.action, r.category);
}

}  // namespace

void CBookSearch::SearchWords(const std::string& keyword, CFieldSplitter& words) {
  std::string text = keyword;
  ReplaceAll(text, "class|", "");
  const size_t hash = text.find('#');  // never a GBK trail byte
  // A leading '#' is kept: "#abc" stays whole, while "abc#x y" becomes "abc".
  if (hash != std::string::npos && hash > 0) text.resize(hash);
  AsciiLowerGbk(text);
  words.SplitSkipEmpty(text, ' ');
}

CBookSearch::Result CBookSearch::Search(const std::string& rawKeyword, bool folderListable) {
  Result result;
  const std::string keyword = TrimWhite(rawKeyword);
  if (keyword.empty()) {
    result.message = GBK("请输入搜索关键字,多个条件用空格分隔");
    return result;
  }
  // The whole trimmed keyword is tested, and a hit reads as an empty search.
  if (m_sources.filterWords.Contains(keyword)) {
    result.message = GBK("未找到数据");
    return result;
  }
  if (!folderListable) {
    result.message = GBK("保存目录设置出错,请重新设置一个目录");
    return result;
  }
  CFieldSplitter words;
  SearchWords(keyword, words);
  m_sources.catalogue.Search(words, result.rows);
  AddServiceList(result.rows);
  AddHotMatches(m_sources.hotListA, words, "[XS_NUM]", "[XS_RAND]", GBK("其 它"), false, result.rows);
  AddHotMatches(m_sources.hotListB, words, "[XS2_NUM]", "[XS2_RAND]", GBK("其 它2"), true, result.rows);
  if (result.rows.GetRowCount() == 0)
    result.message = GBK("未找到满足条件的小说,请重新输入搜索关键字\n你也可以点击 搜索更多 ");
  // Added after every other row, so randomly placed hot rows stay ahead of it; its URL column
  // holds the keyword and its tag "websearch", which OpenRow turns into the web search page.
  result.rows.AddRow(GBK("搜索更多关于《") + keyword + GBK("》的结果...") + "\t" + keyword + "\twebsearch",
                     GBK("搜索更多"), GBK("搜索更多"));
  return result;
}

void CBookSearch::AddServiceList(CSearchRowList& rows) {
  std::vector<std::string> lines(kMaxServiceLines);
  const int n = ReadMainConfigList("[xs_list_begin]", "[xs_list_end]", lines.data(), kMaxServiceLines);
  for (int i = 0; i < n; ++i) {
    CFieldSplitter fields;
    fields.Split(lines[static_cast<size_t>(i)], '\t');
    const std::string& tag = fields.m_fields[0];
    if (tag != "v100" && tag != "v101" && tag != "v102") continue;
    std::string category = fields.m_fields[3];
    // A category longer than three bytes gets a blank after its first two, e.g. GBK "其它" (four
    // bytes) becomes "其 它".
    if (category.size() > 3) category = category.substr(0, 2) + " " + category.substr(2);
    rows.AddRow(fields.m_fields[1] + "\t" + fields.m_fields[2], GBK("下载小说"), category);
  }
}

void CBookSearch::AddHotMatches(const CNovelList& list, const CFieldSplitter& words, const char* numKey,
                                const char* randKey, const std::string& category, bool capMarked,
                                CSearchRowList& rows) {
  // A missing or non-numeric count reads as 0, and then no row of the list is added.
  const int most = std::atoi(ReadMainConfigValue(numKey).c_str());
  const bool random = ReadMainConfigValue(randKey) == "yes";
  int added = 0, marked = 0;
  for (int i = 0; i < list.m_nCount && added < most; ++i) {
    const CNovelRecord& record = list.Row(i);
    if (!record.ContainsAll(words)) continue;
    // A hot-list record holds the name as its list text and the URL as its category.
    const std::string& url = record.m_strCategory;
    // `marked` moves only for FFAX URLs of the capped list, since && stops early; a skipped record
    // leaves `added` unchanged.
    if (capMarked && url.find("FFAX") != std::string::npos && ++marked > kMaxMarkedHotRows) continue;
    const CSearchRowList::Row row{record.m_strListText + "\t" + url, GBK("下载小说"), category};
    if (random) {
      // The bound is inclusive: with 5 rows the position is 0 to 5, and 5 appends.
      std::uniform_int_distribution<int> position(0, rows.GetRowCount());
      InsertRow(rows, position(m_random), row);
    } else {
      rows.AddRow(row.text, row.action, row.category);
    }
    ++added;
  }
}

CBookSearch::RowAction CBookSearch::OpenRow(const std::string& text, const std::string& category) {
  CFieldSplitter fields;
  fields.Split(text, '\t');
  const std::string& name = fields.m_fields[0];
  const std::string& url = fields.m_fields[1];
  const std::string& tag = fields.m_fields[2];
  RowAction action;
  const auto forum = [&](const std::string& forumCategory) {
    action.kind = RowAction::kForumDownload;
    action.name = name;
    action.url = url;
    action.category = forumCategory;
  };
  // An empty host never matches, since an empty string is found at 0 in any URL.
  const auto holds = [&](const std::string& host) { return !host.empty() && url.find(host) != std::string::npos; };

  // The first test that holds wins: web search, outside sites and FFAX, v2 rows, the two other
  // categories, then forum A; anything else stays kNone.
  if (tag.find("websearch") != std::string::npos) {
    std::string page = ReadMainConfigValue("[WEB_SEARCH]");
    if (page.empty()) page = AppSettings::Get("[WEB_SEARCH]");
    action.kind = RowAction::kWebSearch;
    ReplaceAll(page, "KEY", UrlEncodeStrict(url));
    action.url = page;
  } else if (holds(AppSettings::Get("[OUTSIDE_SITE_1]")) || holds(AppSettings::Get("[OUTSIDE_SITE_2]")) ||
             holds("FFAX")) {
    // These get "其 它" whatever the row had, so ChooseMode takes an FFAX URL as a marked article
    // and other such URLs as paged ones unless they hold forum A's host.
    forum(GBK("其 它"));
  } else if (tag == "v2") {
    action.kind = RowAction::kNovelDownload;
    action.record = name + "\t" + url + "\t" + tag + "\t" + category + "\t";
  } else if (category == GBK("其 它") || category == GBK("其 它2")) {
    forum(category);
  } else if (holds(AppSettings::Get("[FORUM_A]"))) {
    forum("");
  }
  return action;
}
