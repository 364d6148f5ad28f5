#pragma once
// data\share.ini: the sharer's name and the do-not-ask flag of the reading share, and the
// save step both share dialogs run. Names and the file are GBK.
#include <functional>
#include <string>

class CShareSettings {
 public:
  static constexpr int kMaxNameBytes = 50;
  static constexpr int kMaxTitleBytes = 255;
  static const char kFileName[];  // "data\share.ini", relative to the working folder

  // The default name ("阅读分享") for an empty, missing or "NONE" value; flag 0 or 1. 0.
  static int ReadShareSettings(std::string& name, int& flag);
  // Writes the four lines whole; 0, or 1 when the file cannot be written.
  static int WriteShareSettings(const std::string& name, int flag);

  // Trims the text and cuts it to at most maxBytes, never inside a double-byte character.
  static std::string TrimAndCut(const std::string& text, int maxBytes);
  // The name a dialog shows and keeps for the edit's text: trimmed, cut to 50 bytes, an empty
  // name or "NONE" giving the default name.
  static std::string NormaliseName(const std::string& editText);
  // The dialogs' save step: normalises the name, stores it ("NONE" for the default name)
  // with the flag, and answers the name the edit shows afterwards.
  static std::string SaveFromDialog(const std::string& editText, bool checked);

  // The registration page of the network favourites account: [READ_BOOK_MYNET_URL] of
  // data\main.htm, or the bookstore service's "mynet/" page when that is empty.
  static std::string RegistrationUrl();
  // Opens the registration page through the page opener (the main frame sets it; nothing
  // happens without one).
  static void OpenRegistrationPage();
  static void SetPageOpener(std::function<void(const std::string& url)> opener);
};
