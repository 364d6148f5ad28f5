#pragma once
// The add/edit dialog of a favourite (dialog 200): description and URL in, and out on OK.
#include <QDialog>
#include <string>

class QLineEdit;

class CFavoriteEditDlg : public QDialog {
  Q_OBJECT
 public:
  enum { IDD = 200 };
  explicit CFavoriteEditDlg(QWidget* parent = nullptr);

  bool OnInitDialog();
  void OnOK();
  int DoModal() { return exec(); }

  // Trims both texts (blanks, tabs, line breaks at either end) and answers the refusal
  // message (GBK), or "" when both hold something.
  static std::string CheckInput(std::string& description, std::string& url);

  std::string m_strDescription;  // GBK, in and out
  std::string m_strUrl;          // GBK, in and out
  QLineEdit* m_editUrl = nullptr;          // 1004
  QLineEdit* m_editDescription = nullptr;  // 1081

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool m_initialised = false;
};
