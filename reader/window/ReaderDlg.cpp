/*
 * Runs the reader panel: a row of buttons and the page box along the top, the page view below, and
 * a status strip at the bottom. The strip can also show a clicked word's card and a link to a
 * fuller explanation. Paging goes through the page view, and then RefreshPage redraws, updates the
 * status line and queues focus back to the page box. An event filter on the panel and its children
 * turns arrow, page, Enter and Escape keys into paging actions. The settings, find, page-text,
 * auto-page, bookmark and voice actions each run their own dialog or worker from here.
 * DestroyWindow stops the timers and the voice job and saves the reading position.
 */
#include "reader/window/ReaderDlg.h"

#include "foundation/config/MainConfig.h"
#include "foundation/widgets/ImageButton.h"
#include "foundation/widgets/UiGlobals.h"
#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"
#include "platform/ProcessMemory.h"
#include "platform/UiThread.h"
#include "platform/ui/Dialogs.h"
#include "reader/bookmarks/ReadPosStore.h"
#include "reader/common/ColorRef.h"
#include "reader/dict/EnglishDict.h"
#include "reader/view/TextOffsets.h"
#include "reader/widgets/LinkButton.h"
#include "reader/widgets/PageViewCtrl.h"
#include "reader/widgets/WordCardButton.h"
#include "reader/window/AutoPageDlg.h"
#include "reader/window/AddBookmarkDlg.h"
#include "reader/window/DeleteBookmarkDlg.h"
#include "reader/scroll/ScrollGlobals.h"
#include "reader/scroll/ScrollPagingDlg.h"
#include "reader/window/DisplaySettingsDlg.h"
#include "reader/window/FindTextDlg.h"
#include "reader/window/PageTextDlg.h"
#include "reader/window/VoiceSettingsDlg.h"
#include "res/ReaderIds.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <climits>
#include <cstdio>

using namespace readerid;

namespace {

// The top row's geometry, in pixels. Controls are placed left to right with kGap between them.
constexpr int kRowTop = 5;
constexpr int kRowHeight = 22;
constexpr int kGap = 3;
constexpr int kButtonWidth = 60;
constexpr int kBookstoreButtonWidth = 90;
constexpr int kPageEditWidth = 40;
// The longest page number the page box shows whole (a 300 MB book has about 150,000 pages).
constexpr int kPageDigits = 7;
constexpr int kStripHeight = 20;
constexpr int kLinkWidth = 150;
// The longest automatic page interval whose milliseconds fit a signed 32-bit count.
constexpr int kMaxAutoPageSeconds = INT_MAX / 1000;

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

void SetId(QWidget* w, int id) { w->setObjectName(QString::number(id)); }

}  // namespace

// As a plain widget the dialog is embedded in its parent page instead of opening a window of its
// own.
CReaderDlg::CReaderDlg(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Widget);
  SetId(this, IDD);
  CreateControls();
  m_autoPageTimer.setTimerType(Qt::CoarseTimer);
  // Both timers go through OnTimer, identified by their ids. The focus timer fires once per start.
  connect(&m_autoPageTimer, &QTimer::timeout, this, [this] { OnTimer(kTimerAutoPage); });
  m_focusTimer.setSingleShot(true);
  connect(&m_focusTimer, &QTimer::timeout, this, [this] { OnTimer(kTimerFocusPageEdit); });

  // What the window's start does: the default font, the settings file over it, the picture.
  CPageLayout& layout = m_pageView->Layout();
  // The order matters: the default font first, then the settings file read over it, then the
  // background picture chosen from those settings.
  layout.SetDefaultFont();
  layout.m_display.Read();
  PickBackgroundImage();
  // Only from here on does LayoutControls do anything. Until now it returns 1 at once.
  m_ready = 1;
}

// DestroyWindow guards itself with m_closed, so calling it here after an explicit close does
// nothing further.
CReaderDlg::~CReaderDlg() { DestroyWindow(); }

