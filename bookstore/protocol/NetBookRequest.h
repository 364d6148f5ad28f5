#pragma once
// One transfer of the bookstore client, built but not run: what the caller copies into a
// CTransferDlg before DoModal.
//
//   CNetBookRequest req = CNetBookRequest::Login(CNetBookEndpoints::GetServiceUrl(), acc, pw);
//   dlg.m_nMode = req.m_nMode;  dlg.m_strCaption = req.m_strCaption;
//   dlg.m_pUrl = &req.m_strUrl; dlg.m_strPostUrl = req.m_strPostUrl;
//   dlg.m_strExpectedMd5 = req.m_strExpectedMd5; dlg.m_strDestPath = req.m_strDestPath;
//   dlg.m_pResult = &result;    dlg.DoModal();
//   NetBookReply reply; reply.Parse(req.m_nOper, result);
//
// Every value is URL-encoded except the article id of oper 107 and 108, which is the
// service's own. All texts are GBK.
#include <string>

class CNetBookRequest {
 public:
  // `page` is the service page (CNetBookEndpoints::GetServiceUrl at the moment of the
  // request); GET requests append their query to it, POST requests send their body to it.
  static CNetBookRequest Register(const std::string& page, const std::string& account, const std::string& nickname,
                                  const std::string& password, const std::string& repeated);
  static CNetBookRequest Login(const std::string& page, const std::string& account, const std::string& password);
  static CNetBookRequest PublicData(const std::string& page, const std::string& publicAccount);
  static CNetBookRequest AddClass(const std::string& page, const std::string& userId, const std::string& name);
  static CNetBookRequest EditClass(const std::string& page, const std::string& classId, const std::string& newName);
  static CNetBookRequest DeleteClass(const std::string& page, const std::string& classId, const std::string& userId,
                                     const std::string& name);
  // `classUserId` and `classId` are fields 0 and 1 of the chosen category record.
  static CNetBookRequest AddArticle(const std::string& page, const std::string& title, const std::string& classUserId,
                                    const std::string& classId, const std::string& sourceUrl,
                                    const std::string& content);
  static CNetBookRequest EditArticle(const std::string& page, const std::string& title,
                                     const std::string& classUserId, const std::string& classId,
                                     const std::string& articleId, const std::string& sourceUrl,
                                     const std::string& content);
  static CNetBookRequest DeleteArticle(const std::string& page, const std::string& title,
                                       const std::string& classUserId, const std::string& classId,
                                       const std::string& articleId);

  // The text of an article that is not packed (mode 3).
  static CNetBookRequest FetchText(const std::string& contentUrl);
  // A packed article (mode 2): the archive, the digest its text must have, the cache file.
  static CNetBookRequest FetchZip(const std::string& archiveUrl, const std::string& digest,
                                  const std::string& cachePath);

  int m_nOper = 0;           // 101..110; 0 for the article fetches
  int m_nMode = 0;           // TransferMode
  std::string m_strCaption;  // caption of the transfer dialog
  std::string m_strUrl;      // GET URL, or the form body of a POST (what m_pUrl points at)
  std::string m_strPostUrl;  // POST only: the service page
  std::string m_strExpectedMd5;
  std::string m_strDestPath;
};
