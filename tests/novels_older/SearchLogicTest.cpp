// The older search panels' logic: the service's replies, P2P rows, what a received file
// may be saved as, the book search's rows in their order and what opening a row does.
#include "foundation/config/AppSettings.h"
#include "foundation/config/ConfigTemplate.h"
#include "foundation/text/TextUtils.h"
#include "novels/catalogue/FilterWords.h"
#include "novels/catalogue/NovelCatalogue.h"
#include "novels/catalogue/NovelList.h"
#include "novels/older/BookSearch.h"
#include "novels/older/ShareSearch.h"
#include "novels/p2p/P2PPeerRecord.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class SearchLogicTest : public ::testing::Test {
 protected:
  // MainPage writes app/data/main.htm, and each test runs with app as the current directory.
  void SetUp() override {
    m_oldCwd = std::filesystem::current_path();
    std::filesystem::create_directories(m_env.Root() + "/app/data");
    std::filesystem::current_path(m_env.Root() + "/app");
  }
  // Restoring the directory keeps later tests from running inside this test's root.
  void TearDown() override { std::filesystem::current_path(m_oldCwd); }
  void MainPage(const std::string& text) { m_env.WriteFile("app/data/main.htm", text); }

  TestEnv m_env;
  std::filesystem::path m_oldCwd;
};

TEST_F(SearchLogicTest, WebReplyRowsAndSignals) {
  // Fields are tab-separated: the fifth is the size, the tenth the title and the eleventh the
  // description; a row with only two fields is dropped.
  const std::string reply =
      "[PROCESS_OK]\r\n[RESULT_BEGIN]\r\n"
      "id1\tname1\tx\tx\t1200\tx\tx\tx\tx\ttitle1\t  desc1  \t\r\n"
      "id2\tname2\tx\tx\t30\tx\tx\tx\tx\t\tdesc2\t\r\n"
      "only\ttwo\r\n"
      "[RESULT_END]\r\n";
  const CShareSearch::WebReply answer = CShareSearch::ParseWebReply(reply);
  ASSERT_TRUE(answer.ok);
  ASSERT_EQ(answer.rows.size(), 2u);
  EXPECT_EQ(answer.rows[0].title, "title1");
  EXPECT_EQ(answer.rows[0].description, "desc1");
  EXPECT_EQ(answer.rows[0].size, "1200");
  // An empty title falls back to the name in the second field.
  EXPECT_EQ(answer.rows[1].title, "name2");
  EXPECT_EQ(answer.rows[1].id, "id2");
  // A reply without [PROCESS_OK] is not ok.
  EXPECT_FALSE(CShareSearch::ParseWebReply("error page").ok);
  // The line after [MESSAGE] becomes the message.
  EXPECT_EQ(CShareSearch::ParseWebReply("[PROCESS_OK]\r\n[MESSAGE]\r\nhi\r\n").message, "hi");
}

TEST_F(SearchLogicTest, DownloadReplyNamesTheTargetSafely) {
  // The archive URL is BASE_URL plus the third [ZIP] field plus .zip; the name ../a b becomes
  // ---a-b, each of '.', '/' and space turned into '-', with .txt added in the save folder.
  const CShareSearch::DownloadReply reply = CShareSearch::ParseDownloadReply(
      "[PROCESS_OK]\r\n[BASE_URL]\r\nhttp://s/files/\r\n[ZIP]\r\nx\t../a b\tf9\t\r\n", "D:\\out\\");
  EXPECT_EQ(reply.archiveUrl, "http://s/files/f9.zip");
  EXPECT_EQ(reply.target, "D:\\out\\---a-b.txt");
}

