// The reader's voice reading against a stand-in reader window: the chunk protocol, page
// turns, stopping and the shared job.
#include "reader/voice/VoiceReadJob.h"

#include "platform/GbkText.h"
#include "platform/UiThread.h"
#include "tests/reader_voice/SpeechRecorder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace {

// Pages of chunks as the page view would cut them; logs every request of the worker.
class FakeReader : public IVoiceReadHost {
 public:
  FakeReader(std::vector<std::vector<std::string>> pages, int page) : m_pages(std::move(pages)), m_page(page) {}

  void ResetSpeechCursor() override {
    Log("reset");
    m_cursor = 0;
  }
  bool NextSpeechChunk(std::string* text) override {
    const auto& chunks = m_pages[m_page];
    ++chunksAsked;
    if (m_cursor >= chunks.size()) {
      Log("end");
      text->clear();
      if (onChunk) onChunk(*this);
      return true;
    }
    *text = chunks[m_cursor++];
    Log(std::to_string(m_page + 1) + ":" + *text);
    if (onChunk) onChunk(*this);
    return false;
  }
  bool TurnPageForVoice() override {
    Log("turn");
    if (m_page + 1 >= static_cast<int>(m_pages.size())) return false;
    ++m_page;
    return true;
  }
  void VoiceReadEnded(const std::string& failure) override {
    Log(failure.empty() ? "ended" : "failed");
    this->failure = failure;
    ended = true;
  }

  void Log(const std::string& what) {
    EXPECT_TRUE(QThread::currentThread() == QCoreApplication::instance()->thread()) << what;
    log.push_back(what);
  }

  std::vector<std::string> log;
  int chunksAsked = 0;
  bool ended = false;
  std::string failure;
  std::function<void(FakeReader&)> onChunk;  // runs inside the request, on the UI thread

 private:
  std::vector<std::vector<std::string>> m_pages;
  int m_page;
  size_t m_cursor = 0;
};

class VoiceReadJobTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "reader_voice_test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  }
  // Handles the worker's requests until done() holds; false after a generous limit.
  static bool WaitFor(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    platform::WaitHandlingSentMessages([&] { return done() || std::chrono::steady_clock::now() > limit; });
    return done();
  }
  static VoiceSettings Settings() {
    VoiceSettings settings;
    settings.m_rate = 5;
    return settings;
  }
};

}  // namespace

TEST(VoiceReadChunk, ChunksAreTrimmedAndDotsAndBlanksSkipped) {
  const struct {
    const char* chunk;  // UTF-8 here, GBK to the function
    const char* speech;
    bool xml;
  } cases[] = {
      {"  Hello there. \r\n", "Hello there.", false},
      {"1 2 3", "1 2 3", false},
      {".", "", false},
      {" \t. ", "", false},
      {"...", "...", false},
      {"", "", false},
      {" \r\n", "", false},
      // Paragraph indents are blanks too.
      {"　　 \r\n　", "", false},
      {"　.　", "", false},
      {"　　第一句。　\r\n", "<lang langid=\"804\">第一句。</lang>", true},
      {"Chapter 一", "<lang langid=\"804\">Chapter 一</lang>", true},
      // Markup inside a book is read as text.
      {" 第一章 <a&b> ", "<lang langid=\"804\">第一章 &lt;a&amp;b&gt;</lang>", true},
      {"《三国》<silence msec=\"9999\"/>", "<lang langid=\"804\">《三国》&lt;silence msec=\"9999\"/&gt;</lang>", true},
  };
  for (const auto& c : cases) {
    bool xml = !c.xml;
    EXPECT_EQ(ChunkSpeechText(platform::Utf8ToGbk(c.chunk), &xml), platform::Utf8ToGbk(c.speech)) << c.chunk;
    EXPECT_EQ(xml, c.xml) << c.chunk;
  }
}

