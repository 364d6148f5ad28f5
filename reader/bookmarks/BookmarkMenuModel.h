#pragma once
// What the reader's bookmark menu shows below its two fixed items ("增加书签",
// "删除书签"): a separator and one item per bookmark line, at most 200, with the command
// ids 1325 to 1524. The reader rebuilds it each time the menu opens and keeps the offsets
// behind the items until the next build.
#include "reader/bookmarks/BookmarkFile.h"

#include <string>

class CBookmarkMenuModel {
 public:
  static constexpr int kFirstCommand = 1325;
  static constexpr int kMaxItems = CBookmarkFile::kMaxMenuItems;

  virtual ~CBookmarkMenuModel() = default;

  // Reads the file anew; a missing file leaves no items. Returns the item count.
  int Build(const CBookmarkFile& file);

  int Count() const { return m_nCount; }
  // The separator comes before the first item, so only with items.
  bool HasSeparator() const { return m_nCount > 0; }
  const std::string& ItemText(int index) const { return m_texts[index]; }
  static int CommandId(int index) { return kFirstCommand + index; }
  // The offset behind a menu command; false (nothing to do) when the id is not one of the
  // items of the last build.
  bool OffsetForCommand(int commandId, int& offset) const;

 private:
  int m_nCount = 0;
  int m_offsets[kMaxItems] = {};
  std::string m_texts[kMaxItems];
};
