#pragma once
// Control references for workers: the calls run on the UI thread and the worker waits
// (a sent message); a control that has been destroyed is no window any more.
#include "platform/ControlRef.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>

namespace platform {

class CLabelRef : public CTextControl {
 public:
  explicit CLabelRef(QLabel* label) : label_(label) {}
  bool IsWindow() const override;
  void SetWindowText(const std::string& gbk) override;

 private:
  QPointer<QLabel> label_;
};

class CProgressBarRef : public CProgressControl {
 public:
  explicit CProgressBarRef(QProgressBar* bar) : bar_(bar) {}
  bool IsWindow() const override;
  void SetRange32(int low, int high) override;
  void SetPos(int pos) override;

 private:
  QPointer<QProgressBar> bar_;
};

}  // namespace platform
