#pragma once
// One picture loaded from a BMP file and kept for drawing (the reader's background picture,
// the preview of the display settings). A picture is loaded exactly while Bitmap() is not
// null; every load frees the previous picture first.
#include <QImage>
#include <cstdint>
#include <memory>
#include <string>

class CBitmapFile {
 public:
  CBitmapFile() = default;
  CBitmapFile(const CBitmapFile&) = delete;
  CBitmapFile& operator=(const CBitmapFile&) = delete;
  virtual ~CBitmapFile();

  // The largest file taken: an uncompressed picture beyond it would pass the allocation
  // limit of Qt's image readers (256 MB) and not load anyway.
  static constexpr int64_t kMaxFileBytes = 256LL * 1024 * 1024;

  // Loads the BMP file at the (drive) path in its own size; a missing file, an empty path,
  // anything but a regular file, a file above kMaxFileBytes or a file that is not a BMP
  // leaves no picture. 0 in every case.
  int Load(const std::string& path);
  // Lets go of the picture; 0.
  int Free();
  // 1 when no picture is loaded; else the picture's size in pixels and 0.
  int GetSize(int& width, int& height) const;

  // The loaded picture, null when none; users copy or stretch it when they paint.
  const QImage* Bitmap() const { return m_bitmap.get(); }
  const std::string& Path() const { return m_path; }

 private:
  std::unique_ptr<QImage> m_bitmap;
  std::string m_path;
};
