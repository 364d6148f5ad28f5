#pragma once
// What a worker may do with a control it was handed: ask whether it is still a window,
// set its text or its progress. Implementations forward the calls to the UI thread
// (see platform/ui/QtControlRef.h); tests use plain recording ones.
#include <string>

namespace platform {

class CTextControl {
 public:
  virtual ~CTextControl() = default;
  virtual bool IsWindow() const = 0;
  virtual void SetWindowText(const std::string& gbk) = 0;
};

class CProgressControl {
 public:
  virtual ~CProgressControl() = default;
  virtual bool IsWindow() const = 0;
  virtual void SetRange32(int low, int high) = 0;
  virtual void SetPos(int pos) = 0;
};

}  // namespace platform
