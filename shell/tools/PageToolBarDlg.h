#pragma once
// The tool bar of a browser page: save the page with its pictures, read its text in the
// reader, add it to the favourites, start the sibling web browser. Every page makes one;
// the page's layout keeps it hidden at 0,0,0,0, so the commands are reached only by code.
#include <QBrush>
#include <QDialog>
#include <string>

class CBrowserPageDlg;
class CImageButton;

class CPageToolBarDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int IDD = 1129;
  explicit CPageToolBarDlg(QWidget* parent = nullptr);
  ~CPageToolBarDlg() override;

  bool OnInitDialog();
  void LayoutButtons();
  void OnButtonSavePage();
  void OnButtonReadAloud();
  void OnButtonAddFavorite();
  void OnButtonWebbo();

  // The web favourites page for a title and URL: [MYNET_ADD_URL] of data\main.htm (or the
  // bookstore service's add page) with T_TITLE and T_URL replaced by the encoded values.
  static std::string NetFavoriteUrl(const std::string& title, const std::string& url);
  // The name of a read-aloud file: the title, else the text's first 100 bytes, shortened;
  // "web<n>" when nothing is left (n counts up from 1 in one run).
  static std::string ReadAloudName(const std::string& title, const std::string& text);
  static std::string ReadAloudPath(const std::string& name);
  static int s_webNameCounter;

  // The inner text of the shown document's body ("" without a document or body).
  std::string GetBodyText();

  int m_layoutReady = 0;
  QBrush m_bkBrush;
  CBrowserPageDlg* m_page = nullptr;  // set by the page right after creating the bar
  CImageButton* m_btnWebbo = nullptr;        // 1026
  CImageButton* m_btnAddFavorite = nullptr;  // 1021
  CImageButton* m_btnReadAloud = nullptr;    // 1016
  CImageButton* m_btnSavePage = nullptr;     // 1019

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
