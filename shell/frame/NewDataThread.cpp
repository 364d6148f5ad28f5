/*
 * Fetches the new-novel list on a worker thread after a delay and hands its text to the UI thread,
 * by default into the catalogue's new list. Stop sets a flag under the mutex, wakes the delay wait
 * and interrupts any download in progress; the destructor stops, then joins. FetchNewData keeps a
 * download as xsnew.ini only when its decoded text holds the end marker, else it rereads the
 * earlier xsnew.ini.
 */
#include "shell/frame/NewDataThread.h"

#include "foundation/config/AppSettings.h"
#include "foundation/config/ConfigTemplate.h"
#include "foundation/config/MainConfig.h"
#include "foundation/net/HttpGetClient.h"
#include "foundation/text/TextUtils.h"
#include "foundation/zip/ZipEntry.h"
#include "platform/Fs.h"
#include "platform/UiThread.h"

#include "novels/catalogue/NovelCatalogue.h"

#include <chrono>

namespace {

const char kTempFile[] = "data\\data_tmp1.dat";

void LoadIntoNewList(const std::string& text) {
  g_novelCatalogue.m_newSource.LoadNewList(text);
}

}  // namespace

CNewDataThread::CNewDataThread(QObject* uiContext, HandOver handOver)
    : m_context(uiContext), m_handOver(handOver ? std::move(handOver) : HandOver(LoadIntoNewList)) {}

CNewDataThread::~CNewDataThread() {
  Stop();
  Join();
}

void CNewDataThread::Start(int delayMs) {
  // A second Start does nothing while the thread is still joinable, even if it has finished.
  if (m_thread.joinable()) return;
  m_thread = std::thread([this, delayMs] { Run(delayMs); });
}

void CNewDataThread::Stop() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_stop = true;
  if (m_client) m_client->SetStop(1);
  m_wake.notify_all();
}

void CNewDataThread::Join() {
  if (m_thread.joinable()) m_thread.join();
}

void CNewDataThread::Run(int delayMs) {
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Returns early when Stop is called during the delay.
    m_wake.wait_for(lock, std::chrono::milliseconds(delayMs), [this] { return m_stop; });
    if (m_stop) return;
  }
  CHttpGetClient client;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Published so Stop can tell this client to stop mid-download; cleared before the client
    // leaves scope.
    m_client = &client;
  }
  std::string text = FetchNewData(client);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_client = nullptr;
    // A stop during the fetch posts nothing.
    if (m_stop) return;
  }
  // The catalogue is read by the UI (the About box counts its new list): the new list is
  // handed over on the UI thread, never filled from here.
  HandOver handOver = m_handOver;
  // The hand-over and text are copied into the task, so it does not depend on this object.
  platform::PostToUi(m_context.data(), [handOver, text] { handOver(text); });
}

std::string CNewDataThread::FetchNewData(CHttpGetClient& client) {
  const std::string key = AppSettings::Get("[DATA_XOR_KEY]");
  const std::string url = ReadMainConfigValue("[XS_NEW_DATA_URL]");
  std::string target;
  CTextLineReader reader;
  bool taken = false;
  if (!url.empty()) {
    target = GetAppFolder() + "data\\xsnew.ini";
    CreatePathFolders(target);
    if (client.DownloadToFile(url, kTempFile) == 0) {
      std::string toRead = kTempFile;
      bool readable = true;
      if (url.find(".zip") != std::string::npos) {
        std::string unpacked;
        readable = ExtractFirstZipEntry(kTempFile, unpacked) == 0;
        toRead = unpacked;
      }
      if (readable) {
        reader.LoadFile(toRead, key);
        if (reader.m_text.find("DB_DATA_END") != std::string::npos) {
          // Kept as it came (still scrambled).
          platform::fs::CopyFile(toRead, target);
          taken = true;
        }
        platform::fs::RemoveFile(toRead);
      }
    }
    platform::fs::RemoveFile(kTempFile);
  }
  // Without a configured URL the target stays empty, so the text returned is empty.
  if (!taken) {
    reader = CTextLineReader();
    if (!target.empty()) reader.LoadFile(target, key);
  }
  return reader.m_text;
}
