#pragma once
// The 140-pixel bar on the left of the main page (dialog 1150). Its two list buttons
// switch the page's browser between the service's recommended novels and the latest
// updates, each time first showing a small loading page; two more buttons open the
// suggestion page and the About box. Eleven genre buttons stay hidden; each would open a
// keyword search for its genre. The bar drives the browser of the page that owns it.
#include <QDialog>
#include <QTimer>
#include <map>
#include <string>

class CNavButton;
class CWebBrowser2;

class CNavBarDlg : public QDialog {
  Q_OBJECT
 public:
  enum { IDD = 1150 };
  static constexpr uint32_t kBackground = 0xDFDCDE;
  static constexpr int kListDelayMs = 200;
  static constexpr int kListVersion = 180;

  explicit CNavBarDlg(QWidget* parent = nullptr);
  ~CNavBarDlg() override;

  bool OnInitDialog();
  int Show();
  int OpenSearchPage(const std::string& keyword);
  int Layout();

  void OnButtonRecommend();
  void OnButtonLatest();
  void OnButtonSuggest();
  void CheckButton(int id);
  void ShowLoading();
  void OnTimer(int timerId);
  void NavigateRecommend();
  void NavigateLatest();
  // Stops timers 1 and 2: a panel's own page shown in the bar's browser must not be
  // replaced by a list page the bar still had pending.
  void CancelListNavigation();
  bool IsListNavigationPending() const;

  // The list page of a key of data\main.htm with "v=180" added; "" when the key is empty.
  static std::string ListUrl(const std::string& key);
  // The loading page, as "about:" text.
  static std::string LoadingPage();
  CNavButton* Button(int id) const;

  std::map<int, CNavButton*> m_buttons;  // the fifteen buttons by id
  int m_ready = 0;
  CWebBrowser2* m_browser = nullptr;     // the owning page's browser

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTimer m_timer1;  // recommended list, one shot
  QTimer m_timer2;  // latest list, one shot
};
