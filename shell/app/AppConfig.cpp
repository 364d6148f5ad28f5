#include "shell/app/AppConfig.h"

#include "foundation/config/RecordBytes.h"
#include "platform/GbkText.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstring>

using recordbytes::GetInt;
using recordbytes::PutInt;

AppConfig g_appConfig;

void AppConfig::SetDefaults(int screenWidth, int screenHeight) {
  *this = AppConfig();
  m_right = screenWidth - 50;
  m_bottom = screenHeight - 50;
  SetShelfFolder(GBK("C:\\Novarel小说下载器保存目录"));
}

void AppConfig::ToBytes(unsigned char out[kSize]) const {
  std::memset(out, 0, kSize);
  PutInt(out + 0, m_left);
  PutInt(out + 4, m_top);
  PutInt(out + 8, m_right);
  PutInt(out + 12, m_bottom);
  std::memcpy(out + 16, m_shelfFolder, kFolderSize);
  PutInt(out + 516, m_shelfPageNo);
  PutInt(out + 520, m_closing);
}

void AppConfig::FromBytes(const unsigned char* in, int count) {
  unsigned char whole[kSize];
  ToBytes(whole);
  std::memcpy(whole, in, count < kSize ? count : kSize);
  m_left = GetInt(whole + 0);
  m_top = GetInt(whole + 4);
  m_right = GetInt(whole + 8);
  m_bottom = GetInt(whole + 12);
  std::memcpy(m_shelfFolder, whole + 16, kFolderSize);
  // A stored folder without its NUL would run past the field for every reader of the
  // record; the last byte always ends the text.
  m_shelfFolder[kFolderSize - 1] = 0;
  m_shelfPageNo = GetInt(whole + 516);
  m_closing = GetInt(whole + 520);
}

bool AppConfig::Read(const std::string& path) { return recordbytes::ReadRecord(*this, path); }

void AppConfig::Clamp(int screenWidth, int screenHeight) {
  if (m_left < 0) m_left = 0;
  if (m_top < 0) m_top = 0;
  if (m_right > screenWidth) m_right = screenWidth;
  if (m_bottom > screenHeight) m_bottom = screenHeight;
  // In 64 bits: a corrupt record (a huge left edge, a very negative right edge) would wrap
  // round in 32 bits into a width that passes the check. A rectangle off the screen has
  // no width or height left after the clamping above.
  const int64_t width = static_cast<int64_t>(m_right) - m_left;
  const int64_t height = static_cast<int64_t>(m_bottom) - m_top;
  if (width < 400 || height < 300) {
    m_left = 0;
    m_top = 0;
    m_right = screenWidth - 50;
    m_bottom = screenHeight - 50;
  }
  m_closing = 0;
}

bool AppConfig::Write(const std::string& path) const { return recordbytes::WriteRecord(*this, path); }

std::string AppConfig::ShelfFolder() const {
  return std::string(m_shelfFolder, strnlen(m_shelfFolder, kFolderSize));
}

void AppConfig::SetShelfFolder(const std::string& folder) {
  std::memset(m_shelfFolder, 0, kFolderSize);
  std::memcpy(m_shelfFolder, folder.data(), folder.size() < kFolderSize - 1 ? folder.size() : kFolderSize - 1);
}

void LoadAppConfig() {
  int w = 1024, h = 768;
  if (QGuiApplication::primaryScreen()) {
    QSize s = QGuiApplication::primaryScreen()->size();
    w = s.width();
    h = s.height();
  }
  g_appConfig.SetDefaults(w, h);
  g_appConfig.Read("data\\gconfig.dat");
  g_appConfig.Clamp(w, h);
}
