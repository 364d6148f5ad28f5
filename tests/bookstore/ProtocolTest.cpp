// The wire format of the bookstore client without any transfer: requests, replies,
// records, the article trailer, packed references, the article cache and the reading of
// articles through a scripted transfer runner.
#include "bookstore/protocol/NetBookArticleCache.h"
#include "bookstore/protocol/NetBookArticleLoader.h"
#include "bookstore/protocol/NetBookArticleRecord.h"
#include "bookstore/protocol/NetBookArticleTrailer.h"
#include "bookstore/protocol/NetBookClassRecord.h"
#include "bookstore/protocol/NetBookEndpoints.h"
#include "bookstore/protocol/NetBookOperInfo.h"
#include "bookstore/protocol/NetBookReply.h"
#include "bookstore/protocol/NetBookRequest.h"
#include "bookstore/protocol/NetBookTransferRunner.h"
#include "bookstore/protocol/NetBookZipRef.h"
#include "foundation/config/AppSettings.h"
#include "foundation/digest/Md5Digest.h"
#include "foundation/text/TextUtils.h"
#include "foundation/transfer/TransferMode.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

// Turns the UTF-8 literals of the tests into the GBK bytes that the client sends and receives.
std::string G(const char* utf8) { return platform::Utf8ToGbk(utf8); }

// The hex digest as BufferDigestHex writes it; the tests lower-case it where letter case must not
// matter.
std::string Md5Upper(const std::string& bytes) {
  std::string hex;
  CMd5Digest().BufferDigestHex(bytes.data(), bytes.size(), hex);
  return hex;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Wraps the given lines in the result section with CRLF line ends, as the service's replies do.
std::string Reply(const std::string& resultLines) {
  return "[RESULT_BEGIN]\r\n" + resultLines + "\r\n[RESULT_END]\r\n";
}

// ---- requests ----

TEST(NetBookRequestTest, BuildsEachOperWithItsModeCaptionAndEncodedValues) {
  const std::string page = "http://127.0.0.9:81/mynet/netbookreg.asp";
  // '&', '%', '?', a blank and GBK are encoded; '$', '=' and '@' travel as they are; '#'
  // and '+' are encoded too, so they reach the service as the bytes they are.
  const std::string odd = "a&b%c?d e" + G("中") + "#+$=@";
  // Each GBK character becomes two %XX bytes, and each listed ASCII sign becomes its own %XX or
  // stays as it is, in the order of odd.
  const std::string oddE = "a%26b%25c%3Fd%20e%D6%D0%23%2B$=@";
  struct Case {
    CNetBookRequest req;
    int oper, mode;
    const char* caption;
    std::string url, postUrl;
  } cases[] = {
      {CNetBookRequest::Register(page, "me@x.cn", odd, "p w", "p w"), 101, 0, "网上书城账号注册",
       page + "?oper=101&username=me@x%2Ecn&nickname=" + oddE + "&pass_1=p%20w&pass_2=p%20w", ""},
      {CNetBookRequest::Login(page, "", "secret"), 102, 0, "登录网上书城",
       page + "?oper=102&username=&pass_1=secret", ""},
      {CNetBookRequest::PublicData(page, "public@novarel.example"), 110, 0, "取服务器数据",
       page + "?oper=110&username=public@novarel%2Eexample", ""},
      {CNetBookRequest::AddClass(page, "7", odd), 103, 0, "增加分类", page + "?oper=103&t_id=7&t_name=" + oddE, ""},
      {CNetBookRequest::EditClass(page, "12", odd), 104, 0, "修改分类",
       page + "?oper=104&t_s_id=12&t_name=" + oddE, ""},
      {CNetBookRequest::DeleteClass(page, "12", "7", odd), 105, 0, "删除分类",
       page + "?oper=105&t_s_id=12&t_id=7&t_name=" + oddE, ""},
      {CNetBookRequest::AddArticle(page, odd, "7", "12", "http://s/a?b=1", "x\r\ny"), 106, 1, "网上书城 - 增加文章",
       "oper=106&t_title=" + oddE + "&t_user_id=7&t_class_id=12&t_url=http%3A%2F%2Fs%2Fa%3Fb=1&t_content=x%0D%0Ay",
       page},
      {CNetBookRequest::EditArticle(page, "t", "7", "12", "33", "u", odd), 107, 1, "网上书城 - 修改文章",
       "oper=107&t_title=t&t_user_id=7&t_class_id=12&t_id=33&t_url=u&t_content=" + oddE, page},
      // The article id is the service's own and goes into the body as it is.
      {CNetBookRequest::DeleteArticle(page, "t", "7", "12", "33"), 108, 1, "网上书城 - 删除文章",
       "oper=108&t_title=t&t_user_id=7&t_class_id=12&t_id=33", page},
  };
  // GET requests (mode 0) carry the full URL with the query and no post URL; POST requests (mode
  // 1) carry the form body in m_strUrl and the page in m_strPostUrl. In both, a '.' in the user
  // name travels as %2E.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.oper);
    EXPECT_EQ(c.req.m_nOper, c.oper);
    EXPECT_EQ(c.req.m_nMode, c.mode);
    EXPECT_EQ(c.req.m_strCaption, G(c.caption));
    EXPECT_EQ(c.req.m_strUrl, c.url);
    EXPECT_EQ(c.req.m_strPostUrl, c.postUrl);
  }
}

