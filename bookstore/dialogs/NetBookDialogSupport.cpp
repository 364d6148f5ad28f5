/*
 * Builds the bookstore dialogs' image buttons and turns a service reply into a message box plus,
 * on success, accepting the dialog.
 */
#include "bookstore/dialogs/NetBookDialogSupport.h"

#include "bookstore/protocol/NetBookReply.h"
#include "foundation/widgets/ImageButton.h"
#include "platform/ui/Dialogs.h"

#include <QDialog>

CImageButton* MakeNetBookButton(QWidget* parent, int id, const char* captionUtf8, const QRect& rect) {
  auto* button = new CImageButton(QString::fromUtf8(captionUtf8), parent);
  button->setObjectName(QString::number(id));
  // Neither auto-default nor default, so pressing Enter in an edit never clicks this button.
  button->setAutoDefault(false);
  button->setDefault(false);
  button->setGeometry(rect);
  return button;
}

void ReportNetBookReply(QDialog* dialog, const NetBookReply& reply) {
  const std::string message = reply.Message();
  // The message is shown first, so the user sees it before the dialog closes on success.
  if (!message.empty()) platform::dialogs::MessageBox(dialog, message);
  if (reply.IsOk()) dialog->accept();
}
