/*
 * Saves a fetched page as an HTML file under m_saveRoot, in the order SetPage, Fetch, Finish.
 * SetPage fixes m_fileName, from which PagePath and PictureFolder derive. Fetch fills m_text
 * through a modal transfer dialog. Finish cleans that text, rewrites the image tags into
 * m_pictures, fetches the pictures when asked, and writes the page with a header.
 */
#include "shell/pagesave/PageSaver.h"

#include "foundation/html/HtmlCleaner.h"
#include "foundation/text/TextUtils.h"
#include "foundation/transfer/TransferDlg.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"

CPageSaver::CPageSaver() : m_saveRoot(GetAppFolder() + GBK("下载的网页\\")) {}

int CPageSaver::SetPage(const std::string& title, const std::string& url) {
  m_title = title;
  m_url = url;
  std::string name = MakeShortFileName(title);
  // A name of dots alone would make the picture folder "..\" or ".\", i.e. the program
  // folder or the save folder itself: such a title counts as empty.
  if (name.find_first_not_of('.') == std::string::npos) name.clear();
  // On refusal, m_fileName keeps its earlier value while m_title and m_url already hold the new
  // ones.
  if (name.empty() || url.empty()) return 1;
  m_fileName = name;
  return 0;
}

int CPageSaver::Fetch(QWidget* parent) {
  m_text.clear();
  CTransferDlg dlg(parent);
  dlg.m_strCaption = GBK("下载网页 - ") + m_fileName;
  dlg.m_nMode = kTransferTextAlt;
  dlg.m_pUrl = &m_url;
  dlg.m_pResult = &m_text;
  dlg.DoModal();
  // Only the status "stop" gives 0; every other status, ending the dialog any other way, gives 1.
  return dlg.m_strStatus == "stop" ? 0 : 1;
}

std::string CPageSaver::Header(const std::string& url, const std::string& pagePath) {
  return "<br><br><center><a href=" + url + " target=_blank>" + GBK("网页原网址:") + url + "<a><br>" +
         "<font color=green>" + GBK("本地保存位置:") + pagePath + "</font><br><br></center>\r\n\r\n";
}

std::string CPageSaver::CleanPage(const std::string& text, const std::string& url, const std::string& fileName,
                                  bool withPictures, bool removeScripts, CPictureNameMap& pictures) {
  CHtmlCleaner cleaner;
  cleaner.SetText(text);
  cleaner.FixCharset();
  if (removeScripts) cleaner.RemoveScripts();
  cleaner.RewriteImgTags(withPictures ? 1 : 0, pictures, fileName, url);
  return cleaner.m_text;
}

void CPageSaver::Finish(bool withPictures, bool removeScripts, QWidget* parent) {
  // Cleared so that a repeated Finish does not carry pictures over from an earlier cleaning.
  m_pictures.Clear();
  std::string html = CleanPage(m_text, m_url, m_fileName, withPictures, removeScripts, m_pictures);
  // The picture folder is created only when there are pictures to fetch.
  if (withPictures && m_pictures.GetCount() > 0) {
    const std::string folder = PictureFolder();
    CreatePathFolders(folder);
    CTransferDlg dlg(parent);
    dlg.m_strCaption = GBK("下载网页中的图片");
    dlg.m_nMode = kTransferPictures;
    dlg.m_pPictureMap = &m_pictures;
    dlg.m_strDestPath = folder;
    dlg.DoModal();
  }
  const std::string path = PagePath();
  CreatePathFolders(path);
  // A file that cannot be written is skipped without a message.
  platform::fs::WriteFileAtomic(path, Header(m_url, path) + html);
}
