// The speech engine stand-in: voices, rate, SAPI XML, speaking and stopping.
#include "platform/Speech.h"

#include "platform/GbkText.h"
#include "tests/reader_voice/SpeechRecorder.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform::speech;

namespace {

// Scans the tokens in their listed order and returns the first whose language matches exactly, or
// a default-constructed token when none does.
VoiceToken TokenOfLanguage(const std::string& language) {
  for (const VoiceToken& t : EnumerateVoiceTokens())
    if (t.language == language) return t;
  return {};
}

}  // namespace

TEST(Speech, VoicesAreListedAsTokensOfTheVoicesCategory) {
  ASSERT_TRUE(EngineAvailable());
  const std::vector<VoiceToken> tokens = EnumerateVoiceTokens();
  ASSERT_GT(tokens.size(), 10u);
  std::set<std::string> ids;
  // Every id must begin with the voices category path followed by a Tokens key; rfind from
  // position 0 returning 0 is a starts-with test.
  const std::string prefix = std::string(kVoicesCategory) + "\\Tokens\\";
  for (const VoiceToken& t : tokens) {
    EXPECT_EQ(t.id.rfind(prefix, 0), 0u) << t.id;
    EXPECT_FALSE(t.description.empty()) << t.id;
    // std::set::insert reports false in .second when the id was already seen, so each id must be
    // unique.
    EXPECT_TRUE(ids.insert(t.id).second) << "duplicate " << t.id;
  }
  const VoiceToken mandarin = TokenOfLanguage("cmn");
  EXPECT_EQ(mandarin.id, prefix + "espeak-ng-cmn");
  // The Chinese voices lead the list: a fresh voice dialog selects the first one.
  EXPECT_EQ(tokens[0].language.substr(0, 3), "cmn") << tokens[0].id;
  // The last token must not be Chinese, so the Chinese voices lead the list without filling all of
  // it.
  EXPECT_EQ(tokens.back().language.rfind("cmn", 0), std::string::npos);
  EXPECT_NE(mandarin.description.find("Mandarin"), std::string::npos);

  VoiceToken found;
  EXPECT_TRUE(FindVoiceToken(mandarin.id, &found));
  EXPECT_EQ(found.engineName, mandarin.engineName);
  // Ids compare exactly: another letter case is another id.
  std::string upper = mandarin.id;
  // The Mandarin id ends in "cmn", so this changes only the final letter to upper case.
  upper.back() = 'N';
  EXPECT_FALSE(FindVoiceToken(upper, nullptr));
}

TEST(Speech, RateMapsOntoWordsPerMinute) {
  const struct {
    int rate, wpm;
  } cases[] = {{-25, 80}, {-10, 80}, {-5, 128}, {-1, 166}, {0, 175}, {1, 203}, {5, 313}, {10, 450}, {25, 450}};
  for (const auto& c : cases) EXPECT_EQ(RateToWordsPerMinute(c.rate), c.wpm) << c.rate;
  // Every step from -10 to 10 must raise the words per minute strictly.
  for (int rate = -10; rate < 10; ++rate) EXPECT_LT(RateToWordsPerMinute(rate), RateToWordsPerMinute(rate + 1)) << rate;
}

