#pragma once
// The empty document of the single-document shell: it holds and stores nothing.
class CFolivoDoc {
 public:
  CFolivoDoc() = default;
  virtual ~CFolivoDoc() = default;
  // A new document: nothing to reset; true.
  virtual bool OnNewDocument() { return true; }
  // Stores nothing and reads nothing.
  virtual void Serialize() {}
};
