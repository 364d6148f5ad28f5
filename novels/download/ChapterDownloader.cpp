#include "novels/download/ChapterDownloader.h"

#include "foundation/net/HttpGetClient.h"
#include "foundation/text/TextUtils.h"
#include "novels/download/ChapterExtractor.h"
#include "novels/download/NovelFiles.h"
#include "novels/download/NovelTexts.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

CChapterDownloader::CChapterDownloader(DownloadJob job, CHttpGetClient& client,
                                       const std::atomic<int>& stop, IDownloadView& view)
    : m_job(std::move(job)), m_client(client), m_stop(stop), m_view(view) {}

bool CChapterDownloader::Stopped() const { return m_stop != 0 || m_client.m_bStop != 0; }

void CChapterDownloader::Pause() const {
  // In short steps, so a stop does not wait for the whole pause.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_pauseMs);
  while (!Stopped() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(m_pauseMs, 10)));
}

namespace {

// Room for every chapter still to come at the size of the first one (and a quarter more):
// growing the text by doubling would copy a long novel several times into fresh memory.
// A larger novel grows on from there as before.
void ReserveForChapters(std::string& gathered, size_t firstBlock, int chapters) {
  constexpr size_t kMostReserved = 256u << 20;
  const size_t perChapter = firstBlock + noveltexts::ChapterEnd().size();
  const size_t wanted = gathered.size() + perChapter * static_cast<size_t>(chapters) / 4 * 5 + perChapter;
  gathered.reserve(std::min(wanted, kMostReserved));
}

}  // namespace

int CChapterDownloader::DownloadChapters() {
  const int t = static_cast<int>(m_job.rows.size());
  const std::string target =
      m_job.oneFile ? m_job.folder : CNovelFiles::ChapterFolder(m_job.folder, m_job.name);
  CreatePathFolders(target);
  CChapterExtractor extractor(m_job.listUrl);

  // The single file's text of this download, header first, and the rows of its chapters.
  std::string gathered = m_job.oneFile ? CNovelFiles::Header(m_job.name) : std::string();
  std::vector<int> gatheredRows;
  int toFetch = 0;
  for (const ChapterRow& row : m_job.rows) toFetch += row.mark == CNovelFiles::MarkDone() ? 0 : 1;
  int saved = 0;
  for (int i = 0; i < t; ++i) {
    if (m_stop) break;
    ChapterRow& row = m_job.rows[static_cast<size_t>(i)];
    if (row.mark == CNovelFiles::MarkDone()) continue;
    m_view.SetMark(i, CNovelFiles::MarkFetching());

    std::string page;
    int rc = m_client.GetText(row.url, page);
    if (Stopped()) {
      // A stopped read leaves a partial page: the chapter stays to be fetched again.
      m_view.SetMark(i, CNovelFiles::MarkTodo());
      break;
    }
    const std::string heading = noveltexts::Heading(row.title, i);
    std::string block;
    if (rc == 0 && !page.empty())
      block = m_extract ? m_extract(heading, row.url, page) : extractor.ExtractChapterContent(heading, row.url, page);
    if (block.find(noveltexts::kVipMarker) != std::string::npos) {
      for (int k = i; k < t; ++k) m_view.SetMark(k, CNovelFiles::MarkDone());
      break;
    }
    if (block.empty()) {
      // Nothing arrived, or the page holds no chapter text (an error page): nothing is
      // written and the row stays unmarked, so "new chapters only" fetches it again.
      m_view.SetMark(i, CNovelFiles::MarkTodo());
      Pause();
      continue;
    }

    m_view.SetMark(i, CNovelFiles::MarkDone());
    char count[48];
    std::snprintf(count, sizeof count, " %d/%d ", t, i + 1);
    m_view.SetStatus(GBK("下载章节:") + count + row.title);

    if (m_job.oneFile) {
      if (gatheredRows.empty()) ReserveForChapters(gathered, block.size(), toFetch);
      gathered += block;
      gathered += noveltexts::ChapterEnd();
      gatheredRows.push_back(i);
    } else {
      const std::string path = CNovelFiles::ChapterFilePath(m_job.folder, m_job.name, i, row.title);
      if (!CNovelFiles::WriteChapterFile(path, block)) {
        // The folder is not writable or the disk is full: the chapters after this one
        // would fail the same way, so the download ends here with this row unmarked.
        m_view.SetMark(i, CNovelFiles::MarkTodo());
        m_failedPath = path;
        break;
      }
    }
    ++saved;
    Pause();
  }

  if (m_job.oneFile) {
    const bool replace = m_job.mode == "down_all";
    // A full download that saved nothing leaves the existing file as it was.
    const std::string path = CNovelFiles::NovelFilePath(m_job.folder, m_job.name);
    if ((!replace || saved > 0) && !CNovelFiles::WriteNovelFile(path, gathered, replace)) {
      // Nothing of this download reached the file: its chapters are to be fetched again.
      for (int r : gatheredRows) m_view.SetMark(r, CNovelFiles::MarkTodo());
      m_failedPath = path;
      saved = 0;
    }
  }
  if (m_failedPath.empty())
    m_view.SetStatus(GBK("下载小说完成"));
  else
    m_view.SetStatus(GBK("保存文件失败: ") + platform::fs::DisplayPath(m_failedPath));
  return saved;
}
