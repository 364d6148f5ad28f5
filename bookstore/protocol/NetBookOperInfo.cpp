/*
 * Holds the client's fixed table of bookstore requests, one row per oper number, and looks rows up
 * by that number. Each row keeps its texts as UTF-8 literals, and they become GBK only when a
 * caller asks for them.
 */
#include "bookstore/protocol/NetBookOperInfo.h"

#include "platform/GbkText.h"

namespace {

// Success lines carry every field the client reads: 101 account and message, 103 the
// new category and a message, 106 and 107 the six record fields and a message.
const NetBookOperInfo kOpers[] = {
    {kNetBookRegister, 0, 100, 10, 2, 3, 1, 2, "网上书城账号注册", "注册失败,请检查网络是否连接正确",
     "注册失败,数据出错,请检查网络是否连接正确"},
    {kNetBookLogin, 0, 100, 100, 3, 3, 2, -1, "登录网上书城", "登录失败,请检查网络是否连接正确",
     "登录失败,数据出错,请检查网络是否连接正确"},
    {kNetBookAddClass, 0, 0, 10, 2, 5, 1, 4, "增加分类", "增加分类失败,请检查网络连接是否正常(0)",
     "增加分类失败,请检查网络连接是否正常(1)"},
    {kNetBookEditClass, 0, 0, 10, 2, 3, 1, 2, "修改分类", "修改分类失败,请检查网络连接是否正常(0)",
     "修改分类失败,请检查网络连接是否正常(1)"},
    {kNetBookDeleteClass, 0, 0, 10, 2, 3, 1, 2, "删除分类", "删除分类失败,请检查网络连接是否正常(0)",
     "删除分类失败,请检查网络连接是否正常(1)"},
    {kNetBookAddArticle, 1, 0, 10, 2, 8, 1, 7, "网上书城 - 增加文章", "增加文章失败,请检查网络连接是否正常(0)",
     "增加文章失败,请检查网络连接是否正常(1)"},
    {kNetBookEditArticle, 1, 0, 10, 2, 8, 1, 7, "网上书城 - 修改文章", "修改文章失败,请检查网络连接是否正常(0)",
     "修改文章失败,请检查网络连接是否正常(1)"},
    {kNetBookDeleteArticle, 1, 0, 10, 2, 3, 1, 2, "网上书城 - 删除文章", "删除文章失败,请检查网络连接是否正常(0)",
     "删除文章失败,请检查网络连接是否正常(1)"},
    {kNetBookPublicData, 0, 100, 100, 2, 2, 1, -1, "取服务器数据", "取服务器数据失败,请检查网络是否连接正确", ""},
};

}  // namespace

// A linear search over the nine rows. Any number missing from the table answers null, such as the
// 0 that the article fetches carry.
const NetBookOperInfo* NetBookOperInfo::Find(int oper) {
  for (const auto& info : kOpers)
    if (info.oper == oper) return &info;
  return nullptr;
}

// The text is converted anew at each call and returned as a fresh string, so the table itself
// stays constant data.
std::string NetBookOperInfo::Caption() const { return platform::Utf8ToGbk(captionUtf8); }
std::string NetBookOperInfo::NoReplyMessage() const { return platform::Utf8ToGbk(noReplyUtf8); }
// Only the row of oper 110 has an empty bad-data literal, the case that the header treats as
// showing nothing.
std::string NetBookOperInfo::BadDataMessage() const { return platform::Utf8ToGbk(badDataUtf8); }