CImageButton* CReaderDlg::MakeButton(int id, const char* captionUtf8) {
  auto* button = new CImageButton(Q(captionUtf8), this);
  SetId(button, id);
  // Buttons never take the focus, so clicking one leaves the keyboard with the page box, where the
  // paging keys are handled.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

void CReaderDlg::CreateControls() {
  m_btnBookstore = MakeButton(IDC_BOOKSTORE_MENU, "网上书城操作");
  // Shown only for a bookstore article, through ShowBookstoreButton.
  m_btnBookstore->hide();
  m_btnSettings = MakeButton(IDC_SETTINGS, "参数设置");
  m_btnScroll = MakeButton(IDC_SCROLL_READ, "滚动显示");
  m_btnFullScreen = MakeButton(IDC_FULL_SCREEN, "全屏显示");
  m_btnBookmark = MakeButton(IDC_BOOKMARK_MENU, "书签操作");
  m_btnVoice = MakeButton(IDC_VOICE_READ, "语音阅读");
  m_btnViewPage = MakeButton(IDC_VIEW_PAGE, "查看本页");
  m_btnAutoPage = MakeButton(IDC_AUTO_PAGE, "自动翻页");
  m_btnFind = MakeButton(IDC_FIND, "查找");
  m_btnFirst = MakeButton(IDC_FIRST_PAGE, "|<<首页");
  m_btnLast = MakeButton(IDC_LAST_PAGE, "尾页>>|");
  m_btnPrev = MakeButton(IDC_PREV_PAGE, "<-上一页");
  m_btnNext = MakeButton(IDC_NEXT_PAGE, "下一页->");
  m_editPage = new QLineEdit(this);
  SetId(m_editPage, IDC_PAGE_EDIT);
  m_btnGoto = MakeButton(IDC_GOTO_PAGE, "翻页");
  m_pageView = new CPageViewCtrl(this);
  SetId(m_pageView, IDC_PAGE_VIEW);
  m_pageView->SetOwner(this);
  if (g_fonts.IsMade(0)) m_pageView->SetLineNumberFont(g_fonts.Font(0));
  m_editStatus = new QPlainTextEdit(this);
  SetId(m_editStatus, IDC_STATUS);
  m_editStatus->setReadOnly(true);
  m_editStatus->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_editStatus->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_editStatus->setFrameShape(QFrame::NoFrame);
  m_wordCard = new CWordCardButton(this);
  SetId(m_wordCard, IDC_WORD_CARD);
  m_wordCard->hide();
  m_linkExplain = new CLinkButton(Q("显示单词详细解释"), this);
  SetId(m_linkExplain, IDC_WORD_EXPLAIN);
  m_linkExplain->hide();

  m_btnAddBookmark = MakeButton(IDC_ADD_BOOKMARK, "增加书签");
  m_btnDeleteBookmark = MakeButton(IDC_DELETE_BOOKMARK, "删除书签");
  m_btnEditArticle = MakeButton(IDC_EDIT_ARTICLE, "编辑文章");
  m_comboBookmark = new QComboBox(this);
  SetId(m_comboBookmark, IDC_BOOKMARK_COMBO);
  m_listHidden = new QListWidget(this);
  SetId(m_listHidden, IDC_HIDDEN_LIST);
  // These controls exist but stay hidden. Some of them are still wired up below.
  for (QWidget* hidden : {static_cast<QWidget*>(m_btnAddBookmark), static_cast<QWidget*>(m_btnDeleteBookmark),
                          static_cast<QWidget*>(m_btnEditArticle), static_cast<QWidget*>(m_comboBookmark),
                          static_cast<QWidget*>(m_listHidden)})
    hidden->hide();

  connect(m_btnBookstore, &QPushButton::clicked, this, [this] { OnButtonBookstoreMenu(); });
  connect(m_btnSettings, &QPushButton::clicked, this, [this] { OnButtonSettings(); });
  connect(m_btnScroll, &QPushButton::clicked, this, [this] { OnButtonScrollRead(); });
  connect(m_btnFullScreen, &QPushButton::clicked, this, [this] { OnButtonFullScreen(); });
  connect(m_btnBookmark, &QPushButton::clicked, this, [this] { OnButtonBookmarkMenu(); });
  connect(m_btnVoice, &QPushButton::clicked, this, [this] { OnButtonVoiceRead(); });
  connect(m_btnViewPage, &QPushButton::clicked, this, [this] { OnButtonViewPage(); });
  connect(m_btnAutoPage, &QPushButton::clicked, this, [this] { OnButtonAutoPage(); });
  connect(m_btnFind, &QPushButton::clicked, this, [this] { OnButtonFind(); });
  connect(m_btnFirst, &QPushButton::clicked, this, [this] { OnButtonFirstPage(); });
  connect(m_btnLast, &QPushButton::clicked, this, [this] { OnButtonLastPage(); });
  connect(m_btnPrev, &QPushButton::clicked, this, [this] { OnButtonPrevPage(); });
  connect(m_btnNext, &QPushButton::clicked, this, [this] { OnButtonNextPage(); });
  connect(m_btnGoto, &QPushButton::clicked, this, [this] { OnButtonGotoPage(); });
  connect(m_btnAddBookmark, &QPushButton::clicked, this, [this] { OnButtonAddBookmark(); });
  connect(m_linkExplain, &QPushButton::clicked, this, [this] { OnButtonWordExplain(); });
  connect(m_comboBookmark, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          [this](int) { OnSelchangeBookmark(); });

  // The reader's key and click handling covers its own windows only; its dialogs are
  // windows of their own and keep their keys.
  installEventFilter(this);
  // Only the children that exist at this point get the filter. The filter itself also checks that
  // the watched widget lies inside the reader.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// ---- Text, title, positions ----

int CReaderDlg::SetText(const char* text) {
  // A null text is shown as empty.
  m_pageView->SetOwner(this);
  const int result = m_pageView->SetText(text ? text : "");
  // For a bookstore article the text is also kept, so the article commands can pass it on
  // unchanged.
  if (m_bookstoreArticle) m_articleText = text ? text : "";
  return result;
}

int CReaderDlg::SetText(std::string&& text) {
  // A bookstore article goes through the copying overload so m_articleText is kept. Any other text
  // is moved into the view without a copy.
  if (m_bookstoreArticle) return SetText(text.c_str());
  m_pageView->SetOwner(this);
  return m_pageView->SetText(std::move(text));
}

int CReaderDlg::ShowBookstoreButton() {
  m_bookstoreArticle = 1;
  // If the text was set before the reader knew it held an article, the copy is taken from the
  // paginator now.
  if (m_articleText.empty()) m_articleText = m_pageView->Paginator().Text();
  m_btnBookstore->show();
  LayoutControls();
  return 1;
}

int CReaderDlg::RestoreReadPos(const std::string& bookKey) {
  m_strBookKey = bookKey;
  // The key is kept so that DestroyWindow can store the position shown at closing under the same
  // key.
  GotoOffset(g_readPosStore.Get(bookKey));
  return 0;
}

int CReaderDlg::ShownOffset() const {
  const CPageLayout& layout = m_pageView->Layout();
  // Uses the start of the page's first line when that line has content or a positive start, never
  // below 0. Otherwise it uses 0. For example, a first line of length 0 with start -1 gives 0.
  return layout.m_lineLength[0] > 0 || layout.m_lineStart[0] > 0 ? std::max(0, layout.m_lineStart[0]) : 0;
}

int CReaderDlg::GotoOffset(int offset) {
  // Stored positions and bookmarks may come from an older copy of the text: an offset
  // past the end or inside a double-byte character would show an empty page.
  m_pageView->GotoOffset(ClampToCharStart(m_pageView->Paginator().Text(), offset));
  // A jump is a page change like any other: the status line names the page shown.
  UpdateStatusLine();
  return 0;
}

int CReaderDlg::GotoFoundText(int offset, int length) {
  m_pageView->GotoOffsetSelect(offset, length);
  UpdateStatusLine();
  return 0;
}

// ---- Layout ----

int CReaderDlg::LayoutControls() {
  // Returns 1 until the constructor has finished.
  if (!m_ready) return 1;
  const int w = width(), h = height();
  IFrameHost* frame = Frame();
  // The caption is recomputed from the frame's actual state, which keeps it right after a
  // full-screen change made elsewhere.
  m_btnFullScreen->setText(frame && frame->IsFullScreen() ? Q("正常显示") : Q("全屏显示"));
  int x = 3;
  // Each control takes the current x and then moves it past itself plus the gap. With x starting
  // at 3, the second 60-pixel button lands at x 66.
  auto place = [&x](QWidget* control, int controlWidth) {
    control->setGeometry(x, kRowTop, controlWidth, kRowHeight);
    x += controlWidth + kGap;
  };
  // The bookstore button, when present, comes first and shifts every other control 93 pixels to
  // the right.
  if (m_bookstoreArticle == 1) place(m_btnBookstore, kBookstoreButtonWidth);
  for (QWidget* button : {m_btnSettings, m_btnScroll, m_btnFullScreen, m_btnBookmark, m_btnVoice, m_btnViewPage,
                          m_btnAutoPage, m_btnFind, m_btnFirst, m_btnLast, m_btnPrev, m_btnNext})
    place(button, kButtonWidth);
  place(m_editPage, PageEditWidth());
  place(m_btnGoto, kButtonWidth);
  SizeBookmarkCombo();
  // The page view starts below the top row. It leaves 24 pixels at the bottom for the 20-pixel
  // strip placed at h - 21.
  m_pageView->setGeometry(3, 30, std::max(0, w - 6), std::max(0, h - 54));
  // After a resize the page is laid out again, but the reading position is kept.
  m_pageView->RelayoutKeepPosition();
  UpdateStatusLine();
  return 0;
}

// Wide enough for kPageDigits of the widest digit plus the frame and the edit's inner margins, and
// never less than kPageEditWidth.
int CReaderDlg::PageEditWidth() const {
  const QFontMetrics metrics = m_editPage->fontMetrics();
  int digit = 0;
  // Takes the widest of the ten digits, so any page number of that length fits.
  for (char c = '0'; c <= '9'; ++c) digit = std::max(digit, metrics.horizontalAdvance(QChar(c)));
  // What the frame takes of a box: its contents rectangle measured on a sample width.
  QStyleOptionFrame frame;
  frame.initFrom(m_editPage);
  frame.rect = QRect(0, 0, 100, kRowHeight);
  frame.lineWidth = m_editPage->hasFrame() ? m_editPage->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, m_editPage) : 0;
  frame.midLineWidth = 0;
  frame.state |= QStyle::State_Sunken;
  // For example, if the contents rectangle of the 100-pixel sample is 96 wide, the frame takes 4.
  const int frameWidth = 100 - m_editPage->style()->subElementRect(QStyle::SE_LineEditContents, &frame, m_editPage).width();
  // Inside it the edit keeps 2 pixels on each side of the text and one for the cursor
  // behind the last digit; with less it scrolls the first digits out of sight.
  const QMargins text = m_editPage->textMargins();
  const int inner = 2 * 2 + text.left() + text.right() + 1;
  // For example, with 7-pixel digits, a 4-pixel frame and no text margins: 4 + 5 + 49 = 58, which
  // is above the 40 minimum.
  return std::max(kPageEditWidth, frameWidth + inner + kPageDigits * digit);
}

void CReaderDlg::SizeBookmarkCombo() {
  // The hidden bookmark list drops down 20 pixels per item.
  m_comboBookmark->setMaxVisibleItems(std::max(1, m_comboBookmark->count()));
  // For example, 3 items give a height of 82.
  m_comboBookmark->resize(m_comboBookmark->width(), 20 * m_comboBookmark->count() + 22);
}

int CReaderDlg::LayoutBottomStrip(int mode) {
  if (!m_editStatus) return 1;
  const int w = width(), h = height();
  // The strip's top line is the same in both modes.
  const int top = h - 21;
  m_wordCard->hide();
  m_linkExplain->hide();
  // Mode 1 is the plain status line across the full width. Any other mode shows the word card on
  // the left and the explanation link on the right.
  if (mode == 1) {
    m_editStatus->setGeometry(0, top, w, kStripHeight);
    m_editStatus->show();
    return 0;
  }
  m_linkExplain->setGeometry(w - kLinkWidth, top, kLinkWidth, kStripHeight);
  // The card takes its measured width plus 5, but always leaves 200 pixels. For example, w 800 and
  // a measure of 95 give 100, so the status line runs from 100 with width 550.
  const int cardWidth = std::max(0, std::min(m_wordCard->MeasureWidth() + 5, w - 200));
  m_wordCard->setGeometry(0, top, cardWidth, kStripHeight);
  m_editStatus->setGeometry(cardWidth, top, std::max(0, w - kLinkWidth - cardWidth), kStripHeight);
  m_wordCard->show();
  m_linkExplain->show();
  m_editStatus->show();
  return 0;
}

// Reports the page and position figures of the page shown, using a GBK format string.
std::string CReaderDlg::StatusText() const {
  const CPageLayout& layout = m_pageView->Layout();
  const int page = m_pageView->CurrentPage();
  char numbers[256];
  const std::string format =
      GBK("(PageUp或←:上一页) (PageDown或→:下一页)共%d页 %d行 %d字符, 当前第%d页 第%d行 第%d字符, 每页: %d行 %d列");
  // Writes into 256 bytes, and snprintf cuts longer output. Page and first line are shown
  // one-based: page index 2 with 30 rows reads "第3页 第61行". The character figure is the offset of
  // the page's first line.
  snprintf(numbers, sizeof numbers, format.c_str(), layout.m_pageCount, layout.m_lineCount,
           m_pageView->Paginator().TextLength(), page + 1, page * layout.m_rows + 1, layout.m_lineStart[0],
           layout.m_rows, layout.m_columns);
  return numbers;
}

int CReaderDlg::UpdateStatusLine() {
  // Showing the status line puts the strip back into mode 1, which hides any word card.
  m_editStatus->setPlainText(platform::GbkToQString(StatusText()));
  LayoutBottomStrip(1);
  // The page box always shows the current page, one-based, after any page change.
  m_editPage->setText(QString::number(m_pageView->CurrentPage() + 1));
  return 0;
}

void CReaderDlg::SetPageEditText(const QString& text) { m_editPage->setText(text); }

// ---- Paging ----

int CReaderDlg::RefreshPage() {
  // Every page change restarts voice highlighting from the page's start, lays out and redraws the
  // page, and updates the status line.
  m_pageView->ResetSpeechCursor();
  m_pageView->View().LayoutCurrentPage();
  m_pageView->Redraw();
  UpdateStatusLine();
  // The page box gets the focus back after a delay, with its text selected, through OnTimer.
  m_focusTimer.start(kFocusDelayMs);
  return 0;
}

void CReaderDlg::OnButtonNextPage() {
  // A non-zero result means the page did not change, for example on the last page. The picture and
  // the page are then left as they were.
  if (m_pageView->NextPage() != 0) return;
  PickBackgroundImage();
  RefreshPage();
}

void CReaderDlg::OnButtonPrevPage() {
  if (m_pageView->PrevPage() != 0) return;
  PickBackgroundImage();
  RefreshPage();
}

// The first and last page always redraw, even when already there.
void CReaderDlg::OnButtonFirstPage() {
  PickBackgroundImage();
  m_pageView->FirstPage();
  RefreshPage();
}

void CReaderDlg::OnButtonLastPage() {
  m_pageView->LastPage();
  PickBackgroundImage();
  RefreshPage();
}

void CReaderDlg::OnButtonGotoPage() {
  // The page box text is read as a number with atoi. Text that is not a number gives 0, and
  // GotoPage decides what that means.
  m_pageView->GotoPage(atoi(platform::QStringToGbk(m_editPage->text()).c_str()));
  RefreshPage();
}

// Returns whether the key was a paging key, so the caller knows to consume it.
bool CReaderDlg::OnPageKey(int key) {
  switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_Left:
      OnButtonPrevPage();
      return true;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
      OnButtonNextPage();
      return true;
    default:
      return false;
  }
}

