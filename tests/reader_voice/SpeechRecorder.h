#pragma once
// Installs a sample sink and an utterance observer for one test: counts the samples and
// keeps what was spoken, so speech is checked without a sound card.
#include "platform/Speech.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct Utterance {
  std::string text;  // UTF-8 or SSML
  bool ssml = false;
  std::string voice;
};

class SpeechRecorder {
 public:
  explicit SpeechRecorder(int pauseMsPerBuffer = 0) {
    platform::speech::SetSampleSink([this, pauseMsPerBuffer](const int16_t*, int count, int) {
      m_samples += count;
      // A pause per buffer plays the part of a sound card taking the sound in real time.
      if (pauseMsPerBuffer) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMsPerBuffer));
    });
    platform::speech::SetUtteranceObserver([this](const std::string& text, bool ssml, const std::string& voice) {
      std::lock_guard<std::mutex> g(m_mutex);
      m_utterances.push_back({text, ssml, voice});
    });
  }
  ~SpeechRecorder() {
    platform::speech::SetSampleSink(nullptr);
    platform::speech::SetUtteranceObserver(nullptr);
  }
  long Samples() const { return m_samples.load(); }
  std::vector<Utterance> Utterances() const {
    std::lock_guard<std::mutex> g(m_mutex);
    return m_utterances;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Utterance& u : Utterances()) texts.push_back(u.text);
    return texts;
  }

 private:
  std::atomic<long> m_samples{0};
  mutable std::mutex m_mutex;
  std::vector<Utterance> m_utterances;
};
