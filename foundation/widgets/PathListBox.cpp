/*
 * Shows paths by their last element while keeping the full GBK path for each item. A delegate
 * routes each row's painting, with its selection and focus state, to DrawItem.
 */
#include "foundation/widgets/PathListBox.h"

#include "platform/GbkText.h"
#include "foundation/widgets/UiGlobals.h"
#include "foundation/widgets/ListBoxSupport.h"

#include <QPainter>

CPathListBox::CPathListBox(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new listbox::DrawDelegate(
      this, [this](QPainter* p, const QStyleOptionViewItem& option, int row) {
        DrawItem(p, option.rect, row, option.state & QStyle::State_Selected,
                 option.state & QStyle::State_HasFocus);
      }));
}

int CPathListBox::AddString(const std::string& pathGbk) {
  return listbox::AddGbkItem(this, pathGbk, platform::GbkToQString(ShownText(pathGbk)));
}

std::string CPathListBox::GetText(int index) const { return listbox::GbkItemText(this, index); }

std::string CPathListBox::ShownText(const std::string& pathGbk) {
  // C:\dir\a.txt shows a.txt, and a trailing backslash shows an empty text. A backslash only at
  // the first byte keeps the whole text.
  size_t pos = pathGbk.rfind('\\');
  if (pos != std::string::npos && pos > 0) return pathGbk.substr(pos + 1);
  return pathGbk;
}

void CPathListBox::DrawItem(QPainter* painter, const QRect& rect, int index, bool selected,
                            bool focus) const {
  if (index < 0) return;
  const QPalette& pal = palette();
  const QColor back = selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base);
  const QColor text = selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
  painter->save();
  painter->fillRect(rect, back);
  if (focus) {
    painter->setPen(ColorRef(0xFF9966));
    // The focus frame is pulled in one pixel at the right and bottom so it stays inside the row.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
  }
  painter->setPen(text);
  // The text starts 10 pixels in and is cut from the stored full path on every paint.
  painter->drawText(rect.adjusted(10, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    platform::GbkToQString(ShownText(GetText(index))));
  painter->restore();
}
