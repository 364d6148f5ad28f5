/*
 * Creates the three child controls, names each one with its resource number, and connects the
 * speak button. The first layout and every resize go through OnSize, which places the controls in
 * pixels taken from the client size.
 */
#include "reader/widgets/WordPopupDlg.h"

#include "platform/ui/DialogUnits.h"
#include "reader/widgets/WordCardButton.h"
#include "res/ReaderIds.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

CWordPopupDlg::CWordPopupDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(IDD));
  m_wordCard = new CWordCardButton(this);
  m_wordCard->setObjectName(QString::number(readerid::IDC_WORD_CARD));
  m_btnSpeak = new QPushButton(QString::fromUtf8("发音"), this);
  m_btnSpeak->setObjectName(QString::number(readerid::IDC_WORD_SPEAK));
  m_editText = new QPlainTextEdit(this);
  m_editText->setObjectName(QString::number(readerid::IDC_STATUS));
  connect(m_btnSpeak, &QPushButton::clicked, this, [this] { OnButtonSpeak(); });
  // The start size comes from dialog units, and OnSize is called directly for the first layout.
  resize(platform::Du(0, 0, 561, 113).size());
  OnSize(width(), height());
}

CWordPopupDlg::~CWordPopupDlg() = default;

void CWordPopupDlg::OnSize(int cx, int cy) {
  const int cardRight = cx - 60;
  // Example: for a width of 400, cardRight is 340, so the card spans x = 10 with width 330 and the
  // button sits at 340 with width 50.
  m_wordCard->setGeometry(10, 0, std::max(0, cardRight - 10), 40);
  m_btnSpeak->setGeometry(cardRight, 0, 50, 40);
  // The clamps keep widths and heights at 0 or more in a very small dialog.
  m_editText->setGeometry(10, 40, std::max(0, cx - 20), std::max(0, cy - 40));
}

// The card's stored word is passed as is.
void CWordPopupDlg::OnButtonSpeak() { m_speaker.SpeakAsync(m_wordCard->Word()); }

void CWordPopupDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  OnSize(event->size().width(), event->size().height());
}
