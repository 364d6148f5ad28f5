#include "reader/voice/VoiceReadJob.h"

#include "platform/UiThread.h"
#include "reader/voice/VoiceSpeaker.h"

#include <QCoreApplication>

#include <mutex>

using platform::speech::CSpVoice;
using platform::speech::VoiceToken;

namespace {

// Sends a request to the reader window on the UI thread and waits for it. False when the
// window no longer exists (or the application has gone): the request did nothing.
template <class F>
bool SendToReader(VoiceReadJob& job, F&& request) {
  // Qt orders the request and its answer; the job's lock makes that order plain to race
  // checkers that cannot see inside Qt. Nobody waits on it.
  bool reached = false;
  { std::lock_guard<std::mutex> g(job.requestLock); }
  platform::SendToUi(QCoreApplication::instance(), [&] {
    std::lock_guard<std::mutex> g(job.requestLock);
    if (job.readerWindow && job.reader) {
      request(*job.reader);
      reached = true;
    }
  });
  std::lock_guard<std::mutex> g(job.requestLock);
  return reached;
}

bool IsTrimmed(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void VoiceReadLoop(VoiceReadJob& job) {
  if (!SendToReader(job, [](IVoiceReadHost& r) { r.ResetSpeechCursor(); })) return;
  while (job.running.load()) {
    std::string text;
    bool pageEnd = false;
    if (!SendToReader(job, [&](IVoiceReadHost& r) { pageEnd = r.NextSpeechChunk(&text); })) return;
    SpeakChunk(text, job);
    if (!job.running.load()) return;
    if (pageEnd && !SendToReader(job, [](IVoiceReadHost& r) {
          r.TurnPageForVoice();
          r.ResetSpeechCursor();
        }))
      return;
  }
}

}  // namespace

VoiceReadJob::~VoiceReadJob() {
  if (!thread.joinable()) return;
  if (thread.get_id() == std::this_thread::get_id())
    thread.detach();
  else
    thread.join();
}

std::shared_ptr<VoiceReadJob> StartVoiceRead(QObject* readerWindow, IVoiceReadHost* host,
                                             const VoiceSettings& settings) {
  auto job = std::make_shared<VoiceReadJob>();
  job->readerWindow = readerWindow;
  job->reader = host;
  job->rate = settings.m_rate;
  job->voiceId = settings.Voice();
  job->thread = std::thread(VoiceReadThread, job);
  return job;
}

void StopVoiceRead(std::shared_ptr<VoiceReadJob>& job) {
  if (!job) return;
  job->running = 0;
  job.reset();
}

void VoiceReadThread(std::shared_ptr<VoiceReadJob> job) {
  job->voice = CSpVoice::Create();
  const bool failed = !job->voice;
  if (!failed) {
    job->voice->SetRate(job->rate);
    // Enumeration in the engine's order; the first token with the stored id speaks, else
    // the engine's default voice does.
    for (const VoiceToken& token : platform::speech::EnumerateVoiceTokens()) {
      job->token = token;
      if (token.id == job->voiceId) {
        job->voice->SetVoice(token);
        break;
      }
    }
    VoiceReadLoop(*job);
  }
  job->voice.reset();
  job->token = VoiceToken();
  SendToReader(*job, [failed](IVoiceReadHost& r) { r.VoiceReadEnded(failed); });
  job.reset();
}

std::string ChunkSpeechText(const std::string& chunk, bool* isXml) {
  size_t from = 0, to = chunk.size();
  while (from < to && IsTrimmed(chunk[from])) ++from;
  while (to > from && IsTrimmed(chunk[to - 1])) --to;
  const std::string text = chunk.substr(from, to - from);
  if (isXml) *isXml = false;
  if (text.empty() || text == ".") return {};
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) {
      if (isXml) *isXml = true;
      return WrapChineseXml(text);
    }
  return text;
}

void SpeakChunk(const std::string& text, VoiceReadJob& job) {
  if (!job.running.load() || !job.voice) return;
  bool xml = false;
  const std::string speech = ChunkSpeechText(text, &xml);
  if (speech.empty()) return;
  job.voice->Speak(speech, xml ? platform::speech::kSpeakIsXml : 0);
}
