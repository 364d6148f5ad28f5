/*
 * Routes the panel's two result windows through replaceable functions. SetResultViewers stores
 * them under one mutex. OpenArticle and ShowChapterView each copy their function under the lock
 * and call it, or show COpenArticleDlg or CChapterViewDlg modally when the stored function is
 * empty.
 */
#include "novels/panel/ResultViewers.h"

#include "novels/openarticle/ChapterViewDlg.h"
#include "novels/openarticle/OpenArticleDlg.h"
#include "novels/panel/NovelDownloadDlg.h"

#include <mutex>

namespace novelpanel {
namespace {

std::mutex g_mutex;
OpenArticleFn g_openArticle;
ChapterViewFn g_chapterView;

}  // namespace

void SetResultViewers(OpenArticleFn openArticle, ChapterViewFn chapterView) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_openArticle = std::move(openArticle);
  g_chapterView = std::move(chapterView);
}

void OpenArticle(QWidget* owner, const std::string& pathGbk) {
  OpenArticleFn fn;
  {
    // The function is copied under the lock and called after the lock is released, so a hook that
    // itself calls SetResultViewers does not deadlock on the mutex.
    std::lock_guard<std::mutex> lock(g_mutex);
    fn = g_openArticle;
  }
  if (fn) {
    fn(owner, pathGbk);
    return;
  }
  // forum hook: the open-article chooser of novels/openarticle.
  COpenArticleDlg dialog(owner);
  dialog.m_strFile = pathGbk;
  dialog.DoModal();
}

void ShowChapterView(const ChapterViewRequest& request) {
  ChapterViewFn fn;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    fn = g_chapterView;
  }
  if (fn) {
    fn(request);
    return;
  }
  // forum hook: the chapter view of novels/openarticle, stepping through the panel's rows.
  CChapterViewDlg view(request.owner);
  view.m_strCaption = request.caption;
  view.m_strText = request.text;
  const QRect& r = request.rect;
  // QRect's right() is left + width - 1, so the edges are built from width and height: (10, 20,
  // 300 x 400) gives {10, 20, 310, 420}.
  view.m_rcWindow = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  view.m_pOwner = qobject_cast<CNovelDownloadDlg*>(request.owner);
  view.m_nChapter = request.chapterIndex;
  view.DoModal();
}

}  // namespace novelpanel
