/*
 * Setters on label and progress-bar references hand their change to the application thread through
 * WithControl. It skips a control that is already destroyed and checks again on that thread,
 * because the control may go between the send and the run. Text is converted from GBK before it
 * leaves the calling thread.
 */
#include "platform/ui/QtControlRef.h"

#include "platform/GbkText.h"
#include "platform/UiThread.h"

namespace platform {
namespace {

// Runs fn with the control on the UI thread, if the control still exists there.
template <class W, class F>
void WithControl(const QPointer<W>& control, F fn) {
  QObject* target = control.data();
  if (!target) return;
  QPointer<W> guard = control;
  SendToUi(qApp ? static_cast<QObject*>(qApp) : target, [guard, fn]() {
    if (guard) fn(guard.data());
  });
}

}  // namespace

bool CLabelRef::IsWindow() const { return !label_.isNull(); }

void CLabelRef::SetWindowText(const std::string& gbk) {
  QString text = GbkToQString(gbk);
  WithControl(label_, [text](QLabel* l) { l->setText(text); });
}

bool CProgressBarRef::IsWindow() const { return !bar_.isNull(); }

void CProgressBarRef::SetRange32(int low, int high) {
  WithControl(bar_, [low, high](QProgressBar* b) { b->setRange(low, high); });
}

void CProgressBarRef::SetPos(int pos) {
  WithControl(bar_, [pos](QProgressBar* b) { b->setValue(pos); });
}

}  // namespace platform
