#pragma once
// The window record of data\gconfig.dat: 524 bytes, little-endian, read and written whole
// (foundation/config/RecordBytes).
#include <cstdint>
#include <string>

struct AppConfig {
  static constexpr int kSize = 524;
  static constexpr int kFolderSize = 500;

  int32_t m_left = 0;   // main window rectangle, screen coordinates
  int32_t m_top = 0;
  int32_t m_right = 0;
  int32_t m_bottom = 0;
  char m_shelfFolder[kFolderSize] = {};  // zero-terminated GBK path
  int32_t m_shelfPageNo = 0;  // running number of the bookshelf page's temporary pages
  int32_t m_closing = 0;      // 1 from the moment the main window starts closing

  // Zeroes the record and sets the built-in defaults for a screen of that size.
  void SetDefaults(int screenWidth, int screenHeight);
  // Reads up to 524 bytes of the file over the record (a short or missing file leaves the
  // rest as it was). True when the file could be opened.
  bool Read(const std::string& path);
  // Keeps the rectangle on the screen and at least 400 x 300; clears the closing flag.
  void Clamp(int screenWidth, int screenHeight);
  // Writes the whole record (written beside the file and renamed into place). False when it
  // cannot be written.
  bool Write(const std::string& path) const;

  std::string ShelfFolder() const;
  void SetShelfFolder(const std::string& folder);

  void ToBytes(unsigned char out[kSize]) const;
  void FromBytes(const unsigned char* in, int count);
};

extern AppConfig g_appConfig;

// Fills g_appConfig from data\gconfig.dat of the working folder with the primary screen's
// size; always succeeds.
void LoadAppConfig();
