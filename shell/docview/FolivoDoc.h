#pragma once
// The empty document of the single-document shell: it holds and stores nothing. Saving it
// writes an empty file; opening one reads nothing from it.
#include <string>

class QWidget;

class CFolivoDoc {
 public:
  CFolivoDoc() = default;
  virtual ~CFolivoDoc() = default;
  // A new document: untitled again; true.
  virtual bool OnNewDocument();
  // The document of a chosen file: it reads nothing, the file becomes its path; true.
  virtual bool OnOpenDocument(const std::string& path);
  // Stores nothing and reads nothing.
  virtual void Serialize(std::string& /*archive*/) {}
  // The save command (Ctrl+S): an untitled document asks for a file name first; the file
  // gets what Serialize stores. false when the name is cancelled or the file not written
  // (said in a message box).
  bool OnFileSave(QWidget* parent);

  std::string m_strPathName;  // drive path (GBK); "" while untitled
};
