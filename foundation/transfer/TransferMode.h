#pragma once
// What a CTransferDlg does with its URL; the caller sets it in CTransferDlg::m_nMode.

enum TransferMode : int {
  kTransferText = 0,          // text GET into the result string
  kTransferPost = 1,          // form POST of the body to m_strPostUrl; reply into the result
  kTransferZipChecked = 2,    // zip download, first entry checked against an MD5 and copied
  kTransferTextAlt = 3,       // the same as kTransferText
  kTransferZipUnchecked = 4,  // zip download, first entry copied without a check
  kTransferFile = 5,          // plain download into m_strDestPath
  kTransferPictures = 6,      // every picture of a picture map into the folder m_strDestPath
  kTransferSearchLine = 30,   // one P2P search line
  kTransferZipDone = 100,     // left in m_nMode after a zip whose file went into place
};