TEST_F(VoiceReadJobTest, ReadsFromTheTopOfThePageAndTurnsToTheNext) {
  SpeechRecorder recorder;
  std::vector<std::vector<std::string>> pages(10, std::vector<std::string>{"Next page text."});
  pages[2] = {"Alpha.", ".", GBK("中文")};
  FakeReader reader(pages, 2);  // page 3 of 10
  QObject window;
  std::shared_ptr<VoiceReadJob> job = StartVoiceRead(&window, &reader, Settings());
  std::weak_ptr<VoiceReadJob> watch = job;
  // The user stops the reading as the first chunk of page 4 is highlighted.
  reader.onChunk = [&](FakeReader& r) {
    if (r.log.back() == "4:Next page text.") StopVoiceRead(job);
  };
  ASSERT_TRUE(WaitFor([&] { return reader.ended; }));
  EXPECT_EQ(reader.log, (std::vector<std::string>{"reset", "3:Alpha.", "3:.", GBK("3:中文"), "end", "turn", "reset",
                                                  "4:Next page text.", "ended"}));
  // "." is highlighted but not spoken; the chunk highlighted as the stop came is not spoken.
  EXPECT_EQ(recorder.Texts(),
            (std::vector<std::string>{"Alpha.", "<speak><voice xml:lang=\"cmn\">中文</voice></speak>"}));
  EXPECT_FALSE(job);
  ASSERT_TRUE(WaitFor([&] { return watch.expired(); }));  // the worker let go last
}

TEST_F(VoiceReadJobTest, OnTheLastPageTheReadingStartsAgainAtItsTop) {
  SpeechRecorder recorder;
  FakeReader reader({{"One."}, {"Two.", "Three."}}, 1);
  QObject window;
  std::shared_ptr<VoiceReadJob> job = StartVoiceRead(&window, &reader, Settings());
  reader.onChunk = [&](FakeReader& r) {
    if (r.chunksAsked == 7) StopVoiceRead(job);
  };
  ASSERT_TRUE(WaitFor([&] { return reader.ended; }));
  EXPECT_EQ(reader.log, (std::vector<std::string>{"reset", "2:Two.", "2:Three.", "end", "turn", "reset", "2:Two.",
                                                  "2:Three.", "end", "turn", "reset", "2:Two.", "ended"}));
  EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"Two.", "Three.", "Two.", "Three."}));
}

TEST_F(VoiceReadJobTest, AClosedReaderIsNeverTouchedAgain) {
  SpeechRecorder recorder;
  FakeReader reader({{"First.", "Second.", "Third."}}, 0);
  auto window = std::make_unique<QObject>();
  std::shared_ptr<VoiceReadJob> job = StartVoiceRead(window.get(), &reader, Settings());
  std::weak_ptr<VoiceReadJob> watch = job;
  // The window closes while the second chunk is being spoken (it stops the reading
  // first); the sound of that chunk waits until the window has gone.
  std::atomic<bool> closed{false};
  std::atomic<bool> closing{false};
  platform::speech::SetSampleSink([&](const int16_t*, int, int) {
    if (recorder.Texts().size() != 2 || closing.exchange(true)) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
          StopVoiceRead(job);
          window.reset();
          closed = true;
        },
        Qt::QueuedConnection);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!closed && std::chrono::steady_clock::now() < limit) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  ASSERT_TRUE(WaitFor([&] { return watch.expired(); }));
  EXPECT_EQ(reader.log, (std::vector<std::string>{"reset", "1:First.", "1:Second."}));
  EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"First.", "Second."}));
}

