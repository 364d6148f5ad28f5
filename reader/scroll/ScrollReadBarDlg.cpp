#include "reader/scroll/ScrollReadBarDlg.h"

#include "platform/GbkText.h"
#include "reader/scroll/ScrollBarLogic.h"
#include "reader/scroll/ScrollOptionsDlg.h"
#include "res/ReaderIds.h"
#include "foundation/text/TextUtils.h"
#include "reader/scroll/ScrollGlobals.h"
#include "reader/scroll/ScrollPageBuilder.h"
#include "foundation/host/PanelHost.h"
#include "foundation/widgets/ImageButton.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QResizeEvent>
#include <algorithm>
#include <initializer_list>

std::function<int(CScrollOptionsDlg&)> CScrollReadBarDlg::s_runOptionsDlg = [](CScrollOptionsDlg& dlg) {
  return dlg.exec();
};

namespace {

const char* const kFullScreenCaption = "全屏显示";
const char* const kNormalCaption = "正常显示";

}  // namespace

CScrollReadBarDlg::CScrollReadBarDlg(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Widget);
  setObjectName(QString::number(IDD));
  // The bar's own background in its light grey; the controls keep their default look.
  QPalette pal = palette();
  pal.setColor(QPalette::Window, m_bkColor);
  setPalette(pal);
  setAutoFillBackground(true);

  auto button = [this](int id, const char* utf8, int width, void (CScrollReadBarDlg::*handler)()) {
    auto* b = new CImageButton(QString::fromUtf8(utf8), this);
    b->setObjectName(QString::number(id));
    b->resize(width, 22);
    b->setAutoFillBackground(true);
    connect(b, &QPushButton::clicked, this, handler);
    return b;
  };
  m_btnOptions = button(scrollid::IDC_SCROLL_OPTIONS, "滚动参数设置", 90, &CScrollReadBarDlg::OnButtonScrollOptions);
  m_btnStart = button(scrollid::IDC_START_SCROLL, "开始滚动显示", 90, &CScrollReadBarDlg::OnButtonStartScroll);
  m_btnStop = button(scrollid::IDC_STOP_SCROLL, "停止滚动显示", 90, &CScrollReadBarDlg::OnButtonStopScroll);
  m_btnPrev = button(scrollid::IDC_PREV_PAGE, "上一页", 50, &CScrollReadBarDlg::OnButtonPrevPage);
  m_btnPrev->setEnabled(false);
  m_pageList = new QComboBox(this);
  m_pageList->setObjectName(QString::number(scrollid::IDC_PAGE_LIST));
  m_pageList->resize(150, 22);
  connect(m_pageList, QOverload<int>::of(&QComboBox::activated), this, [this](int) { OnSelchangePage(); });
  m_btnNext = button(scrollid::IDC_NEXT_PAGE, "下一页", 50, &CScrollReadBarDlg::OnButtonNextPage);
  m_btnNext->setEnabled(false);
  m_btnFullScreen = button(scrollid::IDC_FULL_SCREEN, kFullScreenCaption, 70, &CScrollReadBarDlg::OnButtonFullScreen);
  resize(600, 30);
  OnInitDialog();
}

CScrollReadBarDlg::~CScrollReadBarDlg() {
  // The buttons go with the bar (they are its children).
}

bool CScrollReadBarDlg::OnInitDialog() {
  int x = 5;
  for (QWidget* w : std::initializer_list<QWidget*>{m_btnOptions, m_btnStart, m_btnStop, m_btnPrev, m_pageList,
                                                    m_btnNext, m_btnFullScreen}) {
    w->move(x, 4);
    x += w->width() + 3;
  }
  // The drop-down shows about 300 pixels of items.
  m_pageList->setMaxVisibleItems(std::max(1, 300 / std::max(1, m_pageList->height())));
  m_btnStop->setEnabled(false);
  FollowFullScreenState();
  m_initialised = 1;
  return true;
}

int CScrollReadBarDlg::SetPages(int docNo, int pageCount) {
  m_docNo = docNo;
  m_pageCount = pageCount;
  m_pageList->clear();
  for (int i = 1; i <= pageCount; ++i)
    m_pageList->addItem(platform::GbkToQString(CScrollBarLogic::PageItemText(i, pageCount)));
  if (pageCount > 0) m_pageList->setCurrentIndex(0);
  m_btnPrev->setEnabled(pageCount > 1);
  m_btnNext->setEnabled(pageCount > 1);
  if (m_pOwnerPage) m_pOwnerPage->FocusBrowser();
  return 0;
}

void CScrollReadBarDlg::RunPageScript(const std::string& script) {
  // A page without a document simply ignores the call; nothing is reported.
  if (m_pOwnerPage) m_pOwnerPage->RunBrowserScript(script);
}

void CScrollReadBarDlg::OnButtonStartScroll() {
  if (!m_pOwnerPage) return;
  RunPageScript(CScrollBarLogic::PlayScript());
  m_btnStop->setEnabled(true);
  m_btnStart->setEnabled(false);
}

void CScrollReadBarDlg::OnButtonStopScroll() {
  if (!m_pOwnerPage) return;
  RunPageScript(CScrollBarLogic::StopScript());
  m_btnStart->setEnabled(true);
  m_btnStop->setEnabled(false);
}

void CScrollReadBarDlg::OnButtonScrollOptions() {
  CScrollOptionsDlg dlg(this);
  if (s_runOptionsDlg(dlg) == QDialog::Accepted) ApplyScrollOptions();
}

int CScrollReadBarDlg::ApplyScrollOptions() {
  CScrollBarLogic::NormaliseOptions(g_scrollPauseMs, g_scrollStepPx);
  if (m_pOwnerPage) RunPageScript(CScrollBarLogic::SetOptionScript(g_scrollPauseMs, g_scrollStepPx));
  return 1;
}

void CScrollReadBarDlg::OnSelchangePage() {
  if (!m_pOwnerPage) return;
  const int index = m_pageList->currentIndex();
  if (index < 0) return;
  m_pOwnerPage->NavigateBrowser(CScrollPageBuilder::PagePath(GetAppFolder(), m_docNo, index + 1));
  m_pOwnerPage->FocusBrowser();
}

void CScrollReadBarDlg::SelectAndShow(int index) {
  if (index < 0) return;
  m_pageList->setCurrentIndex(index);
  OnSelchangePage();
}

void CScrollReadBarDlg::OnButtonPrevPage() {
  SelectAndShow(CScrollBarLogic::PreviousIndex(m_pageList->currentIndex(), m_pageList->count()));
}

void CScrollReadBarDlg::OnButtonNextPage() {
  SelectAndShow(CScrollBarLogic::NextIndex(m_pageList->currentIndex(), m_pageList->count()));
}

void CScrollReadBarDlg::OnButtonFullScreen() {
  const bool toFull = m_btnFullScreen->text() == QString::fromUtf8(kFullScreenCaption);
  m_btnFullScreen->setText(QString::fromUtf8(toFull ? kNormalCaption : kFullScreenCaption));
  if (IFrameHost* frame = FrameHost()) frame->SetFullScreen(toFull ? 1 : 0);
}

void CScrollReadBarDlg::FollowFullScreenState() {
  const bool full = FrameHost() && FrameHost()->IsFullScreen();
  m_btnFullScreen->setText(QString::fromUtf8(full ? kNormalCaption : kFullScreenCaption));
}

void CScrollReadBarDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (m_initialised) FollowFullScreenState();
}
