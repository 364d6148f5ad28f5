// The fixed-size records data\gconfig.dat, data\showcfg3.dat and data\ttsconfig.dat read
// from a file of any length: every field in range afterwards, and what is written back
// reads back the same.
#include "reader/settings/DisplaySettings.h"
#include "reader/settings/VoiceSettings.h"
#include "shell/app/AppConfig.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstring>

namespace {

void CheckAppConfig(const std::string& input) {
  fuzz::WriteInput("data\\gconfig.dat", input);
  AppConfig config;
  config.SetDefaults(1280, 900);
  config.Read("data\\gconfig.dat");
  config.Clamp(1280, 900);
  // A window that can be made and painted: on the screen, at least 400 x 300.
  if (config.m_left < 0 || config.m_top < 0 || config.m_right > 1280 || config.m_bottom > 900 ||
      config.m_right - config.m_left < 400 || config.m_bottom - config.m_top < 300 || config.m_closing != 0)
    __builtin_trap();
  config.ShelfFolder();
  unsigned char bytes[AppConfig::kSize];
  config.ToBytes(bytes);
  AppConfig again;
  again.FromBytes(bytes, AppConfig::kSize);
  unsigned char back[AppConfig::kSize];
  again.ToBytes(back);
  if (memcmp(bytes, back, sizeof bytes) != 0) __builtin_trap();
}

template <typename Record>
void CheckRecord(const std::string& input, const char* path) {
  fuzz::WriteInput(path, input);
  Record record;
  record.SetDefaults();
  record.Read(path);
  static unsigned char bytes[Record::kSize];
  record.ToBytes(bytes);
  Record again;
  again.FromBytes(bytes, Record::kSize);
  if (!(again == record)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = fuzz::Bytes(data, size);
  CheckAppConfig(input);
  CheckRecord<DisplaySettings>(input, "data\\showcfg3.dat");
  CheckRecord<VoiceSettings>(input, "data\\ttsconfig.dat");
  DisplaySettings display;
  display.SetDefaults();
  display.Read("data\\showcfg3.dat");
  // What the page view draws with stays within its limits.
  if (display.m_font.m_height < -DisplaySettings::kMaxFontHeight ||
      display.m_font.m_height > DisplaySettings::kMaxFontHeight ||
      display.m_shadowX != DisplaySettings::BoundShadowOffset(display.m_shadowX) ||
      display.m_shadowY != DisplaySettings::BoundShadowOffset(display.m_shadowY))
    __builtin_trap();
  for (int slot = -1; slot <= 20; ++slot) display.PictureName(slot);
  display.PictureCount();
  VoiceSettings voice;
  voice.Read("data\\ttsconfig.dat");
  voice.Voice();
  voice.ShownRate();
  return 0;
}
