/*
 * Shows the page text handed in through m_strText in a read-only, unwrapped edit. The edit fills
 * the dialog and follows it when the dialog is resized.
 */
#include "reader/window/PageTextDlg.h"

#include "platform/GbkText.h"
#include "platform/ui/DialogUnits.h"
#include "res/ReaderIds.h"

#include <QPlainTextEdit>
#include <QResizeEvent>

CPageTextDlg::CPageTextDlg(QWidget* parent) : CReaderModalDlg(parent) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QString::fromUtf8("显示当前页文本"));
  setSizeGripEnabled(true);
  resize(platform::Du(0, 0, 468, 265).size());
  m_editText = new QPlainTextEdit(this);
  m_editText->setObjectName(QString::number(readerid::IDC_PAGE_TEXT));
  m_editText->setReadOnly(true);
  m_editText->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_editText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_editText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The edit covers the whole client area. There is no other control.
  m_editText->setGeometry(rect());
}

CPageTextDlg::~CPageTextDlg() = default;

bool CPageTextDlg::OnInitDialog() {
  // Converts GBK to Unicode and turns the "\r\n" row endings into single newlines.
  m_editText->setPlainText(platform::GbkToQString(m_strText).replace("\r\n", "\n"));
  return true;
}

void CPageTextDlg::resizeEvent(QResizeEvent* event) {
  CReaderModalDlg::resizeEvent(event);
  // resize() runs before the edit is created, so the guard covers any resize event delivered while
  // the pointer is still null.
  if (m_editText) m_editText->setGeometry(rect());
}
