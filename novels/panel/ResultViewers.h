#pragma once
// How the download panel shows its results: the chooser that opens a downloaded novel
// and the window that shows one chapter's text. Those dialogs live with the reading side
// and register themselves here; until then a plain fallback is used (the file opened
// through the shell, the text in a simple read-only window).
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

// Empty functions bring the fallbacks back.
void SetResultViewers(OpenArticleFn openArticle, ChapterViewFn chapterView);

void OpenArticle(QWidget* owner, const std::string& pathGbk);
void ShowChapterView(const ChapterViewRequest& request);

}  // namespace novelpanel
