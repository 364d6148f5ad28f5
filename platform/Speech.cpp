/*
 * Speaks GBK text or SAPI-style XML through espeak-ng, playing the samples on the sound device via
 * pcaudiolib or passing them to an installed sink. One process-wide Engine, initialised once,
 * holds espeak-ng's state, the voice list and the device, and its lock serialises every synthesis.
 * A CSpVoice queues or runs requests, each tagged with the voice's stop counter at the time of the
 * call. Stop raises that counter, and SynthCallback aborts synthesis as soon as the counter no
 * longer matches. SapiXmlToSsml converts the XML markup into the SSML that espeak-ng reads.
 */
#include "platform/Speech.h"

#include "platform/GbkText.h"

#include <espeak-ng/speak_lib.h>
#include <pcaudiolib/audio.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cmath>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace platform::speech {

// Voice token ids are built under this path, ending in Tokens\espeak-ng- followed by the last part
// of the espeak-ng identifier.
const char kVoicesCategory[] = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices";

namespace {

constexpr int kBufferMs = 100;  // samples handed out per callback: how soon a stop bites

bool PathExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// A sound device is only tried where one plausibly exists, so that a machine without
// sound (CI, tests) never waits on an audio server. $KADRO_SPEECH_OUTPUT=none or device
// overrides the guess. "" when a device may be tried, else why none is (GBK).
std::string WhyNoSoundDevice() {
  // The override is checked first; any other value of the variable falls through to the guess.
  if (const char* forced = std::getenv("KADRO_SPEECH_OUTPUT")) {
    if (std::strcmp(forced, "none") == 0) return GBK("声音输出已关闭(KADRO_SPEECH_OUTPUT=none)");
    if (std::strcmp(forced, "device") == 0) return {};
  }
  // A configured or running audio server counts as a device.
  if (std::getenv("PULSE_SERVER")) return {};
  if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
    const std::string dir = run;
    if (PathExists(dir + "/pulse/native") || PathExists(dir + "/pipewire-0")) return {};
  }
  bool playback = false;
  if (DIR* d = ::opendir("/dev/snd")) {
    while (dirent* e = ::readdir(d)) {
      const size_t n = std::strlen(e->d_name);
      // Under /dev/snd, names that begin with pcmC and end in p are taken as playback devices.
      if (std::strncmp(e->d_name, "pcmC", 4) == 0 && n > 0 && e->d_name[n - 1] == 'p') playback = true;
    }
    ::closedir(d);
  }
  return playback ? std::string() : GBK("没有找到声音设备");
}

// Where the samples of one utterance go when no sink is installed: the sound device
// through pcaudiolib (the library espeak-ng plays through), opened once and given up for
// good when it cannot be opened. The reason it could not stays for every later utterance.
class SoundDevice {
 public:
  ~SoundDevice() {
    if (m_object) {
      if (m_openRate) audio_object_close(m_object);
      audio_object_destroy(m_object);
    }
  }
  // false, with Failure() telling why, when the samples cannot be played.
  bool Begin(int sampleRate) {
    // A failure is final: later calls return false with the same reason and do not try again.
    if (!m_failure.empty()) return false;
    if (!m_object) {
      const std::string none = WhyNoSoundDevice();
      if (!none.empty()) return Fail(none);
      m_object = create_audio_device_object(nullptr, "kadro", "Voice reading");
      if (!m_object) return Fail(GBK("无法连接声音设备"));
    }
    // The device stays open between utterances and is reopened only when the sample rate changes;
    // m_openRate is 0 while the device is closed.
    if (m_openRate != sampleRate) {
      if (m_openRate) audio_object_close(m_object);
      m_openRate = 0;
      const int error = audio_object_open(m_object, AUDIO_OBJECT_FORMAT_S16LE, static_cast<uint32_t>(sampleRate), 1);
      if (error != 0) {
        const char* what = audio_object_strerror(m_object, error);
        return Fail(GBK("声音设备无法打开: ") + (what ? Utf8ToGbk(what) : std::to_string(error)));
      }
      m_openRate = sampleRate;
    }
    return true;
  }
  const std::string& Failure() const { return m_failure; }
  void Write(const int16_t* samples, int count) {
    // count is in 16-bit samples, so the byte length is twice as large.
    if (m_openRate) audio_object_write(m_object, samples, static_cast<size_t>(count) * 2);
  }
  void End(bool stopped) {
    if (!m_openRate) return;
    // A stopped utterance discards the samples still queued, while a finished one waits until all
    // of them have played.
    if (stopped)
      audio_object_flush(m_object);
    else
      audio_object_drain(m_object);
  }

