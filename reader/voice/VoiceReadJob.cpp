#include "reader/voice/VoiceReadJob.h"

#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"
#include "platform/UiThread.h"
#include "platform/WorkerThreads.h"
#include "reader/voice/VoiceSpeaker.h"

#include <QCoreApplication>

#include <mutex>
#include <vector>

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

void SetVoice(VoiceReadJob& job, std::unique_ptr<CSpVoice> voice) {
  std::lock_guard<std::mutex> g(job.voiceLock);
  job.voice = std::move(voice);
}

// The threads of the readings, owned here until they have ended, and their jobs, which
// exit cancels before it joins.
class VoiceReadWorkers {
 public:
  void Start(std::shared_ptr<VoiceReadJob> job) {
    {
      std::lock_guard<std::mutex> g(m_lock);
      std::erase_if(m_jobs, [](const std::weak_ptr<VoiceReadJob>& j) { return j.expired(); });
      m_jobs.push_back(job);
    }
    m_threads.Start([job = std::move(job)]() mutable { VoiceReadThread(std::move(job)); });
  }

  void StopAndJoinAll() {
    std::vector<std::weak_ptr<VoiceReadJob>> jobs;
    {
      std::lock_guard<std::mutex> g(m_lock);
      jobs.swap(m_jobs);
    }
    for (const auto& j : jobs)
      if (const std::shared_ptr<VoiceReadJob> job = j.lock()) job->Cancel();
    m_threads.JoinAllHandlingSentMessages();
  }

 private:
  std::mutex m_lock;
  std::vector<std::weak_ptr<VoiceReadJob>> m_jobs;
  platform::CWorkerThreads m_threads;
};

VoiceReadWorkers& Workers() {
  static VoiceReadWorkers workers;
  return workers;
}

}  // namespace

void VoiceReadJob::Cancel() {
  std::lock_guard<std::mutex> g(voiceLock);
  running = 0;
  // A voice made after this sees the flag down before it speaks.
  if (voice) voice->Cancel();
}

void IVoiceReadHost::VoiceReadLoop(VoiceReadJob& job) {
  // Enumeration in the engine's order; the first token with the stored id speaks, else
  // the engine's default voice does.
  for (const VoiceToken& token : platform::speech::EnumerateVoiceTokens()) {
    job.token = token;
    if (token.id == job.voiceId) {
      job.voice->SetVoice(token);
      break;
    }
  }
  if (SendToReader(job, [](IVoiceReadHost& r) { r.ResetSpeechCursor(); })) {
    // Whether anything was spoken since the page was last turned: a last page with nothing
    // to speak would otherwise be asked for its chunks again and again.
    bool spokeOnPage = false;
    while (job.running.load()) {
      std::string text;
      bool pageEnd = false;
      if (!SendToReader(job, [&](IVoiceReadHost& r) { pageEnd = r.NextSpeechChunk(&text); })) break;
      if (SpeakChunk(text, job)) spokeOnPage = true;
      if (!job.running.load() || !job.failure.empty()) break;
      if (!pageEnd) continue;
      bool turned = false;
      if (!SendToReader(job, [&turned](IVoiceReadHost& r) {
            turned = r.TurnPageForVoice();
            r.ResetSpeechCursor();
          }))
        break;
      // On the last page the reading starts again at its top, as long as it has
      // something to say.
      if (!turned && !spokeOnPage) break;
      spokeOnPage = false;
    }
  }
  SetVoice(job, nullptr);
  job.token = VoiceToken();
}

bool IVoiceReadHost::SpeakChunk(const std::string& text, VoiceReadJob& job) {
  if (!job.running.load() || !job.voice) return false;
  bool xml = false;
  const std::string speech = ChunkSpeechText(text, &xml);
  if (speech.empty()) return false;
  if (!job.voice->Speak(speech, xml ? platform::speech::kSpeakIsXml : 0)) job.failure = job.voice->OutputError();
  return true;
}

std::shared_ptr<VoiceReadJob> StartVoiceRead(QObject* readerWindow, IVoiceReadHost* host,
                                             const VoiceSettings& settings) {
  auto job = std::make_shared<VoiceReadJob>();
  job->readerWindow = readerWindow;
  job->reader = host;
  job->rate = settings.m_rate;
  job->voiceId = settings.Voice();
  Workers().Start(job);
  return job;
}

void StopVoiceRead(std::shared_ptr<VoiceReadJob>& job) {
  if (!job) return;
  job->running = 0;
  job.reset();
}

void StopAndJoinVoiceReadWorkers() { Workers().StopAndJoinAll(); }

void VoiceReadThread(std::shared_ptr<VoiceReadJob> job) {
  SetVoice(*job, CSpVoice::Create());
  if (job->voice) {
    job->voice->SetRate(job->rate);
    IVoiceReadHost::VoiceReadLoop(*job);
  } else {
    job->failure = GBK("语音引擎无法启动");
  }
  const std::string failure = job->failure;
  SendToReader(*job, [&failure](IVoiceReadHost& r) { r.VoiceReadEnded(failure); });
  job.reset();
}

std::string ChunkSpeechText(const std::string& chunk, bool* isXml) {
  // Full-width blanks go too: a chunk of paragraph indents alone would reach the engine
  // as text and come back as a moment of silence, so a last page made of them would be
  // read again and again without a sound.
  const std::string text = TrimAllBlanks(chunk);
  if (isXml) *isXml = false;
  if (text.empty() || text == ".") return {};
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) {
      if (isXml) *isXml = true;
      return WrapChineseXml(text);
    }
  return text;
}
