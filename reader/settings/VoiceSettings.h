#pragma once
// How the reader reads aloud: the speaking rate, the two reading colours and the chosen
// voice. The record of data\ttsconfig.dat: exactly 512 bytes, 32-bit little-endian
// integers, colours 0x00BBGGRR, read and written whole.
#include <cstdint>
#include <string>

struct VoiceSettings {
  static constexpr int kSize = 512;
  static constexpr int kVoiceSize = 500;
  static constexpr int kMaxVoiceLength = 300;
  static constexpr int kMinRate = -10;
  static constexpr int kMaxRate = 10;
  static const char kFileName[];  // "data\ttsconfig.dat", relative to the program folder

  int32_t m_rate = 0;                    // -10 to 10, higher is faster
  uint32_t m_backColour = 0x00008000;    // "正在阅读背影颜色"
  uint32_t m_textColour = 0x00FFFFFF;    // "正在阅读字体颜色"
  // The id of the chosen voice token (GBK), NUL-terminated; the bytes behind the NUL carry
  // nothing.
  char m_voice[kVoiceSize] = {};

  void SetDefaults() { *this = VoiceSettings(); }

  std::string Voice() const;
  void SetVoice(const std::string& id);  // cut to 300 bytes

  // The rate as the dialog shows it: one outside -10 to 10 shows as 0.
  int ShownRate() const;
  // The rate typed into the dialog: the leading integer of the text (none gives 0), kept
  // within -10 to 10 (one beyond a bound is stored as that bound).
  static int RateFromText(const std::string& text);

  void ToBytes(unsigned char out[kSize]) const;
  // Lays the first count bytes over the record; the voice always ends inside its field.
  void FromBytes(const unsigned char* in, int count);
  // The defaults, then up to 512 bytes of the file over them (a short file leaves the rest
  // at the defaults). False when the file cannot be opened; the record holds the defaults.
  bool Read(const std::string& path = kFileName);
  // Writes the whole record; false when it cannot be written.
  bool Write(const std::string& path = kFileName) const;
};

bool operator==(const VoiceSettings& a, const VoiceSettings& b);
