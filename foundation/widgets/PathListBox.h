#pragma once
// A list box whose items are paths; it shows only the part after the last backslash.
#include <QListWidget>
#include <string>

class CPathListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit CPathListBox(QWidget* parent = nullptr);

  int AddString(const std::string& pathGbk);
  std::string GetText(int index) const;  // the whole path
  int GetCount() const { return count(); }
  int GetCurSel() const { return currentRow(); }
  void SetCurSel(int index) { setCurrentRow(index); }
  void ResetContent() { clear(); }

  // The last path element when a '\' stands after the first byte, else the whole text.
  static std::string ShownText(const std::string& pathGbk);
  void DrawItem(QPainter* painter, const QRect& rect, int index, bool selected, bool focus) const;
};
