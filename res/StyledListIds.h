#pragma once
// The small icons that the styled list rows draw in their first column.

namespace listid {

constexpr int IDB_ROW = 177;           // ordinary row
constexpr int IDB_PACKED_ARTICLE = 143;
constexpr int IDB_FILE = 140;
constexpr int IDB_UP_FOLDER = 174;
constexpr int IDB_REFRESH_FOLDER = 142;
constexpr int IDB_FOLDER = 175;

}  // namespace listid
