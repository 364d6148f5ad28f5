#pragma once
// The work of the older shared-novel search panel without widgets: reading the service's
// search and download replies, the P2P result rows, and saving a file received from a
// peer.
#include <string>
#include <vector>

class CShareSearch {
 public:
  struct WebRow {
    std::string title, size, description, id;
  };
  struct WebReply {
    bool ok = false;  // "[PROCESS_OK]" came
    std::string alertText, alertUrl, message, url;
    std::vector<WebRow> rows;
  };
  struct DownloadReply {
    bool ok = false;
    std::string message, url;
    std::string archiveUrl;  // [BASE_URL] + field 2 + ".zip"; "" without [ZIP]
    std::string target;      // save folder + field 1 (non-alphanumerics as '-') + ".txt"
  };
  struct PeerRow {
    std::string record;  // a peer record
    std::string size;
  };
  enum SaveOutcome { kSaved, kBadName, kWriteFailed };

  // A key of data\main.htm with its "KEY" (or "ID") replaced by the value.
  static std::string FillKeyUrl(const std::string& key, const std::string& marker, const std::string& value);
  static WebReply ParseWebReply(const std::string& reply);
  static DownloadReply ParseDownloadReply(const std::string& reply, const std::string& saveFolder);
  // The search answer of the P2P server: one row per line "record TAB size".
  static std::vector<PeerRow> ParsePeerRows(const std::string& answer);
  // The rows counted as results: a single row without a size counts for none.
  static int CountPeerResults(const std::vector<PeerRow>& rows);

  // A received file is saved only when it came whole or the user kept what came.
  static bool ShouldSaveReceived(int stopped, int keepData, int done) { return done || (stopped && keepData); }
  // Writes the received bytes to the save folder under the record's file name and copies
  // them to data\pptxt\ of the program folder; the name is refused when empty, "." or "..",
  // or holding ':' (it may be cut at '\' or '/' from a path the peer sent).
  static SaveOutcome SaveReceived(const std::string& saveFolder, const std::string& peerRecord,
                                  const std::string& received, std::string& savedPath);
};
