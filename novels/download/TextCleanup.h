#pragma once
// Clean-ups shared by the chapter extractors (GBK text). Each is one forward pass; the ones
// whose replacements are never longer than what they replace work in place.
#include <string>
#include <string_view>

// Named entities and the bare words "nbsp" and "quot" replaced, in a fixed order.
void DecodeHtmlEntities(std::string& text);
// Trimmed non-blank lines, each indented by four blanks unless it starts with an
// ideographic space, each followed by CR LF; "&nbsp;" lines dropped.
std::string FormatParagraphs(const std::string& text);
// The same, appended to `out`.
void AppendParagraphs(std::string& out, std::string_view text);
// TAB, CR and LF become blanks.
void FlattenLineBreaks(std::string& text);
