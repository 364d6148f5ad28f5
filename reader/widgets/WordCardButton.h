#pragma once
// The word card of the reader window's bottom strip: the word found by the English
// dictionary in blue, then its transcription in green. The transcription is cut into runs:
// single-byte runs are codes of the phonetic font, double-byte runs Chinese text.
#include <QFont>
#include <QPushButton>

#include <array>
#include <cstdint>
#include <string>

class CWordCardButton : public QPushButton {
  Q_OBJECT
 public:
  static constexpr int kMaxRuns = 10;
  static constexpr uint32_t kFaceColor = 0x00F0F0F0;
  static constexpr uint32_t kWordColor = 0x00FF0000;
  static constexpr uint32_t kRunColor = 0x00008000;
  static const char kPhoneticFace[];  // "Kingsoft Phonetic Plain"

  explicit CWordCardButton(QWidget* parent = nullptr);
  ~CWordCardButton() override;

  // Stores the word and the transcription; a height above 0 replaces the current one. The
  // first 10 non-empty runs of the transcription are kept. Repaints; returns 0.
  int SetWord(const std::string& word, const std::string& phonetic, int wordFontHeight,
              int runFontHeight);
  // Takes the leading run off the text: 1 with an empty run when the text is empty, else 0.
  static int SplitRun(std::string& text, std::string& run);
  // The width the card needs (word, runs and 10 pixels); 0 with neither word nor phonetic.
  int MeasureWidth() const;

  void DrawItem(QPainter& dc, const QRect& rect);

  const std::string& Word() const { return m_strWord; }
  const std::string& Phonetic() const { return m_strPhonetic; }
  int RunCount() const { return m_nRunCount; }
  const std::string& Run(int i) const { return m_runs[static_cast<size_t>(i)]; }
  int WordFontHeight() const { return m_nWordFontHeight; }
  int RunFontHeight() const { return m_nRunFontHeight; }

  // The font of a run: "宋体" for a double-byte run (or one that begins with a NUL), the
  // phonetic face for any other when it is installed, "宋体" when it is not.
  QFont RunFont(const std::string& run) const;
  static bool IsPhoneticFontInstalled();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont WordFont() const;

  std::string m_strWord;
  std::string m_strPhonetic;
  std::array<std::string, kMaxRuns> m_runs;
  int m_nRunCount = 0;
  int m_nWordFontHeight = 14;
  int m_nRunFontHeight = 14;
};
