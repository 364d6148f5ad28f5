#include "reader/bookmarks/BookmarkFile.h"

#include "foundation/config/ConfigTemplate.h"
#include "foundation/text/GbkChar.h"
#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "reader/settings/SettingsText.h"

#include <cstdio>

CBookmarkFile::CBookmarkFile(const std::string& title, const std::string& programFolder) {
  m_path = (programFolder.empty() ? GetAppFolder() : programFolder) + "book\\lable\\" + MangleTitle(title) + ".txt";
}

std::string CBookmarkFile::MangleTitle(const std::string& title) {
  std::string mangled = title;
  for (size_t i = 0; i < mangled.size(); i += GbkCharLength(mangled, i)) {
    const char c = mangled[i];
    if (c == '\\' || c == '/' || c == ':') mangled[i] = '_';
  }
  return mangled;
}

std::string CBookmarkFile::PositionText(int offset) { return std::to_string(offset < 0 ? 0 : offset); }

std::string CBookmarkFile::DefaultDescription(time_t now) {
  struct tm t = {};
  localtime_r(&now, &t);
  char text[64];
  snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
           t.tm_min, t.tm_sec);
  return text;
}

bool CBookmarkFile::IsDescriptionLengthValid(const std::string& description) {
  return static_cast<int>(description.size()) >= kMinDescription &&
         static_cast<int>(description.size()) <= kMaxDescription;
}

std::string CBookmarkFile::MakeLine(const std::string& description, const std::string& position) {
  // ':' is never a trail byte, so removing the pairs cannot cut a character; what is left
  // holds no "::", and the first "::" of the line is the separator.
  std::string line;
  for (size_t i = 0; i < description.size(); ++i) {
    if (description[i] == ':' && i + 1 < description.size() && description[i + 1] == ':') {
      ++i;
      continue;
    }
    line.push_back(description[i]);
  }
  return line + "::" + position;
}

CBookmarkLine CBookmarkFile::ParseLine(const std::string& line) {
  CBookmarkLine parsed;
  parsed.m_line = line;
  // The last "::" separates: a description that ends in ':' (written before "::" was
  // removed from descriptions, or by hand) keeps its offset.
  const size_t sep = line.rfind("::");
  if (sep == std::string::npos) {
    // Without a separator the description is empty and the position what follows the
    // first byte, as the bookmark menu has always read such a line.
    parsed.m_position = line.size() > 1 ? line.substr(1) : std::string();
  } else {
    parsed.m_description = line.substr(0, sep);
    parsed.m_position = line.substr(sep + 2);
  }
  parsed.m_nOffset = ParseLeadingInt(parsed.m_position);
  return parsed;
}

std::string CBookmarkFile::ListText(const CBookmarkLine& line) {
  return GBK("书签名: ") + line.m_description + GBK("  位置:") + line.m_position;
}

int CBookmarkFile::Append(const std::string& line) const {
  // The folder is made on the first bookmark of a fresh installation; the file is written
  // whole beside itself and renamed into place, so a failed write keeps the old bookmarks.
  CreatePathFolders(m_path);
  std::string bytes;
  if (platform::fs::Exists(m_path) && !platform::fs::ReadFile(m_path, bytes)) return 1;
  bytes += line + "\r\n";
  return platform::fs::WriteFileAtomic(m_path, bytes) ? 0 : 1;
}

int CBookmarkFile::Load(std::vector<CBookmarkLine>& lines, int maxLines) const {
  lines.clear();
  CTextLineReader reader;
  if (reader.LoadFile(m_path, "") != 0) return 1;
  std::string line;
  while (static_cast<int>(lines.size()) < maxLines && reader.ReadValueLine(line) == 0) lines.push_back(ParseLine(line));
  return 0;
}

int CBookmarkFile::Rewrite(const std::vector<std::string>& lines) const {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  // Written beside the file and renamed into place, so an interrupted rewrite keeps the
  // bookmarks that were there.
  return platform::fs::WriteFileAtomic(m_path, bytes) ? 0 : 1;
}

const std::string& CBookmarkFile::LengthMessage() { return GBK("说明长度请设置在3-255字符之间"); }

const std::string& CBookmarkFile::NoSelectionMessage() { return GBK("请先选择书签"); }