 private:
  // Records the reason and destroys the object, so Begin gives up for good.
  bool Fail(const std::string& why) {
    m_failure = why;
    if (m_object) audio_object_destroy(m_object);
    m_object = nullptr;
    return false;
  }
  audio_object* m_object = nullptr;
  int m_openRate = 0;
  std::string m_failure;  // GBK; "" while the device may be used
};

struct Engine {
  // Set once, then only read: the voice list needs no lock.
  std::once_flag initialised;
  bool ok = false;
  int sampleRate = 0;
  std::vector<VoiceToken> tokens;

  std::mutex lock;  // every call into espeak-ng, and everything below up to hooksLock
  std::string loadedVoice;  // espeak-ng's voice as we last set it; "" = unknown
  SoundDevice device;

  // The utterance being synthesised: its voice's stop counter and the value it had.
  const std::atomic<uint64_t>* generation = nullptr;
  uint64_t wanted = 0;
  SampleSink sink;  // copy taken for the utterance
  bool toDevice = false;
  bool stopped = false;
  std::atomic<bool> closing{false};

  std::mutex hooksLock;
  SampleSink installedSink;
  UtteranceObserver observer;

  ~Engine() {
    // Ends an utterance still under way on another thread at process exit.
    closing = true;
    // closing is set before lock is taken, so a synthesis holding lock aborts at its next callback
    // and releases it.
    std::lock_guard<std::mutex> g(lock);
    if (ok) espeak_Terminate();
  }
};

Engine& TheEngine() {
  static Engine engine;
  return engine;
}

// Called by espeak-ng for each buffer of samples during espeak_Synth, while the synthesising
// thread holds lock. Returning 1 makes espeak-ng abort, and stopped tells SpeakNow that the text
// was cut short. A sink installed for the utterance takes precedence over the device.
int SynthCallback(short* wav, int count, espeak_EVENT*) {
  Engine& e = TheEngine();
  if (e.closing || (e.generation && e.generation->load() != e.wanted)) {
    e.stopped = true;
    return 1;
  }
  if (wav && count > 0) {
    if (e.sink)
      e.sink(wav, count, e.sampleRate);
    else if (e.toDevice)
      e.device.Write(wav, count);
  }
  return 0;
}

std::string LastPart(const std::string& identifier) {
  const size_t slash = identifier.find_last_of('/');
  return slash == std::string::npos ? identifier : identifier.substr(slash + 1);
}

void InitialiseEngine(Engine& e) {
  std::lock_guard<std::mutex> g(e.lock);
  // espeak-ng sets the process's character-type locale for itself; the rest of the
  // program keeps the one it had.
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string savedLocale = current ? current : "C";
  // Synchronous output delivers the samples to SynthCallback in buffers of kBufferMs, and
  // espeakINITIALIZE_DONT_EXIT makes a failure return instead of ending the process. The result is
  // the sample rate. A result of 0 or below leaves ok false for good, since this runs only once.
  const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kBufferMs, nullptr, espeakINITIALIZE_DONT_EXIT);
  std::setlocale(LC_CTYPE, savedLocale.c_str());
  if (rate <= 0) return;
  e.sampleRate = rate;
  espeak_SetSynthCallback(SynthCallback);
  const espeak_VOICE** voices = espeak_ListVoices(nullptr);
  for (int i = 0; voices && voices[i]; ++i) {
    const espeak_VOICE* v = voices[i];
    if (!v->identifier || !v->name) continue;
    const std::string identifier = v->identifier;
    if (identifier.rfind("mb/", 0) == 0) continue;  // mbrola voices need a program not installed
    VoiceToken token;
    token.id = std::string(kVoicesCategory) + "\\Tokens\\espeak-ng-" + LastPart(identifier);
    token.description = v->name;
    token.engineName = identifier;
    // languages: a priority byte, then a NUL-terminated name, repeated.
    if (v->languages && v->languages[0]) token.language = v->languages + 1;
    const bool seen = std::any_of(e.tokens.begin(), e.tokens.end(),
                                  [&](const VoiceToken& t) { return t.id == token.id; });
    // Two identifiers with the same last part give the same id, and only the first one listed is
    // kept.
    if (!seen) e.tokens.push_back(std::move(token));
  }
  // The Chinese voices first, as a Chinese system lists its own voices before the others:
  // a fresh voice dialog selects the first voice, and that one then reads the books.
  std::stable_partition(e.tokens.begin(), e.tokens.end(), [](const VoiceToken& t) {
    // Languages starting with cmn or zh count as Chinese; the partition keeps espeak-ng's order
    // within each group.
    return t.language.rfind("cmn", 0) == 0 || t.language.rfind("zh", 0) == 0;
  });
  e.ok = true;
}

