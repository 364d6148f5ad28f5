/*
 * Splits a TAB-separated novel record into its fields, then builds the tab caption and the
 * companion page's address from those fields.
 */
#include "novels/download/DownloadRecord.h"

#include "foundation/config/ConfigTemplate.h"
#include "foundation/text/TextUtils.h"
#include "platform/GbkText.h"

DownloadRecord DownloadRecord::Parse(const std::string& record) {
  CFieldSplitter fields;
  fields.Split(record, '\t');
  DownloadRecord r;
  r.text = record;
  r.name = MakeSafeFileName(fields.m_count > 0 ? fields.m_fields[0] : "");
  r.listUrl = fields.m_count > 1 ? fields.m_fields[1] : "";
  r.extra = fields.m_count > 3 ? fields.m_fields[3] : "";
  return r;
}

std::string DownloadRecord::PageTitle() const {
  std::string title = GBK("[下载小说]") + name;
  if (!extra.empty()) title += "|" + extra;
  return title;
}

std::string DownloadRecord::CompanionUrl(const std::string& companionBase, bool forumThread) const {
  if (companionBase.empty()) return "about:blank";
  std::string query = "t=" + UrlEncodeStrict(name) + "&c=" + UrlEncodeStrict(extra);
  if (forumThread) query += "&u=" + UrlEncodeStrict(listUrl);
  // The query is joined with '&' when the base already holds a '?', so "p?x=1" gives
  // "p?x=1&t=...".
  return companionBase + (companionBase.find('?') == std::string::npos ? "?" : "&") + query;
}
