#pragma once
// The bookmarks of one title: a GBK text file book\lable\<title>.txt in the program
// folder, one bookmark a line, "description::offset" + CR LF, the offset a byte offset
// into the reader's text without carriage returns. Lines are read trimmed, empty lines and
// lines beginning with "//" skipped. Nothing of the file is cached: every menu and every
// delete dialog reads it anew, every addition appends at once. The first addition makes
// the folder; every write goes through a temporary file and a rename.
#include <ctime>
#include <string>
#include <vector>

// One line of a bookmark file as the menu and the delete dialog see it.
struct CBookmarkLine {
  std::string m_line;         // the whole (trimmed) line
  std::string m_description;  // the bytes before the last "::" ("" without one)
  std::string m_position;     // the bytes after it (after the first byte without one)
  int m_nOffset = 0;          // the leading decimal value of m_position
};

class CBookmarkFile {
 public:
  static constexpr int kMaxMenuItems = 200;
  static constexpr int kMinDescription = 3;    // bytes, as typed
  static constexpr int kMaxDescription = 255;

  // title: the reader's title (the article title or the book name); programFolder: drive
  // path ending in '\' (the running program's folder when empty).
  explicit CBookmarkFile(const std::string& title, const std::string& programFolder = "");
  virtual ~CBookmarkFile() = default;

  const std::string& Path() const { return m_path; }

  // Every '\', '/' and ':' that is a character of its own (never the trail byte of a
  // double-byte character) becomes '_'; all other bytes stay.
  static std::string MangleTitle(const std::string& title);
  // The position shown by the add dialog: the offset as decimal text, 0 when negative.
  static std::string PositionText(int offset);
  // The add dialog's default description: the local time as "yyyy-mm-dd hh:mm:ss".
  static std::string DefaultDescription(time_t now);
  // A typed description of 3 to 255 bytes (tested before "::" is removed).
  static bool IsDescriptionLengthValid(const std::string& description);
  // description with every "::" removed + "::" + position.
  static std::string MakeLine(const std::string& description, const std::string& position);
  static CBookmarkLine ParseLine(const std::string& line);
  // How the delete dialog lists a line: "书签名: " + description + "  位置:" + position.
  static std::string ListText(const CBookmarkLine& line);

  // Appends the line and CR LF (the folder made first); 1 (nothing written, nothing
  // reported) when the file cannot be written: a title no file name can hold.
  int Append(const std::string& line) const;
  // The bookmark lines in file order, at most maxLines; 1 (none) when the file cannot be
  // opened, else 0.
  int Load(std::vector<CBookmarkLine>& lines, int maxLines = 1 << 30) const;
  // Creates the file anew with the lines, each followed by CR LF; 1 when it cannot be
  // written (the old file then stays whole).
  int Rewrite(const std::vector<std::string>& lines) const;

  static const std::string& LengthMessage();       // the add dialog's refusal
  static const std::string& NoSelectionMessage();  // the delete dialog's refusal

 private:
  std::string m_path;
};
