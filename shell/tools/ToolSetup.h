#pragma once
// The set-up exchange of a sibling tool, without any window: the request URL, the reply's
// file list and the rules that keep every file of a tool inside the tool's own folder.
#include <string>
#include <vector>

struct ToolSetupFile {
  std::string digest;       // expected MD5 (hex), or "gethtml" for a file fetched as is
  std::string destination;  // placeholders replaced
  std::string sourceUrl;
  bool isMain = false;      // the line holds "MAIN_EXE"
  bool isPlain = false;     // "gethtml" (any letter case)
  bool allowed = false;     // the destination lies in the tool's own folder
};

class CToolSetup {
 public:
  static constexpr int kMaxFiles = 100;
  static constexpr size_t kMaxDigestWord = 49;  // longer words skip their line
  static constexpr size_t kMaxPathWord = 255;

  // The request: "[SETUP_URL]" + id + "/getinfo_" + id + ".asp?v=2&id=" + id + "&name=" +
  // name, every value percent-encoded.
  static std::string RequestUrl(const std::string& toolId, const std::string& displayName);

  // "LOCAL_PATH" -> program folder, "PROGRESS_PATH" -> Program Files folder (both with a
  // trailing '\'), "EXE_ID" -> the tool id.
  static std::string ReplacePlaceholders(const std::string& text, const std::string& toolId);

  // True when the path lies under the program folder or the Program Files folder, inside
  // a folder named after the tool (ASCII case ignored), with no "." or ".." element, no
  // empty element and no further drive colon. A folder path may end at the tool's folder.
  static bool IsInToolFolder(const std::string& path, const std::string& toolId, bool isFolder);

  // The lines of [FILE_LIST_BEGIN]..[FILE_LIST_END] that hold three words, in order.
  static std::vector<ToolSetupFile> ParseFileList(const std::string& reply, const std::string& toolId);
};
