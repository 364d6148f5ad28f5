#pragma once
// A word popup (dialog 194): the word card with its transcription, a "发音" button that
// speaks the card's word, and a multi-line edit below them. Nothing in the program opens
// it; it keeps the layout and the speaking of the word for whoever does.
#include "reader/voice/VoiceSpeaker.h"
#include "res/ReaderIds.h"

#include <QDialog>

class CWordCardButton;
class QPlainTextEdit;
class QPushButton;

class CWordPopupDlg : public QDialog {
  Q_OBJECT
 public:
  enum { IDD = readerid::IDD_WORD_POPUP };
  explicit CWordPopupDlg(QWidget* parent = nullptr);
  ~CWordPopupDlg() override;

  // Lays the controls out in a client area of this width and height: the card from x = 10
  // to 60 pixels before the right edge and up to y = 40, the button in the 50 pixels
  // beside it, the edit below y = 40 with 10-pixel side margins.
  void OnSize(int cx, int cy);
  // "发音": speaks the card's word on a worker of the speaker.
  void OnButtonSpeak();

  CWordCardButton* m_wordCard = nullptr;  // 1080
  QPushButton* m_btnSpeak = nullptr;      // 1079
  QPlainTextEdit* m_editText = nullptr;   // 1018
  CVoiceSpeaker m_speaker;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
