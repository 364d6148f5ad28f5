// The word popup: its controls, their layout on every size, and "发音" speaking the card's word.
#include "reader/widgets/WordCardButton.h"
#include "reader/widgets/WordPopupDlg.h"
#include "tests/reader_voice/SpeechRecorder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

void EnsureApp() {
  static int argc = 1;
  static char arg0[] = "reader_word_popup_test";
  static char* argv[] = {arg0, nullptr};
  if (!qApp) new QApplication(argc, argv);
}

TEST(WordPopupDlgTest, ControlsCarryTheirIdsAndFollowTheSize) {
  EnsureApp();
  CWordPopupDlg dlg;
  EXPECT_EQ(dlg.objectName(), "194");
  EXPECT_EQ(dlg.findChild<CWordCardButton*>("1080"), dlg.m_wordCard);
  EXPECT_EQ(dlg.findChild<QPushButton*>("1079")->text(), QString::fromUtf8("发音"));
  EXPECT_EQ(dlg.findChild<QPlainTextEdit*>("1018"), dlg.m_editText);

  const struct {
    int cx, cy;
  } sizes[] = {{841, 169}, {400, 300}, {120, 60}};
  dlg.show();  // a hidden window gets no resize events
  for (const auto& s : sizes) {
    dlg.resize(s.cx, s.cy);
    EXPECT_EQ(dlg.m_wordCard->geometry(), QRect(10, 0, s.cx - 70, 40)) << s.cx;
    EXPECT_EQ(dlg.m_btnSpeak->geometry(), QRect(s.cx - 60, 0, 50, 40)) << s.cx;
    EXPECT_EQ(dlg.m_editText->geometry(), QRect(10, 40, s.cx - 20, s.cy - 40)) << s.cx;
  }
  // Too small for the card: nothing gets a negative size.
  dlg.OnSize(30, 20);
  EXPECT_EQ(dlg.m_wordCard->width(), 0);
  EXPECT_EQ(dlg.m_editText->height(), 0);
}

TEST(WordPopupDlgTest, SpeakButtonSpeaksTheCardsWord) {
  EnsureApp();
  SpeechRecorder recorder;
  {
    CWordPopupDlg dlg;
    dlg.m_btnSpeak->click();  // no word yet: nothing to say
    dlg.m_wordCard->SetWord("study", "'stVdi", 18, 18);
    dlg.m_btnSpeak->click();
  }  // the popup waits for its speaker's workers as it goes
  EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"study"});
}

}  // namespace
