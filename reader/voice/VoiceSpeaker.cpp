#include "reader/voice/VoiceSpeaker.h"

using platform::speech::CSpVoice;
using platform::speech::VoiceToken;

std::string EscapeSpeechMarkup(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // '&', '<' and '>' are never trail bytes of a double-byte character.
    if (c == '&')
      escaped += "&amp;";
    else if (c == '<')
      escaped += "&lt;";
    else if (c == '>')
      escaped += "&gt;";
    else
      escaped.push_back(c);
  }
  return escaped;
}

std::string WrapChineseXml(const std::string& text) {
  // Book text is text: markup inside it must not steer the voice.
  return "<lang langid=\"804\">" + EscapeSpeechMarkup(text) + "</lang>";
}

CVoiceSpeaker::~CVoiceSpeaker() {
  m_workers.JoinAll();
  Close();
}

int CVoiceSpeaker::Open() {
  std::lock_guard<std::mutex> g(m_mutex);
  if (!m_voice) m_voice = CSpVoice::Create();
  return 0;
}

int CVoiceSpeaker::Close() {
  std::lock_guard<std::mutex> g(m_mutex);
  m_voice.reset();
  return 0;
}

std::string CVoiceSpeaker::SpeechText(const std::string& text, bool* isXml) {
  const unsigned char first = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
  const bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
  if (isXml) *isXml = !letter;
  return letter ? text : WrapChineseXml(text);
}

int CVoiceSpeaker::Speak(const std::string& text) {
  if (text.empty()) return 1;
  std::shared_ptr<CSpVoice> voice;
  VoiceToken token;
  bool chosen;
  {
    // Opening and taking the voice in one step: a Close on another thread in between
    // must not leave this speech without a voice.
    std::lock_guard<std::mutex> g(m_mutex);
    if (!m_voice) m_voice = CSpVoice::Create();
    voice = m_voice;
    token = m_token;
    chosen = m_voiceChosen;
  }
  if (!voice) return 0;
  if (chosen) voice->SetVoice(token);
  bool xml = false;
  const std::string speech = SpeechText(text, &xml);
  voice->Speak(speech, xml ? platform::speech::kSpeakIsXml : 0);
  return 0;
}

int CVoiceSpeaker::SelectVoice(const std::string& name) {
  {
    std::lock_guard<std::mutex> g(m_mutex);
    m_voiceChosen = false;
  }
  if (!platform::speech::EngineAvailable()) return 1;
  for (const VoiceToken& token : platform::speech::EnumerateVoiceTokens()) {
    std::lock_guard<std::mutex> g(m_mutex);
    m_token = token;
    m_hasToken = true;
    if (token.id == name) {
      m_voiceChosen = true;
      break;
    }
  }
  return 1;
}

int CVoiceSpeaker::SpeakAsync(const std::string& text) {
  {
    std::lock_guard<std::mutex> g(m_mutex);
    m_text = text;
  }
  // The worker gets its own copy of the text: a second click must not change the word
  // the first worker is about to speak.
  m_workers.Start([this, text] { SpeakTextThread(this, text); });
  return 0;
}

bool CVoiceSpeaker::VoiceChosen() const {
  std::lock_guard<std::mutex> g(m_mutex);
  return m_voiceChosen;
}

bool CVoiceSpeaker::HasVoice() const {
  std::lock_guard<std::mutex> g(m_mutex);
  return m_voice != nullptr;
}

int SpeakTextThread(CVoiceSpeaker* speaker, std::string text) {
  speaker->Speak(text);
  return 0;
}