// A plain article is fetched as text; a packed one is fetched as a zip with the digest to check
// and the cache path to fill.
TEST(NetBookRequestTest, ArticleFetchesUseTextAndZipModes) {
  CNetBookRequest text = CNetBookRequest::FetchText("http://h/t.asp?id=1");
  EXPECT_EQ(text.m_nMode, kTransferTextAlt);
  EXPECT_EQ(text.m_strCaption, G("网上书城 - 打开文章"));
  EXPECT_EQ(text.m_strUrl, "http://h/t.asp?id=1");

  CNetBookRequest zip = CNetBookRequest::FetchZip("http://h/vorozozezi/a.zip", "ABC", "D:\\x\\a.txt");
  EXPECT_EQ(zip.m_nMode, kTransferZipChecked);
  EXPECT_EQ(zip.m_strExpectedMd5, "ABC");
  EXPECT_EQ(zip.m_strDestPath, "D:\\x\\a.txt");
}

// ---- replies ----

TEST(NetBookReplyTest, ResultLineDecidesStatusAndMessage) {
  // A POST reply may keep its HTTP head and the HTML around the section, so the parser has to find
  // the section inside them.
  const std::string header = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 99\r\n\r\n<html><body>\r\n";
  struct Case {
    int oper;
    std::string text;
    NetBookStatus status;
    int code;
    std::string message;
  } cases[] = {
      // No result section at all: empty (a stopped transfer), HTML only, a begin line
      // that is part of a longer line.
      {103, "", kNetBookNoReply, 0, G("增加分类失败,请检查网络连接是否正常(0)")},
      {101, "<html>404</html>", kNetBookNoReply, 0, G("注册失败,请检查网络是否连接正确")},
      {110, "x[RESULT_BEGIN]\r\n100#a#\r\n[RESULT_END]", kNetBookNoReply, 0,
       G("取服务器数据失败,请检查网络是否连接正确")},
      {102, "[RESULT_BEGIN]\r\n[RESULT_END]\r\n", kNetBookNoReply, 0, G("登录失败,请检查网络是否连接正确")},
      // Too few fields.
      {103, Reply("0#"), kNetBookBadData, 0, G("增加分类失败,请检查网络连接是否正常(1)")},
      {104, Reply("0"), kNetBookBadData, 0, G("修改分类失败,请检查网络连接是否正常(1)")},
      {102, Reply("100#7#"), kNetBookBadData, 100, G("登录失败,数据出错,请检查网络是否连接正确")},
      {110, Reply("100#"), kNetBookBadData, 100, ""},  // nothing is shown
      // Field 0 without digits reads as 0, the success code of 103; the line then lacks
      // the new category, which counts as too few fields.
      {103, Reply("abc#x#"), kNetBookBadData, 0, G("增加分类失败,请检查网络连接是否正常(1)")},
      // Another code: the service's message, field 2 for the login.
      {103, Reply("7#" + G("名字已有") + "#"), kNetBookFailed, 7, G("名字已有")},
      {102, Reply("1#0#" + G("密码错") + "#"), kNetBookFailed, 1, G("密码错")},
      {110, Reply("-3#down#"), kNetBookFailed, -3, "down"},
      {108, Reply("100#gone#"), kNetBookFailed, 100, "gone"},
      {101, Reply("0#taken#"), kNetBookFailed, 0, "taken"},
      // Success, with the message of the requests that show one.
      {101, Reply("100#me@x.cn#ok#"), kNetBookOk, 100, "ok"},
      {102, Reply("100#7#Wang#"), kNetBookOk, 100, ""},
      {103, Reply("0#7#12#n#added#"), kNetBookOk, 0, "added"},
      {105, Reply(" 0abc#x#deleted#tail"), kNetBookOk, 0, "deleted"},  // text after the last '#' is no field
      {106, Reply("0#1#2#3#4#5#6#added#"), kNetBookOk, 0, "added"},
      {107, Reply("0#1#2#3#4#5#added#"), kNetBookBadData, 0, G("修改文章失败,请检查网络连接是否正常(1)")},
      // Only the first line of the section counts; comments are skipped; the begin line
      // matches in any letter case; the HTTP head of a POST reply is ignored.
      {104, Reply("9#first#\r\n0#n#m#\r\n0#n#m#"), kNetBookFailed, 9, "first"},
      {104, "[result_begin]\r\n// note\r\n0#n#renamed#\r\n[RESULT_END]", kNetBookOk, 0, "renamed"},
      {108, header + Reply("0#33#deleted#") + "</body></html>", kNetBookOk, 0, "deleted"},
  };
  // The trace shows the oper and the whole text, so a failing case can be identified among the
  // many that share an oper.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.oper) + ": " + c.text);
    NetBookReply reply;
    // Parse returns the status it also stores, and a NetBookReply is reused across parses in the
    // other tests.
    EXPECT_EQ(reply.Parse(c.oper, c.text), c.status);
    EXPECT_EQ(reply.Status(), c.status);
    EXPECT_EQ(reply.Code(), c.code);
    EXPECT_EQ(reply.Message(), c.message);
  }
}

