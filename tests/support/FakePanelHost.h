#pragma once
// A page for panel and dialog tests: records what is asked of it, in order, as
// "book NAME OPTION", "search KEYWORD" and "download RECORD"; everything else answers 0.
#include "foundation/host/PanelHost.h"

#include <QWidget>
#include <string>
#include <vector>

class CFakePanelHost : public IPanelHost {
 public:
  QWidget* PageWidget() override { return &widget; }
  int SetPanelTitle(const std::string&) override { return 0; }
  int RelayoutPanels() override { return 0; }
  IFrameHost* Frame() override { return frame; }
  int OpenScrollView(int, const std::string&, const std::string&) override { return 0; }
  int OpenBook(const std::string& name, const std::string& option) override {
    calls.push_back("book " + name + " " + option);
    return 0;
  }
  int ReadArticle(const std::string&, const std::string&, const std::string*) override { return 0; }
  int FocusBrowser() override { return 0; }
  int RunBrowserScript(const std::string&) override { return 0; }
  int NavigateBrowser(const std::string&) override { return 0; }
  int SearchKeyword(const std::string& keyword, const std::string&) override {
    calls.push_back("search " + keyword);
    return 0;
  }
  int OpenNovelDownload(const std::string& record, const std::string&) override {
    calls.push_back("download " + record);
    return 0;
  }

  std::vector<std::string> calls;
  IFrameHost* frame = nullptr;
  QWidget widget;
};