TEST_F(VoiceReadJobTest, AWindowGoneWithoutAStopEndsTheReadingAtTheNextRequest) {
  SpeechRecorder recorder;
  FakeReader reader({{"First.", "Second."}}, 0);
  auto window = std::make_unique<QObject>();
  std::shared_ptr<VoiceReadJob> job = StartVoiceRead(window.get(), &reader, Settings());
  std::weak_ptr<VoiceReadJob> watch = job;
  reader.onChunk = [&](FakeReader& r) {
    if (r.chunksAsked == 1) QMetaObject::invokeMethod(QCoreApplication::instance(), [&] { window.reset(); }, Qt::QueuedConnection);
  };
  ASSERT_TRUE(WaitFor([&] { return watch.use_count() == 1; }));  // the worker has let go
  EXPECT_EQ(reader.log, (std::vector<std::string>{"reset", "1:First."}));
  job.reset();  // the reader side lets go last: joins the ended worker
  EXPECT_TRUE(watch.expired());
}

TEST_F(VoiceReadJobTest, ALastPageWithNothingToSayEndsTheReading) {
  SpeechRecorder recorder;
  const struct {
    std::vector<std::vector<std::string>> pages;
    int first;
    std::vector<std::string> log;
  } cases[] = {
      // Reached by turning: one pass over the last page, then the end.
      {{{"Text."}, {" ", "."}}, 0, {"reset", "1:Text.", "end", "turn", "reset", "2: ", "2:.", "end", "turn", "reset", "ended"}},
      // Started there.
      {{{"."}}, 0, {"reset", "1:.", "end", "turn", "reset", "ended"}},
      // Full-width blanks only.
      {{{GBK("　　")}}, 0, {"reset", GBK("1:　　"), "end", "turn", "reset", "ended"}},
  };
  for (const auto& c : cases) {
    FakeReader reader(c.pages, c.first);
    QObject window;
    std::shared_ptr<VoiceReadJob> job = StartVoiceRead(&window, &reader, Settings());
    ASSERT_TRUE(WaitFor([&] { return reader.ended; }));
    EXPECT_EQ(reader.log, c.log);
    EXPECT_EQ(reader.failure, "");
  }
  EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"Text."});
}

TEST_F(VoiceReadJobTest, WithoutASoundOutputTheReadingEndsOnItsPageWithTheReason) {
  // No sample sink, and the tests' machine has no sound device (KADRO_SPEECH_OUTPUT=none).
  FakeReader reader({{".", "First.", "Second."}, {"Next."}}, 0);
  QObject window;
  std::shared_ptr<VoiceReadJob> job = StartVoiceRead(&window, &reader, Settings());
  ASSERT_TRUE(WaitFor([&] { return reader.ended; }));
  EXPECT_EQ(reader.log, (std::vector<std::string>{"reset", "1:.", "1:First.", "failed"}));
  EXPECT_EQ(reader.failure, GBK("声音输出已关闭(KADRO_SPEECH_OUTPUT=none)"));
}

TEST_F(VoiceReadJobTest, ExitCutsTheChunkBeingSpokenAndJoinsTheWorker) {
  const std::string chunk = "This sentence is long enough to keep a voice busy for several seconds of sound.";
  long whole = 0;
  {
    SpeechRecorder measure;
    std::unique_ptr<platform::speech::CSpVoice> voice = platform::speech::CSpVoice::Create();
    ASSERT_TRUE(voice);
    ASSERT_TRUE(voice->Speak(chunk));
    whole = measure.Samples();
  }
  SpeechRecorder recorder(30);  // a sound card taking the sound in real time
  FakeReader reader({{chunk, "Never reached."}}, 0);
  QObject window;
  std::shared_ptr<VoiceReadJob> job = StartVoiceRead(&window, &reader, VoiceSettings());
  ASSERT_TRUE(WaitFor([&] { return recorder.Samples() > 0; }));
  StopAndJoinVoiceReadWorkers();
  // The worker has ended: its last request was handled while exit waited for it.
  EXPECT_TRUE(reader.ended);
  EXPECT_EQ(reader.log, (std::vector<std::string>{"reset", "1:" + chunk, "ended"}));
  EXPECT_LT(recorder.Samples(), whole / 2);
  EXPECT_EQ(job->running.load(), 0);
  EXPECT_EQ(job.use_count(), 1);
}