bool CReaderDlg::PreTranslateMessage(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // A left click anywhere in the reader gives the page box the focus. The click itself still
    // goes on to its target.
    if (m_editPage) m_editPage->setFocus();
    return false;
  }
  // Only key presses are handled past this point.
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (OnPageKey(key)) {
    // Left and Right go on to the page edit (its caret moves too); elsewhere the key is
    // done, so it does not come back to the reader as an unhandled key.
    return !(watched == m_editPage && (key == Qt::Key_Left || key == Qt::Key_Right));
  }
  // Enter always jumps to the page typed in the box and is consumed, so the dialog's default
  // handling never sees it.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (m_editPage) OnButtonGotoPage();
    return true;
  }
  // Escape is swallowed so it cannot close the panel as it would close a dialog. All other keys
  // pass through.
  return key == Qt::Key_Escape;
}

bool CReaderDlg::eventFilter(QObject* watched, QEvent* event) {
  // Handles only events for the reader and widgets inside it. Anything else goes to the base
  // filter untouched.
  if (watched == this || (watched->isWidgetType() && isAncestorOf(static_cast<QWidget*>(watched))))
    if (PreTranslateMessage(watched, event)) return true;
  return QDialog::eventFilter(watched, event);
}

void CReaderDlg::keyPressEvent(QKeyEvent* event) {
  // A panel neither accepts nor closes like a dialog.
  event->accept();
}

void CReaderDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A new reader takes the keyboard, as a new dialog gives its first control the focus:
  // the paging keys work on the book at once, without a click into the reader first.
  if (m_shownOnce) return;
  m_shownOnce = true;
  m_editPage->setFocus();
}

// Called by both timers.
void CReaderDlg::OnTimer(int timerId) {
  if (timerId == kTimerAutoPage) {
    OnButtonNextPage();
  } else if (timerId == kTimerFocusPageEdit) {
    // The focus timer is single-shot. Stopping it also drops any restart that may be pending.
    m_focusTimer.stop();
    m_editPage->setFocus();
    // Selecting the number means the next typed page number replaces it.
    m_editPage->selectAll();
  }
}

void CReaderDlg::OnButtonAutoPage() {
  // Auto-paging pauses while its dialog is open.
  if (m_autoPageSeconds > 0) m_autoPageTimer.stop();
  CAutoPageDlg dlg(this);
  dlg.m_nSeconds = m_autoPageSeconds;
  // On cancel the old interval stays and starts again below.
  if (dlg.exec() == QDialog::Accepted) m_autoPageSeconds = dlg.m_nSeconds;
  // The interval is capped before it is turned into milliseconds. 5 seconds gives 5000 ms, and
  // larger entries stop at kMaxAutoPageSeconds. An interval of 0 leaves the timer stopped.
  if (m_autoPageSeconds > 0) m_autoPageTimer.start(std::min(m_autoPageSeconds, kMaxAutoPageSeconds) * 1000);
}

