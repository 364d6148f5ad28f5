#pragma once
// One run of the reader's voice reading: the job the reader window shares with its
// VoiceReadThread. The worker speaks the page shown chunk by chunk, has the page view
// highlight each chunk before it is spoken and turns the pages, until the running flag
// drops or the reader window goes; a stop takes effect when the chunk being spoken is done.
//
// The job is shared (std::shared_ptr): the reader lets go of it when it stops the reading,
// the worker when it ends, and whichever lets go last frees it. The worker's thread is
// owned apart from the job, by the list of reading workers, which exit stops and joins
// (StopAndJoinVoiceReadWorkers) while the application and the globals still exist. The
// worker never touches the reader directly: each request is sent to the UI thread, where
// the reader window is looked up through a guarded pointer, so a request after the window
// has gone does nothing and ends the reading.
#include "platform/Speech.h"
#include "reader/settings/VoiceSettings.h"
#include "reader/voice/VoiceReadHost.h"

#include <QObject>
#include <QPointer>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

struct VoiceReadJob {
  // The worker's voice and its voice token (the last one enumerated). Only the worker
  // sets the voice, under voiceLock, so that Cancel can reach it from another thread.
  std::unique_ptr<platform::speech::CSpVoice> voice;
  platform::speech::VoiceToken token;
  std::mutex voiceLock;
  // The owning reader window, touched only on the UI thread.
  QPointer<QObject> readerWindow;
  IVoiceReadHost* reader = nullptr;
  // 1 while the reading shall go on; set by the UI thread, polled by the worker between
  // chunks.
  std::atomic<int> running{1};
  // The reader's settings copy as the reading started.
  int rate = 0;
  std::string voiceId;
  // Why speech could not be played (GBK); the worker's own, handed to VoiceReadEnded.
  std::string failure;
  std::mutex requestLock;  // held around each request the worker sends to the reader

  VoiceReadJob() = default;
  VoiceReadJob(const VoiceReadJob&) = delete;
  VoiceReadJob& operator=(const VoiceReadJob&) = delete;

  // Ends the reading at once: the running flag drops and the chunk being spoken is cut
  // off, so the worker ends within a buffer of sound (exit).
  void Cancel();
};

// Starts a reading of the page shown by the reader window (host = that window's voice
// reading calls) with the rate and voice of settings; returns the new job at once. The
// caller stops its previous reading first.
std::shared_ptr<VoiceReadJob> StartVoiceRead(QObject* readerWindow, IVoiceReadHost* host,
                                             const VoiceSettings& settings);
// Clears the running flag of the reader's job, when it holds one, and lets go of it.
void StopVoiceRead(std::shared_ptr<VoiceReadJob>& job);
// At exit: cancels every reading still running and joins every reading worker, handling
// what they send to the UI thread meanwhile. Runs on the UI thread while the application
// exists.
void StopAndJoinVoiceReadWorkers();

// The worker: sets up the voice, reads until stopped, tells the reader it has ended.
void VoiceReadThread(std::shared_ptr<VoiceReadJob> job);

// What a chunk of the page is spoken as: trimmed on both sides of ASCII and full-width
// blanks; "" for a text that is not spoken (blanks only, or only "."); a text holding a
// byte of 0x80 or above goes as XML inside a Chinese language element (isXml true), its
// markup characters escaped.
std::string ChunkSpeechText(const std::string& chunk, bool* isXml);
