#pragma once
// Dialog 1133 "文件分割器": cuts a chosen file into pieces of a given size (method one) or
// into a given number of equal pieces (method two), listing each piece as it is written.
#include <QDialog>
#include <cstdint>
#include <string>

class QComboBox;
class QLineEdit;
class QListWidget;

class CFileSplitterDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CFileSplitterDlg(QWidget* parent = nullptr);
  int DoModal() { return exec(); }

  // The open-file filter: text files, and every file, names without a dot included.
  static std::string FileFilter();

  void OnButtonChooseFile();
  void OnButtonSplitBySize();
  void OnButtonSplitByCount();

  QLineEdit* m_file = nullptr;       // 1079
  QLineEdit* m_fileSize = nullptr;   // 1081
  QLineEdit* m_pieceSize = nullptr;  // 1075
  QComboBox* m_unit = nullptr;       // 1080
  QLineEdit* m_count = nullptr;      // 1077
  QListWidget* m_progress = nullptr; // 1007

 private:
  std::string ChosenFile() const;
  void SplitFile(const std::string& path, int64_t pieceSize);
  void AddProgressLine(const std::string& line);
};
