/*
 * Keeps only a path. New clears it and open records it. Save asks for a name when the path is
 * empty, writes Serialize's output atomically, and keeps the new path only after the write
 * succeeds.
 */
#include "shell/docview/FolivoDoc.h"

#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"

bool CFolivoDoc::OnNewDocument() {
  m_strPathName.clear();
  return true;
}

bool CFolivoDoc::OnOpenDocument(const std::string& path) {
  m_strPathName = path;
  return true;
}

bool CFolivoDoc::OnFileSave(QWidget* parent) {
  std::string path = m_strPathName;
  if (path.empty())
    path = platform::dialogs::GetSaveFileName(parent, GBK("另存为"), GBK("所有文件 (*)"), GBK("无标题"));
  // The save dialog was cancelled; nothing is written and the path stays as it was.
  if (path.empty()) return false;
  std::string archive;
  Serialize(archive);
  if (!platform::fs::WriteFileAtomic(path, archive)) {
    platform::dialogs::MessageBox(parent, GBK("保存文件失败:") + "\r\n" + platform::fs::DisplayPath(path));
    return false;
  }
  m_strPathName = path;
  return true;
}
