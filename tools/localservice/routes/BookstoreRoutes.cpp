// The online bookstore service on 127.0.0.1 under /mynet/: the one service page that
// takes every request (oper 101..108 and 110, GET or form POST), the article texts with
// their check trailer, the packed articles as zip archives, and the read page.
//
// State: accounts, categories and articles, kept in <--state>/bookstore.txt when the
// service has a state folder (tests: their own temporary folder; the demo: the build
// folder), else in memory. A fresh state holds the public account (user 1) and the demo
// account "demo@novarel.example" with the password "demo123" (user 2), each with
// categories and plain, packed and damaged articles. Passwords are kept only as salted
// PBKDF2 records (below).
//
// What the real service would check, this one checks too: a change must name categories
// and articles of the account whose user id it carries, and the public account cannot be
// changed at all. Oper 104 carries no user id, so only the public categories are safe
// from it.
//
// For the failure paths of the clients: the accounts "error@novarel.example" (an HTTP
// 500 page without result section) and "slow@novarel.example" (no answer for ten minutes,
// or until the client gives up) answer oper 102 and 110 that way.
#include "platform/GbkText.h"
#include "tools/localservice/RouteTable.h"
#include "tools/localservice/ZipWriter.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace {

using localservice::Request;
using localservice::Response;

const char kPublicAccount[] = "public@novarel.example";
const char kDemoAccount[] = "demo@novarel.example";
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
  std::string name, nickname, passwordRecord, userId;
};
struct Category {
  std::string userId, classId, name;
};
struct Article {
  std::string id, userId, classId, readId, title, url, content;
  std::string packedName;  // not empty: a packed article
  bool badDigest = false;  // the text's trailer (or the packed reference) names a wrong digest
};

// ---- passwords ----
// An account keeps "pbkdf2-sha256$<iterations>$<salt>$<hash>" (salt and hash in hex): a
// random salt of its own, so equal passwords give different records, and a slow hash.

constexpr int kPasswordIterations = 100000;
constexpr char kPasswordScheme[] = "pbkdf2-sha256";

std::string HexOf(const unsigned char* bytes, size_t size) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < size; ++i) {
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 15];
  }
  return out;
}

std::string Pbkdf2Hex(const std::string& password, const std::string& salt, int iterations) {
  unsigned char hash[32];
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), iterations,
                        EVP_sha256(), sizeof hash, hash) != 1)
    return std::string();
  return HexOf(hash, sizeof hash);
}

// The stored record of a new password; "" (which no password matches) when no random salt
// could be had.
std::string PasswordRecord(const std::string& password) {
  unsigned char salt[16];
  if (RAND_bytes(salt, sizeof salt) != 1) return std::string();
  const std::string saltHex = HexOf(salt, sizeof salt);
  const std::string hash = Pbkdf2Hex(password, saltHex, kPasswordIterations);
  if (hash.empty()) return std::string();
  return std::string(kPasswordScheme) + "$" + std::to_string(kPasswordIterations) + "$" + saltHex + "$" + hash;
}

std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t pos = 0;
  while (true) {
    const size_t next = text.find(separator, pos);
    parts.push_back(text.substr(pos, next == std::string::npos ? std::string::npos : next - pos));
    if (next == std::string::npos) return parts;
    pos = next + 1;
  }
}

