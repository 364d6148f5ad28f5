#include "launcher/UpdatePass.h"

#include "foundation/config/AppSettings.h"
#include "foundation/digest/Md5Digest.h"
#include "foundation/text/TextUtils.h"
#include "foundation/zip/ZipEntry.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"

#include <cstdio>
#include <strings.h>

namespace fs = platform::fs;

namespace {

constexpr int kUpdateVersion = 201;
const char kTempFile[] = "data\\data_tmp.dat";
// A packed download is unpacked in a folder of its own: the archive's first entry keeps
// its stored name, which may be the very file being replaced (or any other installed
// file of data\), and the unpacked copy is deleted afterwards.
const char kUnpackFolder[] = "data\\data_tmp.unz\\";

std::string FileDigest(const std::string& path) {
  std::string digest;
  CMd5Digest().FileDigestHex(path, digest);  // a missing file: empty digest
  return digest;
}

bool IsPackedUrl(const std::string& url) {
  return url.find(".zip") != std::string::npos || url.find("qm1") != std::string::npos;
}

bool IsProgramName(const std::string& path) {
  return path.size() >= 4 && strcasecmp(path.c_str() + path.size() - 4, ".exe") == 0;
}

}  // namespace

CUpdatePass::CUpdatePass(std::string programFolder, platform::CTextControl* status,
                         platform::CProgressControl* progress)
    : m_folder(std::move(programFolder)), m_status(status), m_progress(progress) {
  m_client.m_rangeFormat = GBK("更新数据: 0 / %d 字节");
  m_client.m_progressFormat = GBK("更新数据: %d / %d 字节(%d%%)");
}

std::string CUpdatePass::UpdateRequestUrl() {
  char request[64];
  snprintf(request, sizeof request, "/kadro/main.asp?flag=u&Ver=%d", kUpdateVersion);
  return AppSettings::Get("[UPDATE_URL]") + request;
}

bool CUpdatePass::IsPageAccepted(const std::string& page) {
  size_t marker = page.find("[HTML_END]");
  return !page.empty() && marker != std::string::npos && marker >= 1;
}

int CUpdatePass::UpdateFiles() {
  CreatePathFolders(m_folder + "data\\");

  std::string page;
  m_client.GetText(UpdateRequestUrl(), page);  // only the text counts, not the result
  if (!IsPageAccepted(page)) return 1;
  // Through a temporary file and a rename: a failed write keeps the old template whole.
  if (!fs::WriteFileAtomic(m_folder + "data\\main.htm", page)) return 1;

  CUpdateFileList list;
  if (list.Read(m_folder + "data\\main.htm") != 0) return 1;
  for (const UpdateListEntry& entry : list.m_entries) UpdateEntry(entry);
  return 0;
}

int CUpdatePass::UpdateEntry(const UpdateListEntry& entry) {
  // The page comes from the network: it may only replace files of the program folder.
  if (!CUpdateFileList::IsSafeRelativePath(entry.path)) return 1;
  std::string target = m_folder + entry.path;
  if (FileDigest(target) == entry.digest) return 0;
  CreatePathFolders(target);
  if (m_status && m_status->IsWindow())
    m_status->SetWindowText(GBK("更新文件:") + entry.path + " ....");

  std::string temp = m_folder + kTempFile;
  std::string unpackFolder = m_folder + kUnpackFolder;
  int result = 1;
  if (DownloadToFileWithProgress(entry.url, temp) == 0) {
    std::string candidate = temp;
    bool ready = true;
    if (IsPackedUrl(entry.url)) {
      fs::RemoveFolderTree(unpackFolder);
      std::string archive = unpackFolder + "data_tmp.dat";
      ready = fs::CreateFolder(unpackFolder) && fs::Rename(temp, archive) &&
              ExtractFirstZipEntry(archive, candidate) == 0;
    }
    if (ready && FileDigest(candidate) == entry.digest) {
      // Rewriting the target in place of a plain copy keeps its permission bits (a
      // program stays executable) and swaps the file in with one rename. A program that
      // arrives new is made executable: programs keep their Windows names here.
      bool isNew = !fs::Exists(target);
      std::string bytes;
      if (fs::ReadFile(candidate, bytes) && fs::WriteFileAtomic(target, bytes)) {
        if (isNew && IsProgramName(entry.path)) fs::SetExecutable(target, true);
        result = 0;
      }
    }
  }
  fs::RemoveFolderTree(unpackFolder);
  fs::RemoveFile(temp);
  return result;
}

int CUpdatePass::DownloadToFileWithProgress(const std::string& url, const std::string& path) {
  fs::File file = fs::Open(path, "wb");
  if (!file) return 1;
  return m_client.DownloadToStream(url, file.get(), m_status, m_progress);
}
