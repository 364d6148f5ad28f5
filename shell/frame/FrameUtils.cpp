/*
 * Helpers the panels use to reach the frame: service URLs, the main panel width from the config,
 * and opening search pages through g_mainFrame.
 */
#include "shell/frame/FrameUtils.h"

#include "foundation/config/AppSettings.h"
#include "foundation/config/ConfigTemplate.h"
#include "shell/frame/MainFrame.h"
#include "shell/page/BrowserPageDlg.h"

#include <cstdlib>

std::string ServicePage(const std::string& path) { return AppSettings::Get("[SERVICE_URL]") + path; }

int GetMainPanelWidth() {
  int width = std::atoi(ReadMainConfigValue("[MAIN_WIDTH_V3]").c_str());
  // atoi gives 0 for empty or non-numeric text; any negative value becomes 10.
  return width < 0 ? 10 : width;
}

int RunLinkSearch(const std::string& command) {
  CFieldSplitter fields;
  fields.Split(command, '*');
  // With fewer than three fields the word is empty and the search text is just "class|".
  std::string word = fields.m_count > 2 ? fields.m_fields[2] : std::string();
  if (g_mainFrame && g_mainFrame->GetMainPage()) OpenSearchPageForPanel("class|" + word);
  return 0;
}

int OpenSearchPageForPanel(const std::string& keyword) {
  if (!g_mainFrame) return 0;
  if (CBrowserPageDlg* page = g_mainFrame->OpenPage("about:blank", 1, 1)) page->SearchKeyword(keyword, "");
  return 0;
}
