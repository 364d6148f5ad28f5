#include "novels/panel/ResultViewers.h"

#include "platform/GbkText.h"
#include "platform/Shell.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QVBoxLayout>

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
    std::lock_guard<std::mutex> lock(g_mutex);
    fn = g_openArticle;
  }
  if (fn)
    fn(owner, pathGbk);
  else
    platform::shell::Execute(pathGbk);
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
  QDialog dialog(request.owner);
  dialog.setWindowTitle(platform::GbkToQString(request.caption));
  dialog.setGeometry(request.rect);
  auto* text = new QPlainTextEdit(&dialog);
  text->setReadOnly(true);
  text->setPlainText(platform::GbkToQString(request.text));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(text);
  dialog.exec();
}

}  // namespace novelpanel
