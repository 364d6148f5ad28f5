#pragma once
// The speech engine in place of the Speech API 5 voice objects, over libespeak-ng.
//
// Voice tokens are espeak-ng's voices, each under a token id in the Windows form
// "HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Speech\Voices\Tokens\espeak-ng-<voice>", so a
// stored id, a list that shows "the part after the last '\'" and exact id comparison work
// as the callers expect. A CSpVoice is one voice object: its own voice token and rate,
// speaking synchronously or through a queue of its own (the asynchronous flag).
//
// espeak-ng keeps one global synthesizer and is not thread-safe, so every call into it is
// serialised by one engine lock; two voices speaking at the same time take turns, one
// utterance at a time. Synthesis always runs in espeak-ng's synchronous mode with a sample
// callback: the samples go to the sample sink when one is installed (tests count them
// without a sound card), else to the sound device. Without either a text is not spoken at
// all and the voice says why (OutputError), so that a reader does not race through a book
// nobody hears. Stopping a voice aborts its utterance at the next buffer of samples
// (~100 ms of sound).
//
// Texts come in as GBK bytes and go to espeak-ng as UTF-8. The XML flag takes the SAPI
// XML of the callers (the <lang langid="804"> element and a few others) and turns it into
// the SSML espeak-ng reads.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::speech {

// The token category every voice lives under (GBK, ASCII only).
extern const char kVoicesCategory[];

struct VoiceToken {
  std::string id;           // kVoicesCategory + "\Tokens\espeak-ng-<voice>"
  std::string description;  // espeak-ng's name of the voice, e.g. "English (America)"
  std::string engineName;   // espeak-ng's identifier of the voice, e.g. "gmw/en-US"
  std::string language;     // its first language, e.g. "en-us", "cmn"
};

// Flags of Speak, with the values of the Speech API.
constexpr unsigned kSpeakAsync = 1;             // queue the text and return at once
constexpr unsigned kSpeakPurgeBeforeSpeak = 2;  // drop what the voice has queued or speaks
constexpr unsigned kSpeakIsXml = 8;             // the text is SAPI XML

// Whether the engine can be used at all (its data found and initialised). Cheap after the
// first call.
bool EngineAvailable();

// Every voice of the engine, the Chinese ones first, otherwise in the engine's order; empty
// when the engine is not available.
std::vector<VoiceToken> EnumerateVoiceTokens();

// The token with exactly this id (byte-wise, case counts); false when none has it.
bool FindVoiceToken(const std::string& id, VoiceToken* token);

// The words per minute a Speech API rate of -10..10 speaks at: 80 at -10, espeak-ng's
// default of 175 at 0, 450 at 10, linear on each side; a rate outside is taken as the
// nearest end.
int RateToWordsPerMinute(int rate);

// The SSML espeak-ng reads for a text in SAPI XML (GBK in, UTF-8 out). The <lang langid>
// element becomes a <voice xml:lang> element of that language, <silence msec> a <break>,
// <emph> an <emphasis>; the other SAPI tags are dropped with their text kept. Text is
// escaped for SSML: a '<' that starts no SAPI tag and a '&' that starts no entity are
// spoken as text rather than breaking the document (the reader hands over page text
// unescaped).
std::string SapiXmlToSsml(const std::string& gbkXml);

// Receives the samples of every utterance (16-bit mono at sampleRate); while one is
// installed nothing goes to the sound device. nullptr removes it.
using SampleSink = std::function<void(const int16_t* samples, int count, int sampleRate)>;
void SetSampleSink(SampleSink sink);

// Sees every utterance as it goes to espeak-ng: its text (UTF-8, SSML when ssml is true)
// and the engine name of the voice that speaks it ("" for the engine's default), for
// tests. nullptr removes it.
using UtteranceObserver = std::function<void(const std::string& text, bool ssml, const std::string& voice)>;
void SetUtteranceObserver(UtteranceObserver observer);

class CSpVoice {
 public:
  // nullptr when the engine is not available.
  static std::unique_ptr<CSpVoice> Create();
  ~CSpVoice();  // stops what it speaks and drops its queue
  CSpVoice(const CSpVoice&) = delete;
  CSpVoice& operator=(const CSpVoice&) = delete;

  // The voice that speaks from the next utterance on; false (voice unchanged) when the
  // engine has no voice of that token.
  bool SetVoice(const VoiceToken& token);
  VoiceToken GetVoice() const;
  void SetRate(int rate);  // -10..10, clamped
  int GetRate() const;

  // Speaks a GBK text. Without kSpeakAsync returns when the text has been spoken (or
  // stopped); with it, queues the text and returns at once. Returns false for a text the
  // engine refused or when stopped before its end (synchronous only).
  bool Speak(const std::string& gbkText, unsigned flags = 0);
  // Stops the utterance being spoken and drops the queue (the purge of the Speech API);
  // callable from any thread.
  void Stop();
  // Stops as Stop does, and every later Speak returns false at once: the voice is done.
  // Callable from any thread; no text can slip in between a caller's last check and Stop.
  void Cancel();
  // Why the last text could not be played: no sample sink is installed and the sound
  // device cannot be opened (GBK, for the user). "" when it had somewhere to go. Such a
  // text is not synthesised at all, and Speak returns false for it.
  std::string OutputError() const;
  // Waits until the queue is empty and nothing is spoken; false after timeoutMs (< 0:
  // no limit).
  bool WaitUntilDone(int timeoutMs = -1);
  bool IsSpeaking() const;

 private:
  CSpVoice();
  struct Request {
    std::string text;
    unsigned flags = 0;
    uint64_t generation = 0;
  };
  bool SpeakNow(const Request& request);
  void QueueLoop();

  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  VoiceToken m_token;  // empty engineName: the engine's default voice
  int m_rate = 0;
  std::deque<Request> m_queue;
  int m_speaking = 0;                     // utterances under way (sync and queued)
  std::atomic<uint64_t> m_generation{0};  // raised by Stop: older utterances end
  bool m_quit = false;
  bool m_cancelled = false;
  std::string m_outputError;
  std::thread m_worker;  // the queue's thread, started with the first queued text
};

}  // namespace platform::speech
