/*
 * Runs one transfer on the worker side. Run picks a routine by mode (text GET, form POST, zip
 * download with or without an MD5 check, plain file, a list of pictures, or a search line), fills
 * a TransferOutcome and hands it to dialog.finished unless a stop was asked or the dialog is gone.
 * SetControls comes before Run, so the routines write progress through wrappers that ask
 * DialogExists on each write. The GET and POST clients are shared with the dialog, and their
 * m_bStop flags count as a stop alongside m_stopRequested. The zip counter and the search-line
 * sender are shared by all jobs, the sender under a mutex.
 */
#include "foundation/transfer/TransferJob.h"

#include "foundation/digest/Md5Digest.h"
#include "foundation/net/HttpGetClient.h"
#include "foundation/net/HttpPostClient.h"
#include "foundation/text/TextUtils.h"
#include "foundation/transfer/TransferMode.h"
#include "foundation/zip/ZipEntry.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"

#include <cstdio>
#include <mutex>

// Each zip job takes the next number, so two jobs never share an archive name; the first one
// writes data\test_1.zip.
std::atomic<int> g_transferZipCounter{1};

namespace {

std::mutex g_senderMutex;
// Copied under the lock and called outside it, so a SetSearchLineSender from another thread cannot
// swap it in the middle of a call.
std::function<void(const std::string&)> g_searchLineSender;

// A control of the dialog as the job sees it: a window only while the dialog is open,
// so a worker that outlives a stop writes into none of the dialog's controls.
class GatedText : public platform::CTextControl {
 public:
  GatedText(const CTransferJob& job, std::unique_ptr<platform::CTextControl> inner)
      : m_job(job), m_inner(std::move(inner)) {}
  // Asked again on every write, because the dialog may close between two progress updates of one
  // download.
  bool IsWindow() const override { return m_inner && m_job.DialogExists() && m_inner->IsWindow(); }
  void SetWindowText(const std::string& gbk) override {
    if (IsWindow()) m_inner->SetWindowText(gbk);
  }

 private:
  // The wrapper is held in the job's own members, so the job it refers to lives at least as long
  // as it does.
  const CTransferJob& m_job;
  std::unique_ptr<platform::CTextControl> m_inner;
};

class GatedProgress : public platform::CProgressControl {
 public:
  GatedProgress(const CTransferJob& job, std::unique_ptr<platform::CProgressControl> inner)
      : m_job(job), m_inner(std::move(inner)) {}
  bool IsWindow() const override { return m_inner && m_job.DialogExists() && m_inner->IsWindow(); }
  void SetRange32(int low, int high) override {
    if (IsWindow()) m_inner->SetRange32(low, high);
  }
  void SetPos(int pos) override {
    if (IsWindow()) m_inner->SetPos(pos);
  }

 private:
  const CTransferJob& m_job;
  std::unique_ptr<platform::CProgressControl> m_inner;
};

}  // namespace

void CTransferJob::SetControls(std::unique_ptr<platform::CTextControl> textRead,
                               std::unique_ptr<platform::CTextControl> byteCounts,
                               std::unique_ptr<platform::CProgressControl> progress) {
  m_textRead = std::make_unique<GatedText>(*this, std::move(textRead));
  m_byteCounts = std::make_unique<GatedText>(*this, std::move(byteCounts));
  m_progress = std::make_unique<GatedProgress>(*this, std::move(progress));
}

void CTransferJob::SetSearchLineSender(std::function<void(const std::string&)> sender) {
  std::lock_guard<std::mutex> lock(g_senderMutex);
  g_searchLineSender = std::move(sender);
}

// A POST job looks only at postClient's flag and every other mode only at getClient's; with no
// client in that slot, only m_stopRequested counts.
bool CTransferJob::StopAsked() const {
  if (m_stopRequested) return true;
  if (mode == kTransferPost) return postClient && postClient->m_bStop != 0;
  return getClient && getClient->m_bStop != 0;
}

void CTransferJob::Run() {
  TransferOutcome outcome;
  switch (mode) {
    case kTransferText:
    case kTransferTextAlt:
      RunText(outcome);
      break;
    case kTransferPost:
      RunPost(outcome);
      break;
    case kTransferZipChecked:
    case kTransferZipUnchecked:
      RunZip(outcome);
      break;
    case kTransferFile:
      // A 404 reply gives 404 / 100 = 4, so fileDone stays false even when the body was written
      // and DownloadFile returned 0.
      outcome.fileDone = DownloadFile(url, destPath) == 0 && getClient && getClient->m_bStop == 0 &&
                         getClient->GetLastStatus() / 100 == 2;
      break;
    case kTransferPictures:
      DownloadPictures();
      break;
    case kTransferSearchLine:
      SendSearchRequest(outcome);
      break;
    default:
      break;
  }
  // Read before the clients are released, since afterwards StopAsked could no longer see their
  // flags.
  const bool stopped = StopAsked();
  // The dialog may still share this client after the job lets go of it, and the client must not
  // keep pointing at the job's wrapper.
  if (getClient) getClient->m_pStatusWnd = nullptr;
  getClient.reset();
  postClient.reset();
  // The outcome is only handed over; the dialog stores it on the UI thread if it is
  // still open then, so nothing is written after the caller's DoModal has returned.
  if (!stopped && DialogExists() && dialog.finished) dialog.finished(std::move(outcome));
}

