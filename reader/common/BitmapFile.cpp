#include "reader/common/BitmapFile.h"

#include "platform/Fs.h"

CBitmapFile::~CBitmapFile() { Free(); }

int CBitmapFile::Load(const std::string& path) {
  Free();
  m_path = path;
  if (path.empty()) return 0;
  // A regular file only, of a size a picture can have: a pipe or a device named like a
  // picture must not stall the reader, nor a huge file fill the memory.
  std::string bytes;
  if (platform::fs::ReadRegularFile(path, bytes, kMaxFileBytes) != platform::fs::ReadRegularResult::kRead) return 0;
  // Only BMP files count as pictures: the format is not guessed from the content.
  auto image = std::make_unique<QImage>();
  if (!image->loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                           static_cast<int>(bytes.size()), "BMP") ||
      image->isNull())
    return 0;
  m_bitmap = std::move(image);
  return 0;
}

int CBitmapFile::Free() {
  m_bitmap.reset();
  return 0;
}

int CBitmapFile::GetSize(int& width, int& height) const {
  if (!m_bitmap || m_bitmap->isNull()) return 1;
  width = m_bitmap->width();
  height = m_bitmap->height();
  return 0;
}
