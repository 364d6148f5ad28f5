/*
 * Converts the voice record to and from its 512-byte layout: the rate, the two colours and the
 * 500-byte voice field end exactly at 512, so ToBytes fills every byte. FromBytes lays the input
 * over the current values. Read starts from the defaults, so a field the file lacks holds its
 * default rather than an earlier value.
 */
#include "reader/settings/VoiceSettings.h"

#include "foundation/config/RecordBytes.h"
#include "reader/settings/SettingsText.h"

#include <cstring>

const char VoiceSettings::kFileName[] = "data\\ttsconfig.dat";

std::string VoiceSettings::Voice() const { return std::string(m_voice, strnlen(m_voice, kVoiceSize)); }

void VoiceSettings::SetVoice(const std::string& id) {
  std::memset(m_voice, 0, kVoiceSize);
  // At most 300 bytes are copied into the zeroed field, so the voice always ends well inside its
  // 500 bytes. A NUL inside id ends the copy at that point.
  std::memcpy(m_voice, id.data(), strnlen(id.c_str(), kMaxVoiceLength));
}

int VoiceSettings::ShownRate() const { return m_rate < kMinRate || m_rate > kMaxRate ? 0 : m_rate; }

int VoiceSettings::RateFromText(const std::string& text) {
  const int rate = ParseLeadingInt(text);
  // The nearest bound: a very slow rate typed must not become the fastest.
  return rate < kMinRate ? kMinRate : rate > kMaxRate ? kMaxRate : rate;
}

void VoiceSettings::ToBytes(unsigned char out[kSize]) const {
  recordbytes::PutInt(out + 0, m_rate);
  recordbytes::PutColour(out + 4, m_backColour);
  recordbytes::PutColour(out + 8, m_textColour);
  std::memcpy(out + 12, m_voice, kVoiceSize);
}

void VoiceSettings::FromBytes(const unsigned char* in, int count) {
  unsigned char whole[kSize];
  // The current values fill the buffer first, so the bytes beyond count keep the fields as they
  // were.
  ToBytes(whole);
  if (count > 0) std::memcpy(whole, in, count < kSize ? count : kSize);
  m_rate = recordbytes::GetInt(whole + 0);
  m_backColour = recordbytes::GetColour(whole + 4);
  m_textColour = recordbytes::GetColour(whole + 8);
  std::memcpy(m_voice, whole + 12, kVoiceSize);
  m_voice[kVoiceSize - 1] = 0;
}

bool VoiceSettings::Read(const std::string& path) {
  SetDefaults();
  return recordbytes::ReadRecord(*this, path);
}

bool VoiceSettings::Write(const std::string& path) const { return recordbytes::WriteRecord(*this, path); }

bool operator==(const VoiceSettings& a, const VoiceSettings& b) { return recordbytes::SameRecord(a, b); }
