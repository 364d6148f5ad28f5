#pragma once
// What the voice reading asks of the reader window. Every call runs on the UI thread (the
// worker sends it and waits), so the page view and the reader change only there.
#include <string>

class IVoiceReadHost {
 public:
  virtual ~IVoiceReadHost() = default;
  // The page view's speech cursor to the top of the page shown, its highlight cleared.
  virtual void ResetSpeechCursor() = 0;
  // Remembers the speech cursor, takes the next chunk of the page, marks the voice
  // highlight from the remembered cursor to the new one and repaints the page view.
  // Returns the page-end result (true with an empty text when the page has no more).
  virtual bool NextSpeechChunk(std::string* text) = 0;
  // Turns the page as the next-page button does (next page, the background picture's next
  // step, the page display); on the last page the page stays.
  virtual void TurnPageForVoice() = 0;
  // The reading's worker has ended: the voice button is enabled again. failed: the speech
  // engine could not be set up and nothing was spoken.
  virtual void VoiceReadEnded(bool failed) = 0;
};
