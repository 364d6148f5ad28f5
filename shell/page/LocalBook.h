#pragma once
// A local text book as a page opens it, without widgets: the two forms of its name, the
// key of its last reading position and its text read whole. Every text is GBK.
//
//   plain name "abc"             -> <program folder>book\abc.txt, shown as "abc"
//   "//FilePath//D:\a.b\readme"  -> D:\a.b\readme, shown as "readme"
#include <cstdint>
#include <string>

class CLocalBook {
 public:
  static const char kPathPrefix[];  // "//FilePath//"
  // A book's text is measured in int by the reader and the share, so it must stay below 2 GiB.
  static constexpr int64_t kMaxBytes = 0x7FFFFFFF;

  enum LoadResult {
    kLoaded = 0,
    kCannotOpen,   // missing or not readable
    kNotRegular,   // a folder, a device, a pipe
    kTooLarge,     // above the size limit
    kEmpty,        // no byte before the first NUL
    kBinary,       // NUL bytes among other bytes: not a text
  };

  // Takes the name argument apart; false (nothing set) for an empty one.
  bool Resolve(const std::string& nameArgument);
  // Reads the file whole; the text ends at the first NUL byte. Anything but kLoaded leaves
  // the text empty.
  LoadResult Load(int64_t maxBytes = kMaxBytes);

  const std::string& Path() const { return m_path; }
  const std::string& Name() const { return m_name; }
  const std::string& Text() const { return m_text; }
  std::string TakeText() { return std::move(m_text); }
  // The key of the book's last reading position: "OPEN_" + path.
  std::string Key() const { return "OPEN_" + m_path; }

  // The file part of a path without its extension: the text after the last '\' or '/',
  // then before its own last '.'; a '.' in a folder name plays no part.
  static std::string NameFromPath(const std::string& path);
  // True when the first bytes hold a NUL that other bytes follow: a picture, an archive,
  // a UTF-16 text. A text merely padded with NUL bytes at its end is not binary.
  static bool LooksBinary(const std::string& bytes);

 private:
  std::string m_path;
  std::string m_name;
  std::string m_text;
};
