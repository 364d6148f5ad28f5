#pragma once
// What the voice reading asks of the reader window, and the steps of the reading's worker
// that the window runs as its own (CReaderDlg::VoiceReadLoop, CReaderDlg::SpeakChunk). The
// requests run on the UI thread (the worker sends them and waits), so the page view and the
// reader change only there; the two steps run on the worker.
#include <string>

struct VoiceReadJob;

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
  // step, the page display). False when the page stayed: the last page was shown.
  virtual bool TurnPageForVoice() = 0;
  // The reading's worker has ended: the voice button is enabled again. failure: "" when
  // the reading was stopped or had nothing more to speak, else why no speech could be
  // played (GBK: the engine could not start, the sound output cannot be opened); the
  // reading then ended on the page where it failed.
  virtual void VoiceReadEnded(const std::string& failure) = 0;

  // The worker's reading once its voice exists: chooses the voice, resets the speech
  // cursor, speaks chunk after chunk and turns the pages until the job stops, the window
  // goes, speech cannot be played or a whole pass over the last page spoke nothing; then
  // lets go of the voice and its token.
  static void VoiceReadLoop(VoiceReadJob& job);
  // Speaks one chunk and returns when it has been spoken; nothing unless the job is still
  // running and has a voice. True when the chunk held something to speak and went to the
  // voice; a sound output that cannot be opened leaves its reason in job.failure.
  static bool SpeakChunk(const std::string& text, VoiceReadJob& job);
};
