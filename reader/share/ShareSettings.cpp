/*
 * Reads and writes data\share.ini as four CR LF lines: "[USER]", the name, "[NO_SHOW]", then 0 or
 * 1. Values come in through CConfigTemplate and go out as one atomic whole-file write. The default
 * name is not stored as itself: SaveFromDialog writes "NONE" in its place, and ReadShareSettings
 * maps "NONE" or an empty value back to the default, so a save followed by a read gives the same
 * name. The registration page opens through one process-wide callback, which stays empty until
 * SetPageOpener is called.
 */
#include "reader/share/ShareSettings.h"

#include "foundation/config/AppSettings.h"
#include "foundation/config/ConfigTemplate.h"
#include "foundation/config/MainConfig.h"
#include "foundation/text/TextUtils.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"

#include <cstdlib>
#include <utility>

const char CShareSettings::kFileName[] = "data\\share.ini";

namespace {

const char kNone[] = "NONE";

// A function-local static exists before its first use whatever the order of static initialisation;
// it is the one opener for the whole process.
std::function<void(const std::string&)>& PageOpener() {
  static std::function<void(const std::string&)> opener;
  return opener;
}

}  // namespace

int CShareSettings::ReadShareSettings(std::string& name, int& flag) {
  CConfigTemplate config;
  config.Load(kFileName);
  name = config.GetValue("[USER]");
  if (name.empty() || name == kNone) name = GBK("阅读分享");
  const std::string noShow = config.GetValue("[NO_SHOW]");
  // An empty value gives 0, and so does any value atoi reads as zero, such as "abc". Any non-zero
  // number, such as "2", gives 1, so flag is only ever 0 or 1.
  flag = std::atoi(noShow.empty() ? "0" : noShow.c_str()) != 0 ? 1 : 0;
  return 0;
}

int CShareSettings::WriteShareSettings(const std::string& name, int flag) {
  std::string text = "[USER]\r\n" + name + "\r\n[NO_SHOW]\r\n" + std::to_string(flag) + "\r\n";
  return platform::fs::WriteFileAtomic(kFileName, text) ? 0 : 1;
}

std::string CShareSettings::TrimAndCut(const std::string& text, int maxBytes) {
  std::string trimmed = TrimWhite(text);
  if (static_cast<int>(trimmed.size()) <= maxBytes) return trimmed;
  // A cut through a double-byte character would leave a stray lead byte in the file that
  // swallows the line end when read back; stop before such a character instead.
  size_t end = 0;
  while (end < trimmed.size()) {
    // Any byte of 0x80 or above is taken as a lead byte together with the byte after it; a high
    // byte in the last position counts alone. Example: maxBytes 3 and "a" followed by two
    // double-byte characters (5 bytes): end goes to 1, then to 3, and the next step would reach 5
    // > 3, so 3 bytes are kept.
    size_t step = static_cast<unsigned char>(trimmed[end]) >= 0x80 && end + 1 < trimmed.size() ? 2 : 1;
    if (end + step > static_cast<size_t>(maxBytes)) break;
    end += step;
  }
  return trimmed.substr(0, end);
}

std::string CShareSettings::NormaliseName(const std::string& editText) {
  std::string name = TrimAndCut(editText, kMaxNameBytes);
  if (name.empty() || name == kNone) name = GBK("阅读分享");
  return name;
}

std::string CShareSettings::SaveFromDialog(const std::string& editText, bool checked) {
  const std::string name = NormaliseName(editText);
  // The comparison runs after normalising, so blanks, "NONE" and the default name typed out all
  // store "NONE".
  WriteShareSettings(name == GBK("阅读分享") ? std::string(kNone) : name, checked ? 1 : 0);
  return name;
}

std::string CShareSettings::RegistrationUrl() {
  std::string url = ReadMainConfigValue("[READ_BOOK_MYNET_URL]");
  // The bookstore fallback is used only when main.htm gives no URL at all.
  if (url.empty()) url = AppSettings::Get("[BOOKSTORE_URL]") + "/mynet/";
  return url;
}

void CShareSettings::OpenRegistrationPage() {
  // Without an opener the call does nothing, and the URL is not even looked up.
  if (PageOpener()) PageOpener()(RegistrationUrl());
}

void CShareSettings::SetPageOpener(std::function<void(const std::string&)> opener) {
  PageOpener() = std::move(opener);
}