TEST_F(SearchLogicTest, PeerRowsAndTheirCount) {
  // A peer row is a formatted record followed by a size field.
  const std::string record = P2PPeerRecord{"a.txt", "1.2.3.4", 5}.Format();
  auto rows = CShareSearch::ParsePeerRows(record + "\t120\t\r\n" + record + "\t7\t\r\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].record, record);
  EXPECT_EQ(rows[1].size, "7");
  EXPECT_EQ(CShareSearch::CountPeerResults(rows), 2);
  // A record with no size field is not counted as a result.
  EXPECT_EQ(CShareSearch::CountPeerResults(CShareSearch::ParsePeerRows(record + "\r\n")), 0);
  EXPECT_EQ(CShareSearch::CountPeerResults({}), 0);
}

TEST_F(SearchLogicTest, OnlyAWholeOrKeptTransferIsSaved) {
  // In these four cases a transfer is saved when the third flag is set, or when both of the first
  // two are set.
  EXPECT_TRUE(CShareSearch::ShouldSaveReceived(0, 0, 1));
  EXPECT_TRUE(CShareSearch::ShouldSaveReceived(1, 1, 0));
  EXPECT_FALSE(CShareSearch::ShouldSaveReceived(0, 0, 0));  // timed out with part of the file
  EXPECT_FALSE(CShareSearch::ShouldSaveReceived(1, 0, 0));
}

TEST_F(SearchLogicTest, ReceivedFileNameStaysInTheSaveFolder) {
  // The save folder is a drive-style path with a trailing backslash, which is the form
  // SaveReceived joins names onto.
  const std::string folder = platform::fs::FromPosix(m_env.Root() + "/out") + "\\";
  CreatePathFolders(folder);
  const struct {
    std::string name;
    std::string saved;  // "" when refused
  } cases[] = {{"dir\\book.txt", "book.txt"}, {"../../evil.txt", "evil.txt"}, {"..\\..\\x/y.txt", "y.txt"},
               {"..", ""},                    {".", ""},                     {"", ""},
               {"a\\", ""},                   {"C:evil.txt", ""}};
  for (const auto& c : cases) {
    std::string saved;
    // The name is taken from the peer record; a saved file goes to the save folder and a copy goes
    // to data\pptxt under the app folder.
    const auto outcome =
        CShareSearch::SaveReceived(folder, P2PPeerRecord{c.name, "1.2.3.4", 5}.Format(), "data", saved);
    if (c.saved.empty()) {
      EXPECT_EQ(outcome, CShareSearch::kBadName) << c.name;
      continue;
    }
    EXPECT_EQ(outcome, CShareSearch::kSaved) << c.name;
    EXPECT_EQ(saved, folder + c.saved);
    EXPECT_EQ(m_env.ReadFile("out/" + c.saved), "data");
    std::string copy;
    EXPECT_TRUE(platform::fs::ReadFile(GetAppFolder() + "data\\pptxt\\" + c.saved, copy)) << c.name;
  }
  // No case wrote above the save folder, ../../evil.txt included.
  EXPECT_FALSE(std::filesystem::exists(m_env.Root() + "/evil.txt"));
}

class BookSearchTest : public SearchLogicTest {
 protected:
  // The catalogue lists two novels; hot list A has two entries and hot list B has one.
  void SetUp() override {
    SearchLogicTest::SetUp();
    CCatalogueSource source;
    source.m_list.LoadText(GBK("三国演义\thttp://a/1/\t历史\r\n红楼梦\thttp://a/2/\t言情\r\n"), nullptr);
    m_catalogue.m_sources.push_back(source);
    m_hotA.LoadFile("", GBK("http://h/1.html\tx\t三国志\t\r\nhttp://h/2.html\tx\t水浒\t\r\n"));
    m_hotB.LoadFile("", GBK("http://b/1.txt\tx\t三国杂谈\t\r\n"));
  }
  CBookSearch Search() { return CBookSearch({m_catalogue, m_filter, m_hotA, m_hotB}); }

  CNovelCatalogue m_catalogue;
  CFilterWords m_filter;
  CNovelList m_hotA, m_hotB;
};

TEST_F(BookSearchTest, RowsComeInTheirOrderAndEndWithTheWebSearch) {
  // The main page lists two remote novels between its list markers, each with a leading version
  // field.
  MainPage(GBK("[XS_NUM]\r\n5\r\n[XS2_NUM]\r\n5\r\n[xs_list_begin]\r\nv100\t三国新\thttp://s/1/\t历史小说\t\r\n"
               "v9\t三国旧\thttp://s/2/\t历史\t\r\n[xs_list_end]\r\n"));
  CBookSearch search = Search();
  // Surrounding spaces are trimmed from the keyword.
  const CBookSearch::Result result = search.Search(GBK("  三国  "), true);
  EXPECT_EQ(result.message, "");
  std::vector<std::string> texts, categories;
  for (int i = 0; i < result.rows.GetRowCount(); ++i) {
    texts.push_back(result.rows.GetRow(i).text);
    categories.push_back(result.rows.GetRow(i).category);
  }
  ASSERT_EQ(texts.size(), 5u);
  // Order: catalogue matches, then main-page matches, then hot list A, then hot list B, and the
  // web-search row last.
  EXPECT_EQ(texts[0].substr(0, texts[0].find('\t')), GBK("三国演义"));
  EXPECT_EQ(texts[1], GBK("三国新\thttp://s/1/"));
  // The category shows with a space after its first character.
  EXPECT_EQ(categories[1], GBK("历 史小说"));
  EXPECT_EQ(texts[2], GBK("三国志\thttp://h/1.html"));
  // Hot list A rows take 其 它 and hot list B rows take 其 它2.
  EXPECT_EQ(categories[2], GBK("其 它"));
  EXPECT_EQ(texts[3], GBK("三国杂谈\thttp://b/1.txt"));
  EXPECT_EQ(categories[3], GBK("其 它2"));
  EXPECT_EQ(texts[4], GBK("搜索更多关于《三国》的结果...\t三国\twebsearch"));
}

TEST_F(BookSearchTest, RefusalsAndNoMatch) {
  CBookSearch search = Search();
  // A blank keyword is refused, and so is a search whose second argument is false, with the
  // save-folder message.
  EXPECT_EQ(search.Search("  ", true).message, GBK("请输入搜索关键字,多个条件用空格分隔"));
  EXPECT_EQ(search.Search(GBK("三国"), false).message, GBK("保存目录设置出错,请重新设置一个目录"));
  m_filter.m_words[0] = "evil";
  m_filter.m_nCount = 1;
  // The filter word matches without regard to case and refuses the whole search.
  EXPECT_EQ(Search().Search("EVIL book", true).message, GBK("未找到数据"));
  const CBookSearch::Result none = Search().Search("zzz", true);
  EXPECT_EQ(none.message, GBK("未找到满足条件的小说,请重新输入搜索关键字\n你也可以点击 搜索更多 "));
  // With no match the web-search row is still there.
  EXPECT_EQ(none.rows.GetRowCount(), 1);
}

TEST_F(BookSearchTest, SearchWordsDropTheClassMarkAndTheTail) {
  CFieldSplitter words;
  // The class| prefix and everything after # are dropped, and the words are lowercased and split
  // on spaces.
  CBookSearch::SearchWords("class|ABC def#tail", words);
  EXPECT_EQ(words.m_fields[0], "abc");
  EXPECT_EQ(words.m_fields[1], "def");
}

TEST_F(BookSearchTest, OpeningARowFollowsTheFirstRuleThatFits) {
  using Action = CBookSearch::RowAction;
  // Each KEY in the template becomes the strictly URL-encoded keyword.
  MainPage("[WEB_SEARCH]\r\nhttp://w/?q=KEY&again=KEY\r\n");
  Action web = CBookSearch::OpenRow(GBK("搜索更多\t三 国\twebsearch"), "");
  EXPECT_EQ(web.kind, Action::kWebSearch);
  EXPECT_EQ(web.url, "http://w/?q=" + UrlEncodeStrict(GBK("三 国")) + "&again=" + UrlEncodeStrict(GBK("三 国")));

  const std::string outside = "http://" + AppSettings::Get("[OUTSIDE_SITE_1]") + "/a.html";
  // An outside-site address opens a forum download as 其 它, whatever category the row had.
  Action marked = CBookSearch::OpenRow("n\t" + outside + "\tv2", GBK("历史"));
  EXPECT_EQ(marked.kind, Action::kForumDownload);
  EXPECT_EQ(marked.category, GBK("其 它"));

  Action novel = CBookSearch::OpenRow("n\thttp://a/1/\tv2", GBK("历史"));
  EXPECT_EQ(novel.kind, Action::kNovelDownload);
  // The novel record is the row text plus the category and a trailing tab.
  EXPECT_EQ(novel.record, "n\thttp://a/1/\tv2\t" + GBK("历史") + "\t");

  EXPECT_EQ(CBookSearch::OpenRow("n\thttp://b/1.txt", GBK("其 它2")).category, GBK("其 它2"));
  const std::string forum = "http://" + AppSettings::Get("[FORUM_A]") + "/post-1-1.shtml";
  EXPECT_EQ(CBookSearch::OpenRow("n\t" + forum, "").kind, Action::kForumDownload);
  // When no rule fits, nothing is opened.
  EXPECT_EQ(CBookSearch::OpenRow("n\thttp://other/", "").kind, Action::kNone);
}

}  // namespace
