#pragma once
// Small pieces of the frame used by several panels.
#include "foundation/config/MainConfig.h"

#include <string>

// [MAIN_WIDTH_V3] of data\main.htm as a decimal number (empty reads as 0; negative gives 10).
int GetMainPanelWidth();
// The category search of the hover link button: the third '*'-field of the command text is
// the category word; with a main page, a new current page searches for "class|" + word. 0.
int RunLinkSearch(const std::string& command);
// A new current page on "about:blank" that searches for the keyword; 0.
int OpenSearchPageForPanel(const std::string& keyword);

// The service's web host with the path appended ("[SERVICE_URL]" + path).
std::string ServicePage(const std::string& path);