void CTransferJob::RunText(TransferOutcome& outcome) {
  if (!getClient || m_stopRequested) return;
  getClient->m_pStatusWnd = m_textRead.get();
  std::string text;
  getClient->GetText(url, text);
  // The status is read from the same client right after GetText, so it belongs to this reply.
  if (getClient->m_bStop == 0 && DialogExists()) {
    outcome.hasResult = true;
    outcome.result = std::move(text);
    outcome.httpStatus = getClient->GetLastStatus();
  }
}

void CTransferJob::RunPost(TransferOutcome& outcome) {
  if (!postClient) return;
  std::string reply;
  postClient->Post(postUrl, url, reply);
  if (postClient->m_bStop == 0 && DialogExists()) {
    outcome.hasResult = true;
    outcome.result = std::move(reply);
  }
}

void CTransferJob::RunZip(TransferOutcome& outcome) {
  if (!getClient) return;
  const int number = g_transferZipCounter.fetch_add(1);
  const std::string archive = "data\\test_" + std::to_string(number) + ".zip";
  int result = 1;
  {
    platform::fs::File file = platform::fs::Open(archive, "wb");
    // No archive file means no download and an outcome with zipCopied left false.
    if (!file) return;
    try {
      result = getClient->DownloadToStream(url, file.get(), m_byteCounts.get(), m_progress.get());
    } catch (...) {
      result = 1;
    }
  }
  // The archive was closed at the end of the block above, before the unpacking reads it.
  if (result != 0) return;

  // Unpacked into a folder of its own that goes afterwards: the entry's name comes from the
  // network, and one named like a data file of data\ (gconfig.dat, xsnew.ini) would
  // otherwise overwrite that file and then be removed with it.
  const std::string folder = "data\\test_" + std::to_string(number) + "_unpacked\\";
  // Cleared first in case an earlier run with the same number left this folder behind.
  platform::fs::RemoveFolderTree(folder);
  if (platform::fs::CreateFolder(folder)) CopyUnpackedEntry(archive, folder, outcome);
  platform::fs::RemoveFolderTree(folder);
  // The archive stays until the main program clears data\test*.zip at exit.
}

void CTransferJob::CopyUnpackedEntry(const std::string& archive, const std::string& folder,
                                     TransferOutcome& outcome) {
  // A failed unpacking may leave a partial file behind: only a whole one is used.
  std::string unpacked;
  if (ExtractFirstZipEntry(archive, folder, unpacked) != 0 || !platform::fs::IsFile(unpacked)) return;
  if (mode == kTransferZipChecked) {
    CMd5Digest md5;
    std::string digest;
    md5.FileDigestHex(unpacked, digest);
    // An empty digest never matches, not even an empty expectedMd5; the hex case of either side
    // does not matter.
    if (!digest.empty() && EqualsNoCase(digest, expectedMd5)) {
      const bool copied = platform::fs::CopyFile(unpacked, destPath);
      // A stop during the copy leaves the target file written but zipCopied false.
      if (copied && getClient->m_bStop == 0 && DialogExists()) outcome.zipCopied = true;
    }
  } else if (DialogExists()) {
    const bool copied = platform::fs::CopyFile(unpacked, destPath);
    if (copied && getClient->m_bStop == 0 && DialogExists()) outcome.zipCopied = true;
  }
}

int CTransferJob::DownloadFile(const std::string& sourceUrl, const std::string& path) {
  if (!DialogExists() || !getClient) return 1;
  platform::fs::File file = platform::fs::Open(path, "wb");
  if (!file) return 1;
  int result;
  try {
    result = getClient->DownloadToStream(sourceUrl, file.get(), m_byteCounts.get(), m_progress.get());
  } catch (...) {
    result = 0;
  }
  return result;
}

int CTransferJob::DownloadPictures() {
  if (!DialogExists()) return 1;
  const int count = static_cast<int>(pictures.size());
  // A failed picture does not end the loop; only a closed dialog does, checked before each
  // picture.
  for (int i = 0; i < count && DialogExists(); ++i) {
    const PictureEntry& entry = pictures[static_cast<size_t>(i)];
    // Sixty-four bytes beyond the URL leave room for the fixed text and the two numbers;
    // snprintf's count excludes the NUL, so the resize drops it, and a negative count gives an
    // empty title.
    std::string title(entry.sourceUrl.size() + 64, '\0');
    int n = std::snprintf(title.data(), title.size(), GBK("图片[%d/%d] %s").c_str(), count, i + 1,
                          entry.sourceUrl.c_str());
    title.resize(n > 0 ? static_cast<size_t>(n) : 0);
    if (dialog.setTitle) dialog.setTitle(title);
    DownloadFile(entry.sourceUrl, destPath + entry.localName);
  }
  return 0;
}

int CTransferJob::SendSearchRequest(TransferOutcome& outcome) {
  // A tab-separated line with the search word in the fourth field and a closing tab.
  const std::string line = "QM_TXT\tV100\tSearch\t" + url + "\t";
  std::function<void(const std::string&)> sender;
  {
    std::lock_guard<std::mutex> lock(g_senderMutex);
    sender = g_searchLineSender;
  }
  if (sender) sender(line);
  // Cleared even when no sender is set, so the caller always gets an empty result from this mode.
  outcome.hasResult = true;  // the caller's result string is emptied
  outcome.result.clear();
  return 0;
}
