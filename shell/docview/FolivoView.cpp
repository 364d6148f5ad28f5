/*
 * A blank child window whose paint and draw do nothing. Printing runs OnDraw through the platform
 * print dialog, and the two tab-closing commands are forwarded to the frame's tab strip.
 */
#include "shell/docview/FolivoView.h"

#include "platform/ui/Dialogs.h"
#include "res/ShellIds.h"
#include "shell/frame/MainFrame.h"
#include "shell/tabs/PageTabBar.h"

CFolivoView::CFolivoView(QWidget* parent) : QWidget(parent) {
  setObjectName("view");
  // Opaque and without a system background, so Qt never clears the area under the page children.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

CFolivoView::~CFolivoView() = default;

void CFolivoView::paintEvent(QPaintEvent*) {}

bool CFolivoView::OnFilePrint() {
  return platform::dialogs::Print(this, [this](QPainter& dc) { OnDraw(dc); });
}

void CFolivoView::OnInitialUpdate() {
  if (g_mainFrame) g_mainFrame->OpenStartupPages();
}

bool CFolivoView::OnCommand(int id) {
  // Without a frame or tab strip every command, including the tab ones, is declined and left to
  // the frame.
  if (!g_mainFrame || !g_mainFrame->m_tabBar) return false;
  switch (id) {
    case shellid::ID_CLOSE_CURRENT_TAB:
      g_mainFrame->m_tabBar->CloseCurrentTab();
      return true;
    case shellid::ID_CLOSE_ALL_TABS:
      g_mainFrame->m_tabBar->CloseAllTabs();
      return true;
    default:
      // The tool and page commands of the view (32787, 32788, 32793, 32794) share the
      // frame's table.
      return false;
  }
}
