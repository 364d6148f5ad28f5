#pragma once
// A list box whose items are '#'-separated records; it shows only the third field.
#include <QListWidget>
#include <string>

class CFieldListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit CFieldListBox(QWidget* parent = nullptr);

  int AddString(const std::string& recordGbk);
  std::string GetText(int index) const;  // the whole record
  int GetCount() const { return count(); }
  int GetCurSel() const { return currentRow(); }
  void SetCurSel(int index) { setCurrentRow(index); }
  void ResetContent() { clear(); }

  // The text shown for an item: its third field; false (nothing drawn) with fewer than
  // three fields.
  static bool ShownText(const std::string& recordGbk, std::string& shown);
  void DrawItem(QPainter* painter, const QRect& rect, int index, bool selected, bool disabled) const;
};
