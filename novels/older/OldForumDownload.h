#pragma once
// The work of the older forum download dialog: a forum-A thread, a marked ("FFAX")
// article, a paged article or a single file, chosen by the URL and the category. It runs
// on the dialog's worker, on copies of its inputs, and reports through a view.
#include <atomic>
#include <functional>
#include <string>

struct OldForumJob {
  std::string category;
  std::string name;
  std::string url;
  std::string folder;    // save folder, ending in '\'
  bool oneFile = false;  // 1073: every page in one file
};

class IOldForumView {
 public:
  virtual ~IOldForumView() = default;
  virtual void AddLog(const std::string& textGbk) = 0;
  virtual void SetStatus(const std::string& textGbk) = 0;
  // The first page of a thread is in: the banner may show the novel (timer 1).
  virtual void FirstPageLoaded(const std::string& name) = 0;
};

class COldForumDownload {
 public:
  enum Mode { kForumThread, kMarkedArticle, kPagedArticle, kSingleFile };
  // 0 and the page, or non-zero when nothing came.
  using Fetch = std::function<int(const std::string& url, std::string& page)>;
  // A plain file download of the URL into the drive path; true when the file came whole.
  using FileTransfer = std::function<bool(const std::string& url, const std::string& path,
                                          const std::string& captionGbk)>;

  COldForumDownload(OldForumJob job, Fetch fetch, FileTransfer transfer, const std::atomic<int>& stop,
                    IOldForumView& view);

  static Mode ChooseMode(const std::string& url, const std::string& category);
  // The mode's download, then the closing status and log row. The file or folder it wrote
  // is in ResultPath().
  void Run();
  const std::string& ResultPath() const { return m_resultPath; }
  const std::string& Name() const { return m_job.name; }

  // Forum A's page, cleaned: the number after the last ',' of the page jumper, 1 without
  // one; read in 64 bits, and 0 beyond the int range.
  static int ThreadPageCount(const std::string& page);
  // The starter's posts of a page, each as the long advert, its text and a line of '='.
  static std::string StarterPosts(const std::string& page);
  // The address of page n: the first page's "-1.shtml" (forum A) or ".html" (articles)
  // with the number put in; the URL is never used as a format.
  static std::string ThreadPageUrl(const std::string& firstUrl, int page);
  static std::string ArticlePageUrl(const std::string& firstUrl, int page);

 private:
  void DownloadThread();
  void DownloadArticle(bool marked);
  void DownloadSingleFile();
  std::string FetchClean(const std::string& url);
  bool Stopped() const { return m_stop != 0; }

  OldForumJob m_job;
  Fetch m_fetch;
  FileTransfer m_transfer;
  const std::atomic<int>& m_stop;
  IOldForumView& m_view;
  std::string m_resultPath;
  bool m_failed = false;
};
