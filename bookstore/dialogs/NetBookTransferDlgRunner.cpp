/*
 * Runs a bookstore request in a modal transfer dialog parented to the given widget, and picks
 * between an injected runner and that dialog runner.
 */
#include "bookstore/dialogs/NetBookTransferDlgRunner.h"

#include "foundation/transfer/TransferDlg.h"

#include <QPointer>

int CNetBookTransferDlgRunner::Run(const CNetBookRequest& request, std::string& result) {
  // The dialog is guarded because its parent can be destroyed while DoModal runs, which takes the
  // dialog with it.
  QPointer<CTransferDlg> dlg = new CTransferDlg(m_pParent);
  dlg->m_nMode = request.m_nMode;
  dlg->m_strCaption = request.m_strCaption;
  // The dialog holds pointers to the request's URL and to result, so both must outlive DoModal;
  // here they do, since both live until Run returns.
  dlg->m_pUrl = &request.m_strUrl;
  dlg->m_strPostUrl = request.m_strPostUrl;
  dlg->m_strExpectedMd5 = request.m_strExpectedMd5;
  dlg->m_strDestPath = request.m_strDestPath;
  dlg->m_pResult = &result;
  dlg->DoModal();
  // The dialog is gone with its parent, so the request's own mode is reported, as for a stopped
  // transfer.
  if (!dlg) return request.m_nMode;
  // The mode is read from the dialog after it ran, before the explicit delete frees it.
  const int mode = dlg->m_nMode;
  delete dlg.data();
  return mode;
}

NetBookReply SendNetBookRequest(QWidget* parent, CNetBookTransferRunner* runner, const CNetBookRequest& request) {
  CNetBookTransferDlgRunner dialogRunner(parent);
  // The fallback dialog runner lives only for this call, so each request without a runner gets a
  // fresh transfer dialog.
  return (runner ? *runner : dialogRunner).Send(request);
}
