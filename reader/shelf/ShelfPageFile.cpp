/*
 * Turns a local file into a small HTML page. The file's extension picks a template value from the
 * shelf's config, and every "URL" in that value becomes the HTML-escaped path. Write chains
 * TypeKey, BuildPage and PagePath in that order, then writes the page atomically as
 * "<number>.html" under the program folder's temp directory.
 */
#include "reader/shelf/ShelfPageFile.h"

#include "foundation/config/ConfigTemplate.h"
#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"

#include <algorithm>

std::string CShelfPageFile::HtmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

std::string CShelfPageFile::TypeKey(const std::string& path) {
  std::string type;
  // Only a dot after the last backslash counts, so "C:\a.b\file" gives an empty type and the key
  // "[SHOW_FILE_TYPE_]".
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('\\');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) type = path.substr(dot + 1);
  // Only ASCII a–z are raised; bytes of GBK characters are outside that range and pass unchanged.
  for (char& c : type)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return "[SHOW_FILE_TYPE_" + type + "]";
}

std::string CShelfPageFile::BuildPage(const std::string& pageTemplate, const std::string& path) {
  return ReplaceEvery(pageTemplate, "URL", HtmlEscape(path));
}

std::string CShelfPageFile::PagePath(const std::string& appFolder, int number) {
  return appFolder + "temp\\" + std::to_string(number) + ".html";
}

std::string CShelfPageFile::Write(CConfigTemplate& config, const std::string& appFolder, int number,
                                  const std::string& filePath) {
  const std::string page = BuildPage(config.GetValue(TypeKey(filePath)), filePath);
  const std::string target = PagePath(appFolder, number);
  // The folders on the way to the page are created first, so the write does not rely on the temp
  // folder already existing.
  CreatePathFolders(target);
  return platform::fs::WriteFileAtomic(target, page) ? target : std::string();
}
