#pragma once
// One picture loaded from a BMP file and kept for drawing (the reader's background picture,
// the preview of the display settings). A picture is loaded exactly while Bitmap() is not
// null; every load frees the previous picture first.
#include <QImage>
#include <memory>
#include <string>

class CBitmapFile {
 public:
  CBitmapFile() = default;
  CBitmapFile(const CBitmapFile&) = delete;
  CBitmapFile& operator=(const CBitmapFile&) = delete;
  virtual ~CBitmapFile();

  // Loads the BMP file at the (drive) path in its own size; a missing file, an empty path
  // or a file that is not a BMP leaves no picture. 0 in every case.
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