bool EnsureEngine(Engine& e) {
  // call_once means a failed initialisation is not retried, so EngineAvailable stays false for the
  // life of the process.
  std::call_once(e.initialised, [&e] { InitialiseEngine(e); });
  return e.ok;
}

// The espeak-ng language of a Windows language id (hex text as SAPI writes it).
const char* LanguageOfLangId(const std::string& text) {
  char* end = nullptr;
  std::string digits = text;
  // Accepts hex with or without 0x; an empty text, or one with a non-hex character, gives nullptr.
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits = digits.substr(2);
  const unsigned long id = std::strtoul(digits.c_str(), &end, 16);
  if (digits.empty() || !end || *end) return nullptr;
  // Some ids are matched whole first; 0x0409, for example, gives en-us. Any other id is looked up
  // by its low 10 bits: 0x0804 & 0x3ff = 0x004, which gives cmn.
  switch (id) {
    case 0x0c04: case 0x1404: return "yue";
    case 0x0409: return "en-us";
    case 0x0809: return "en-gb";
    default: break;
  }
  switch (id & 0x3ff) {
    case 0x04: return "cmn";
    case 0x09: return "en";
    case 0x11: return "ja";
    case 0x12: return "ko";
    case 0x07: return "de";
    case 0x0c: return "fr";
    case 0x0a: return "es";
    case 0x10: return "it";
    case 0x16: return "pt";
    case 0x19: return "ru";
    default: return nullptr;
  }
}

bool IsEntityAt(const std::string& s, size_t at) {
  const size_t semi = s.find(';', at);
  // An entity must end in ';' no more than 10 bytes after the '&'.
  if (semi == std::string::npos || semi - at > 10) return false;
  const std::string name = s.substr(at + 1, semi - at - 1);
  // Accepts the five named XML entities or numeric ones: &#20013; and &#x4E2D; pass, while &foo;
  // and &#; do not.
  if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos") return true;
  if (name.size() < 2 || name[0] != '#') return false;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const size_t from = hex ? 2 : 1;
  if (from >= name.size()) return false;
  for (size_t i = from; i < name.size(); ++i)
    if (!(hex ? std::isxdigit(static_cast<unsigned char>(name[i])) : std::isdigit(static_cast<unsigned char>(name[i]))))
      return false;
  return true;
}