bool SameBytes(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// A state file written before the salted records held MD5("kadro-bookstore:" + password)
// in upper-case hex; such a record still opens its account once and is replaced then.
bool IsLegacyRecord(const std::string& record) { return record.size() == 32 && record.find('$') == std::string::npos; }

bool PasswordMatches(const std::string& record, const std::string& password) {
  if (IsLegacyRecord(record)) return SameBytes(record, Md5::Hex("kadro-bookstore:" + password));
  const std::vector<std::string> parts = SplitAt(record, '$');
  if (parts.size() != 4 || parts[0] != kPasswordScheme) return false;
  const int iterations = std::atoi(parts[1].c_str());
  if (iterations < 1 || iterations > 10 * kPasswordIterations) return false;
  const std::string hash = Pbkdf2Hex(password, parts[2], iterations);
  return !hash.empty() && SameBytes(hash, parts[3]);
}

// Fields of the state file: TAB-separated, with '%', TAB, CR and LF escaped.
std::string Escape(const std::string& s) {
  std::string out;
  char hex[4];
  for (char c : s) {
    if (c == '%' || c == '\t' || c == '\r' || c == '\n') {
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t pos = 0;
  while (true) {
    size_t tab = line.find('\t', pos);
    fields.push_back(Unescape(line.substr(pos, tab == std::string::npos ? std::string::npos : tab - pos)));
    if (tab == std::string::npos) return fields;
    pos = tab + 1;
  }
}

struct Store {
  std::mutex mutex;
  std::vector<Account> accounts;
  std::vector<Category> categories;
  std::vector<Article> articles;
  int nextId = 100;
  std::string path;  // the state file; "" = memory only
  bool loaded = false;

  static Account PublicAccount(const std::string& userId) { return {kPublicAccount, G("公共书城"), "", userId}; }

  void Seed() {
    accounts = {PublicAccount("1"),
                {kDemoAccount, G("演示读者"), PasswordRecord("demo123"), "2"}};
    categories = {{"1", "1", G("公共书架")}, {"1", "2", G("新书推荐")}, {"2", "3", G("我的收藏")},
                  {"2", "4", G("待整理")}};
    articles.clear();
    articles.push_back({"1", "1", "1", "r1", G("欢迎使用网上书城"), "http://127.0.0.1/",
                        G("这是公共书架上的第一篇文章。\r\n第二行。\r\n"), "", false});
    articles.push_back({"2", "1", "2", "r2", G("打包的文章"), "", G("打包文章的正文。\r\n"), "netbook_sample", false});
    articles.push_back({"3", "1", "2", "r3", G("校验不符的文章"), "http://127.0.0.1/",
                        G("这篇文章的校验码不对。\r\n"), "", true});
    articles.push_back({"4", "1", "2", "r4", G("校验不符的打包文章"), "", G("打包文章,校验码不对。\r\n"),
                        "netbook_damaged", true});
    articles.push_back({"5", "2", "3", "r5", G("我的第一篇文章"), "http://127.0.0.1/mynet/",
                        G("在网上书城保存的文章,随时随地方便查看。\r\n第二段。\r\n"), "", false});
    articles.push_back({"6", "2", "3", "r6", G("我的打包文章"), "", G("打包保存的文章不能在本机修改。\r\n"),
                        "netbook_demo", false});
    articles.push_back({"7", "2", "4", "r7", G("损坏的文章"), "http://127.0.0.1/",
                        G("这篇文章在服务器上已经损坏。\r\n"), "", true});
    nextId = 100;
  }

  // Reads the state file once; a missing or empty one starts from the seed.
  void Load() {
    if (loaded) return;
    loaded = true;
    const std::string& dir = localservice::RouteTable::Instance().StateDir();
    if (!dir.empty()) path = dir + "/bookstore.txt";
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) {
      Seed();
      return;
    }
    std::string line;
    while (std::getline(in, line)) {
      std::vector<std::string> f = SplitTabs(line);
      if (f[0] == "N" && f.size() >= 2) nextId = std::atoi(f[1].c_str());
      if (f[0] == "A" && f.size() >= 5) accounts.push_back({f[1], f[2], f[3], f[4]});
      if (f[0] == "C" && f.size() >= 4) categories.push_back({f[1], f[2], f[3]});
      if (f[0] == "R" && f.size() >= 10)
        articles.push_back({f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9] == "1"});
    }
    if (accounts.empty()) {
      Seed();
      return;
    }
    // Every list carries the public account's articles: a state without it (written by
    // hand or by an older service) gets it back, under an id no other account holds.
    if (!FindAccount(kPublicAccount)) {
      const bool oneTaken = std::any_of(accounts.begin(), accounts.end(), [](const Account& a) { return a.userId == "1"; });
      accounts.insert(accounts.begin(), PublicAccount(oneTaken ? NewId() : "1"));
    }
  }

  // Writes the whole state through a temporary file and a rename.
  void Save() const {
    if (path.empty()) return;
    std::string text = "N\t" + std::to_string(nextId) + "\n";
    for (const auto& a : accounts)
      text += "A\t" + Escape(a.name) + "\t" + Escape(a.nickname) + "\t" + a.passwordRecord + "\t" + a.userId + "\n";
    for (const auto& c : categories) text += "C\t" + c.userId + "\t" + c.classId + "\t" + Escape(c.name) + "\n";
    for (const auto& a : articles)
      text += "R\t" + a.id + "\t" + a.userId + "\t" + a.classId + "\t" + a.readId + "\t" + Escape(a.title) + "\t" +
              Escape(a.url) + "\t" + Escape(a.content) + "\t" + Escape(a.packedName) + "\t" +
              (a.badDigest ? "1" : "0") + "\n";
    const std::string tmp = path + ".tmp";
    {
      std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
      out << text;
      out.close();
      if (!out) {
        std::fprintf(stderr, "kadro_localservice: cannot write %s\n", tmp.c_str());
        return;
      }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0)
      std::fprintf(stderr, "kadro_localservice: cannot replace %s\n", path.c_str());
  }

  std::string NewId() { return std::to_string(++nextId); }

  Account* FindAccount(const std::string& name) {
    for (auto& a : accounts)
      if (a.name == name) return &a;
    return nullptr;
  }
  // An account that may change things: it exists and is not the public one.
  bool IsWritableUser(const std::string& userId) {
    const Account* pub = FindAccount(kPublicAccount);
    if (userId.empty() || (pub && userId == pub->userId)) return false;
    for (auto& a : accounts)
      if (a.userId == userId) return true;
    return false;
  }
  Category* FindCategory(const std::string& classId) {
    for (auto& c : categories)
      if (c.classId == classId) return &c;
    return nullptr;
  }
  // The category when it belongs to `userId` and that account may change it.
  Category* OwnCategory(const std::string& classId, const std::string& userId) {
    Category* c = FindCategory(classId);
    return c && c->userId == userId && IsWritableUser(userId) ? c : nullptr;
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
  const std::string digest = a.badDigest ? std::string(32, '0') : Md5::Hex(a.content);
  return Host(r) + "/mynet" + kPackedMark + "," + a.packedName + "," + digest + ",";
}

std::string ArticleFields(const Request& r, const Article& a) {
  return a.id + "#" + a.userId + "#" + a.classId + "#" + a.readId + "#" + Clean(a.title) + "#" + ContentRef(r, a) +
         "#";
}

// Titles and texts of the accounts go into the read page as text, never as markup.
std::string HtmlText(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

// The source URL as the trailer carries it: the client reads it up to the next ']', so a ']'
// of the URL goes as "%5D", the same URL to any web server. A URL the client sends back
// keeps its "%5D", so the text does not change from one edit to the next.
std::string TrailerUrl(const std::string& url) {
  std::string out;
  for (char c : url) out += c == ']' ? std::string("%5D") : std::string(1, c);
  return out;
}

std::string ClassFields(const Category& c) { return c.userId + "#" + c.classId + "#" + Clean(c.name) + "#"; }

struct Reply {
  std::string result;
  std::vector<std::string> classes, articles, sysArticles;
  bool withClasses = false, withArticles = false, withSysArticles = false;
  bool serverError = false;  // an HTTP 500 page without result section
  bool slow = false;         // no answer until the client gives up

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

  Response ToResponse() const {
    if (serverError)
      return Response::Text(500, "text/html", "<html><body>Internal Server Error</body></html>");
    Response res = Response::Text(200, "text/html", Page());
    if (slow) res.stallBeforeMs = 10 * 60 * 1000;
    return res;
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

// The accounts that play a broken service for oper 102 and 110.
bool PlaysFailure(const std::string& account, Reply& reply) {
  if (account == "error@novarel.example") reply.serverError = true;
  if (account == "slow@novarel.example") reply.slow = true;
  return reply.serverError || reply.slow;
}

void Register(Store& s, const std::string& name, const std::string& nickname, const std::string& pass1,
              const std::string& pass2, Reply& reply) {
  if (name.empty() || pass1.empty())
    reply.result = "1#" + G("账号和密码不能为空") + "#";
  else if (pass1 != pass2)
    reply.result = "1#" + G("两次输入的密码不一致") + "#";
  else if (s.FindAccount(name))
    reply.result = "1#" + G("账号已经存在") + "#";
  else {
    s.accounts.push_back({name, nickname, PasswordRecord(pass1), s.NewId()});
    reply.result = "100#" + Clean(name) + "#" + G("注册成功") + "#";
  }
}

void Login(const Request& r, Store& s, const std::string& name, const std::string& password, Reply& reply) {
  if (PlaysFailure(name, reply)) return;
  Account* a = s.FindAccount(name);
  if (!a || a->passwordRecord.empty() || !PasswordMatches(a->passwordRecord, password)) {
    reply.result = "1#0#" + G("账号或密码错误") + "#";
    return;
  }
  if (IsLegacyRecord(a->passwordRecord)) a->passwordRecord = PasswordRecord(password);
  reply.result = "100#" + a->userId + "#" + Clean(a->nickname) + G(",欢迎登录") + "#";
  AddLists(r, s, a->userId, reply, true);
}

void PublicData(const Request& r, Store& s, const std::string& name, Reply& reply) {
  if (PlaysFailure(name, reply)) return;
  Account* a = s.FindAccount(name);
  if (!a) {
    reply.result = "1#" + G("没有这个账号") + "#";
    return;
  }
  reply.result = "100#" + G("公共数据") + "#";
  AddLists(r, s, a->userId, reply, false);
}

void AddClass(Store& s, const std::string& userId, const std::string& name, Reply& reply) {
  if (!s.IsWritableUser(userId)) {
    reply.result = "1#" + G("用户不存在") + "#";
    return;
  }
  Category c{userId, s.NewId(), name};
  s.categories.push_back(c);
  reply.result = "0#" + ClassFields(c) + G("增加分类成功") + "#";
}

void RenameClass(Store& s, const std::string& classId, const std::string& name, Reply& reply) {
  Category* c = s.FindCategory(classId);
  if (!c || !s.IsWritableUser(c->userId)) {
    reply.result = "1#" + G("分类不存在") + "#";
    return;
  }
  c->name = name;
  reply.result = "0#" + Clean(c->name) + "#" + G("修改分类成功") + "#";
}

void DeleteClass(Store& s, const std::string& classId, const std::string& userId, Reply& reply) {
  Category* c = s.OwnCategory(classId, userId);
  if (!c) {
    reply.result = "1#" + G("分类不存在") + "#";
    return;
  }
  std::string id = c->classId;
  std::erase_if(s.articles, [&](const Article& a) { return a.classId == id; });
  std::erase_if(s.categories, [&](const Category& k) { return k.classId == id; });
  reply.result = "0#" + id + "#" + G("删除分类成功") + "#";
}

// Oper 106 (no article id) and 107.
void SaveArticle(const Request& r, Store& s, const std::function<std::string(const char*)>& param, bool change,
                 Reply& reply) {
  const std::string userId = param("t_user_id");
  Category* c = s.OwnCategory(param("t_class_id"), userId);
  Article* old = change ? s.FindArticle(param("t_id")) : nullptr;
  if (!c) {
    reply.result = "1#" + G("分类不存在") + "#";
    return;
  }
  if (change && (!old || old->userId != userId || !old->packedName.empty())) {
    reply.result = "1#" + G("文章不存在") + "#";
    return;
  }
  Article a;
  if (old) {
    a = *old;
  } else {
    a.id = s.NewId();
    a.readId = "r" + a.id;
  }
  a.userId = c->userId;
  a.classId = c->classId;
  a.title = param("t_title");
  a.url = param("t_url");
  a.content = param("t_content");
  a.badDigest = false;
  if (old)
    *old = a;
  else
    s.articles.push_back(a);
  reply.result = "0#" + ArticleFields(r, a) + G(old ? "修改文章成功" : "增加文章成功") + "#";
}

void DeleteArticle(Store& s, const std::string& id, const std::string& userId, Reply& reply) {
  Article* a = s.FindArticle(id);
  if (!a || a->userId != userId || !s.IsWritableUser(userId)) {
    reply.result = "1#" + G("文章不存在") + "#";
    return;
  }
  std::erase_if(s.articles, [&](const Article& k) { return k.id == id; });
  reply.result = "0#" + id + "#" + G("删除文章成功") + "#";
}

Reply Handle(const Request& r) {
  std::function<std::string(const char*)> param = [&r](const char* name) {
    return r.method == "POST" ? r.FormParam(name) : r.QueryParam(name);
  };
  const std::string oper = param("oper");
  Store& s = TheStore();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.Load();
  Reply reply;
  if (oper == "101")
    Register(s, param("username"), param("nickname"), param("pass_1"), param("pass_2"), reply);
  else if (oper == "102")
    Login(r, s, param("username"), param("pass_1"), reply);
  else if (oper == "110")
    PublicData(r, s, param("username"), reply);
  else if (oper == "103")
    AddClass(s, param("t_id"), param("t_name"), reply);
  else if (oper == "104")
    RenameClass(s, param("t_s_id"), param("t_name"), reply);
  else if (oper == "105")
    DeleteClass(s, param("t_s_id"), param("t_id"), reply);
  else if (oper == "106" || oper == "107")
    SaveArticle(r, s, param, oper == "107", reply);
  else if (oper == "108")
    DeleteArticle(s, param("t_id"), param("t_user_id"), reply);
  else
    reply.result = "1#" + G("未知的操作") + "#";
  s.Save();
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
  auto page = [](const Request& r) { return Handle(r).ToResponse(); };
  t.Add("127.0.0.1", "GET", "/mynet/netbookreg.asp", page);
  t.Add("127.0.0.1", "POST", "/mynet/netbookreg.asp", page);

  // The text of a plain article with its trailer: marker, digest of the body, source URL.
  t.Add("127.0.0.1", "GET", "/mynet/text.asp", [](const Request& r) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Load();
    const Article* a = s.FindArticle(r.QueryParam("id"));
    if (!a || !a->packedName.empty()) return Response::NotFound();
    const std::string digest = a->badDigest ? Md5::Hex(a->content + "x") : Md5::Hex(a->content);
    std::string text = a->content + G("***我的网络书藉:") + "\r\n" + G("***文件MD5:[") + digest + "]\r\n" +
                       G("***文章网址:[") + TrailerUrl(a->url) + "]\r\n";
    return Response::Text(200, "text/plain", text);
  });

  // A packed article: /mynet/vorozozezi/<name>.zip holds <name>.txt.
  t.Add("127.0.0.1", "GET", std::string("/mynet") + kPackedMark, [](const Request& r) {
    std::string name = PercentDecode(r.path.substr(std::strlen("/mynet") + std::strlen(kPackedMark)));
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".zip") == 0) name.resize(name.size() - 4);
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Load();
    for (const auto& a : s.articles)
      if (!a.packedName.empty() && a.packedName == name)
        return Response::Text(200, "application/zip", localservice::OneEntryZip(name + ".txt", a.content));
    return Response::NotFound();
  });

  t.Add("127.0.0.1", "GET", "/mynet/read.asp", [](const Request& r) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.Load();
    for (const auto& a : s.articles)
      if (a.readId == r.QueryParam("id"))
        return Response::Text(200, "text/html",
                              "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
                              "<title>" + HtmlText(a.title) + "</title></head><body><pre>" + HtmlText(a.content) +
                                  "</pre></body></html>");
    return Response::NotFound();
  });
});

}  // namespace
