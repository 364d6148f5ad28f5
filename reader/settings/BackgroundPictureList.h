#pragma once
// The list of background pictures that the display settings dialog edits: names of BMP
// files copied into data\bkimg\ of the program folder, at most 20, with one selected name
// that the preview shows. The dialog only moves these names to and from its controls and
// shows the messages below; the record's slots are filled from the list when the settings
// are collected.
#include "reader/settings/DisplaySettings.h"

#include <string>
#include <vector>

class CBackgroundPictureList {
 public:
  enum Result { kOk = 0, kFull, kSameName, kNoSelection };

  // programFolder: drive path ending in '\' (the running program's folder when empty).
  explicit CBackgroundPictureList(const std::string& programFolder = "");
  virtual ~CBackgroundPictureList() = default;

  // programFolder + "data\bkimg\".
  const std::string& Folder() const { return m_folder; }

  // Every non-empty slot of the record, in slot order; the first name selected.
  void LoadFrom(const DisplaySettings& settings);
  // Slots 0 to 19 emptied, then slot i gets name i when its file exists in the folder; a
  // missing file leaves its slot empty in place.
  void StoreInto(DisplaySettings& settings) const;

  // Asked before the file dialog opens: 20 names are listed.
  bool IsFull() const { return static_cast<int>(m_names.size()) >= DisplaySettings::kPictureSlots; }
  // Copies the chosen file (a drive path) into the folder, replacing a file of that name,
  // appends its name and selects it. kFull at 20 names; kSameName when a listed name equals
  // the file's name, ASCII case ignored. A copy that fails still lists the name: it is
  // dropped when the slots are next filled.
  Result Add(const std::string& sourcePath);
  // The selected name leaves the list (its file stays) and the first name, if any, is
  // selected; kNoSelection without a selected name.
  Result RemoveSelected();

  void Select(int index);  // -1 or an index out of range: no selection
  int Selected() const { return m_selected; }
  // The selected picture's path, "" without a selection.
  std::string PreviewPath() const;

  const std::vector<std::string>& Names() const { return m_names; }

  // The dialog's message for a result ("" for kOk).
  static const std::string& MessageFor(Result result);

 private:
  std::string m_folder;
  std::vector<std::string> m_names;
  int m_selected = -1;
};
