/*
 * Stores '#'-separated records in a list box and shows each item by its third field only. Each
 * record's raw GBK bytes are kept on its item through the list box support helpers, and a draw
 * delegate sends every row to DrawItem. DrawItem reads the record back, takes the field out again
 * with ShownText and paints it with its own colours.
 */
#include "foundation/widgets/FieldListBox.h"

#include "foundation/config/ConfigTemplate.h"
#include "platform/GbkText.h"
#include "foundation/widgets/UiGlobals.h"
#include "foundation/widgets/ListBoxSupport.h"

#include <QPainter>

CFieldListBox::CFieldListBox(QWidget* parent) : QListWidget(parent) {
  // The delegate hands over only the row and the option's state, so DrawItem gets its selected and
  // disabled flags from the style option.
  setItemDelegate(new listbox::DrawDelegate(
      this, [this](QPainter* p, const QStyleOptionViewItem& option, int row) {
        DrawItem(p, option.rect, row, option.state & QStyle::State_Selected,
                 !(option.state & QStyle::State_Enabled));
      }));
}

int CFieldListBox::AddString(const std::string& recordGbk) {
  std::string shown;
  // A record with fewer than three fields leaves shown empty, so its item is added with empty
  // display text.
  ShownText(recordGbk, shown);
  return listbox::AddGbkItem(this, recordGbk, platform::GbkToQString(shown));
}

std::string CFieldListBox::GetText(int index) const { return listbox::GbkItemText(this, index); }

bool CFieldListBox::ShownText(const std::string& recordGbk, std::string& shown) {
  CStringSplitter fields;
  // Field 2 is the third piece: for "a#b#c#d" the item shows "c".
  fields.Split(recordGbk, '#', 0);
  if (fields.m_count < 3) return false;
  shown = fields.m_items[2];
  return true;
}

void CFieldListBox::DrawItem(QPainter* painter, const QRect& rect, int index, bool selected,
                             bool disabled) const {
  if (index < 0) return;
  std::string shown;
  // Reads the stored record bytes, not the item's display text, so the field always comes from the
  // original GBK record.
  if (!ShownText(GetText(index), shown)) return;
  uint32_t back = selected ? 0xF06633 : 0xFFFFFF;
  uint32_t text = selected ? 0xFFFFFF : 0x000000;
  if (disabled) text = 0xB0B0B0;
  // save and restore keep the pen from leaking into the rows the delegate paints next.
  painter->save();
  painter->fillRect(rect, ColorRef(back));
  painter->setPen(ColorRef(text));
  painter->drawText(rect.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    platform::GbkToQString(shown));
  painter->restore();
}
