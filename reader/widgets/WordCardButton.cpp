#include "reader/widgets/WordCardButton.h"

#include "platform/GbkText.h"
#include "reader/common/ColorRef.h"
#include "reader/common/FontFromLogFont.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

const char CWordCardButton::kPhoneticFace[] = "Kingsoft Phonetic Plain";

namespace {

bool IsDoubleByteRun(const std::string& run) {
  return !run.empty() && (static_cast<unsigned char>(run[0]) >= 0x80 || run[0] == '\0');
}

// A single-byte run holds codes of the phonetic font, which are ASCII bytes; a double-byte
// run is GBK text.
QString RunText(const std::string& run) {
  return IsDoubleByteRun(run) ? platform::GbkToQString(run) : QString::fromLatin1(run.data(), static_cast<qsizetype>(run.size()));
}

QFont SongFont(int height) {
  LogFont lf;
  lf.m_height = height;
  lf.m_charSet = 1;  // default character set
  lf.SetFaceName(GBK("宋体"));
  return FontFromLogFont(lf);
}

// A font whose average character is `width` pixels wide, as a LOGFONT with that width asks.
void SetAverageWidth(QFont& font, int width) {
  const int natural = QFontMetrics(font).averageCharWidth();
  if (width <= 0 || natural <= 0) return;
  font.setStretch(std::clamp(width * 100 / natural, 1, 4000));
}

}  // namespace

CWordCardButton::CWordCardButton(QWidget* parent) : QPushButton(parent) { setAutoDefault(false); }

CWordCardButton::~CWordCardButton() = default;

bool CWordCardButton::IsPhoneticFontInstalled() {
  // The families fontconfig knows; a substitute it would pick for the name does not count.
  return QFontDatabase::hasFamily(QString::fromLatin1(kPhoneticFace));
}

int CWordCardButton::SplitRun(std::string& text, std::string& run) {
  run.clear();
  if (text.empty()) return 1;
  size_t end = 0;
  if (static_cast<unsigned char>(text[0]) >= 0x80) {
    // Byte pairs led by a byte of 0x80 or above; a lead byte at the very end stands alone.
    while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80)
      end = std::min(end + 2, text.size());
  } else {
    while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
  }
  run = text.substr(0, end);
  text.erase(0, end);
  return 0;
}

int CWordCardButton::SetWord(const std::string& word, const std::string& phonetic,
                             int wordFontHeight, int runFontHeight) {
  m_strWord = word;
  m_strPhonetic = phonetic;
  if (wordFontHeight > 0) m_nWordFontHeight = wordFontHeight;
  if (runFontHeight > 0) m_nRunFontHeight = runFontHeight;
  m_nRunCount = 0;
  std::string rest = phonetic, run;
  while (SplitRun(rest, run) == 0 && m_nRunCount < kMaxRuns)
    if (!run.empty()) m_runs[static_cast<size_t>(m_nRunCount++)] = run;
  update();
  return 0;
}

QFont CWordCardButton::WordFont() const { return SongFont(m_nWordFontHeight); }

QFont CWordCardButton::RunFont(const std::string& run) const {
  QFont font = SongFont(m_nRunFontHeight);
  if (!IsDoubleByteRun(run) && IsPhoneticFontInstalled()) {
    font.setFamily(QString::fromLatin1(kPhoneticFace));
  }
  SetAverageWidth(font, m_nRunFontHeight / 2);
  return font;
}

int CWordCardButton::MeasureWidth() const {
  if (m_strWord.empty() && m_strPhonetic.empty()) return 0;
  int width = QFontMetrics(WordFont()).horizontalAdvance(platform::GbkToQString(m_strWord));
  for (int i = 0; i < m_nRunCount; ++i) {
    std::string run = m_runs[static_cast<size_t>(i)];
    // In the phonetic font a capital I is a wide symbol drawn narrow: measure it as an i.
    if (!IsDoubleByteRun(run)) std::replace(run.begin(), run.end(), 'I', 'i');
    width += QFontMetrics(RunFont(run)).horizontalAdvance(RunText(run));
  }
  return width + 10;
}

void CWordCardButton::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  DrawItem(dc, rect());
}

void CWordCardButton::DrawItem(QPainter& dc, const QRect& rect) {
  dc.save();
  dc.fillRect(rect, FromColorRef(kFaceColor));
  dc.setBackgroundMode(Qt::TransparentMode);

  const QFont wordFont = WordFont();
  const QString word = platform::GbkToQString(m_strWord);
  dc.setFont(wordFont);
  dc.setPen(FromColorRef(kWordColor));
  // Text is placed by its top edge, as the system draws it.
  const int wordTop = rect.top() + (rect.height() - m_nWordFontHeight) / 2;
  dc.drawText(QPoint(rect.left() + 5, wordTop + QFontMetrics(wordFont).ascent()), word);

  int x = rect.left() + 10 + QFontMetrics(wordFont).horizontalAdvance(word);
  const int runTop = rect.top() + (rect.height() - m_nRunFontHeight) / 2;
  dc.setPen(FromColorRef(kRunColor));
  for (int i = 0; i < m_nRunCount; ++i) {
    const std::string& run = m_runs[static_cast<size_t>(i)];
    const QFont font = RunFont(run);
    const QString text = RunText(run);
    dc.setFont(font);
    dc.drawText(QPoint(x, runTop + QFontMetrics(font).ascent()), text);
    x += QFontMetrics(font).horizontalAdvance(text);
  }
  dc.restore();
}