TEST(NetBookReplyTest, ReadsTheListSections) {
  std::string text = Reply("100#7#Wang#") +
                     "[CLASS_BEGIN]\r\n7#12#" + G("小说") + "#\r\n// skipped\r\n7#13#b#\r\n[CLASS_END]\r\n"
                     "[Article_Begin]\r\n1#x#12#r1#t#http://h/t.asp?id=1#\r\n[article_end]\r\n2#x#13#r2#u#v#\r\n"
                     "[ARTICLE_END]\r\n";
  NetBookReply reply;
  // A list starts at its begin line whatever the letter case of that line, as "[Article_Begin]"
  // shows.
  ASSERT_EQ(reply.Parse(kNetBookLogin, text), kNetBookOk);
  EXPECT_EQ(reply.Field(1), "7");
  EXPECT_EQ(reply.m_classes, (std::vector<std::string>{"7#12#" + G("小说") + "#", "7#13#b#"}));
  // An end line ends its list only in its exact letter case.
  EXPECT_EQ(reply.m_articles,
            (std::vector<std::string>{"1#x#12#r1#t#http://h/t.asp?id=1#", "[article_end]", "2#x#13#r2#u#v#"}));
  EXPECT_TRUE(reply.m_sysArticles.empty());

  // A list without its end line runs to the end of the text, at most as many lines as
  // the panel's store holds: an account's 101st article is not lost.
  std::string many = Reply("100#ok#") + "[SYS_ARTICLE_BEGIN]\r\n";
  for (int i = 0; i < 2100; ++i) many += std::to_string(i) + "#x#1#r#t#u#\r\n";
  // The same reply object is parsed again, and its earlier lists do not carry over into the new
  // result.
  ASSERT_EQ(reply.Parse(kNetBookPublicData, many), kNetBookOk);
  ASSERT_EQ(reply.m_sysArticles.size(), 2000u);
  EXPECT_EQ(reply.m_sysArticles.back(), "1999#x#1#r#t#u#");
  std::string classes = Reply("100#ok#") + "[CLASS_BEGIN]\r\n";
  for (int i = 0; i < 600; ++i) classes += "7#" + std::to_string(i) + "#c#\r\n";
  ASSERT_EQ(reply.Parse(kNetBookPublicData, classes + "[CLASS_END]\r\n"), kNetBookOk);
  // The classes stop at 500 even though the end line is present, so the cap holds with or without
  // the end line.
  EXPECT_EQ(reply.m_classes.size(), 500u);
}

