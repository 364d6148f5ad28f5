/*
 * Keeps the editable list of background picture names in memory, copies added files into the
 * picture folder and moves the names between the list and the record's 20 slots. Every change to
 * the names resets the selection through Select, which turns any index out of range into -1.
 * Because of this, PreviewPath and RemoveSelected never index past the list.
 */
#include "reader/settings/BackgroundPictureList.h"

#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"

CBackgroundPictureList::CBackgroundPictureList(const std::string& programFolder) {
  m_folder = (programFolder.empty() ? GetAppFolder() : programFolder) + "data\\bkimg\\";
}

void CBackgroundPictureList::LoadFrom(const DisplaySettings& settings) {
  m_names.clear();
  for (int i = 0; i < DisplaySettings::kPictureSlots; ++i) {
    std::string name = settings.PictureName(i);
    // Empty slots are skipped rather than ending the loop, so names after a gap move up: filled
    // slots 0 and 2 become list entries 0 and 1.
    if (!name.empty()) m_names.push_back(name);
  }
  Select(0);
}

void CBackgroundPictureList::StoreInto(DisplaySettings& settings) const {
  settings.ClearPictures();
  for (int i = 0; i < DisplaySettings::kPictureSlots && i < static_cast<int>(m_names.size()); ++i)
    if (platform::fs::Exists(m_folder + m_names[i])) settings.SetPictureName(i, m_names[i]);
}

CBackgroundPictureList::Result CBackgroundPictureList::Add(const std::string& sourcePath) {
  if (IsFull()) return kFull;
  const std::string name = GetFileNameFromPath(sourcePath);
  for (const std::string& listed : m_names)
    if (EqualsNoCase(listed, name)) return kSameName;
  const std::string target = m_folder + name;
  CreatePathFolders(target);
  platform::fs::CopyFile(sourcePath, target, false);
  m_names.push_back(name);
  Select(static_cast<int>(m_names.size()) - 1);
  return kOk;
}

CBackgroundPictureList::Result CBackgroundPictureList::RemoveSelected() {
  if (m_selected < 0) return kNoSelection;
  m_names.erase(m_names.begin() + m_selected);
  Select(0);
  return kOk;
}

void CBackgroundPictureList::Select(int index) {
  m_selected = index >= 0 && index < static_cast<int>(m_names.size()) ? index : -1;
}

std::string CBackgroundPictureList::PreviewPath() const {
  return m_selected < 0 ? std::string() : m_folder + m_names[m_selected];
}

const std::string& CBackgroundPictureList::MessageFor(Result result) {
  static const std::string none;
  switch (result) {
    case kFull:
      return GBK("己超过最大的背景图片数了。");
    case kSameName:
      return GBK("己存在同名图片文件，如需要重新加入图片，请先将原图片删除。");
    case kNoSelection:
      return GBK("请先选中要删除的文件");
    default:
      return none;
  }
}