// ---- Display ----

int CReaderDlg::PickBackgroundImage() {
  std::string name;
  // If the picker fails, the current picture and its name are kept.
  if (m_picker.Pick(m_pageView->Layout().m_display, name) != 0) return 1;
  m_pictureName = name;
  // An empty name means no picture, so the loaded image is released.
  if (name.empty())
    m_background.Free();
  else
    m_background.Load(CBackgroundPicker::PicturePath(name));
  return 0;
}

void CReaderDlg::DrawBackground(QPainter& dc, const QRect& rect) {
  const QImage* picture = m_background.Bitmap();
  // Draws nothing unless an image is loaded and pictures are switched on. The caller's fill then
  // shows through.
  if (!picture || !m_pageView->Layout().m_display.m_picture) return;
  const int w = picture->width(), h = picture->height();
  const int W = rect.width(), H = rect.height();
  switch (m_pageView->Layout().m_display.m_fitMode) {
    case DisplaySettings::kFitStretch:
      // Stretching scales the whole image to the rectangle.
      dc.drawImage(rect, *picture);
      break;
    case DisplaySettings::kFitTile:
      // The image is tiled from the top left and clipped to the rectangle whenever it is narrower
      // or shorter than it. Otherwise its top-left W by H part is drawn.
      if (w < W || h < H) {
        dc.save();
        dc.setClipRect(rect);
        for (int y = 0; y < H; y += h)
          for (int x = 0; x < W; x += w) dc.drawImage(rect.left() + x, rect.top() + y, *picture);
        dc.restore();
      } else {
        dc.drawImage(rect.topLeft(), *picture, QRect(0, 0, W, H));
      }
      break;
    case DisplaySettings::kFitCentre:
      // An image smaller in either direction is drawn whole and centred. For example, 200×100 in
      // 600×400 lands at (200, 150). Otherwise the centre is cut out: 1000×800 in 600×400 takes
      // source (200, 200, 600, 400).
      if (w < W || h < H)
        dc.drawImage(rect.left() + (W - w) / 2, rect.top() + (H - h) / 2, *picture);
      else
        dc.drawImage(rect.topLeft(), *picture, QRect((w - W) / 2, (h - H) / 2, W, H));
      break;
    // Any other fit mode, such as -1 from a blank combo, draws no picture.
    default:
      break;
  }
}

