#include "foundation/config/AppSettings.h"

#include "foundation/config/ConfigTemplate.h"
#include "foundation/text/TextUtils.h"

#include <cstdlib>
#include <map>
#include <mutex>

namespace AppSettings {
namespace {

// Built-in defaults. Every host points at the local service: the web service on
// 127.0.0.1, each novel site and forum on an address of its own in 127.0.0.0/8, so no
// host-match text is a substring of another. docs/settings.md lists them.
const std::map<std::string, std::string>& Defaults() {
  static const std::map<std::string, std::string> defaults = {
      {"[DATA_XOR_KEY]", "eCnWJHOY6UF2EkNqdM5Qd"},
      {"[FILTER_XOR_KEY]", "DG2tXKAU6ucPQ0BKBi1MwijCFmIS"},
      {"[DICT_XOR_BYTE]", "0x5D"},
      {"[UPDATE_URL]", "http://127.0.0.1:8400"},
      {"[SERVICE_URL]", "http://127.0.0.1:8400"},
      {"[BOOKSTORE_URL]", "http://127.0.0.1:8400"},
      {"[GAME_SITE]", "http://127.0.0.1:8400/"},
      {"[MAKER_SITE]", "http://127.0.0.1:8400/"},
      {"[SETUP_URL]", "http://127.0.0.1:8400/setup/"},
      {"[TOOL_SITE_ROOT]", "http://127.0.0.1:8400"},
      {"[TOOLBOX_ID]", "qmbox"},
      {"[BOOKSTORE_ACCOUNT]", "public@novarel.example"},
      {"[EXTERNAL_NAME]", "kadron"},
      {"[EXTERNAL_ANSWER]", "folivo"},
      {"[ABOUT_MAKER]", "Novarel Studio"},
      {"[ABOUT_CONTACT]", "http://127.0.0.1:8400/"},
      {"[ABOUT_COPYRIGHT]", "Copyright (C) Novarel Studio"},
      {"[SITE_A]", "127.0.0.11:8400"},
      {"[SITE_B]", "127.0.0.12:8400"},
      {"[SITE_C]", "127.0.0.13:8400"},
      {"[SITE_D]", "127.0.0.14:8400"},
      {"[SITE_E]", "127.0.0.15:8400"},
      {"[SITE_F1]", "127.0.0.16:8400"},
      {"[SITE_F2]", "127.0.0.17:8400"},
      {"[SITE_G]", "127.0.0.18:8400"},
      {"[SITE_H]", "127.0.0.19:8400"},
      {"[SITE_I]", "127.0.0.20:8400"},
      {"[SITE_J]", "127.0.0.21:8400"},
      {"[FORUM_A]", "127.0.0.31:8400"},
      {"[FORUM_B]", "127.0.0.32:8400"},
      {"[P2P_SERVER]", "127.0.0.1"},
      {"[P2P_SERVER_PORT]", "8402"},
      {"[ARTICLE_SITE]", "127.0.0.33:8400"},
      {"[ARTICLE_TRAILERS]", "<script|<div class=\"mod_note\">|<p class=\"slogan\">"},
      {"[ARTICLE_SHIFT]", "3"},
      {"[OUTSIDE_SEARCH_ROOT]", "http://127.0.0.34:8400/"},
      {"[OUTSIDE_SITE_1]", "127.0.0.33:8400"},
      {"[OUTSIDE_SITE_2]", "127.0.0.34:8400"},
      {"[WEB_SEARCH]", "http://127.0.0.34:8400/search?q=KEY"},
  };
  return defaults;
}

std::mutex g_mutex;
std::map<std::string, std::string> g_overrides;

}  // namespace

std::string Default(const std::string& key) {
  auto it = Defaults().find(key);
  if (it == Defaults().end()) return "";
  std::string value = it->second;
  // A test program names a closed port here (tests/support/TestProcess.cpp): an address
  // that a test reaches through a default by accident is then refused instead of reaching
  // a running demo's service on 8400. Only the addresses the programs fetch or open
  // change; the sites' host-match texts stay as they are.
  const char* port = std::getenv("KADRO_TEST_DEFAULT_PORT");
  const size_t at = value.find(":8400");
  if (port && *port && value.rfind("http://", 0) == 0 && at != std::string::npos)
    value.replace(at + 1, 4, port);
  return value;
}

std::string Get(const std::string& key) {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_overrides.find(key);
    if (it != g_overrides.end()) return it->second;
  }
  // Read anew each time, like data\main.htm: a changed kadro.ini counts at its next use.
  CConfigTemplate ini;
  if (ini.Load(GetAppFolder() + "kadro.ini") == 0) {
    std::string value = ini.GetValue(key);
    if (!value.empty()) return value;
  }
  return Default(key);
}

void SetOverride(const std::string& key, const std::string& value) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (value.empty())
    g_overrides.erase(key);
  else
    g_overrides[key] = value;
}

void ClearOverrides() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_overrides.clear();
}

}  // namespace AppSettings
