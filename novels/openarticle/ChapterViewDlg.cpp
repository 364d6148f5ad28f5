/*
 * Builds the chapter text window and runs it. The constructor makes the text box, the two chapter
 * buttons and the font-size list, and hides the last three. DoModal calls OnInitDialog before
 * exec; OnInitDialog fills the caption and text, places the frame, applies the font and sets
 * m_bLaidOut. Only after that do resizes lay the controls out and changes in the font list rebuild
 * the font. With an owner panel, the buttons step m_nChapter within the owner's chapter count and
 * fetch each chapter's text from it.
 */
#include "novels/openarticle/ChapterViewDlg.h"

#include "novels/panel/NovelDownloadDlg.h"
#include "platform/GbkText.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowFrame.h"
#include "res/OpenArticleIds.h"

#include "foundation/host/PanelHost.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

#include <cstdlib>

namespace {

using platform::Control;
using platform::GbkToQString;

}  // namespace

CChapterViewDlg::CChapterViewDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(IDD));
  // A resizable popup with caption, system menu and maximise box.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(GbkToQString(GBK("显示章节内容")));
  setFont(QFont(GbkToQString(GBK("宋体")), 9));

  m_text = Control(this, openarticleid::IDC_CHAPTER_TEXT, new QPlainTextEdit);
  m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_text->setFrameShape(QFrame::StyledPanel);
  m_prev = Control(this, openarticleid::IDC_PREV_CHAPTER, new QPushButton(GbkToQString(GBK("显示上一章节"))));
  m_next = Control(this, openarticleid::IDC_NEXT_CHAPTER, new QPushButton(GbkToQString(GBK("显示下一章节"))));
  m_fontSize = Control(this, openarticleid::IDC_FONT_SIZE, new QComboBox);
  for (const char* entry : {"字体 12", "字体 14", "字体 18", "字体 22", "字体 26", "字体 28", "字体 32"})
    m_fontSize->addItem(GbkToQString(platform::Utf8ToGbk(entry)));
  m_prev->setAutoDefault(false);
  m_next->setAutoDefault(false);
  m_prev->hide();
  m_next->hide();
  m_fontSize->hide();
  connect(m_prev, &QPushButton::clicked, this, [this] { OnButtonPrevChapter(); });
  connect(m_next, &QPushButton::clicked, this, [this] { OnButtonNextChapter(); });
  connect(m_fontSize, &QComboBox::currentIndexChanged, this, [this] {
    if (m_bLaidOut) ApplyFont();
  });
}

CChapterViewDlg::~CChapterViewDlg() = default;

int CChapterViewDlg::DoModal() {
  OnInitDialog();
  return exec();
}

void CChapterViewDlg::OnInitDialog() {
  if (!m_strCaption.empty()) setWindowTitle(GbkToQString(m_strCaption));
  // The list starts at entry 0, so this change fires currentIndexChanged. m_bLaidOut is still 0
  // here, so the handler skips it, and ApplyFont below builds the font once.
  m_fontSize->setCurrentIndex(3);  // "字体 22"
  m_text->setPlainText(GbkToQString(m_strText));
  m_bLaidOut = 1;

  // The window's frame, centred on the owner's window (a view without owner stands over
  // the main window) and kept inside the screen's work area, title bar included.
  QRect frame(m_rcWindow.left, m_rcWindow.top, m_rcWindow.right - m_rcWindow.left,
              m_rcWindow.bottom - m_rcWindow.top);
  QWidget* centreOn = m_pOwner ? m_pOwner->window() : nullptr;
  if (!centreOn && FrameHost()) centreOn = FrameHost()->MainWindow();
  // moveCenter only shifts the frame and keeps the size taken from m_rcWindow. With no window to
  // centre on, the frame stays where m_rcWindow puts it.
  if (centreOn) frame.moveCenter(platform::WindowFrameRect(centreOn).center());
  platform::MoveWindowFrame(this, frame);

  ApplyFont();
  // The timer fires once exec's event loop is running, so the text is shown from its first line.
  QTimer::singleShot(100, this, [this] { OnCaretTimer(); });
  LayoutControls();
}

void CChapterViewDlg::OnCaretTimer() {
  m_text->moveCursor(QTextCursor::Start);
  m_text->ensureCursorVisible();
}

void CChapterViewDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayoutControls();
}

void CChapterViewDlg::LayoutControls() {
  if (!m_bLaidOut) return;
  const int W = width(), H = height();
  // Without an owner there are no chapters to step through, so the bottom row stays hidden and the
  // text fills the window.
  if (!m_pOwner) {
    m_text->setGeometry(0, 0, W, H);
    return;
  }
  // The row is centred on M. For a width of 800, M is 400: the buttons span 274..394 and 406..526,
  // and the list spans 538..638. The text keeps H - 33, leaving a strip in which the 27-pixel
  // controls sit 3 pixels above the bottom.
  const int M = W / 2;
  m_prev->setGeometry(M - 126, H - 30, 120, 27);
  m_next->setGeometry(M + 6, H - 30, 120, 27);
  m_fontSize->setGeometry(M + 138, H - 30, 100, 27);
  m_fontSize->setMaxVisibleItems(m_fontSize->count());  // the 300-pixel drop-down holds every entry
  m_prev->show();
  m_next->show();
  m_fontSize->show();
  m_text->setGeometry(0, 0, W, H - 33);
}

void CChapterViewDlg::ShowChapter(int row) {
  m_text->setPlainText(GbkToQString(m_pOwner->GetChapterText(row)));
}

void CChapterViewDlg::OnButtonPrevChapter() {
  if (!m_pOwner) return;
  // At chapter 0 the index stays where it is and only the message shows. The same holds below at
  // index count - 1; with a count of 5, chapter 4 is the last.
  if (m_nChapter - 1 < 0) {
    platform::dialogs::MessageBox(this, GBK("己到第一章节"));
    return;
  }
  --m_nChapter;
  ShowChapter(m_nChapter);
}

void CChapterViewDlg::OnButtonNextChapter() {
  if (!m_pOwner) return;
  if (m_nChapter + 1 >= m_pOwner->GetChapterCount()) {
    platform::dialogs::MessageBox(this, GBK("己到最后一章节"));
    return;
  }
  ++m_nChapter;
  ShowChapter(m_nChapter);
}

int CChapterViewDlg::ParseFontSize(const std::string& entry) {
  size_t blank = entry.find(' ');
  // For "字体 22", atoi reads 22 after the blank. No digits there give 0, and "字体 2" gives 2; both
  // fall back to 22.
  if (blank == std::string::npos || blank == 0) return 22;
  const int size = std::atoi(entry.c_str() + blank + 1);
  return size < 3 || size > 100 ? 22 : size;
}

void CChapterViewDlg::ApplyFont() {
  m_bFontMade = 1;
  QFont font(GbkToQString(GBK("宋体")));
  // This is a pixel size, not a point size, so entry 22 gives a font 22 pixels high.
  font.setPixelSize(ParseFontSize(platform::QStringToGbk(m_fontSize->currentText())));
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  font.setStyleHint(QFont::Serif);  // variable pitch, roman family
  m_font = font;
  m_text->setFont(m_font);
}
