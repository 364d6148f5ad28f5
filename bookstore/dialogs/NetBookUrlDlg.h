#pragma once
// "网上书城 - 显示网址" (dialog 208): shows the source URL of an article and opens it in a
// new page. The caller sets m_strUrl and the page opener (the main frame's OpenPage,
// which opens a page and makes it current) and runs it modally.
#include <QDialog>
#include <functional>
#include <string>

class QLineEdit;

class CNetBookUrlDlg : public QDialog {
  Q_OBJECT
 public:
  enum { IDD = 208 };
  explicit CNetBookUrlDlg(QWidget* parent = nullptr);
  ~CNetBookUrlDlg() override;

  int DoModal();
  bool OnInitDialog();
  // Opens m_strUrl (not the edit's possibly changed text), then closes with IDOK.
  void OnButtonOpenUrl();

  std::string m_strUrl;  // GBK, set by the caller
  QLineEdit* m_editUrl = nullptr;  // 1004
  std::function<void(const std::string& urlGbk)> m_openPage;
};
