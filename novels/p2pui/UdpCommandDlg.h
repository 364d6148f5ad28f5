#pragma once
// "UDP COMMAND" (dialog 1141): the maintenance commands of the list-preparation data tool,
// opened by the About box's hidden button "udp信息". The hot-list build runs on a worker
// (BuildHotListThread) while the dialog stays open; closing the dialog stops and joins it.
#include "novels/catalogue/ListPrepTool.h"

#include <QDialog>
#include <atomic>
#include <thread>

class QPushButton;

// Not a Q_OBJECT: it declares no signals or slots of its own, and a class without moc code
// is linked only into programs that use it.
class CUdpCommandDlg : public QDialog {
 public:
  enum { IDD = 1141 };
  // The program passes g_p2pClient and g_novelCatalogue.
  CUdpCommandDlg(CP2PClient& client, const CNovelCatalogue& catalogue, QWidget* parent = nullptr);
  ~CUdpCommandDlg() override;

  int DoModal();

  // Handlers, public so that tests can drive them.
  void OnButtonSysInfo();
  void OnButtonSaveList();
  void OnButtonScrambleFilter();
  void OnButtonWriteCategories();
  void OnButtonBuildHotList();
  void OnButtonScrambleNovelList();
  bool HotListRunning() const { return m_bRunning; }
  // Stops the hot-list worker and waits for it, handling what it sends meanwhile.
  void StopWorker();

 protected:
  void done(int result) override;

 private:
  // The worker of command 1112: runs BuildHotList with the dialog.
  static void BuildHotListThread(CUdpCommandDlg* dlg);
  void BuildHotList();
  void OnHotListEnded();

  CListPrepTool m_tool;
  QPushButton* m_btnHotList = nullptr;  // 1112
  std::thread m_worker;
  std::atomic<bool> m_bRunning{false};
  std::atomic<bool> m_bStop{false};
};
