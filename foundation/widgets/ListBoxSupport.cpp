/*
 * Keeps each list item's original GBK bytes in a data role beside its display text and reads them
 * back by row, for the owner-drawn list boxes.
 */
#include "foundation/widgets/ListBoxSupport.h"

namespace listbox {

int AddGbkItem(QListWidget* box, const std::string& textGbk, const QString& shown) {
  auto* item = new QListWidgetItem(shown);
  // The raw bytes, not the converted display text, are stored, so GbkItemText returns the record
  // exactly as added.
  item->setData(kGbkRole, QByteArray(textGbk.data(), static_cast<int>(textGbk.size())));
  box->addItem(item);
  return box->count() - 1;
}

std::string GbkItemText(const QListWidget* box, int index) {
  const QListWidgetItem* item = box->item(index);
  // An index with no item, such as -1 or one past the end, gives an empty string.
  if (!item) return "";
  const QByteArray bytes = item->data(kGbkRole).toByteArray();
  return std::string(bytes.constData(), bytes.size());
}

}  // namespace listbox
