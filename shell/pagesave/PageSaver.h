#pragma once
// Saving a web page with its pictures under the program's "下载的网页\" folder, without
// widgets of its own: the fetches run through modal transfer dialogs. The save dialog
// drives it in three steps so it can show the path before fetching and read its check
// boxes after the fetch:
//   SetPage (refuses an empty name or URL) -> Fetch (0 = stopped) -> Finish.
#include "foundation/html/PictureNameMap.h"

#include <string>

class QWidget;

class CPageSaver {
 public:
  CPageSaver();
  virtual ~CPageSaver() = default;

  // The file name from the title; 0 when the page may be saved, 1 when the name (or the
  // URL) is empty.
  int SetPage(const std::string& title, const std::string& url);
  // Fetches the page text (modal transfer dialog, mode 3); 0 when it was stopped.
  int Fetch(QWidget* parent);
  // Cleans the fetched text, fetches the pictures when asked, writes the page file.
  void Finish(bool withPictures, bool removeScripts, QWidget* parent);

  // The page file, the pictures' folder (ending in '\').
  std::string PagePath() const { return m_saveRoot + m_fileName + ".html"; }
  std::string PictureFolder() const { return m_saveRoot + m_fileName + "\\"; }

  // The header line written before the cleaned HTML.
  static std::string Header(const std::string& url, const std::string& pagePath);
  // The cleaning and picture-tag rewriting alone (no fetch, no files).
  static std::string CleanPage(const std::string& text, const std::string& url, const std::string& fileName,
                               bool withPictures, bool removeScripts, CPictureNameMap& pictures);

  std::string m_saveRoot;  // the program folder + "下载的网页\"; tests point it elsewhere
  std::string m_fileName;
  std::string m_title;
  std::string m_url;
  std::string m_text;      // the fetched page
  CPictureNameMap m_pictures;
};
