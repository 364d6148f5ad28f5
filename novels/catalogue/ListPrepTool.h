#pragma once
// The commands of the list-preparation data tool: the files of the catalogue and filter
// lists are prepared from plain sources, and two requests go to the search server. Paths
// are relative to the program folder (the working folder).
#include <atomic>
#include <functional>
#include <string>
#include <vector>

class CNovelCatalogue;
class CP2PClient;

class CListPrepTool {
 public:
  static constexpr int kMaxHotNames = 3000;
  static constexpr int kMinCategoryCount = 51;

  enum Result { kDone, kInputMissing, kTooMany, kStopped };

  CListPrepTool(CP2PClient& client, const CNovelCatalogue& catalogue) : m_client(client), m_catalogue(catalogue) {}

  void SendSysInfo();
  void SendSaveList();
  // data\filter.ini -> data\fil.dat (filter key). A source that is missing or no regular
  // file (a folder, a pipe) writes nothing: an empty data\fil.dat would silently turn
  // filtering off.
  Result ScrambleFilter();
  // data\xs1.ini -> data\xs2.ini (data key); nothing written unless the source is a file.
  Result ScrambleNovelList();
  // xsclass.ini: "name*KADRON*name*count" for every category counted more than 50 times.
  void WriteCategories();
  // The names of data\hot_xs_src.ini (field 1 of each '*'-separated line), each looked up
  // in every catalogue source; the exports go to data\hotxs_nopass.ini and, scrambled, to
  // data\hotxs.ini. A missing source gives empty lists; one that is no regular file
  // writes nothing (kInputMissing). progress(index, name) is called before each name; a
  // raised stop ends the build before anything is written.
  Result BuildHotList(const std::function<void(int, const std::string&)>& progress, const std::atomic<bool>& stop);

  // The distinct names of a source text, at most kMaxHotNames; false when there are more.
  static bool CollectHotNames(const std::string& sourceText, std::vector<std::string>& names);

 private:
  static Result Scramble(const std::string& from, const std::string& to, const std::string& key);

  CP2PClient& m_client;
  const CNovelCatalogue& m_catalogue;
};
