#pragma once
// The work of the older chapter download dialog: its chapter list (the live site
// adapters) and its own, simpler chapter extraction; the download loop is the live one
// (CChapterDownloader) with these rules.
#include "novels/download/ChapterDownloader.h"
#include "novels/sites/ChapterRow.h"

#include <atomic>
#include <string>
#include <vector>

namespace oldchapters {

// The rows of a fetched list page; none for a site the adapters do not know or a forum.
std::vector<ChapterRow> ParseList(const std::string& listUrl, const std::string& name, const std::string& rawPage,
                                  const std::atomic<int>* stop);
// The chapter block (CChapterDownloader::m_extract): heading, long advert and the text after the begin marker of the
// default or of sites H, I, J and F1, up to its end marker, with tags stripped, "&nbsp;",
// "&gt;", "&lt;" (with or without ';') replaced and every "quanben" (any case) cut out;
// kVipMarker for a chapter for paying members of site H; "" without the markers.
std::string ExtractChapter(const std::string& heading, const std::string& chapterUrl, std::string& page);
// The text alone, for the preview: "" when none was found or the chapter is for paying
// members.
std::string ExtractText(const std::string& chapterUrl, const std::string& page);
// The job of a download mode: "down_all" every chapter into a new file, "down_new" those
// not saved yet; any other non-empty answer every chapter, the single file appended to.
// False for an empty answer (the mode dialog was closed): nothing starts.
bool MakeJob(const std::string& mode, DownloadJob& job);

}  // namespace oldchapters