int CReaderDlg::ApplyDisplaySettings(const DisplaySettings& settings) {
  // The view's own record is replaced, then the picture is chosen again from the new settings
  // before the view reacts to the change.
  m_pageView->Layout().m_display = settings;
  PickBackgroundImage();
  m_pageView->OnSettingsChanged();
  return 0;
}

void CReaderDlg::OnButtonSettings() {
  CDisplaySettingsDlg dlg(this);
  // The dialog edits a copy. Its Apply button reaches ApplyDisplaySettings through m_pReader
  // without closing.
  dlg.m_settings = m_pageView->Layout().m_display;
  dlg.m_pReader = this;
  // Saving and closing applies the copy. Closing the dialog any other way keeps whatever Apply
  // already applied.
  if (dlg.exec() == QDialog::Accepted) ApplyDisplaySettings(dlg.m_settings);
}

void CReaderDlg::OnButtonFullScreen() {
  IFrameHost* frame = Frame();
  // The caption is the state. Without a frame, only the caption changes.
  if (m_btnFullScreen->text() == Q("全屏显示")) {
    m_btnFullScreen->setText(Q("正常显示"));
    if (frame) frame->SetFullScreen(1);
  } else {
    m_btnFullScreen->setText(Q("全屏显示"));
    if (frame) frame->SetFullScreen(0);
  }
}

std::string CReaderDlg::PageText() const {
  const CPageLayout& layout = m_pageView->Layout();
  std::string text;
  for (int r = 0; r < layout.m_rows; ++r) {
    // Each row contributes its m_lineLength bytes, with a negative length taken as 0. Every row,
    // including an empty one, ends with "\r\n".
    text.append(reinterpret_cast<const char*>(layout.m_text[r]), static_cast<size_t>(std::max(0, layout.m_lineLength[r])));
    text += "\r\n";
  }
  return text;
}

void CReaderDlg::OnButtonViewPage() {
  CPageTextDlg dlg(this);
  // The page text is passed as GBK. The dialog converts it for display.
  dlg.m_strText = PageText();
  dlg.exec();
}

void CReaderDlg::OnButtonFind() {
  {
    // The inner block destroys the dialog, along with its result list and worker, before the freed
    // memory is handed back.
    CFindTextDlg dlg(this);
    dlg.m_pReader = this;
    dlg.exec();
  }
  // The result list of a common word may have held millions of rows.
  platform::ReleaseFreedMemorySoon();
}

void CReaderDlg::OnButtonScrollRead() {
  CScrollPagingDlg dlg(this);
  dlg.m_title = m_strTitle;
  // The scroll paging dialog is told the text's length in bytes.
  dlg.m_sizeBytes = m_pageView->Paginator().TextLength();
  if (RunScrollPagingDialog(dlg) != QDialog::Accepted) return;
  const DisplaySettings& display = m_pageView->Layout().m_display;
  // The scroll view takes its colours, line height and font from these globals, so they are set
  // before it opens.
  g_scrollBackColor = display.m_backColour;
  g_scrollTextColor = display.m_textColour;
  g_scrollLineHeight = display.m_lineHeight;
  g_scrollFont = display.m_font;
  IFrameHost* frame = Frame();
  // Opens a blank panel page through the frame and hands it the whole text. Without a frame, or if
  // no page opens, nothing happens.
  if (IPanelHost* page = frame ? frame->OpenPanelPage("about:blank") : nullptr)
    page->OpenScrollView(dlg.m_pageSizeKb, m_strTitle, m_pageView->Paginator().Text());
}

int CReaderDlg::RunScrollPagingDialog(CScrollPagingDlg& dlg) {
  // When s_runScrollPaging is set, it runs the dialog in place of exec().
  return s_runScrollPaging ? s_runScrollPaging(dlg) : dlg.exec();
}

std::function<int(CScrollPagingDlg&)> CReaderDlg::s_runScrollPaging;

// ---- Voice reading ----