TEST(Speech, SapiXmlBecomesSsml) {
  const struct {
    const char* xml;  // UTF-8 here, GBK into the conversion
    const char* ssml;
  } cases[] = {
      {"<lang langid=\"804\">你好</lang>", "<speak><voice xml:lang=\"cmn\">你好</voice></speak>"},
      {"<LANG LANGID='409'>hi</LANG> there", "<speak><voice xml:lang=\"en-us\">hi</voice> there</speak>"},
      {"<lang langid=\"c04\">粤</lang>", "<speak><voice xml:lang=\"yue\">粤</voice></speak>"},
      {"<lang langid=\"zz\">x</lang>", "<speak>x</speak>"},
      {"<lang langid=\"804\">未完", "<speak><voice xml:lang=\"cmn\">未完</voice></speak>"},
      {"<lang langid=\"804\">a<emph>b</lang>c", "<speak><voice xml:lang=\"cmn\">a<emphasis>b</emphasis></voice>c</speak>"},
      {"a<silence msec=\"300\"/>b", "<speak>a<break time=\"300ms\"/>b</speak>"},
      {"<voice required=\"Gender=Female\">hi</voice>", "<speak>hi</speak>"},
      // Page text inserted unescaped: no SAPI tag, so it is spoken as it stands.
      {"<lang langid=\"804\"><<三国>> a<b & c>d</lang>",
       "<speak><voice xml:lang=\"cmn\">&lt;&lt;三国&gt;&gt; a&lt;b &amp; c&gt;d</voice></speak>"},
      {"x &amp; y &#20320; &lt;", "<speak>x &amp; y &#20320; &lt;</speak>"},
      {"1 < 2", "<speak>1 &lt; 2</speak>"},
      {"<!-- note -->hi", "<speak>hi</speak>"},
      {"", "<speak></speak>"},
  };
  // Each case is written in UTF-8, converted to GBK for the conversion, and compared against UTF-8
  // SSML; an unrecognised langid drops the voice element and keeps its text.
  for (const auto& c : cases) EXPECT_EQ(SapiXmlToSsml(platform::Utf8ToGbk(c.xml)), c.ssml) << c.xml;
}

TEST(Speech, EnglishAndChineseTextsYieldSamples) {
  SpeechRecorder recorder;
  auto voice = CSpVoice::Create();
  ASSERT_TRUE(voice);
  EXPECT_TRUE(voice->Speak("how are you?"));
  // Speak without flags returns after the whole utterance, so this count covers all of the first
  // text.
  const long english = recorder.Samples();
  EXPECT_GT(english, 5000);
  // With kSpeakIsXml the GBK SAPI XML reaches the observer as UTF-8 SSML, as the second utterance
  // shows.
  EXPECT_TRUE(voice->Speak(GBK("<lang langid=\"804\">你好</lang>"), kSpeakIsXml));
  EXPECT_GT(recorder.Samples(), english + 5000);
  const auto spoken = recorder.Utterances();
  ASSERT_EQ(spoken.size(), 2u);
  EXPECT_EQ(spoken[0].text, "how are you?");
  EXPECT_FALSE(spoken[0].ssml);
  EXPECT_EQ(spoken[1].text, "<speak><voice xml:lang=\"cmn\">你好</voice></speak>");
  EXPECT_TRUE(spoken[1].ssml);
}

TEST(Speech, VoiceAndRateApplyToWhatIsSpoken) {
  SpeechRecorder recorder;
  auto voice = CSpVoice::Create();
  ASSERT_TRUE(voice);
  // Counts only the samples of one synchronous Speak by taking the difference around it.
  auto samplesOf = [&](const std::string& text) {
    const long before = recorder.Samples();
    voice->Speak(text);
    return recorder.Samples() - before;
  };
  voice->SetRate(-10);
  const long slow = samplesOf("reading aloud at some speed");
  voice->SetRate(10);
  const long fast = samplesOf("reading aloud at some speed");
  // Rate -10 maps to 80 and rate 10 to 450 words per minute, so the slow reading should take more
  // than three times the samples.
  EXPECT_GT(slow, fast * 3);

  // An English voice spells Chinese characters out; the Mandarin voice says them.
  voice->SetRate(0);
  ASSERT_TRUE(voice->SetVoice(TokenOfLanguage("en-gb")));
  const long spelled = samplesOf(GBK("你好世界"));
  ASSERT_TRUE(voice->SetVoice(TokenOfLanguage("cmn")));
  const long said = samplesOf(GBK("你好世界"));
  // The English voice must give more than one and a half times the samples of the Mandarin voice
  // for the same four characters.
  EXPECT_LT(said * 3 / 2, spelled);
  EXPECT_EQ(recorder.Utterances().back().voice, TokenOfLanguage("cmn").engineName);

  VoiceToken unknown;
  unknown.id = "no such voice";
  // An id that matches no token is refused, and the previous voice stays selected.
  EXPECT_FALSE(voice->SetVoice(unknown));
  EXPECT_EQ(voice->GetVoice().language, "cmn");
}

