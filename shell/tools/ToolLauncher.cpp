/*
 * Starts a sibling tool that is already installed, or installs it from the set-up service's reply.
 * Launch first tries RunInstalled, which reads the tool's folder from the registry and starts that
 * folder plus the program name. When that fails, InstallTool fetches the reply through a modal
 * transfer dialog and hands its file list to CToolSetup. It downloads each allowed file that is
 * missing, or a main program whose digest is wrong, and starts the main program only after
 * checking its digest again. The dialogs and message boxes are modal, so the steps run one after
 * another, and m_openUrl is the only state kept between calls.
 */
#include "shell/tools/ToolLauncher.h"

#include "foundation/config/AppSettings.h"
#include "foundation/config/ConfigTemplate.h"
#include "foundation/digest/Md5Digest.h"
#include "foundation/registry/RegistryKey.h"
#include "foundation/text/TextUtils.h"
#include "foundation/transfer/TransferDlg.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/Shell.h"
#include "platform/ui/Dialogs.h"
#include "shell/frame/MainFrame.h"
#include "shell/tools/ToolSetup.h"

namespace {

// Each tool has its own subkey, made of this base with the tool id appended, for example the base
// followed by "webbo".
const char kToolKeyBase[] = "software\\quenmoor\\";

// True only when the file's digest could be computed, an expected digest was given and the two hex
// texts are equal ignoring case, so an empty expected digest never matches.
bool DigestMatches(const std::string& path, const std::string& expected) {
  std::string digest;
  CMd5Digest md5;
  return md5.FileDigestHex(path, digest) == 0 && !expected.empty() && EqualsNoCase(digest, expected);
}

}  // namespace

CToolLauncher::CToolLauncher() {
  // The default opener; a test can assign another function before calling InstallTool.
  m_openUrl = [](const std::string& url) { OpenUrlInNewPage(url); };
}

int CToolLauncher::Launch(const std::string& displayName, const std::string& toolId,
                          const std::string& exeName) {
  // Launch answers 0 whatever the installation gives; the result of InstallTool is not passed on.
  if (RunInstalled(toolId, exeName) != 0) InstallTool(displayName, toolId, exeName);
  return 0;
}

int CToolLauncher::RunInstalled(const std::string& toolId, const std::string& exeName) {
  CRegistryKey key;
  key.SetRootKey(HKEY_LOCAL_MACHINE);
  std::string path;
  // The folder is read only when OpenKey reports 1; otherwise path stays empty and the tool counts
  // as not installed.
  if (key.OpenKey(kToolKeyBase + toolId, 1) == 1) path = key.ReadString("path", "");
  // The program name is appended without a separator, so the recorded folder has to end in '\' for
  // this file test to find the program.
  if (path.empty() || !platform::fs::IsFile(path + exeName)) return 1;
  platform::dialogs::StartOrTell(nullptr, path + exeName);
  return 0;
}

std::string CToolLauncher::GetToolPageUrl(const std::string& toolId) {
  const std::string root = AppSettings::Get("[TOOL_SITE_ROOT]");
  // For example, "folivo" gives the site root followed by "/folivo", the id configured as
  // [TOOLBOX_ID] gives root followed by "/boxly", and any other id gives the bare root.
  if (toolId == "webbo" || toolId == "folivo" || toolId == "sweepo") return root + "/" + toolId;
  if (toolId == AppSettings::Get("[TOOLBOX_ID]")) return root + "/boxly";
  return root;
}

// The leading :: calls the free function of the same name instead of this static member, which
// would otherwise call itself.
std::string CToolLauncher::GetProgramFilesFolder() { return ::GetProgramFilesFolder(); }

// Fetches the file as text through the same modal dialog mode as the set-up request and writes it
// to dest only when the whole fetch succeeded.
bool CToolLauncher::FetchPlainFile(const std::string& caption, const std::string& url,
                                   const std::string& dest) {
  std::string text;
  CTransferDlg dlg;
  dlg.m_strCaption = caption;
  dlg.m_nMode = kTransferTextAlt;
  dlg.m_pUrl = &url;
  dlg.m_pResult = &text;
  dlg.DoModal();
  // A stopped or failed request gives no text, and an HTTP error brings the server's
  // error page instead of the file: nothing is written, so nothing stands in for the
  // real file and the next attempt fetches it again.
  if (dlg.m_strStatus == "stop" || text.empty()) return false;
  // Only a 2xx status counts, so a redirect or an error page that still carries text is also
  // refused.
  if (dlg.m_nHttpStatus < 200 || dlg.m_nHttpStatus > 299) return false;
  // The file is written atomically, so a failed write does not leave a half-written file at dest.
  return platform::fs::WriteFileAtomic(dest, text);
}

