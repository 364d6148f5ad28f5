#pragma once
// Shared by the two owner-drawn list boxes: items keep their GBK bytes, and a delegate
// hands every item to the box's DrawItem.
#include <QByteArray>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <functional>
#include <string>

namespace listbox {

constexpr int kGbkRole = Qt::UserRole + 1;

int AddGbkItem(QListWidget* box, const std::string& textGbk, const QString& shown);
std::string GbkItemText(const QListWidget* box, int index);

class DrawDelegate : public QStyledItemDelegate {
 public:
  using DrawFn = std::function<void(QPainter*, const QStyleOptionViewItem&, int)>;
  DrawDelegate(QObject* parent, DrawFn draw) : QStyledItemDelegate(parent), m_draw(std::move(draw)) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    m_draw(painter, option, index.row());
  }

 private:
  DrawFn m_draw;
};

}  // namespace listbox
