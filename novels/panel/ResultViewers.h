#pragma once
// How the download panel shows its results: the chooser that opens a downloaded novel
// and the window that shows one chapter's text: COpenArticleDlg and CChapterViewDlg of
// novels/openarticle unless other functions are set here (tests record the calls).
#include <QRect>

#include <functional>
#include <string>

class QWidget;

namespace novelpanel {

struct ChapterViewRequest {
  std::string caption;  // GBK
  QRect rect;           // window rectangle on the desktop
  std::string text;     // GBK
  QWidget* owner = nullptr;
  int chapterIndex = -1;
};

using OpenArticleFn = std::function<void(QWidget* owner, const std::string& pathGbk)>;
using ChapterViewFn = std::function<void(const ChapterViewRequest&)>;

// Empty functions bring the two dialogs back.
void SetResultViewers(OpenArticleFn openArticle, ChapterViewFn chapterView);

void OpenArticle(QWidget* owner, const std::string& pathGbk);
void ShowChapterView(const ChapterViewRequest& request);

}  // namespace novelpanel
