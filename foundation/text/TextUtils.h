#pragma once
// Free functions on GBK byte strings: the program folder, the folders of a path, small
// clean-ups of fetched pages, file names from titles, URL encoding. A byte of 0x80 or above
// starts a double-byte character together with the byte after it.
#include <string>
#include <string_view>

std::string GetAppFolder();          // program folder, drive path ending in '\'
std::string EnterAppFolder();        // the same, and makes it the current folder
std::string GetProgramFilesFolder(); // $ProgramFiles or "C:", ending in '\'
int CreatePathFolders(std::string path);  // 0, or 1 when the path has no drive colon
std::string GetFileNameFromPath(const std::string& path);

// The first occurrence of `what` at or after `from`, or npos; fast on long GBK texts.
size_t FindText(std::string_view text, std::string_view what, size_t from = 0);

void StripTags(std::string& text);
// The text from `from` on without its tags, moved to the front of the same string.
void StripTagsFrom(std::string& text, size_t from);
void ControlCharsToBlanks(std::string& text);
void DecodeBasicEntities(std::string& text);
// Keeps ASCII letters, digits, double-byte characters and " ()-<>_|"; trims blanks.
std::string MakeSafeFileName(const std::string& text);
std::string MakeShortFileName(const std::string& text);
std::string ShortenText(const std::string& text, int n);
std::string CutAtLastDash(const std::string& text);
std::string NonAlnumToDash(const std::string& text);

// "%XX" (upper case) for every byte but ASCII letters, digits and '$', '=', '@'.
std::string UrlEncode(const std::string& text);
// The same, keeping only ASCII letters and digits.
std::string UrlEncodeStrict(const std::string& text);
// The same, keeping ASCII letters, digits and '+', '.', '/', ':', '='.
std::string UrlEncodeKeepUrl(const std::string& text);
std::string UrlDecode(const std::string& text);
// Every occurrence of `from` replaced, left to right, by `to`, byte for byte (a match may
// start on a trail byte); the inserted text is not searched again; an empty `from` changes
// nothing. One linear pass, in place when `to` is not longer than `from`; neither may point
// into `text`. For markers and words in templates, records, URLs and fetched pages.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);
// Every occurrence of `from` (not empty) that starts at a character replaced, left to
// right, by `to`; the text is never read as a format. Unlike ReplaceAll, a trail byte never
// starts a match, for needles that may meet GBK text.
std::string ReplaceEvery(std::string_view text, std::string_view from, std::string_view to);
unsigned char HexPairToByte(char high, char low);
std::string GetUrlFolder(const std::string& url);
std::string GetUrlSiteRoot(const std::string& url);

// Leading blanks skipped, an optional sign and the leading decimal digits (atoi's reading);
// no digits give 0. Values beyond 32 bits stop at the nearest limit.
int ParseLeadingInt(const std::string& text);

// Helpers shared by the format reader and the parsers (double-byte aware: trail bytes of
// GBK characters are never trimmed or case-folded).
std::string TrimWhite(std::string_view text);           // blank, tab, VT, FF on both sides
// Blank, tab, CR, LF, VT, FF and the full-width blank (A1 A1, which indents Chinese
// paragraphs) on both sides: what is left is what a reader sees as text.
std::string TrimAllBlanks(std::string_view text);
void AsciiLowerGbk(std::string& text);                  // A-Z to a-z outside double-byte characters
std::string AsciiLowerCopy(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);   // ASCII case ignored, DBCS exact
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
