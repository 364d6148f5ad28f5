#pragma once
// Speaks one short text: a clicked word of the reader, the tests of the voice settings
// dialog. Either at once on the calling thread (Speak) or on a worker of its own
// (SpeakAsync, one SpeakTextThread per text; several may speak on the same voice at once,
// taking turns in the engine).
#include "platform/Speech.h"
#include "platform/WorkerThreads.h"

#include <memory>
#include <mutex>
#include <string>

class CVoiceSpeaker {
 public:
  CVoiceSpeaker() = default;
  // Waits for its SpeakTextThread workers (each speaks one short text) so the speaker stays
  // usable for them, then closes and lets go of the token.
  virtual ~CVoiceSpeaker();
  CVoiceSpeaker(const CVoiceSpeaker&) = delete;
  CVoiceSpeaker& operator=(const CVoiceSpeaker&) = delete;

  // Creates the voice on first use; 0 (a voice the engine cannot make stays none and
  // nothing is spoken).
  int Open();
  // Lets go of the voice; a worker still speaking keeps its own reference. 0.
  int Close();
  // 1 for an empty text; else speaks it with the chosen voice, when one was found, and
  // returns 0 when the speech has ended.
  int Speak(const std::string& text);
  // Looks for the voice token whose id equals name exactly; the voice-chosen flag tells
  // whether one did. Returns 1.
  int SelectVoice(const std::string& name);
  // Speaks the text on a worker of its own; returns 0 at once.
  int SpeakAsync(const std::string& text);

  bool VoiceChosen() const;
  bool HasVoice() const;

  // What Speak hands the voice: a text whose first byte is not an ASCII letter goes as
  // XML inside a Chinese language element (isXml true), any other unchanged.
  static std::string SpeechText(const std::string& text, bool* isXml);

 private:
  friend int SpeakTextThread(CVoiceSpeaker* speaker, std::string text);

  mutable std::mutex m_mutex;
  std::shared_ptr<platform::speech::CSpVoice> m_voice;  // none until first use
  platform::speech::VoiceToken m_token;                 // the held token
  bool m_hasToken = false;
  bool m_voiceChosen = false;
  std::string m_text;  // the last text handed to SpeakAsync
  platform::CWorkerThreads m_workers;  // the SpeakTextThread workers
};

// The text as SAPI XML inside a Chinese language element: "<lang langid="804">" + text +
// "</lang>", with '&', '<' and '>' of the text escaped so that it is read as text.
std::string WrapChineseXml(const std::string& text);
std::string EscapeSpeechMarkup(const std::string& text);

// The worker of CVoiceSpeaker::SpeakAsync: speaks its copy of the text with
// CVoiceSpeaker::Speak; 0.
int SpeakTextThread(CVoiceSpeaker* speaker, std::string text);