void CReaderDlg::OnButtonVoiceRead() {
  // The button caption records whether reading is running.
  if (m_btnVoice->text() == Q("语音阅读")) {
    CVoiceSettingsDlg dlg(this);
    if (dlg.exec() != QDialog::Accepted) return;
    // The chosen voice settings are kept for StartVoiceRead.
    m_voiceSettings = dlg.m_settings;
    StartVoiceRead();
    m_btnVoice->setText(Q("停止阅读"));
  } else {
    StopVoiceRead();
    m_btnVoice->setText(Q("语音阅读"));
    // Enabled again when the worker has ended (after the chunk being spoken).
    m_btnVoice->setEnabled(false);
  }
}

int CReaderDlg::StartVoiceRead() {
  // Any earlier job is stopped first, so only one voice job exists at a time.
  StopVoiceRead();
  m_voiceJob = ::StartVoiceRead(this, this, m_voiceSettings);
  return 0;
}

int CReaderDlg::StopVoiceRead() {
  ::StopVoiceRead(m_voiceJob);
  return 0;
}

// Clears the speech highlight and repaints.
void CReaderDlg::ResetSpeechCursor() {
  m_pageView->ResetSpeechCursor();
  m_pageView->Redraw();
}

bool CReaderDlg::NextSpeechChunk(std::string* text) {
  int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
  m_pageView->GetSpeechCursor(c0, r0);
  // The cursor is read before and after the chunk, and the span between the two is highlighted.
  // Returns true when the view reports 1 for the chunk.
  const int end = m_pageView->NextSpeechChunk(*text);
  m_pageView->GetSpeechCursor(c1, r1);
  m_pageView->MarkHighlight(c0, r0, c1, r1);
  m_pageView->Redraw();
  return end == 1;
}

bool CReaderDlg::TurnPageForVoice() {
  const int before = m_pageView->CurrentPage();
  OnButtonNextPage();
  // True only if the page actually moved. On the last page it is false, and reading can end there.
  return m_pageView->CurrentPage() != before;
}

void CReaderDlg::VoiceReadEnded(const std::string& failure) {
  // Whatever ended the reading (a stop, nothing left to say, speech that cannot be
  // played), the button is ready for the next one. Only one reading runs at a time, so a
  // job still held is this one.
  StopVoiceRead();
  m_btnVoice->setText(Q("语音阅读"));
  m_btnVoice->setEnabled(true);
  // A normal end shows no message.
  if (failure.empty()) return;
  // Shown after the worker's request has returned, so the worker ends while the box is up.
  platform::PostToUi(this, [this, failure] {
    // The box shows the failure text after the fixed GBK prefix.
    platform::dialogs::MessageBox(this, GBK("无法播放语音，语音阅读已停止：") + failure);
  });
}

// ---- Words ----

int CReaderDlg::OnWordClicked(const std::string& token) {
  // Surrounding white space is trimmed. A token that is only white space returns 1 and changes
  // nothing.
  const std::string word = TrimWhite(token);
  if (word.empty()) return 1;
  m_editStatus->setPlainText(platform::GbkToQString(word));
  CEnglishDict::Result result;
  // Slot 0 carries the word into the lookup. The filled slots 1 to 3 feed the status text and the
  // word card.
  result[0] = word;
  if (g_englishDict.Lookup(result) == 0) {
    // A found word shows slot 1, then " : ", then slot 3. The card gets slots 1 and 2, and slot 1
    // is spoken.
    m_editStatus->setPlainText(platform::GbkToQString(" " + result[1] + " : " + result[3]));
    m_wordCard->SetWord(result[1], result[2], 18, 18);
    m_speaker.SpeakAsync(result[1]);
  } else {
    // A word not found is shown and spoken as typed, and the card keeps its previous word.
    m_editStatus->setPlainText(platform::GbkToQString(" " + word + "  "));
    m_speaker.SpeakAsync(word);
  }
  // Mode 0 shows the card and the explanation link beside the status text.
  LayoutBottomStrip(0);
  return 0;
}

void CReaderDlg::OnButtonWordExplain() {
  std::string url = ReadMainConfigValue("[READER_ENGLISH_EXPLAIN]");
  // Every "WORD_WORD" in the configured address becomes the card's word. Without a frame, nothing
  // opens.
  ReplaceAll(url, "WORD_WORD", m_wordCard->Word());
  if (IFrameHost* frame = Frame()) frame->OpenUrlInNewPage(url);
}

// ---- Bookmarks ----

QMenu* CReaderDlg::BuildBookmarkMenu() {
  auto* menu = new QMenu(this);
  menu->addAction(Q("增加书签"), this, [this] { OnMenuAddBookmark(); })->setData(ID_ADD_BOOKMARK);
  menu->addAction(Q("删除书签"), this, [this] { OnMenuDeleteBookmark(); })->setData(ID_DELETE_BOOKMARKS);
  // The model is rebuilt from the title's bookmark file each time the menu opens, so its entries
  // are always current.
  m_bookmarkMenu.Build(CBookmarkFile(m_strTitle));
  if (m_bookmarkMenu.HasSeparator()) menu->addSeparator();
  for (int i = 0; i < m_bookmarkMenu.Count(); ++i) {
    // Each entry's command id is captured for the model to map back to an offset.
    const int id = CBookmarkMenuModel::CommandId(i);
    menu->addAction(platform::GbkToQString(m_bookmarkMenu.ItemText(i)), this, [this, id] { OnMenuBookmarkItem(id); })
        ->setData(id);
  }
  return menu;
}

