#pragma once
// The launcher's update pass: fetch the update page, keep it as data\main.htm, bring
// every file of its list up to date. Runs on the launcher's worker thread and reports
// through the splash's status line and progress bar.
#include "foundation/net/HttpGetClient.h"
#include "launcher/UpdateFileList.h"
#include "platform/ControlRef.h"

#include <string>

class CUpdatePass {
 public:
  // programFolder: drive path ending in '\'; the controls may be null.
  CUpdatePass(std::string programFolder, platform::CTextControl* status,
              platform::CProgressControl* progress);
  virtual ~CUpdatePass() = default;

  // The whole pass; 0 when the page was accepted and its list read, 1 when nothing
  // could be updated. Failures of single files are not reported.
  int UpdateFiles();
  // The update request on the host of [UPDATE_URL].
  static std::string UpdateRequestUrl();
  // Accepted: not empty and holding "[HTML_END]" after its first byte.
  static bool IsPageAccepted(const std::string& page);

  // One entry of the list: download, unpack, check and copy when its digest differs.
  // 0 when the file is current afterwards, 1 when it is left as it was.
  int UpdateEntry(const UpdateListEntry& entry);
  // The body of url into the file at path, with the launcher's progress texts. The
  // transfer's result; 1 when the file cannot be created.
  int DownloadToFileWithProgress(const std::string& url, const std::string& path);

 private:
  std::string m_folder;
  platform::CTextControl* m_status;
  platform::CProgressControl* m_progress;
  CHttpGetClient m_client;
};
