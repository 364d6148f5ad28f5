// The online bookstore service on 127.0.0.1 under /mynet/: the one service page that
// takes every request (oper 101..108 and 110, GET or form POST), the article texts with
// their check trailer, the packed articles as zip archives, and the read page.
//
// Accounts, categories and articles live in memory for the life of the service process
// (every test starts its own). One public account is there from the start, with two
// categories, a plain article and a packed one.
#include "platform/GbkText.h"
#include "tools/localservice/RouteTable.h"
#include "tools/localservice/ZipWriter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

using localservice::Request;
using localservice::Response;

const char kPublicAccount[] = "public@novarel.example";
const char kPackedMark[] = "/vorozozezi/";

std::string G(const char* utf8) { return platform::Utf8ToGbk(utf8); }

// ---- MD5 (RFC 1321), for the digests the service hands out ----

struct Md5 {
  uint32_t s[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

  static uint32_t Rol(uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }

  void Block(const unsigned char* p) {
    static const int r[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                              5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                              4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                              6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
    static uint32_t k[64];
    static bool ready = [] {
      for (int i = 0; i < 64; ++i) {
        double v = std::abs(std::sin(static_cast<double>(i + 1))) * 4294967296.0;
        k[i] = static_cast<uint32_t>(v);
      }
      return true;
    }();
    (void)ready;
    uint32_t w[16];
    for (int i = 0; i < 16; ++i)
      w[i] = static_cast<uint32_t>(p[i * 4]) | (static_cast<uint32_t>(p[i * 4 + 1]) << 8) |
             (static_cast<uint32_t>(p[i * 4 + 2]) << 16) | (static_cast<uint32_t>(p[i * 4 + 3]) << 24);
    uint32_t a = s[0], b = s[1], c = s[2], d = s[3];
    for (int i = 0; i < 64; ++i) {
      uint32_t f;
      int g;
      if (i < 16) {
        f = (b & c) | (~b & d);
        g = i;
      } else if (i < 32) {
        f = (d & b) | (~d & c);
        g = (5 * i + 1) % 16;
      } else if (i < 48) {
        f = b ^ c ^ d;
        g = (3 * i + 5) % 16;
      } else {
        f = c ^ (b | ~d);
        g = (7 * i) % 16;
      }
      uint32_t t = d;
      d = c;
      c = b;
      b = b + Rol(a + f + k[i] + w[g], r[i]);
      a = t;
    }
    s[0] += a;
    s[1] += b;
    s[2] += c;
    s[3] += d;
  }

  static std::string Hex(const std::string& data) {
    Md5 m;
    std::string msg = data;
    uint64_t bits = static_cast<uint64_t>(data.size()) * 8;
    msg += static_cast<char>(0x80);
    while (msg.size() % 64 != 56) msg += '\0';
    for (int i = 0; i < 8; ++i) msg += static_cast<char>((bits >> (8 * i)) & 0xFF);
    for (size_t off = 0; off < msg.size(); off += 64)
      m.Block(reinterpret_cast<const unsigned char*>(msg.data() + off));
    char out[33];
    for (int i = 0; i < 16; ++i)
      std::snprintf(out + i * 2, 3, "%02X", (m.s[i / 4] >> (8 * (i % 4))) & 0xFF);
    return std::string(out, 32);
  }
};

// ---- the store ----

struct Account {
  std::string name, nickname, password, userId;
};
struct Category {
  std::string userId, classId, name;
};
struct Article {
  std::string id, userId, classId, readId, title, url, content;
  std::string packedName;  // not empty: a packed article
};

struct Store {
  std::mutex mutex;
  std::vector<Account> accounts;
  std::vector<Category> categories;
  std::vector<Article> articles;
  int nextId = 100;

  Store() {
    accounts.push_back({kPublicAccount, G("公共书城"), "", "1"});
    categories.push_back({"1", "1", G("公共书架")});
    categories.push_back({"1", "2", G("新书推荐")});
    articles.push_back({"1", "1", "1", "r1", G("欢迎使用网上书城"), "http://127.0.0.1/",
                        G("这是公共书架上的第一篇文章。\r\n第二行。\r\n"), ""});
    articles.push_back({"2", "1", "2", "r2", G("打包的文章"), "", G("打包文章的正文。\r\n"), "netbook_sample"});
  }

  std::string NewId() { return std::to_string(++nextId); }

  Account* FindAccount(const std::string& name) {
    for (auto& a : accounts)
      if (a.name == name) return &a;
    return nullptr;
  }
  bool HasUser(const std::string& userId) {
    for (auto& a : accounts)
      if (a.userId == userId) return true;
    return false;
  }
  Category* FindCategory(const std::string& classId) {
    for (auto& c : categories)
      if (c.classId == classId) return &c;
    return nullptr;
  }
  Article* FindArticle(const std::string& id) {
    for (auto& a : articles)
      if (a.id == id) return &a;
    return nullptr;
  }
};

Store& TheStore() {
  static Store store;
  return store;
}

// A record field must not hold the separator of the records it is sent in.
std::string Clean(std::string s) {
  for (char& c : s)
    if (c == '#' || c == '\r' || c == '\n') c = ' ';
  return s;
}

std::string Host(const Request& r) { return "http://" + r.address + ":" + std::to_string(r.port); }

std::string ContentRef(const Request& r, const Article& a) {
  if (a.packedName.empty()) return Host(r) + "/mynet/text.asp?id=" + a.id;
  return Host(r) + "/mynet" + kPackedMark + "," + a.packedName + "," + Md5::Hex(a.content) + ",";
}

std::string ArticleFields(const Request& r, const Article& a) {
  return a.id + "#" + a.userId + "#" + a.classId + "#" + a.readId + "#" + Clean(a.title) + "#" + ContentRef(r, a) +
         "#";
}

std::string ClassFields(const Category& c) { return c.userId + "#" + c.classId + "#" + Clean(c.name) + "#"; }

struct Reply {
  std::string result;
  std::vector<std::string> classes, articles, sysArticles;
  bool withClasses = false, withArticles = false, withSysArticles = false;

  std::string Page() const {
    std::string page = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
                       "</head><body>\r\n[RESULT_BEGIN]\r\n" + result + "\r\n[RESULT_END]\r\n";
    auto section = [&page](bool on, const char* begin, const char* end, const std::vector<std::string>& lines) {
      if (!on) return;
      page += std::string(begin) + "\r\n";
      for (const auto& l : lines) page += l + "\r\n";
      page += std::string(end) + "\r\n";
    };
    section(withClasses, "[CLASS_BEGIN]", "[CLASS_END]", classes);
    section(withArticles, "[ARTICLE_BEGIN]", "[ARTICLE_END]", articles);
    section(withSysArticles, "[SYS_ARTICLE_BEGIN]", "[SYS_ARTICLE_END]", sysArticles);
    return page + "</body></html>\r\n";
  }
};

void AddLists(const Request& r, Store& s, const std::string& userId, Reply& reply, bool ownArticles) {
  reply.withClasses = true;
  reply.withSysArticles = true;
  reply.withArticles = ownArticles;
  for (const auto& c : s.categories)
    if (c.userId == userId) reply.classes.push_back(ClassFields(c));
  const Account* pub = s.FindAccount(kPublicAccount);
  for (const auto& a : s.articles) {
    if (ownArticles && a.userId == userId && userId != pub->userId) reply.articles.push_back(ArticleFields(r, a));
    if (a.userId == (ownArticles ? pub->userId : userId)) reply.sysArticles.push_back(ArticleFields(r, a));
  }
}

Reply Handle(const Request& r) {
  auto param = [&r](const char* name) { return r.method == "POST" ? r.FormParam(name) : r.QueryParam(name); };
  const std::string oper = param("oper");
  Store& s = TheStore();
  std::lock_guard<std::mutex> lock(s.mutex);
  Reply reply;

  if (oper == "101") {
    std::string name = param("username");
    if (name.empty() || param("pass_1").empty())
      reply.result = "1#" + G("账号和密码不能为空") + "#";
    else if (param("pass_1") != param("pass_2"))
      reply.result = "1#" + G("两次输入的密码不一致") + "#";
    else if (s.FindAccount(name))
      reply.result = "1#" + G("账号已经存在") + "#";
    else {
      s.accounts.push_back({name, param("nickname"), param("pass_1"), s.NewId()});
      reply.result = "100#" + Clean(name) + "#" + G("注册成功") + "#";
    }
  } else if (oper == "102") {
    Account* a = s.FindAccount(param("username"));
    if (!a || a->password.empty() || a->password != param("pass_1")) {
      reply.result = "1#0#" + G("账号或密码错误") + "#";
    } else {
      reply.result = "100#" + a->userId + "#" + Clean(a->nickname) + G(",欢迎登录") + "#";
      AddLists(r, s, a->userId, reply, true);
    }
  } else if (oper == "110") {
    Account* a = s.FindAccount(param("username"));
    if (!a) {
      reply.result = "1#" + G("没有这个账号") + "#";
    } else {
      reply.result = "100#" + G("公共数据") + "#";
      AddLists(r, s, a->userId, reply, false);
    }
  } else if (oper == "103") {
    std::string userId = param("t_id");
    if (!s.HasUser(userId)) {
      reply.result = "1#" + G("用户不存在") + "#";
    } else {
      Category c{userId, s.NewId(), param("t_name")};
      s.categories.push_back(c);
      reply.result = "0#" + ClassFields(c) + G("增加分类成功") + "#";
    }
  } else if (oper == "104") {
    Category* c = s.FindCategory(param("t_s_id"));
    if (!c) {
      reply.result = "1#" + G("分类不存在") + "#";
    } else {
      c->name = param("t_name");
      reply.result = "0#" + Clean(c->name) + "#" + G("修改分类成功") + "#";
    }
  } else if (oper == "105") {
    Category* c = s.FindCategory(param("t_s_id"));
    if (!c || c->userId != param("t_id")) {
      reply.result = "1#" + G("分类不存在") + "#";
    } else {
      std::string classId = c->classId;
      std::erase_if(s.articles, [&](const Article& a) { return a.classId == classId; });
      std::erase_if(s.categories, [&](const Category& k) { return k.classId == classId; });
      reply.result = "0#" + classId + "#" + G("删除分类成功") + "#";
    }
  } else if (oper == "106" || oper == "107") {
    Category* c = s.FindCategory(param("t_class_id"));
    Article* old = oper == "107" ? s.FindArticle(param("t_id")) : nullptr;
    if (!c || c->userId != param("t_user_id")) {
      reply.result = "1#" + G("分类不存在") + "#";
    } else if (oper == "107" && (!old || old->userId != c->userId || !old->packedName.empty())) {
      reply.result = "1#" + G("文章不存在") + "#";
    } else {
      Article a;
      if (old) a = *old;
      else {
        a.id = s.NewId();
        a.readId = "r" + a.id;
      }
      a.userId = c->userId;
      a.classId = c->classId;
      a.title = param("t_title");
      a.url = param("t_url");
      a.content = param("t_content");
      if (old)
        *old = a;
      else
        s.articles.push_back(a);
      reply.result = "0#" + ArticleFields(r, a) + G(old ? "修改文章成功" : "增加文章成功") + "#";
    }
  } else if (oper == "108") {
    Article* a = s.FindArticle(param("t_id"));
    if (!a || a->userId != param("t_user_id")) {
      reply.result = "1#" + G("文章不存在") + "#";
    } else {
      std::string id = a->id;
      std::erase_if(s.articles, [&](const Article& k) { return k.id == id; });
      reply.result = "0#" + id + "#" + G("删除文章成功") + "#";
    }
  } else {
    reply.result = "1#" + G("未知的操作") + "#";
  }
  return reply;
}

std::string PercentDecode(const std::string& s) {
  auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
      out += static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

localservice::RouteRegistrar routes([](localservice::RouteTable& t) {
  auto page = [](const Request& r) { return Response::Text(200, "text/html", Handle(r).Page()); };
  t.Add("127.0.0.1", "GET", "/mynet/netbookreg.asp", page);
  t.Add("127.0.0.1", "POST", "/mynet/netbookreg.asp", page);

  // The text of a plain article with its trailer: marker, digest of the body, source URL.
  t.Add("127.0.0.1", "GET", "/mynet/text.asp", [](const Request& r) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    const Article* a = s.FindArticle(r.QueryParam("id"));
    if (!a || !a->packedName.empty()) return Response::Text(404, "text/html", "<html>no such article</html>");
    std::string text = a->content + G("***我的网络书藉:") + "\r\n" + G("***文件MD5:[") + Md5::Hex(a->content) +
                       "]\r\n" + G("***文章网址:[") + a->url + "]\r\n";
    return Response::Text(200, "text/plain", text);
  });

  // A packed article: /mynet/vorozozezi/<name>.zip holds <name>.txt.
  t.Add("127.0.0.1", "GET", std::string("/mynet") + kPackedMark, [](const Request& r) {
    std::string name = PercentDecode(r.path.substr(std::strlen("/mynet") + std::strlen(kPackedMark)));
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".zip") == 0) name.resize(name.size() - 4);
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (const auto& a : s.articles)
      if (!a.packedName.empty() && a.packedName == name)
        return Response::Text(200, "application/zip", localservice::OneEntryZip(name + ".txt", a.content));
    return Response::Text(404, "text/html", "<html>no such archive</html>");
  });

  t.Add("127.0.0.1", "GET", "/mynet/read.asp", [](const Request& r) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (const auto& a : s.articles)
      if (a.readId == r.QueryParam("id"))
        return Response::Text(200, "text/html",
                              "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
                              "<title>" + a.title + "</title></head><body><pre>" + a.content +
                                  "</pre></body></html>");
    return Response::Text(404, "text/html", "<html>no such article</html>");
  });
});

}  // namespace
