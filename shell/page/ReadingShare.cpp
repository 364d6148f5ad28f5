#include "shell/page/ReadingShare.h"

#include "foundation/digest/ByteBuffer.h"
#include "foundation/digest/Md5Digest.h"
#include "foundation/net/HttpPostClient.h"
#include "foundation/text/GbkChar.h"
#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"
#include "platform/Shell.h"
#include "platform/UiThread.h"
#include "platform/WorkerThreads.h"
#include "shell/app/AppGlobals.h"
#include "shell/frame/FrameUtils.h"
#include "shell/page/LocalBook.h"

#include <QCoreApplication>
#include <cstdlib>
#include <mutex>
#include <string_view>

namespace {

const char* EscapeOf(char c) {
  switch (c) {
    case '*': return "*star*";
    case ' ': return "*nbsp*";
    case '|': return "*vline*";
    case '_': return "*dline*";
    default: return nullptr;
  }
}

bool IsAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::mutex& DigestLock() {
  static std::mutex lock;
  return lock;
}

// The running share workers; exit waits for them (docs/reader-share.md).
platform::CWorkerThreads& Workers() {
  static platform::CWorkerThreads workers;
  return workers;
}

// A form value: FormEncode keeps '&' and '=' as they are, so a title holding them would
// break into fields of its own; they go %-encoded like every other byte.
std::string FormValue(const std::string& text) {
  std::string out;
  for (char c : CHttpPostClient::FormEncode(text.data(), static_cast<int>(text.size()))) {
    if (c == '&')
      out += "%26";
    else if (c == '=')
      out += "%3D";
    else
      out += c;
  }
  return out;
}

std::string FolivonetPath() { return GetAppFolder() + "folivonet.exe"; }

// The text of a book file read as the page reads it.
bool ReadBookText(const std::string& path, std::string& text) {
  CLocalBook book;
  book.Resolve(CLocalBook::kPathPrefix + path);
  if (book.Load() != CLocalBook::kLoaded) return false;
  text = book.TakeText();
  return true;
}

}  // namespace

void EscapeShareField(std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t n = GbkCharLength(text, i);
    const char* escape = n == 1 ? EscapeOf(text[i]) : nullptr;
    if (escape)
      out += escape;
    else
      out.append(text, i, n);
    i += n;
  }
  text.swap(out);
}

std::string CountedShareText(const std::string& text) {
  std::string counted;
  counted.reserve(text.size() + 10);
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const size_t n = i + 1 < text.size() ? 2 : 1;
      counted.append(text, i, n);
      i += n;
    } else {
      if (IsAsciiAlnum(c)) counted.push_back(static_cast<char>(c));
      ++i;
    }
  }
  return counted;
}

std::string ShareFormBody(const ShareJob& job, const std::string& digest) {
  return "b_flag=FOLIVO_READ_HEAD&b_name=" + FormValue(job.title) + "&b_md5=" + digest +
         "&b_filesize=" + std::to_string(static_cast<int>(job.text.size())) + "&b_user=" + FormValue(job.sharer);
}

std::string ShareParameterLine(const ShareJob& job, const std::string& digest) {
  return "folivo_net|" + job.serverAddress + "|" + job.serverPort + "|" + job.title + "|" + job.sharer +
         "|" + digest + "|" + job.path + "|";
}

int ReadingShareThread(std::unique_ptr<ShareJob> job) {
  try {
    // The reader holds the book it shows; the share reads its own copy here, for as long as
    // it counts, rather than keeping a second one alive beside the reader.
    if (job->text.empty() && !ReadBookText(job->path, job->text)) return 0;
    EscapeShareField(job->title);
    EscapeShareField(job->sharer);
    EscapeShareField(job->path);
    const std::string counted = CountedShareText(job->text);
    const long long count = static_cast<long long>(counted.size());
    if (count < job->minCount || count > job->maxCount) return 1;
    std::string digest;
    CMd5Digest().BufferDigestHex(counted.data(), counted.size(), digest);
    if (!CReadingShare::TakeNewDigest(digest)) return 1;
    CHttpPostClient client;
    std::string reply;
    client.Post(job->url, ShareFormBody(*job, digest), reply);
    const std::string program = FolivonetPath();
    if (reply.find("NEED_SEND_FILE") != std::string::npos && platform::fs::IsFile(program)) {
      // The shell may hand the file to the desktop, a GUI call: it runs on the UI thread.
      const std::string parameters = ShareParameterLine(*job, digest);
      platform::SendToUi(QCoreApplication::instance(),
                         [&program, &parameters] { platform::shell::Execute(program, parameters, ""); });
    }
    return 0;
  } catch (...) {
    return 0;
  }
}

std::unique_ptr<ShareJob> CReadingShare::MakeJob(const std::string& title, const std::string& sharer,
                                                 const std::string& path, std::string text) {
  auto job = std::make_unique<ShareJob>();
  job->url = ReadMainConfigValue("[READ_BOOK_SI_URL]");
  job->serverAddress = ReadMainConfigValue("[READ_BOOK_SI_SERVER_IP]");
  job->serverPort = ReadMainConfigValue("[READ_BOOK_SI_SERVER_PORT]");
  if (!StartsWithNoCase(job->url, "http") || job->serverAddress.empty() || job->serverPort.empty())
    return nullptr;
  job->minCount = std::atoi(ReadMainConfigValue("[READ_BOOK_MIN]").c_str());
  job->maxCount = std::atoi(ReadMainConfigValue("[READ_BOOK_MAX]").c_str());
  job->title = title;
  job->sharer = sharer;
  job->path = path;
  job->text = std::move(text);
  return job;
}

void CReadingShare::Start(std::unique_ptr<ShareJob> job) {
  if (!job) return;
  // The worker's work is copyable; the job itself still has one owner, the worker.
  auto held = std::make_shared<std::unique_ptr<ShareJob>>(std::move(job));
  Workers().Start([held] { ReadingShareThread(std::move(*held)); });
}

// On the UI thread, a worker may be handing it the start of folivonet.exe meanwhile.
void CReadingShare::WaitForWorkers() { Workers().JoinAllHandlingSentMessages(); }

bool CReadingShare::TakeNewDigest(const std::string& digest) {
  std::lock_guard<std::mutex> guard(DigestLock());
  const char* data = g_sentShareDigests.GetData();
  if (data && std::string_view(data, g_sentShareDigests.GetLength()).find(digest) != std::string_view::npos)
    return false;
  g_sentShareDigests.Append(digest.data(), static_cast<int>(digest.size()));
  g_sentShareDigests.AppendChar(':');
  return true;
}
