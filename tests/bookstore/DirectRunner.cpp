/*
 * Each zip download is saved under a name made from the running count m_nRuns, so archives from
 * earlier runs in the same work folder are never overwritten.
 */
#include "tests/bookstore/DirectRunner.h"

#include "foundation/digest/Md5Digest.h"
#include "foundation/net/HttpGetClient.h"
#include "foundation/net/HttpPostClient.h"
#include "foundation/text/TextUtils.h"
#include "foundation/transfer/TransferMode.h"
#include "foundation/zip/ZipEntry.h"
#include "platform/Fs.h"

int CDirectRunner::Run(const CNetBookRequest& request, std::string& result) {
  ++m_nRuns;
  switch (request.m_nMode) {
    case kTransferText:
    case kTransferTextAlt: {
      CHttpGetClient client;
      client.GetText(request.m_strUrl, result);
      // For a text or POST run the mode comes back unchanged; the reply text is in result.
      return request.m_nMode;
    }
    case kTransferPost: {
      CHttpPostClient client;
      client.Post(request.m_strPostUrl, request.m_strUrl, result);
      return request.m_nMode;
    }
    case kTransferZipChecked: {
      // CreatePathFolders makes the folders above a path, so naming a file inside the work folder
      // creates the work folder itself.
      CreatePathFolders(m_strWorkFolder + "x");
      // For example, the third run of this object saves its archive as the work folder plus
      // "test_3.zip".
      const std::string archive = m_strWorkFolder + "test_" + std::to_string(m_nRuns) + ".zip";
      CHttpGetClient client;
      std::string unpacked, digest;
      // The steps stop at the first failure: the download, a status other than 200, the
      // extraction, the digest, a digest that differs ignoring case, then the copy. Any failure
      // answers the request's own mode instead of kTransferZipDone.
      if (client.DownloadToFile(request.m_strUrl, archive) != 0 || client.GetLastStatus() != 200 ||
          ExtractFirstZipEntry(archive, unpacked) != 0 || CMd5Digest().FileDigestHex(unpacked, digest) != 0 ||
          !EqualsNoCase(digest, request.m_strExpectedMd5) ||
          !platform::fs::CopyFile(unpacked, request.m_strDestPath))
        return request.m_nMode;
      return kTransferZipDone;
    }
    default:
      return request.m_nMode;
  }
}
