/*
 * Reads the update list from a loaded text. Read finds the start line, then hands each later line
 * that is neither a comment nor cut to ParseLine, until the end marker. IsSafeRelativePath is a
 * separate check of a listed path.
 */
#include "launcher/UpdateFileList.h"

namespace {

bool IsFieldSeparator(char c) { return c == ' ' || c == '\t'; }

}  // namespace

int CUpdateFileList::Read(const std::string& path) {
  CTextFileLoader loader;
  if (loader.Load(path) != 0) return 1;
  return Read(loader);
}

int CUpdateFileList::Read(CTextFileLoader& loader) {
  // Cleared first, so any return of 1 leaves no entries.
  m_entries.clear();
  char line[CTextFileLoader::kLineBufferSize];
  if (loader.FindLineWithPrefix("[FILE_LIST_BEGIN]", line) != 0) return 1;
  while (loader.NextDataLine(line) == 0) {
    if (std::string(line) == "[FILE_LIST_END]") break;
    // A cut line would name a cut URL or path: not an entry.
    if (loader.LastLineCut()) continue;
    UpdateListEntry entry;
    if (ParseLine(line, entry) == 0) m_entries.push_back(std::move(entry));
  }
  return 0;
}

int CUpdateFileList::ParseLine(const char* line, UpdateListEntry& entry) {
  std::string* fields[3] = {&entry.digest, &entry.path, &entry.url};
  const size_t limits[3] = {kMaxDigest, kMaxPath, kMaxUrl};
  for (auto* f : fields) f->clear();
  const char* p = line;
  for (int i = 0; i < 3; ++i) {
    while (IsFieldSeparator(*p)) ++p;
    const char* start = p;
    while (*p && !IsFieldSeparator(*p)) ++p;
    size_t length = static_cast<size_t>(p - start);
    if (length == 0 || length > limits[i]) {
      // A rejected line leaves all three fields empty rather than a partial entry.
      for (auto* f : fields) f->clear();
      return 1;
    }
    fields[i]->assign(start, length);
  }
  return 0;
}

bool CUpdateFileList::IsSafeRelativePath(const std::string& path) {
  if (path.empty() || path[0] == '\\' || path[0] == '/') return false;
  if (path.find(':') != std::string::npos) return false;
  size_t start = 0;
  // The loop runs once more at start == size, so a trailing separator gives one last empty step.
  while (start <= path.size()) {
    size_t end = path.find_first_of("\\/", start);
    if (end == std::string::npos) end = path.size();
    // Only a step that is exactly ".." is rejected: "data\..\x" fails at its second step, while
    // "a..b" passes.
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}
