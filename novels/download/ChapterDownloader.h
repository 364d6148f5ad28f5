#pragma once
// The download loop of a novel: fetches every row that is not marked done, extracts the
// chapter text, saves it (one file per chapter, or gathered for the single file written
// at the end) and pauses between chapters. It works on copies of its inputs and reports
// through a view, so the panel's worker and the tests drive it the same way.
#include "novels/sites/ChapterRow.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

class CHttpGetClient;

struct DownloadJob {
  std::vector<ChapterRow> rows;  // titles, URLs and the marks set before the start
  std::string listUrl;           // decides the extraction rules
  std::string folder;            // save folder, ending in '\'
  std::string name;              // novel name, safe for file names
  std::string mode;              // "down_all" replaces the single file, else it is appended to
  bool oneFile = true;           // all chapters in one TXT file
};

// What the loop reports; the panel forwards each call to its controls on the UI thread.
class IDownloadView {
 public:
  virtual ~IDownloadView() = default;
  virtual void SetMark(int row, const std::string& mark) = 0;
  virtual void SetStatus(const std::string& text) = 0;
};

class CChapterDownloader {
 public:
  CChapterDownloader(DownloadJob job, CHttpGetClient& client, const std::atomic<int>& stop,
                     IDownloadView& view);

  // Runs the loop to its end (all rows, a stop, a chapter for paying members or a file
  // that cannot be written) and writes the single file. Returns the number of chapters
  // saved. A failed save ends with "保存文件失败: " and the file's name in the status
  // instead of "下载小说完成", and the chapters it did not save unmarked.
  int DownloadChapters();
  // The file that could not be written, or "" (drive path).
  const std::string& FailedPath() const { return m_failedPath; }

  // Pause after each chapter, so the sites are not flooded; tests and benchmarks set 0.
  int m_pauseMs = 300;
  // The chapter block of a fetched page (heading, adverts, text; "" for none); the site
  // rules of CChapterExtractor when empty. The older download dialog has rules of its own.
  std::function<std::string(const std::string& heading, const std::string& url, std::string& page)> m_extract;

 private:
  bool Stopped() const;
  void Pause() const;

  DownloadJob m_job;
  CHttpGetClient& m_client;
  const std::atomic<int>& m_stop;
  IDownloadView& m_view;
  std::string m_failedPath;
};
