// The download panel's side of forum threads: the list builders that the dispatch runs on
// the chapter-list worker, and the page extractors. The thread's pages and texts come from
// CForumThread; here they reach the panel's controls, always on the UI thread.
#include "novels/forums/ForumThread.h"
#include "novels/panel/NovelDownloadDlg.h"
#include "platform/GbkText.h"
#include "platform/UiThread.h"
#include "foundation/widgets/StyledListCtrl.h"
#include "foundation/widgets/ImageButton.h"

#include <QLabel>

void CNovelDownloadDlg::LoadForumThreadA() { LoadForumThread(false); }

void CNovelDownloadDlg::LoadForumThreadB() { LoadForumThread(true); }

void CNovelDownloadDlg::LoadForumThread(bool forumB) {
  m_bParsing = 1;
  platform::SendToUi(this, [this] { m_list->DeleteAllItems(); });

  // The name goes to the panel's window, which sets m_strName and the tab caption on the
  // UI thread; the worker waits for it and changes no window text itself.
  const std::string name = forumB ? CForumThread::ThreadNameB(m_strPage) : CForumThread::ThreadNameA(m_strPage);
  platform::SendToUi(this, [this, &name] { OnThreadName(name); });

  CChapterList rows;
  if (forumB)
    CForumThread::BuildPagesB(m_strPage, m_strListUrl, &m_bStop, rows);
  else
    CForumThread::BuildPagesA(m_strPage, m_strListUrl, &m_bStop, rows);

  platform::SendToUi(this, [this, &rows] {
    ShowRows(rows.Rows());
    m_start->setEnabled(true);
    m_viewResult->setEnabled(true);
    m_listStatus->setText(platform::GbkToQString(GBK(" 初始化数据完成 , 点击 开始下载小说")));
  });
  m_bParsing = 0;
}

std::string CNovelDownloadDlg::ExtractForumPageA(const std::string& page) { return CForumThread::ExtractPageA(page); }

std::string CNovelDownloadDlg::ExtractForumPageB(const std::string& page) { return CForumThread::ExtractPageB(page); }
