#pragma once
// Drives a modal dialog from inside its own loop: OnNextDialog<T>(act) runs `act` on the
// next modal dialog of type T once it is up (polled every 20 ms for up to 20 seconds); a
// dialog that never comes leaves `act` unrun, for the caller's expectations to report.
//   OnNextDialog<CNetBookClassDlg>([](CNetBookClassDlg* dlg) { dlg->m_btnSave->click(); });
//   panel.OnButtonAddClass();
#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>

template <class T>
void OnNextDialog(std::function<void(T*)> act) {
  auto* poll = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act, tries] {
    T* dlg = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!dlg && ++*tries < 1000) return;
    poll->stop();
    poll->deleteLater();
    if (dlg) act(dlg);
  });
  poll->start(20);
}
