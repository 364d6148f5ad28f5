/*
 * Builds the set-up request, expands the path placeholders of a reply and reads its file list.
 * ParseFileList splits each listed line into words, expands the destination with
 * ReplacePlaceholders and marks it allowed only when IsInToolFolder places it inside the tool's
 * own folder. No state is kept between calls; the folders come from the program settings at each
 * call.
 */
#include "shell/tools/ToolSetup.h"

#include "foundation/config/AppSettings.h"
#include "foundation/config/ConfigTemplate.h"
#include "foundation/text/TextUtils.h"

namespace {

// Splits on blanks and tabs only, and a run of separators makes no empty word: "  A\t b " gives
// "A" and "b".
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < line.size()) {
    size_t start = line.find_first_not_of(" \t", pos);
    if (start == std::string::npos) break;
    size_t end = line.find_first_of(" \t", start);
    if (end == std::string::npos) end = line.size();
    words.push_back(line.substr(start, end - start));
    pos = end;
  }
  return words;
}

}  // namespace

std::string CToolSetup::RequestUrl(const std::string& toolId, const std::string& displayName) {
  // The id is encoded once and used three times: in the folder, the page name and the query.
  const std::string id = UrlEncodeStrict(toolId);
  return AppSettings::Get("[SETUP_URL]") + id + "/getinfo_" + id + ".asp?v=2&id=" + id +
         "&name=" + UrlEncodeStrict(displayName);
}

std::string CToolSetup::ReplacePlaceholders(const std::string& text, const std::string& toolId) {
  std::string out = text;
  ReplaceAll(out, "LOCAL_PATH", GetAppFolder());
  ReplaceAll(out, "PROGRESS_PATH", GetProgramFilesFolder());
  ReplaceAll(out, "EXE_ID", toolId);
  return out;
}

// The path is matched against each root in turn, and a root whose remainder fails the element
// checks does not stop the other root from being tried.
bool CToolSetup::IsInToolFolder(const std::string& rawPath, const std::string& toolId, bool isFolder) {
  // An empty id could match an empty element, so it is refused at once.
  if (toolId.empty()) return false;
  std::string path = rawPath;
  // Forward slashes become backslashes, so a '/' cannot hide a ".." or an extra folder from the
  // split below.
  for (char& c : path)
    if (c == '/') c = '\\';
  for (const std::string& root : {GetAppFolder(), GetProgramFilesFolder()}) {
    // The path has to be strictly longer than the root and start with it, ignoring case, so the
    // root itself never counts.
    if (root.empty() || path.size() <= root.size() || !StartsWithNoCase(path, root)) continue;
    std::string rest = path.substr(root.size());
    // Only a folder may end in '\'. For a file, a trailing '\' leaves an empty last element, which
    // fails the checks below.
    if (isFolder && !rest.empty() && rest.back() == '\\') rest.pop_back();
    std::vector<std::string> elements;
    size_t pos = 0;
    for (;;) {
      size_t end = rest.find('\\', pos);
      // Splitting on every '\' keeps empty elements, so a doubled separator such as "a\\b" is
      // caught as an empty element.
      elements.push_back(rest.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
      if (end == std::string::npos) break;
      pos = end + 1;
    }
    bool sound = true;
    for (const std::string& e : elements)
      if (e.empty() || e == "." || e == ".." || e.find(':') != std::string::npos) sound = false;
    if (!sound) continue;
    // A file needs the tool's folder among the folders above it; a folder may be it.
    const size_t folders = isFolder ? elements.size() : elements.size() - 1;
    for (size_t i = 0; i < folders; ++i)
      if (EqualsNoCase(elements[i], toolId)) return true;
  }
  return false;
}

std::vector<ToolSetupFile> CToolSetup::ParseFileList(const std::string& reply, const std::string& toolId) {
  CConfigTemplate config;
  config.m_reader.SetText(reply);
  // At most kMaxFiles lines are read from the list; any further lines are not seen.
  std::vector<std::string> lines(kMaxFiles);
  const int count = config.GetList("[FILE_LIST_BEGIN]", "[FILE_LIST_END]", lines.data(), kMaxFiles);
  std::vector<ToolSetupFile> files;
  for (int i = 0; i < count; ++i) {
    const std::vector<std::string> words = Words(lines[i]);
    // A short line, or a word that does not fit its field, is outside the format.
    if (words.size() < 3 || words[0].size() > kMaxDigestWord || words[1].size() > kMaxPathWord ||
        words[2].size() > kMaxPathWord)
      continue;
    // Words after the third are ignored, except that "MAIN_EXE" is searched for in the whole line.
    ToolSetupFile f;
    f.digest = words[0];
    f.destination = ReplacePlaceholders(words[1], toolId);
    f.sourceUrl = words[2];
    // The marker can stand anywhere in the line, even inside the URL word.
    f.isMain = lines[i].find("MAIN_EXE") != std::string::npos;
    f.isPlain = EqualsNoCase(f.digest, "gethtml");
    // The check uses the destination after its placeholders are expanded, so it judges the real
    // path that will be written.
    f.allowed = IsInToolFolder(f.destination, toolId, false);
    files.push_back(std::move(f));
  }
  return files;
}