TEST(Speech, StopDuringALongTextEndsPromptly) {
  // Each buffer pauses 5 ms, so the queued text is still playing when Stop comes.
  SpeechRecorder recorder(/*pauseMsPerBuffer=*/5);
  auto voice = CSpVoice::Create();
  ASSERT_TRUE(voice);
  std::string longText;
  for (int i = 0; i < 300; ++i) longText += "This sentence is one of very many in a long text. ";
  // Queued: at 5 ms per 100 ms buffer the whole text would take well over a minute.
  EXPECT_TRUE(voice->Speak(longText, kSpeakAsync));
  while (recorder.Samples() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_TRUE(voice->IsSpeaking());
  voice->Stop();
  // WaitUntilDone takes a limit in milliseconds and is true when the voice finished within it.
  ASSERT_TRUE(voice->WaitUntilDone(10000));
  const long atStop = recorder.Samples();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // No samples may arrive after the voice is done, so Stop cuts the rest of the text.
  EXPECT_EQ(recorder.Samples(), atStop);

  // A synchronous utterance stopped from another thread returns false.
  std::thread stopper([&] {
    // Waits for a new sample, which shows the synchronous Speak on the main thread has begun,
    // before stopping it.
    const long before = recorder.Samples();
    while (recorder.Samples() == before) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    voice->Stop();
  });
  EXPECT_FALSE(voice->Speak(longText));
  stopper.join();
  // Stop leaves the voice usable for later texts, unlike Cancel below.
  EXPECT_TRUE(voice->Speak("done"));
}

TEST(Speech, WithoutAnOutputNothingIsSynthesisedAndCancelRefusesEveryLaterText) {
  auto voice = CSpVoice::Create();
  ASSERT_TRUE(voice);
  {
    // No sample sink, and the tests run as on a machine without a sound device.
    int synthesised = 0;
    // The observer counts utterances that reach synthesis; with no sink none may.
    SetUtteranceObserver([&](const std::string&, bool, const std::string&) { ++synthesised; });
    EXPECT_FALSE(voice->Speak("Hello."));
    EXPECT_EQ(voice->OutputError(), GBK("声音输出已关闭(KADRO_SPEECH_OUTPUT=none)"));
    EXPECT_EQ(synthesised, 0);
    SetUtteranceObserver(nullptr);
  }
  // Installing a sink makes speaking succeed again and clears the output error.
  SpeechRecorder recorder;
  EXPECT_TRUE(voice->Speak("Hello."));
  EXPECT_EQ(voice->OutputError(), "");
  // After Cancel both synchronous and queued texts are refused, so only the first text is
  // recorded.
  voice->Cancel();
  EXPECT_FALSE(voice->Speak("Again."));
  EXPECT_FALSE(voice->Speak("Queued.", kSpeakAsync));
  EXPECT_EQ(recorder.Texts(), std::vector<std::string>{"Hello."});
}

TEST(Speech, QueuedTextsSpeakInOrderAndPurgeDropsThem) {
  SpeechRecorder recorder;
  auto voice = CSpVoice::Create();
  ASSERT_TRUE(voice);
  // Queued texts return at once; WaitUntilDone covers both, and they must be spoken in order.
  voice->Speak("one", kSpeakAsync);
  voice->Speak("two", kSpeakAsync);
  ASSERT_TRUE(voice->WaitUntilDone(10000));
  EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"one", "two"}));

  std::string longText;
  for (int i = 0; i < 300; ++i) longText += "Words and more words. ";
  voice->Speak(longText, kSpeakAsync);
  voice->Speak("dropped", kSpeakAsync);
  // The purge drops the still-queued "dropped" text before "last" is queued; the long text may
  // already have been partly spoken.
  voice->Speak("last", kSpeakAsync | kSpeakPurgeBeforeSpeak);
  ASSERT_TRUE(voice->WaitUntilDone(10000));
  const auto texts = recorder.Texts();
  EXPECT_EQ(texts.back(), "last");
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "dropped"), 0);
}