void CReaderDlg::OnButtonBookmarkMenu() {
  QMenu* menu = BuildBookmarkMenu();
  // The menu deletes itself when closed, so a new one is built on every click.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(m_btnBookmark->mapToGlobal(QPoint(0, m_btnBookmark->height())));
}

void CReaderDlg::OnMenuAddBookmark() { OnButtonAddBookmark(); }

void CReaderDlg::OnButtonAddBookmark() {
  CAddBookmarkDlg dlg(this);
  // The position offered for the bookmark is the offset of the page shown.
  dlg.m_strPosition = CBookmarkFile::PositionText(ShownOffset());
  if (dlg.exec() != QDialog::Accepted) return;
  // Nothing is saved if the dialog is cancelled.
  AppendBookmark(CBookmarkFile::MakeLine(dlg.m_strDescription, dlg.m_strPosition));
}

int CReaderDlg::AppendBookmark(const std::string& line) { return CBookmarkFile(m_strTitle).Append(line); }

void CReaderDlg::OnSelchangeBookmark() {
  // The list is never filled, so no user changes it; it stands for the list it once was.
  const int index = m_comboBookmark->currentIndex();
  // Index 0 and no selection are ignored.
  if (index <= 0) return;
  const std::string item = platform::QStringToGbk(m_comboBookmark->itemText(index));
  const size_t sep = item.rfind("::");
  // The offset is the number after the last "::". For example, "chapter::1234" gives 1234. With no
  // "::" the offset is 0.
  GotoOffset(sep == std::string::npos ? 0 : atoi(item.c_str() + sep + 2));
  // After the jump, the page box gets the focus back.
  m_focusTimer.start(kFocusDelayMs);
}

void CReaderDlg::OnMenuDeleteBookmark() {
  // The dialog works on the title's bookmark file directly, so the reader has nothing to update
  // afterwards.
  CDeleteBookmarkDlg dlg(CBookmarkFile(m_strTitle), this);
  dlg.exec();
}

void CReaderDlg::OnMenuBookmarkItem(int commandId) {
  int offset = 0;
  // An id the model does not know leaves the page unchanged.
  if (!m_bookmarkMenu.OffsetForCommand(commandId, offset)) return;
  GotoOffset(offset);
  m_focusTimer.start(kFocusDelayMs);
}

// ---- Bookstore ----

void CReaderDlg::OnButtonBookstoreMenu() {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->addAction(Q("查看引用网址"), this, [this] { OnMenuArticleUrl(); })->setData(ID_ARTICLE_URL);
  menu->addAction(Q("修改本文"), this, [this] { OnMenuEditArticle(); })->setData(ID_EDIT_ARTICLE);
  menu->addAction(Q("删除本文"), this, [this] { OnMenuDeleteArticle(); })->setData(ID_DELETE_ARTICLE);
  // The menu opens just below the bookstore button, 4 pixels in from the reader's left edge.
  menu->popup(mapToGlobal(QPoint(4, m_btnBookstore->height() + 5)));
}

void CReaderDlg::RunArticleCommand(int command) {
  // The bookstore dialogs get the article itself (its record names the source), so that
  // saving an edit keeps the article's text.
  if (IFrameHost* frame = Frame()) frame->RunReaderArticleCommand(command, m_articleRecord, m_articleText);
}

void CReaderDlg::OnMenuArticleUrl() { RunArticleCommand(ID_ARTICLE_URL); }
void CReaderDlg::OnMenuEditArticle() { RunArticleCommand(ID_EDIT_ARTICLE); }
void CReaderDlg::OnMenuDeleteArticle() { RunArticleCommand(ID_DELETE_ARTICLE); }

// ---- Frame, painting, closing ----

IFrameHost* CReaderDlg::Frame() const {
  // An owner page supplies its own frame. Otherwise the global host is used, and either may give
  // null, which the callers check.
  if (m_pOwnerPage) return m_pOwnerPage->Frame();
  return FrameHost();
}

void CReaderDlg::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  // Every paint fills the panel with the dialog colour.
  dc.fillRect(rect(), FromColorRef(kDialogColor));
}

bool CReaderDlg::DestroyWindow() {
  // Only the first call does the work. Later calls, including the one from the destructor, return
  // false.
  if (m_closed) return false;
  m_closed = true;
  m_autoPageTimer.stop();
  m_focusTimer.stop();
  StopVoiceRead();
  // The position is stored only if RestoreReadPos named a book.
  if (!m_strBookKey.empty()) g_readPosStore.Set(m_strBookKey, ShownOffset());
  // The panel is hidden here, not deleted.
  hide();
  return true;
}
