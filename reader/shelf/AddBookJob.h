#pragma once
// Adding a book to the shelf: a TXT file copied into book\ under a typed name, reformatted
// on the way when asked. The job runs on a worker thread and reaches its dialog only
// through IAddBookView, whose implementation carries each call to the UI thread.
#include <string>

class IAddBookView {
 public:
  virtual ~IAddBookView() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void ShowMessage(const std::string& text) = 0;
  // true for Yes.
  virtual bool AskYesNo(const std::string& text) = 0;
};

class CAddBookJob {
 public:
  std::string m_source;     // path of the TXT file to add
  std::string m_name;       // the book's name, typed
  bool m_reformat = true;
  std::string m_appFolder;  // program folder, ending in '\'

  // 1 when the book was added, 0 otherwise (the reason was shown).
  int Run(IAddBookView& view) const;

 private:
  int Reformat(IAddBookView& view, const std::string& destination) const;
};
