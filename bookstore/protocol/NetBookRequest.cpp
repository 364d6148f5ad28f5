/*
 * Builds the transfers of the bookstore client without running them. Each service request takes
 * its transfer mode and caption from the oper table, then either appends its parameters as a GET
 * query to the service page or sends them as a form body to it. The two article fetches set a mode
 * of their own and carry no oper. Each parameter begins with '&', so the parameters chain after
 * the leading oper=N.
 */
#include "bookstore/protocol/NetBookRequest.h"

#include "bookstore/protocol/NetBookOperInfo.h"
#include "foundation/text/TextUtils.h"
#include "foundation/transfer/TransferMode.h"
#include "platform/GbkText.h"

namespace {

// The oper must be one that NetBookOperInfo::Find knows, because its row is read at once; every
// caller here passes one of the enum values. Only the oper, mode and caption are set here.
CNetBookRequest Make(int oper) {
  const NetBookOperInfo* info = NetBookOperInfo::Find(oper);
  CNetBookRequest req;
  req.m_nOper = oper;
  req.m_nMode = info->mode;
  req.m_strCaption = info->Caption();
  return req;
}

CNetBookRequest Get(int oper, const std::string& page, const std::string& query) {
  CNetBookRequest req = Make(oper);
  // Login, for example, gives page?oper=102&username=<account>&pass_1=<password>, with the two
  // values encoded.
  req.m_strUrl = page + "?oper=" + std::to_string(oper) + query;
  return req;
}

CNetBookRequest Post(int oper, const std::string& page, const std::string& body) {
  CNetBookRequest req = Make(oper);
  // For a POST the page goes to m_strPostUrl and m_strUrl holds the body, which the transfer
  // dialog reads through m_pUrl. The body starts "oper=N" without a '&'.
  req.m_strPostUrl = page;
  req.m_strUrl = "oper=" + std::to_string(oper) + body;
  return req;
}

// Returns "&name=value" with only the value encoded; the names are fixed literals of this file.
std::string Param(const char* name, const std::string& value) { return std::string("&") + name + "=" + UrlEncode(value); }

}  // namespace

CNetBookRequest CNetBookRequest::Register(const std::string& page, const std::string& account,
                                          const std::string& nickname, const std::string& password,
                                          const std::string& repeated) {
  return Get(kNetBookRegister, page,
             Param("username", account) + Param("nickname", nickname) + Param("pass_1", password) +
                 Param("pass_2", repeated));
}

CNetBookRequest CNetBookRequest::Login(const std::string& page, const std::string& account,
                                       const std::string& password) {
  return Get(kNetBookLogin, page, Param("username", account) + Param("pass_1", password));
}

// Asks for the data of whichever account is passed in; nothing is read from the settings here.
CNetBookRequest CNetBookRequest::PublicData(const std::string& page, const std::string& publicAccount) {
  return Get(kNetBookPublicData, page, Param("username", publicAccount));
}

CNetBookRequest CNetBookRequest::AddClass(const std::string& page, const std::string& userId,
                                          const std::string& name) {
  // Adding a category sends the owning user id as t_id, while edit and delete name the category by
  // t_s_id. Delete also repeats the user id and the name.
  return Get(kNetBookAddClass, page, Param("t_id", userId) + Param("t_name", name));
}

CNetBookRequest CNetBookRequest::EditClass(const std::string& page, const std::string& classId,
                                           const std::string& newName) {
  return Get(kNetBookEditClass, page, Param("t_s_id", classId) + Param("t_name", newName));
}

CNetBookRequest CNetBookRequest::DeleteClass(const std::string& page, const std::string& classId,
                                             const std::string& userId, const std::string& name) {
  return Get(kNetBookDeleteClass, page, Param("t_s_id", classId) + Param("t_id", userId) + Param("t_name", name));
}

CNetBookRequest CNetBookRequest::AddArticle(const std::string& page, const std::string& title,
                                            const std::string& classUserId, const std::string& classId,
                                            const std::string& sourceUrl, const std::string& content) {
  // Article requests use form POST (mode 1 in the table), so the content travels in the body
  // rather than in a URL.
  return Post(kNetBookAddArticle, page,
              Param("t_title", title) + Param("t_user_id", classUserId) + Param("t_class_id", classId) +
                  Param("t_url", sourceUrl) + Param("t_content", content));
}

CNetBookRequest CNetBookRequest::EditArticle(const std::string& page, const std::string& title,
                                             const std::string& classUserId, const std::string& classId,
                                             const std::string& articleId, const std::string& sourceUrl,
                                             const std::string& content) {
  // The article id enters the body unencoded, so a '&' inside it would start another field of the
  // body.
  return Post(kNetBookEditArticle, page,
              Param("t_title", title) + Param("t_user_id", classUserId) + Param("t_class_id", classId) +
                  "&t_id=" + articleId + Param("t_url", sourceUrl) + Param("t_content", content));
}

CNetBookRequest CNetBookRequest::DeleteArticle(const std::string& page, const std::string& title,
                                               const std::string& classUserId, const std::string& classId,
                                               const std::string& articleId) {
  // Deletion sends the title, the class fields and the id, but no URL or content.
  return Post(kNetBookDeleteArticle, page,
              Param("t_title", title) + Param("t_user_id", classUserId) + Param("t_class_id", classId) +
                  "&t_id=" + articleId);
}

CNetBookRequest CNetBookRequest::FetchText(const std::string& contentUrl) {
  // A fetch has no oper (m_nOper stays 0) and no service page; the URL is used as given.
  CNetBookRequest req;
  req.m_nMode = kTransferTextAlt;
  req.m_strCaption = GBK("网上书城 - 打开文章");
  req.m_strUrl = contentUrl;
  return req;
}

CNetBookRequest CNetBookRequest::FetchZip(const std::string& archiveUrl, const std::string& digest,
                                          const std::string& cachePath) {
  CNetBookRequest req;
  // Only this mode also gets the digest and the cache path. By the runner's contract, Run answers
  // 100 once the file is in place.
  req.m_nMode = kTransferZipChecked;
  req.m_strCaption = GBK("网上书城 - 打开文章");
  req.m_strUrl = archiveUrl;
  req.m_strExpectedMd5 = digest;
  req.m_strDestPath = cachePath;
  return req;
}
