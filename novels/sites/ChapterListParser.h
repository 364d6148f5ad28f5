#pragma once
// The chapter-list adapters of the supported novel sites. One parser works on one list
// page that was already converted to GBK (ConvertPage), the list URL and the novel name,
// and fills a plain CChapterList; the panel shows the result. Every adapter polls the stop
// flag before each chapter and keeps the rows found so far. Each takes time in proportion
// to the page (B: n log n in its chapters), whatever the page holds.
#include "novels/sites/ChapterList.h"
#include "novels/sites/SiteTable.h"

#include <atomic>
#include <string>

class CChapterListParser {
 public:
  CChapterListParser(std::string listUrl, std::string novelName,
                     const std::atomic<int>* stop = nullptr);
  virtual ~CChapterListParser() = default;

  // A fetched list page as the adapters read it: declared UTF-8 or Big5 (or the
  // service's UTF-8 marker) converted to GBK, anything else taken as GBK.
  static std::string ConvertPage(const std::string& raw);

  // Runs the adapter of `site` on m_strPage; returns the number of chapters found (the
  // count of the closing status texts). Forum threads have builders of their own.
  int Run(SiteId site);

  int ParseChapterListA();
  int ParseChapterListB();
  int ParseChapterListC();
  int ParseChapterListD();
  int ParseChapterListE();
  int ParseChapterListF();
  int ParseChapterListG();
  int ParseChapterListH();
  int ParseChapterListI();
  int ParseChapterListJ();

  std::string m_strPage;     // the converted list page (adapter E keeps its block here)
  std::string m_strListUrl;
  std::string m_strName;     // the novel name, the title of adapter C's single chapter
  CChapterList m_list;

 private:
  bool Stopped() const { return m_pStop && *m_pStop; }
  // The list URL with '/' appended when it ends in neither '/' nor '\' (links only).
  std::string ListUrlWithSlash() const;

  const std::atomic<int>* m_pStop;
};
