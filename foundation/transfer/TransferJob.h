#pragma once
// The work of one transfer, run by TransferThread. It knows no widgets: it reaches its
// dialog only through the controls and the two callbacks it is handed, and only while
// the dialog has not closed. Everything it reads was copied when the dialog started it,
// so the caller's strings may be gone while it runs.
#include "platform/ControlRef.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CHttpGetClient;
class CHttpPostClient;

// Numbers the temporary archives "data\test_%d.zip" of one program run; 1 at start.
extern std::atomic<int> g_transferZipCounter;

// What a finished transfer hands back to its dialog (on the UI thread).
struct TransferOutcome {
  bool hasResult = false;  // text modes and the search line: `result` goes to the caller
  std::string result;
  int httpStatus = 0;  // text GET: status of the final reply, 0 when none came
  bool zipCopied = false;  // zip modes: the unpacked file went into place (mode 100)
  bool fileDone = false;   // plain file download: the whole file came with a 2xx reply
};

class CTransferJob {
 public:
  struct PictureEntry {
    std::string sourceUrl;
    std::string localName;
  };

  // Calls the worker makes towards its dialog; both must only queue work for the UI
  // thread and never wait for it.
  struct DialogHooks {
    std::function<void(const std::string& titleGbk)> setTitle;
    std::function<void(TransferOutcome outcome)> finished;
  };

  CTransferJob() = default;
  CTransferJob(const CTransferJob&) = delete;
  CTransferJob& operator=(const CTransferJob&) = delete;

  // Inputs, set before the worker starts.
  int mode = 0;
  std::string url;  // URL, form body (mode 1) or search word (mode 30)
  std::string postUrl;
  std::string expectedMd5;
  std::string destPath;
  std::vector<PictureEntry> pictures;
  std::shared_ptr<CHttpGetClient> getClient;
  std::shared_ptr<CHttpPostClient> postClient;
  DialogHooks dialog;

  // The dialog's controls: the byte counter of a text transfer (1020), the byte counts
  // (1019) and the progress bar (1044) of a download. The job uses them only while the
  // dialog is open.
  void SetControls(std::unique_ptr<platform::CTextControl> textRead,
                   std::unique_ptr<platform::CTextControl> byteCounts,
                   std::unique_ptr<platform::CProgressControl> progress);

  // Called on the UI thread when the dialog closes or is destroyed: from then on the
  // job touches nothing of it.
  void DialogGone() { m_dialogOpen = false; }
  bool DialogExists() const { return m_dialogOpen; }
  // Called on the UI thread by the stop button, besides raising the clients' flags: a
  // text GET clears its client's flag when it begins, so a stop that comes before the
  // worker reaches it would otherwise be lost.
  void RequestStop() { m_stopRequested = true; }

  // The body of the worker: runs the mode, notes a stop, lets go of both clients and,
  // when no stop was asked and the dialog is still open, hands the outcome over.
  void Run();

  int DownloadFile(const std::string& sourceUrl, const std::string& path);
  int DownloadPictures();
  int SendSearchRequest(TransferOutcome& outcome);

  // Where mode 30 sends its line: the datagram socket of the P2P search client, once
  // the program has one. Unset, the line goes nowhere.
  static void SetSearchLineSender(std::function<void(const std::string& line)> sender);

 private:
  void RunText(TransferOutcome& outcome);
  void RunPost(TransferOutcome& outcome);
  void RunZip(TransferOutcome& outcome);
  void CopyUnpackedEntry(const std::string& archive, const std::string& folder, TransferOutcome& outcome);
  bool StopAsked() const;

  std::atomic<bool> m_dialogOpen{true};
  std::atomic<bool> m_stopRequested{false};
  std::unique_ptr<platform::CTextControl> m_textRead;
  std::unique_ptr<platform::CTextControl> m_byteCounts;
  std::unique_ptr<platform::CProgressControl> m_progress;
};