// Fields 1 to 6 of an add-article success line make up the new record; JoinFields closes each
// field with '#' again.
TEST(NetBookReplyTest, RecordsOfASuccessLineAreItsFieldsClosedAgain) {
  NetBookReply reply;
  ASSERT_EQ(reply.Parse(kNetBookAddArticle, Reply("0#40#7#12#r40#" + G("标题") + "#http://h/t?id=40#ok#")), kNetBookOk);
  // Field 0 is the result code, so the record starts at field 1: "40#7#...#" with the article id
  // first.
  NetBookArticleRecord article(reply.m_line.JoinFields(1, 6));
  EXPECT_EQ(article.m_strLine, "40#7#12#r40#" + G("标题") + "#http://h/t?id=40#");
  EXPECT_TRUE(article.IsValid());
  EXPECT_EQ(article.Title(), G("标题"));

  ASSERT_EQ(reply.Parse(kNetBookAddClass, Reply("0#7#12#n#ok#")), kNetBookOk);
  // For a new category, fields 1 to 3 (user, class, name) equal the record that Make builds from
  // the same three values.
  EXPECT_EQ(reply.m_line.JoinFields(1, 3), NetBookClassRecord::Make("7", "12", "n"));
}

// ---- records ----

TEST(NetBookRecordTest, ClassAndArticleFields) {
  NetBookClassRecord cls("7#12#" + G("名") + "#");
  EXPECT_TRUE(cls.IsValid());
  EXPECT_EQ(cls.UserId(), "7");
  EXPECT_EQ(cls.ClassId(), "12");
  EXPECT_EQ(cls.Name(), G("名"));
  // A record needs three closed fields; with fewer, the missing ones read as "".
  EXPECT_FALSE(NetBookClassRecord("7#").IsValid());
  EXPECT_FALSE(NetBookClassRecord("7#12#name").IsValid());  // the last field is not closed
  EXPECT_EQ(NetBookClassRecord("7#").ClassId(), "");

  // An article is packed when its last field is a reference of the packed form, as in the second
  // case, even with field 1 empty. Broken lines still give the fields that are closed before the
  // break.
  struct Case {
    std::string line;
    bool valid, packed;
    std::string id, classId, readId, title, ref;
  } cases[] = {
      {"1#x#12#r1#t#http://h/t.asp?id=1#", true, false, "1", "12", "r1", "t", "http://h/t.asp?id=1"},
      {"2##5#r2#z#http://h/vorozozezi/,n,ABC,#", true, true, "2", "5", "r2", "z", "http://h/vorozozezi/,n,ABC,"},
      {"1#x#5#", false, false, "1", "5", "", "", ""},
      {"1#x#5#r#t#u", false, false, "1", "5", "r", "t", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    NetBookArticleRecord rec(c.line);
    EXPECT_EQ(rec.m_strLine, c.line);
    EXPECT_EQ(rec.IsValid(), c.valid);
    EXPECT_EQ(rec.IsPacked(), c.packed);
    EXPECT_EQ(rec.ArticleId(), c.id);
    EXPECT_EQ(rec.ClassId(), c.classId);
    EXPECT_EQ(rec.ReadId(), c.readId);
    EXPECT_EQ(rec.Title(), c.title);
    EXPECT_EQ(rec.ContentRef(), c.ref);
  }
}

// ---- article text trailer ----

TEST(NetBookArticleTrailerTest, BodySourceUrlAndDigestCheck) {
  const std::string marker = G("***我的网络书藉:");
  const std::string body = G("第一章\r\n正文 text\r\n");
  const std::string url = "http://site/a?b=1";
  // Make appends the marker, the body's digest and the source URL, so the reply counts as good.
  const std::string good = NetBookArticleTrailer::Make(body, url);
  // The tests build trailers by hand with this digest, to vary the order, the case and the closing
  // of each item.
  std::string digest = Md5Upper(body);
  // The second marker counts: the first belongs to the body and to its digest.
  const std::string twoMarkers = body + marker + "old" + G("***文件MD5:[") + "00]";
  const std::string twoMarkersText =
      twoMarkers + marker + G("***文件MD5:[") + Md5Upper(twoMarkers) + "]" + G("***文章网址:[") + url + "]";
  // A ']' byte that is the trail byte of a GBK character does not close the URL.
  const std::string gbkUrl = std::string("http://h/\xB0\x5D") + "x";

  struct Case {
    const char* what;
    std::string text, body, url;
    int check;
  } cases[] = {
      {"good", good, body, url, 0},
      {"digest in lower case", body + marker + G("***文件MD5:[") + Lower(digest) + "]", body, "", 0},
      {"items in any order, text around", body + marker + " x " + G("***文章网址:[") + url + "] y " +
                                               G("***文件MD5:[") + digest + "] z", body, url, 0},
      {"two markers", twoMarkersText, twoMarkers, url, 0},
      {"no marker", body + G("***文件MD5:[") + digest + "]", "", "", 1},
      {"empty", "", "", "", 1},
      {"wrong digest", body + "!" + marker + G("***文件MD5:[") + digest + "]", body + "!", "", 1},
      {"digest not closed", body + marker + G("***文件MD5:[") + digest, body, "", 1},
      {"no digest item", body + marker + G("***文章网址:[") + url + "]", body, url, 1},
      {"url not closed", body + marker + G("***文件MD5:[") + digest + "]" + G("***文章网址:[") + url, body, "", 0},
      {"GBK url", body + marker + G("***文件MD5:[") + digest + "]" + G("***文章网址:[") + gbkUrl + "]", body, gbkUrl,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NetBookArticleTrailer::GetArticleBody(c.text), c.body);
    EXPECT_EQ(NetBookArticleTrailer::GetArticleSourceUrl(c.text), c.url);
    // Check gives 0 for a good text and 1 otherwise. A missing or unclosed URL item leaves the
    // source URL empty but does not fail the check; only the digest item counts.
    EXPECT_EQ(NetBookArticleTrailer::Check(c.text), c.check);
  }
}

// ---- packed references ----

TEST(NetBookZipRefTest, ThreeFieldsAndAPlainFileName) {
  // The name is the second comma-separated field and needs a closed third field, the digest, after
  // it. The name is refused when it is ".." or holds '\', '/' or ':' as its own byte, while a GBK
  // trail byte of the same value is allowed.
  struct Case {
    std::string ref;
    int result;
    std::string name;
  } cases[] = {
      {"http://h/x/vorozozezi/,book1,ABCDEF,", 0, "book1"},
      {"http://h/x/vorozozezi/,book1,ABCDEF,extra", 0, "book1"},
      {"http://h/x/vorozozezi/,...,D,", 0, "..."},
      {std::string("http://h/vorozozezi/,\xB0\x5C") + "a,D,", 0, "\xB0\x5C" "a"},  // a GBK trail byte 0x5C
      {"http://h/x/vorozozezi/,book1,ABCDEF", 1, ""},
      {"http://h/x/vorozozezi/", 1, ""},
      {"http://h/vorozozezi/,..,D,", 1, ""},
      {"http://h/vorozozezi/,..\\evil,D,", 1, ""},
      {"http://h/vorozozezi/,a/b,D,", 1, ""},
      {"http://h/vorozozezi/,C:x,D,", 1, ""},
      // A byte of 0x80 or more is no lead byte when no trail byte follows it.
      {"http://h/vorozozezi/,\x81/abc,D,", 1, ""},
      {"http://h/vorozozezi/,\x80\\abc,D,", 1, ""},
      {"http://h/vorozozezi/,\xFF:abc,D,", 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ref);
    NetBookZipRef ref;
    EXPECT_EQ(ref.Parse(c.ref), c.result);
    EXPECT_EQ(ref.m_strName, c.name);
  }
  NetBookZipRef ref;
  ASSERT_EQ(ref.Parse("http://h/vorozozezi/," + G("我的 书") + "&,D,"), 0);
  // The archive URL is the reference's prefix, then the name percent-encoded byte by byte (GBK,
  // the blank and '&'), then ".zip".
  EXPECT_EQ(ref.ArchiveUrl(), "http://h/vorozozezi/%CE%D2%B5%C4%20%CA%E9%26.zip");
  EXPECT_EQ(ref.m_strDigest, "D");
}

// ---- the article cache and reading articles ----

class ScriptedRunner : public CNetBookTransferRunner {
 public:
  // Every request is recorded. Without a handler the request's own mode comes back, which a packed
  // fetch never takes for a finished download.
  int Run(const CNetBookRequest& request, std::string& result) override {
    requests.push_back(request);
    return handler ? handler(request, result) : request.m_nMode;
  }
  std::vector<CNetBookRequest> requests;
  std::function<int(const CNetBookRequest&, std::string&)> handler;
};

class NetBookCacheTest : public ::testing::Test {
 protected:
  // The folders above the path are created first, as the cache's own writes need.
  void Write(const std::string& path, const std::string& bytes) {
    CreatePathFolders(path);
    ASSERT_TRUE(platform::fs::WriteFileAtomic(path, bytes));
  }
  std::string Ref(const std::string& digest) { return "http://h/m/vorozozezi/,book1," + digest + ","; }

  TestEnv env;
  // Cached files go to "netbooklib\<name>.txt" under this folder, as path shows for book1.
  CNetBookArticleCache cache{"D:\\app\\"};
  ScriptedRunner runner;
  // The loader holds the runner and the cache declared above it, so those two members have to stay
  // before it for the loader to be built on constructed objects.
  CNetBookArticleLoader loader{runner, cache};
  const std::string path = "D:\\app\\netbooklib\\book1.txt";
  const std::string content = G("打包的正文\r\n");
};

TEST_F(NetBookCacheTest, CachePathAndDigestIgnoringCase) {
  EXPECT_EQ(cache.GetCachePath("book1"), path);
  // A cached file is valid only when it exists and its digest equals the given one ignoring case;
  // an empty digest is never valid.
  EXPECT_FALSE(cache.IsValid(path, Md5Upper(content)));  // no file yet
  Write(path, content);
  EXPECT_TRUE(cache.IsValid(path, Md5Upper(content)));
  EXPECT_TRUE(cache.IsValid(path, Lower(Md5Upper(content))));
  EXPECT_FALSE(cache.IsValid(path, Md5Upper("other")));
  EXPECT_FALSE(cache.IsValid(path, ""));
}

TEST_F(NetBookCacheTest, AValidCachedFileOpensWithoutTransfer) {
  Write(path, content);
  std::string text, message;
  // A valid cached file is read directly, with no request to the runner and no message.
  EXPECT_EQ(loader.LoadArticleText(Ref(Md5Upper(content)), text, message), 0);
  EXPECT_EQ(text, content);
  EXPECT_EQ(message, "");
  EXPECT_TRUE(runner.requests.empty());
}

TEST_F(NetBookCacheTest, AStaleOrMissingFileIsDownloadedAndReadWithoutAnotherCheck) {
  for (bool stale : {false, true}) {
    SCOPED_TRACE(stale);
    runner.requests.clear();
    if (stale) Write(path, "stale");
    // The written bytes hold a NUL, so the text read back ends before the NUL.
    const std::string fresh = content + std::string("\0tail", 5);
    runner.handler = [&](const CNetBookRequest& req, std::string&) {
      // The folder of the cache file is there when the download starts.
      EXPECT_TRUE(platform::fs::IsFolder("D:\\app\\netbooklib"));
      EXPECT_TRUE(platform::fs::WriteFileAtomic(req.m_strDestPath, fresh));
      // Returning the finished-zip value counts as a successful download, whatever the handler
      // wrote.
      return static_cast<int>(kTransferZipDone);
    };
    std::string text, message;
    // The digest given does not match what the download left: it is not checked again.
    EXPECT_EQ(loader.LoadArticleText(Ref("0123456789abcdef0123456789ABCDEF"), text, message), 0);
    EXPECT_EQ(text, content);  // up to the first NUL
    ASSERT_EQ(runner.requests.size(), 1u);
    const CNetBookRequest& req = runner.requests[0];
    EXPECT_EQ(req.m_nMode, kTransferZipChecked);
    EXPECT_EQ(req.m_strUrl, "http://h/m/vorozozezi/book1.zip");
    EXPECT_EQ(req.m_strExpectedMd5, "0123456789abcdef0123456789ABCDEF");
    EXPECT_EQ(req.m_strDestPath, path);
    EXPECT_EQ(req.m_strCaption, G("网上书城 - 打开文章"));
  }
}

TEST_F(NetBookCacheTest, UnfinishedDownloadAndBrokenReferencesFail) {
  // Any answer other than the finished-zip value is an unfinished download and gives the failure
  // message.
  runner.handler = [](const CNetBookRequest& req, std::string&) { return req.m_nMode; };  // not 100
  std::string text, message;
  EXPECT_EQ(loader.LoadArticleText(Ref(Md5Upper(content)), text, message), 1);
  EXPECT_EQ(message, G("下载网络书藉失败，请检查网络连接是否正常。"));
  EXPECT_EQ(runner.requests.size(), 1u);

  // A reference without a closed digest, or with the name "..", fails before any request and
  // clears the message.
  for (const std::string ref : {"http://h/m/vorozozezi/,book1", "http://h/m/vorozozezi/,..,D,"}) {
    SCOPED_TRACE(ref);
    runner.requests.clear();
    message = "old";
    EXPECT_EQ(loader.LoadArticleText(ref, text, message), 1);
    EXPECT_EQ(message, "");
    EXPECT_TRUE(runner.requests.empty());
  }
}

TEST_F(NetBookCacheTest, PlainArticlesAreFetchedAndChecked) {
  const std::string body = G("正文\r\n");
  const std::string good = NetBookArticleTrailer::Make(body, "http://src/");
  struct Case {
    std::string reply;
    int result;
  } cases[] = {
      {good, 0},
      {body + "x" + good.substr(body.size()), 1},  // the body differs from its digest
      {body, 1},                                    // no trailer
      {"", 1},                                      // a stopped transfer
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    runner.requests.clear();
    // The reply is handed over as the text result; the loader's success depends on the trailer
    // check of that text.
    runner.handler = [&](const CNetBookRequest&, std::string& result) {
      result = c.reply;
      return 3;
    };
    std::string text = "old", message;
    EXPECT_EQ(loader.LoadArticleText("http://h/t.asp?id=1", text, message), c.result);
    // The text comes back as fetched even when the check fails, so a caller can still show it.
    EXPECT_EQ(text, c.reply);  // handed back whole either way
    EXPECT_EQ(message, c.result ? G("下载网络书藉失败，请检查网络连接是否正常。") : "");
    ASSERT_EQ(runner.requests.size(), 1u);
    EXPECT_EQ(runner.requests[0].m_nMode, kTransferTextAlt);
    EXPECT_EQ(runner.requests[0].m_strUrl, "http://h/t.asp?id=1");
  }
}

// ---- endpoints ----

class NetBookEndpointsTest : public ::testing::Test {
 protected:
  // The current folder is moved to the test root, so "data/main.htm" is read from there. The
  // bookstore host is set to a fixed address, from which the built-in pages are formed.
  void SetUp() override {
    m_oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(env.Root());
    AppSettings::SetOverride("[BOOKSTORE_URL]", "http://127.0.0.5:99/");
  }
  // The overrides and the previous working folder are restored, so later tests see neither.
  void TearDown() override {
    AppSettings::ClearOverrides();
    std::filesystem::current_path(m_oldCwd);
  }
  TestEnv env;
  std::filesystem::path m_oldCwd;
};

TEST_F(NetBookEndpointsTest, TemplateValuesOrBuiltInPagesOnTheBookstoreHost) {
  EXPECT_EQ(CNetBookEndpoints::GetServiceUrl(), "http://127.0.0.5:99/mynet/netbookreg.asp");
  EXPECT_EQ(CNetBookEndpoints::GetReadPageUrl("r7"), "http://127.0.0.5:99/mynet/read.asp?id=r7");
  // With no template entry, the public account is the setting's default value.
  EXPECT_EQ(CNetBookEndpoints::GetPublicAccount(), AppSettings::Default("[BOOKSTORE_ACCOUNT]"));

  // The read page key has a value while the register key is left empty.
  env.WriteFile("data/main.htm", "[NET_BOOK_READ]\r\nhttp://r/%d%%/read?id=%s&x=%s\r\n[NET_BOOK_REG]\r\n");
  // An empty key falls back; the template is filled by hand, its other '%' texts kept.
  EXPECT_EQ(CNetBookEndpoints::GetServiceUrl(), "http://127.0.0.5:99/mynet/netbookreg.asp");
  // Only the first "%s" takes the read id; "%d", "%%" and the second "%s" stay as they are.
  EXPECT_EQ(CNetBookEndpoints::GetReadPageUrl("r7"), "http://r/%d%%/read?id=r7&x=%s");

  // A changed template counts at the next use.
  env.WriteFile("data/main.htm", "[net_book_reg]\r\nhttp://other/page.asp\r\n");
  // The key is matched in any letter case, and the file is read again at each call.
  EXPECT_EQ(CNetBookEndpoints::GetServiceUrl(), "http://other/page.asp");
}

TEST(NetBookOperInfoTest, OnlyTheServiceOpersAreKnown) {
  // The known opers are 101 to 108 and 110; 109 and the values around them are unknown.
  for (int oper : {101, 102, 103, 104, 105, 106, 107, 108, 110}) EXPECT_NE(NetBookOperInfo::Find(oper), nullptr);
  for (int oper : {0, 100, 109, 111}) EXPECT_EQ(NetBookOperInfo::Find(oper), nullptr);
}

}  // namespace
