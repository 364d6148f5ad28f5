/*
 * Turns the text replies of the shared-novel service and of the P2P server into plain structs, and
 * saves a file that a peer sent. A web reply must hold "[PROCESS_OK]" before it is read as a
 * config template; its tagged values and its [RESULT_BEGIN]..[RESULT_END] list then fill the
 * struct. A P2P answer is read line by line as tab-separated rows, capped, like the web list, at
 * kMaxResultLines. Saving passes the peer's name through SafeLeafName, writes to the save folder
 * first and then writes a second copy to data\pptxt\.
 */
#include "novels/older/ShareSearch.h"

#include "foundation/config/ConfigTemplate.h"
#include "foundation/config/MainConfig.h"
#include "foundation/text/TextUtils.h"
#include "novels/older/ReceivedFileName.h"
#include "novels/p2p/P2PPeerRecord.h"
#include "platform/Fs.h"


namespace {

// Cap on the rows read from either kind of answer. The web list buffer is sized by it, so GetList
// gets room for at most this many lines.
constexpr int kMaxResultLines = 300;


// Wraps a reply text in a config template so that its tagged values can be read with GetValue and
// GetList.
CConfigTemplate ReplyOf(const std::string& reply) {
  CConfigTemplate config;
  config.m_reader.SetText(reply);
  return config;
}

}  // namespace

std::string CShareSearch::FillKeyUrl(const std::string& key, const std::string& marker, const std::string& value) {
  std::string url = ReadMainConfigValue(key);
  ReplaceAll(url, marker, value);
  return url;
}

CShareSearch::WebReply CShareSearch::ParseWebReply(const std::string& reply) {
  WebReply result;
  // Without the marker, every other field stays empty and rows stays empty, so callers test ok
  // first.
  result.ok = reply.find("[PROCESS_OK]") != std::string::npos;
  if (!result.ok) return result;
  CConfigTemplate config = ReplyOf(reply);
  result.alertText = config.GetValue("[ALERT_MSG]");
  result.alertUrl = config.GetValue("[ALERT_URL]");
  result.message = config.GetValue("[MESSAGE]");
  result.url = config.GetValue("[URL]");
  std::vector<std::string> lines(kMaxResultLines);
  const int n = config.GetList("[RESULT_BEGIN]", "[RESULT_END]", lines.data(), kMaxResultLines);
  for (int i = 0; i < n; ++i) {
    CFieldSplitter fields;
    // A line with fewer than three tab fields is skipped and yields no row.
    if (fields.Split(lines[static_cast<size_t>(i)], '\t') < 3) continue;
    WebRow row;
    // Field 9 is preferred as the title. Field 1 is used instead when field 9 is empty.
    row.title = fields.m_fields[9].empty() ? fields.m_fields[1] : fields.m_fields[9];
    row.size = fields.m_fields[4];
    row.description = TrimWhite(fields.m_fields[10]);
    row.id = fields.m_fields[0];
    result.rows.push_back(row);
  }
  return result;
}

CShareSearch::DownloadReply CShareSearch::ParseDownloadReply(const std::string& reply, const std::string& saveFolder) {
  DownloadReply result;
  result.ok = reply.find("[PROCESS_OK]") != std::string::npos;
  if (!result.ok) return result;
  CConfigTemplate config = ReplyOf(reply);
  result.message = config.GetValue("[MESSAGE]");
  result.url = config.GetValue("[URL]");
  const std::string zip = config.GetValue("[ZIP]");
  // When there is no [ZIP] entry, archiveUrl and target stay empty while ok stays true.
  if (zip.empty()) return result;
  CFieldSplitter fields;
  fields.Split(zip, '\t');
  result.archiveUrl = config.GetValue("[BASE_URL]") + fields.m_fields[2] + ".zip";
  result.target = saveFolder + NonAlnumToDash(fields.m_fields[1]) + ".txt";
  return result;
}

std::vector<CShareSearch::PeerRow> CShareSearch::ParsePeerRows(const std::string& answer) {
  std::vector<PeerRow> rows;
  CTextLineReader reader;
  reader.SetText(answer);
  std::string line;
  // ReadLine returns 0 while it still reads a line. Reading stops at the end of the text or at
  // kMaxResultLines rows, whichever comes first. Blank lines are skipped and do not count toward
  // the cap.
  while (reader.ReadLine(line) == 0 && static_cast<int>(rows.size()) < kMaxResultLines) {
    if (line.empty()) continue;
    CFieldSplitter fields;
    fields.Split(line, '\t');
    rows.push_back({fields.m_fields[0], fields.m_fields[1]});
  }
  return rows;
}

int CShareSearch::CountPeerResults(const std::vector<PeerRow>& rows) {
  // A lone row with no size counts as zero results, for example an answer made of one line without
  // a tab. With two or more rows, every row counts, sized or not.
  if (rows.size() == 1 && rows[0].size.empty()) return 0;
  return static_cast<int>(rows.size());
}

CShareSearch::SaveOutcome CShareSearch::SaveReceived(const std::string& saveFolder, const std::string& peerRecord,
                                                     const std::string& received, std::string& savedPath) {
  // The name comes from the peer: it may hold a folder path of either kind of separator.
  const std::string name = SafeLeafName(P2PPeerRecord::Parse(peerRecord).name);
  // When the name is refused, nothing is written and savedPath is left unchanged.
  if (name.empty()) return kBadName;
  savedPath = saveFolder + name;
  if (!platform::fs::WriteFileAtomic(savedPath, received)) return kWriteFailed;
  const std::string copyFolder = GetAppFolder() + "data\\pptxt\\";
  CreatePathFolders(copyFolder);
  // The copy's result is not checked: kSaved depends only on the main write.
  platform::fs::WriteFileAtomic(copyFolder + name, received);
  return kSaved;
}
