#pragma once
// Positions kept from an earlier reading (stored reading positions, bookmarks) may not fit
// the text shown now: the book changed, or the file holding them was damaged.
#include <string>

// The offset moved into the text (at most its last byte; 0 for an empty text) and back to
// the start of the character holding it, as the page view reads characters (a byte of
// 0x80 or more starts a two-byte character).
int ClampToCharStart(const std::string& text, int offset);
