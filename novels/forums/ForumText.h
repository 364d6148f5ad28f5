#pragma once
// Small text helpers of the forum parsers (GBK byte strings). A byte of 0x80 or above
// starts a double-byte character; its trail byte may look like '_' or '@', so searches
// for a single ASCII byte or for a text walk character by character.
#include <string>

namespace forumtext {

// Position of `needle` at or after `from` (itself a character boundary) that starts on a
// character boundary, npos when none.
size_t FindWhole(const std::string& text, const std::string& needle, size_t from = 0);
bool ContainsWhole(const std::string& text, const std::string& needle);
// Every whole occurrence of `needle` replaced by `with`. Not ReplaceEvery of the text
// utilities: boundaries as FindWhole draws them (any byte of 0x80 or above leads, a
// malformed pair too), so every forum helper walks a page the same way.
std::string ReplaceWhole(const std::string& text, const std::string& needle, const std::string& with);

// The page's thread title: after the first "<title>" (not at the page's first byte) up to
// the next '_' that is a character of its own; entities decoded, control characters
// blanked, trimmed. "" when either is missing.
std::string ThreadTitle(const std::string& page);
// The raw value of the author meta tag (not at the page's first byte), "" when missing.
std::string AuthorMeta(const std::string& page);
// Blanks, TAB, CR, LF, VT and FF cut from both ends (none is ever a trail byte).
std::string Trim(const std::string& text);
// Entities decoded, TAB/CR/LF blanked, trimmed.
std::string CleanName(std::string text);

// Decimal value of a text as atoi reads it (blanks, sign, digits), held within +-2^31-1
// so that a forum page claiming an absurd count cannot overflow anything.
int DecimalValue(const std::string& text);

}  // namespace forumtext
