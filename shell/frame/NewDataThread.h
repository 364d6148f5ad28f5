#pragma once
// The worker that refreshes the list of new novels shortly after start: it downloads the
// file named by [XS_NEW_DATA_URL] of data\main.htm, keeps it as data\xsnew.ini when it
// holds the "DB_DATA_END" marker, and hands the text of data\xsnew.ini to the catalogue's
// new list. It touches no window: the hand-over runs on the UI thread.
#include <QPointer>
#include <QObject>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class CHttpGetClient;

class CNewDataThread {
 public:
  using HandOver = std::function<void(const std::string& text)>;

  // handOver runs on the thread of uiContext (the UI thread); by default it loads the text
  // into the new list of g_novelCatalogue.
  explicit CNewDataThread(QObject* uiContext, HandOver handOver = {});
  // Stops the worker (its wait and its download) and joins it.
  ~CNewDataThread();

  void Start(int delayMs = kStartDelayMs);
  void Stop();
  void Join();

  // Steps after the delay: the text the reader holds at the end (the new download when it
  // carried the marker, else data\xsnew.ini, else nothing). Working folder = program folder.
  static std::string FetchNewData(CHttpGetClient& client);

  static constexpr int kStartDelayMs = 2000;

 private:
  void Run(int delayMs);

  QPointer<QObject> m_context;
  HandOver m_handOver;
  std::thread m_thread;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_stop = false;
  CHttpGetClient* m_client = nullptr;  // the running download's client, under m_mutex
};
