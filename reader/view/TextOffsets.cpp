#include "reader/view/TextOffsets.h"

int ClampToCharStart(const std::string& text, int offset) {
  const int length = static_cast<int>(text.size());
  if (length == 0 || offset <= 0) return 0;
  if (offset >= length) offset = length - 1;
  // A byte below 0x80 is never the lead of a two-byte character, so the byte after it
  // starts a character: walk from there (or the text's start) to the offset.
  int from = offset;
  while (from > 0 && static_cast<unsigned char>(text[static_cast<size_t>(from) - 1]) >= 0x80) --from;
  int at = from;
  while (true) {
    const int next = at + (static_cast<unsigned char>(text[static_cast<size_t>(at)]) >= 0x80 ? 2 : 1);
    if (next > offset) return at;
    at = next;
  }
}
