// CVoiceSpeaker: what it hands the voice, speaking at once and on its own workers.
#include "reader/voice/VoiceSpeaker.h"

#include "platform/GbkText.h"
#include "tests/reader_voice/SpeechRecorder.h"

#include <gtest/gtest.h>

namespace {

// Returns the id of the first enumerated voice token whose language is "cmn", or an empty string
// when no such voice exists; the voice selection test asserts it is not empty before using it.
std::string MandarinId() {
  for (const auto& t : platform::speech::EnumerateVoiceTokens())
    if (t.language == "cmn") return t.id;
  return {};
}

}  // namespace

TEST(VoiceSpeaker, OnlyTheFirstByteDecidesTheChineseElement) {
  const struct {
    const char* text;  // UTF-8 here, GBK to the speaker
    bool xml;
  } cases[] = {
      {"hello", false}, {"Zoo 中文", false}, {"中文", true}, {"1st", true}, {" hello", true}, {"<b>", true},
  };
  for (const auto& c : cases) {
    // Starting the flag at the opposite of the expected value shows that SpeechText sets it in
    // every case instead of leaving it untouched.
    bool xml = !c.xml;
    const std::string text = platform::Utf8ToGbk(c.text);
    const std::string speech = CVoiceSpeaker::SpeechText(text, &xml);
    EXPECT_EQ(xml, c.xml) << c.text;
    EXPECT_EQ(speech, c.xml ? "<lang langid=\"804\">" + EscapeSpeechMarkup(text) + "</lang>" : text) << c.text;
  }
  // With a null flag pointer SpeechText still wraps the text, and the markup characters <, > and &
  // are escaped inside the element.
  EXPECT_EQ(CVoiceSpeaker::SpeechText("<b>&x", nullptr), "<lang langid=\"804\">&lt;b&gt;&amp;x</lang>");
}

TEST(VoiceSpeaker, SpeaksAtOnceOnTheCallingThread) {
  SpeechRecorder recorder;
  CVoiceSpeaker speaker;
  // Empty text returns 1, and nothing reaches the voice.
  EXPECT_EQ(speaker.Speak(""), 1);
  EXPECT_EQ(recorder.Utterances().size(), 0u);

  EXPECT_EQ(speaker.Speak("how are you?"), 0);
  EXPECT_GT(recorder.Samples(), 0);  // spoken before Speak returned
  EXPECT_TRUE(speaker.HasVoice());
  EXPECT_EQ(speaker.Speak(GBK("你好")), 0);
  const auto spoken = recorder.Utterances();
  ASSERT_EQ(spoken.size(), 2u);
  EXPECT_FALSE(spoken[0].ssml);
  EXPECT_EQ(spoken[1].text, "<speak><voice xml:lang=\"cmn\">你好</voice></speak>");

  EXPECT_EQ(speaker.Close(), 0);
  EXPECT_FALSE(speaker.HasVoice());
  EXPECT_EQ(speaker.Speak("again"), 0);  // opens a new voice
  EXPECT_EQ(recorder.Texts().back(), "again");
}

TEST(VoiceSpeaker, SelectVoiceTakesOnlyAnExactId) {
  SpeechRecorder recorder;
  CVoiceSpeaker speaker;
  const std::string id = MandarinId();
  ASSERT_FALSE(id.empty());
  std::string otherCase = id;
  // Replacing the last character with 'N' gives an id that must not be taken as a match.
  otherCase.back() = 'N';
  EXPECT_EQ(speaker.SelectVoice(otherCase), 1);
  EXPECT_FALSE(speaker.VoiceChosen());
  speaker.Speak("first");
  // SelectVoice returns 1 for the exact id as well, so VoiceChosen is what tells acceptance from
  // refusal here.
  EXPECT_EQ(speaker.SelectVoice(id), 1);
  EXPECT_TRUE(speaker.VoiceChosen());
  speaker.Speak("second");
  const auto spoken = recorder.Utterances();
  ASSERT_EQ(spoken.size(), 2u);
  EXPECT_NE(spoken[0].voice, "sit/cmn");
  EXPECT_EQ(spoken[1].voice, "sit/cmn");
}

TEST(VoiceSpeaker, AsyncWorkersOutliveTheCallAndTheSpeakerWaitsForThem) {
  // Pausing on each buffer keeps both workers speaking while Close and the destructor run.
  SpeechRecorder recorder(/*pauseMsPerBuffer=*/2);
  {
    CVoiceSpeaker speaker;
    EXPECT_EQ(speaker.SpeakAsync("apple"), 0);
    EXPECT_EQ(speaker.SpeakAsync(GBK("苹果")), 0);
    speaker.Close();
    // Closed and destroyed at once: both workers still speak their words with it.
  }
  auto texts = recorder.Texts();
  // Sorted because the two workers may finish in either order.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"<speak><voice xml:lang=\"cmn\">苹果</voice></speak>", "apple"}));
  EXPECT_GT(recorder.Samples(), 0);
}