// Text of the SAPI document (GBK) as SSML text (UTF-8).
std::string SsmlText(const std::string& gbk) {
  std::string out;
  // '&', '<' and '>' are ASCII bytes below 0x40, which never occur as GBK trail bytes, so scanning
  // byte by byte cannot split a character.
  for (size_t i = 0; i < gbk.size(); ++i) {
    const char c = gbk[i];
    // An existing entity is kept, so text that is already escaped is not escaped twice.
    if (c == '&' && IsEntityAt(gbk, i))
      out += '&';
    else if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return GbkToUtf8(out);
}

struct Tag {
  bool closing = false;
  bool empty = false;  // <name ... />
  std::string name;    // lower case
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string Attribute(const char* key) const {
    for (const auto& a : attributes)
      if (a.first == key) return a.second;
    return {};
  }
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Example: silence msec="500"/ gives an empty tag named silence with msec 500, and /EMPH gives a
// closing tag named emph. Names and keys are lower-cased, values keep their case, and a key
// without '=' gets an empty value.
Tag ParseTag(std::string body) {
  Tag tag;
  if (!body.empty() && body.back() == '/') {
    tag.empty = true;
    body.pop_back();
  }
  size_t i = 0;
  if (i < body.size() && body[i] == '/') {
    tag.closing = true;
    ++i;
  }
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  size_t start = i;
  while (i < body.size() && !isSpace(body[i])) ++i;
  tag.name = Lower(body.substr(start, i - start));
  while (i < body.size()) {
    while (i < body.size() && isSpace(body[i])) ++i;
    start = i;
    while (i < body.size() && body[i] != '=' && !isSpace(body[i])) ++i;
    std::string key = Lower(body.substr(start, i - start));
    while (i < body.size() && isSpace(body[i])) ++i;
    std::string value;
    if (i < body.size() && body[i] == '=') {
      ++i;
      while (i < body.size() && isSpace(body[i])) ++i;
      if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
        const char quote = body[i++];
        start = i;
        while (i < body.size() && body[i] != quote) ++i;
        // An unterminated quote takes the rest of the body as the value.
        value = body.substr(start, i - start);
        if (i < body.size()) ++i;
      } else {
        start = i;
        while (i < body.size() && !isSpace(body[i])) ++i;
        value = body.substr(start, i - start);
      }
    }
    if (!key.empty()) tag.attributes.emplace_back(std::move(key), std::move(value));
  }
  return tag;
}

bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Maps -10..10 onto 80..450 words a minute, with 175 at 0: -1 gives 165.5, rounded to 166, and 3
// gives 257.5, rounded to 258.
int RateToWordsPerMinute(int rate) {
  rate = std::clamp(rate, -10, 10);
  return static_cast<int>(std::lround(rate < 0 ? 175 + rate * 9.5 : 175 + rate * 27.5));
}

std::string SapiXmlToSsml(const std::string& xml) {
  // Only these element names are taken as markup; any other <...> is read as text.
  static const char* const kSapiTags[] = {"voice", "volume", "rate", "pitch", "emph", "spell", "silence",
                                          "pron", "bookmark", "partofsp", "context", "lang", "sapi", "p", "s"};
  struct Open {
    std::string name;     // the SAPI element
    std::string closing;  // what closes its SSML form
  };
  std::vector<Open> open;
  std::string out = "<speak>";
  std::string text;  // GBK text not yet written out
  size_t i = 0;
  while (i < xml.size()) {
    const size_t lt = xml.find('<', i);
    if (lt == std::string::npos) {
      text += xml.substr(i);
      break;
    }
    text += xml.substr(i, lt - i);
    const size_t gt = xml.find('>', lt + 1);
    const size_t nextLt = xml.find('<', lt + 1);
    Tag tag;
    bool known = false;
    // A tag needs a '>' before any further '<' and a non-empty body; otherwise its '<' is text.
    if (gt != std::string::npos && (nextLt == std::string::npos || nextLt > gt) && gt > lt + 1) {
      const std::string body = xml.substr(lt + 1, gt - lt - 1);
      if (body[0] == '?' || body[0] == '!') {  // declaration, comment
        i = gt + 1;
        continue;
      }
      tag = ParseTag(body);
      known = std::any_of(std::begin(kSapiTags), std::end(kSapiTags),
                          [&](const char* name) { return tag.name == name; });
    }
    if (!known) {  // page text such as "<<" or "a<b": spoken as it stands
      // The '<' becomes text, escaped later by SsmlText, and scanning resumes after it, so the
      // rest of a false tag is read as text too.
      text += '<';
      i = lt + 1;
      continue;
    }
    // The text gathered so far is written before any markup, so it keeps its place.
    out += SsmlText(text);
    text.clear();
    i = gt + 1;
    if (tag.closing) {
      // Closes the innermost open element of that name and those left open inside it.
      auto match = std::find_if(open.rbegin(), open.rend(), [&](const Open& o) { return o.name == tag.name; });
      // A closing tag with no open element of its name is dropped.
      if (match == open.rend()) continue;
      // keep is the index of the matched element: with lang and emph open, </lang> gives keep 0
      // and writes </emphasis> and then the lang element's closing.
      const size_t keep = static_cast<size_t>(open.rend() - match) - 1;
      while (open.size() > keep) {
        out += open.back().closing;
        open.pop_back();
      }
      continue;
    }
    std::string opening, closing;
    if (tag.name == "lang") {
      // A langid that maps to no language leaves the element with no SSML form; it is still
      // pushed, with an empty closing, so its end tag stays balanced.
      if (const char* language = LanguageOfLangId(tag.Attribute("langid"))) {
        opening = std::string("<voice xml:lang=\"") + language + "\">";
        closing = "</voice>";
      }
    } else if (tag.name == "silence") {
      const std::string msec = tag.Attribute("msec");
      // Only an all-digit msec gives a pause.
      if (AllDigits(msec)) out += "<break time=\"" + msec + "ms\"/>";
    } else if (tag.name == "emph") {
      opening = "<emphasis>";
      closing = "</emphasis>";
    }
    if (tag.empty) continue;  // an empty element has no content to change
    out += opening;
    // Every other known element, such as voice, rate or pitch, is pushed with an empty closing,
    // only to keep the nesting right.
    open.push_back({tag.name, closing});
  }
  out += SsmlText(text);
  // Elements never closed in the XML are closed here, innermost first.
  while (!open.empty()) {
    out += open.back().closing;
    open.pop_back();
  }
  out += "</speak>";
  return out;
}

bool EngineAvailable() { return EnsureEngine(TheEngine()); }

std::vector<VoiceToken> EnumerateVoiceTokens() {
  Engine& e = TheEngine();
  if (!EnsureEngine(e)) return {};
  return e.tokens;
}

bool FindVoiceToken(const std::string& id, VoiceToken* token) {
  // Searches a copy of the list, which is set once at initialisation.
  for (const VoiceToken& t : EnumerateVoiceTokens())
    if (t.id == id) {
      if (token) *token = t;
      return true;
    }
  return false;
}

void SetSampleSink(SampleSink sink) {
  Engine& e = TheEngine();
  std::lock_guard<std::mutex> g(e.hooksLock);
  e.installedSink = std::move(sink);
}

void SetUtteranceObserver(UtteranceObserver observer) {
  Engine& e = TheEngine();
  std::lock_guard<std::mutex> g(e.hooksLock);
  e.observer = std::move(observer);
}

// ---- CSpVoice ----

CSpVoice::CSpVoice() = default;

std::unique_ptr<CSpVoice> CSpVoice::Create() {
  // nullptr when espeak-ng cannot be initialised.
  if (!EngineAvailable()) return nullptr;
  return std::unique_ptr<CSpVoice>(new CSpVoice);
}

CSpVoice::~CSpVoice() {
  // Stop aborts the current utterance and empties the queue before the worker is told to quit and
  // is joined.
  Stop();
  {
    std::lock_guard<std::mutex> g(m_mutex);
    m_quit = true;
  }
  m_changed.notify_all();
  if (m_worker.joinable()) m_worker.join();
}

bool CSpVoice::SetVoice(const VoiceToken& token) {
  VoiceToken known;
  // Only a token from the current list is taken, and the copy stored is the list's, not the
  // caller's.
  if (!FindVoiceToken(token.id, &known)) return false;
  std::lock_guard<std::mutex> g(m_mutex);
  m_token = known;
  return true;
}

VoiceToken CSpVoice::GetVoice() const {
  std::lock_guard<std::mutex> g(m_mutex);
  return m_token;
}

void CSpVoice::SetRate(int rate) {
  std::lock_guard<std::mutex> g(m_mutex);
  m_rate = std::clamp(rate, -10, 10);
}

int CSpVoice::GetRate() const {
  std::lock_guard<std::mutex> g(m_mutex);
  return m_rate;
}

bool CSpVoice::Speak(const std::string& text, unsigned flags) {
  // Purging happens before the request takes its generation, so the new text is not cancelled by
  // its own Stop.
  if (flags & kSpeakPurgeBeforeSpeak) Stop();
  Request request{text, flags, 0};
  std::unique_lock<std::mutex> g(m_mutex);
  // Each Speak clears the error left by the previous utterance.
  m_outputError.clear();
  // After Cancel, every Speak fails at once.
  if (m_cancelled) return false;
  request.generation = m_generation.load();
  // m_speaking counts requests queued or running; WaitUntilDone and IsSpeaking read it.
  ++m_speaking;
  if (flags & kSpeakAsync) {
    m_queue.push_back(std::move(request));
    // The worker thread starts with the first asynchronous request and serves the queue until the
    // destructor.
    if (!m_worker.joinable()) m_worker = std::thread([this] { QueueLoop(); });
    g.unlock();
    m_changed.notify_all();
    return true;
  }
  g.unlock();
  // A synchronous request runs on the caller's thread without the voice's lock, so a Stop from
  // another thread can end it.
  const bool spoken = SpeakNow(request);
  g.lock();
  --m_speaking;
  g.unlock();
  m_changed.notify_all();
  return spoken;
}

void CSpVoice::QueueLoop() {
  std::unique_lock<std::mutex> g(m_mutex);
  for (;;) {
    // Wakes for a new request or for quit. The destructor empties the queue through Stop before it
    // sets quit.
    m_changed.wait(g, [this] { return m_quit || !m_queue.empty(); });
    if (m_quit) return;
    Request request = std::move(m_queue.front());
    m_queue.pop_front();
    g.unlock();
    SpeakNow(request);
    g.lock();
    --m_speaking;
    m_changed.notify_all();
  }
}

void CSpVoice::Stop() {
  {
    std::lock_guard<std::mutex> g(m_mutex);
    // The new counter value stops the running utterance at its next callback, and also stops any
    // request still waiting for the engine lock; the queued requests are removed and counted out
    // here.
    ++m_generation;
    m_speaking -= static_cast<int>(m_queue.size());
    m_queue.clear();
  }
  m_changed.notify_all();
}

void CSpVoice::Cancel() {
  {
    std::lock_guard<std::mutex> g(m_mutex);
    m_cancelled = true;
  }
  Stop();
}

std::string CSpVoice::OutputError() const {
  std::lock_guard<std::mutex> g(m_mutex);
  return m_outputError;
}

bool CSpVoice::WaitUntilDone(int timeoutMs) {
  std::unique_lock<std::mutex> g(m_mutex);
  auto idle = [this] { return m_speaking == 0; };
  // A negative timeout waits without limit; otherwise false means the wait timed out while still
  // speaking.
  if (timeoutMs < 0) {
    m_changed.wait(g, idle);
    return true;
  }
  return m_changed.wait_for(g, std::chrono::milliseconds(timeoutMs), idle);
}

bool CSpVoice::IsSpeaking() const {
  std::lock_guard<std::mutex> g(m_mutex);
  return m_speaking > 0;
}

bool CSpVoice::SpeakNow(const Request& request) {
  const bool ssml = (request.flags & kSpeakIsXml) != 0;
  // Converted before any lock is taken.
  const std::string text = ssml ? SapiXmlToSsml(request.text) : GbkToUtf8(request.text);
  VoiceToken token;
  int rate;
  {
    std::lock_guard<std::mutex> g(m_mutex);
    token = m_token;
    rate = m_rate;
  }
  SampleSink sink;
  UtteranceObserver observer;
  Engine& e = TheEngine();
  {
    // The sink and observer are copied, so changing them later affects only the next utterance.
    std::lock_guard<std::mutex> h(e.hooksLock);
    sink = e.installedSink;
    observer = e.observer;
  }

  if (!EnsureEngine(e)) return false;
  std::lock_guard<std::mutex> g(e.lock);
  if (e.closing) return false;
  if (m_generation.load() != request.generation) return false;  // stopped while waiting its turn
  const std::string wantedVoice = token.engineName.empty() ? std::string("default") : token.engineName;
  if (e.loadedVoice != wantedVoice) {
    // An unknown voice name falls back to espeak-ng's default, but loadedVoice records the
    // requested name, so the lookup is not repeated for the same request.
    if (espeak_SetVoiceByName(wantedVoice.c_str()) != EE_OK) espeak_SetVoiceByName("default");
    e.loadedVoice = wantedVoice;
  }
  // The rate is set for every utterance, because another voice may have changed it.
  espeak_SetParameter(espeakRATE, RateToWordsPerMinute(rate), 0);

  if (!sink && !e.device.Begin(e.sampleRate)) {
    // Synthesising to nowhere would end each text at once, as if it had been heard.
    std::lock_guard<std::mutex> v(m_mutex);
    m_outputError = e.device.Failure();
    return false;
  }
  // The observer is called only for text that is about to be synthesised.
  if (observer) observer(text, ssml, token.engineName);

  // Published for SynthCallback, which reads these fields while lock is held.
  e.generation = &m_generation;
  e.wanted = request.generation;
  e.sink = std::move(sink);
  e.stopped = false;
  e.toDevice = !e.sink;
  // text.size() + 1 includes the terminating NUL; in synchronous mode the call returns only after
  // every sample has passed through SynthCallback.
  const espeak_ERROR result = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                           espeakCHARS_UTF8 | (ssml ? espeakSSML : 0), nullptr, nullptr);
  // Only device output needs ending.
  if (e.toDevice) e.device.End(e.stopped);
  const bool stopped = e.stopped;
  e.generation = nullptr;
  e.sink = nullptr;
  e.toDevice = false;
  // An SSML <voice> element may leave another voice loaded.
  if (ssml || stopped) e.loadedVoice.clear();
  // A stopped utterance reports false, just as a failed one does.
  return result == EE_OK && !stopped;
}

}  // namespace platform::speech