int CToolLauncher::InstallTool(const std::string& displayName, const std::string& toolId,
                               const std::string&) {
  // The first exchange asks the service for the tool's file list and set-up values, using the tool
  // id and its display name.
  const std::string requestUrl = CToolSetup::RequestUrl(toolId, displayName);
  std::string reply;
  {
    CTransferDlg dlg;
    dlg.m_strCaption = GBK("首次使用《") + displayName + GBK("》,下载相关数据");
    dlg.m_nMode = kTransferTextAlt;
    dlg.m_pUrl = &requestUrl;
    dlg.m_pResult = &reply;
    dlg.DoModal();
  }

  // Without the end marker the reply is not a set-up answer: this covers a stopped transfer, an
  // empty reply and an HTML page. The user is sent to the tool's page and the answer is 1, with
  // nothing installed.
  if (reply.find("END_QMSOFT_INFO") == std::string::npos) {
    const std::string page = GetToolPageUrl(toolId);
    platform::dialogs::MessageBox(nullptr, GBK("请到Tarvik软件官网去下载安装《") + displayName +
                                               GBK("》\r\n") + page);
    if (m_openUrl) m_openUrl(page);
    return 1;
  }

  // The reply is read a second time here, for its bracketed single values; ParseFileList reads its
  // file list separately.
  CConfigTemplate config;
  config.m_reader.SetText(reply);
  // The service can refuse an automatic set-up by giving its own message and a URL to show
  // instead.
  if (config.GetValue("[FLAG]") == "nosetup") {
    const std::string message = config.GetValue("[MESSAGE]");
    const std::string url = config.GetValue("[URL]");
    platform::dialogs::MessageBox(nullptr, message);
    if (m_openUrl) m_openUrl(url);
    return 1;
  }

  const std::string caption = GBK("下载 ") + displayName + GBK(" 相关文件");
  std::string mainPath, mainDigest;
  // Files are handled in the reply's order. When more than one line is marked as main, the last
  // one decides mainPath and mainDigest.
  for (const ToolSetupFile& f : CToolSetup::ParseFileList(reply, toolId)) {
    if (f.isMain) {
      // Only a verified main program is ever started: a refused or unchecked one
      // leaves the tool without a main program.
      mainPath = f.allowed && !f.isPlain ? f.destination : std::string();
      mainDigest = f.isPlain ? std::string() : f.digest;
    }
    // A destination outside the tool's folder is never created or fetched.
    if (!f.allowed) continue;
    if (platform::fs::Exists(f.destination)) {
      // A present main program counts only with the right digest; any other file
      // present is kept.
      if (!f.isMain || f.isPlain || DigestMatches(f.destination, f.digest)) continue;
    }
    // The folders above the destination are created before the download, so the transfer has
    // somewhere to write.
    CreatePathFolders(f.destination);
    if (f.isPlain) {
      FetchPlainFile(caption, f.sourceUrl, f.destination);
    } else {
      CTransferDlg dlg;
      dlg.m_strCaption = caption;
      // In this mode the dialog gets the expected digest and the destination path rather than a
      // result buffer.
      dlg.m_nMode = kTransferZipChecked;
      dlg.m_pUrl = &f.sourceUrl;
      dlg.m_strExpectedMd5 = f.digest;
      dlg.m_strDestPath = f.destination;
      dlg.DoModal();
    }
  }

  // The main program is checked again after all downloads, so one that failed its download or
  // arrived with another digest is not started. A plain main line left mainPath empty and never
  // reaches this point.
  if (!mainPath.empty() && platform::fs::IsFile(mainPath) && DigestMatches(mainPath, mainDigest)) {
    platform::dialogs::StartOrTell(nullptr, mainPath);
    // For example, a [REG_PATH] of "LOCAL_PATH" followed by "EXE_ID\" becomes the program folder
    // plus the tool id plus '\'. This is the form RunInstalled needs for appending the program
    // name.
    const std::string folder = CToolSetup::ReplacePlaceholders(config.GetValue("[REG_PATH]"), toolId);
    // The recorded folder is where the next start looks for the program: it must be the
    // tool's own.
    if (CToolSetup::IsInToolFolder(folder, toolId, true)) {
      CRegistryKey key;
      key.SetRootKey(HKEY_LOCAL_MACHINE);
      if (key.OpenKey(kToolKeyBase + toolId, 1) == 1) {
        // The version written is always "1.00", whatever the reply holds.
        key.WriteString("ver", "1.00");
        key.WriteString("path", folder);
      }
    }
    // 1 is returned once the program was started, even when the folder was refused or the key
    // could not be opened and nothing was recorded.
    return 1;
  }
  // Reached when no allowed main line was listed, or when its file is missing or fails the digest
  // after the downloads.
  platform::dialogs::MessageBox(nullptr, GBK("下载文件出错,请稍候再试"));
  return 0;
}
