#pragma once
// The page made for a local file that is neither a TXT nor a web page: the value of
// [SHOW_FILE_TYPE_<EXT>] of the shelf's template, with every "URL" replaced by the file's
// path, written to "<program folder>temp\<n>.html" and opened in a new page.
#include <string>

class CConfigTemplate;

class CShelfPageFile {
 public:
  // & < > " ' as HTML entities, so a path cannot change the page it is put into.
  static std::string HtmlEscape(const std::string& text);
  // The template key for the file's extension in upper case: "[SHOW_FILE_TYPE_MP3]".
  static std::string TypeKey(const std::string& path);
  // The page text: every "URL" in the template replaced by the escaped path.
  static std::string BuildPage(const std::string& pageTemplate, const std::string& path);
  static std::string PagePath(const std::string& appFolder, int number);
  // Writes the page for the file as page number `number`; its path, or "" on failure.
  static std::string Write(CConfigTemplate& config, const std::string& appFolder, int number,
                           const std::string& filePath);
};
