#pragma once
// A main frame for panel and dialog tests: records the pages it is asked to open, the tools
// it is asked to start, the reader's bookstore commands and the share list, and keeps the
// bookshelf's folder and page number; every request succeeds (0).
#include "foundation/host/PanelHost.h"
#include "tests/support/FakePanelHost.h"

#include <memory>
#include <string>
#include <vector>

class CFakeFrameHost : public IFrameHost {
 public:
  struct ArticlePage {
    std::string title, record, text;
  };
  struct Command {
    int id;
    std::string record, text;
  };

  QWidget* MainWindow() override { return nullptr; }
  int OpenUrlInNewPage(const std::string& url) override {
    calls.push_back("open " + url);
    return 0;
  }
  int OpenArticlePage(const std::string& title, const std::string& record, const std::string* text) override {
    articles.push_back({title, record, text ? *text : std::string()});
    return 0;
  }
  int SetFullScreen(int) override { return 0; }
  bool IsFullScreen() const override { return false; }
  int SearchFromNavBar(const std::string&) override { return 0; }
  int LaunchTool(const std::string& display, const std::string& id, const std::string& exe) override {
    calls.push_back("tool " + display + "|" + id + "|" + exe);
    return 0;
  }
  int RunReaderArticleCommand(int command, const std::string& record, const std::string& text) override {
    commands.push_back({command, record, text});
    return 0;
  }
  IPanelHost* OpenPanelPage(const std::string& url) override {
    calls.push_back("page " + url);
    pages.push_back(std::make_unique<CFakePanelHost>());
    return pages.back().get();
  }
  std::string ShelfFolder() override { return folder; }
  void SetShelfFolder(const std::string& f) override { folder = f; }
  int TakeShelfPageNumber() override { return pageNo++; }
  int AddShareEntry(const std::string& name, const std::string& path, int size) override {
    shares.push_back(name + "|" + path + "|" + std::to_string(size));
    return 0;
  }
  int SaveShareList() override {
    ++shareListSaves;
    return 0;
  }

  // "open URL", "tool NAME|ID|EXE" and "page URL", in order.
  std::vector<std::string> calls;
  std::vector<ArticlePage> articles;
  std::vector<Command> commands;
  std::vector<std::unique_ptr<CFakePanelHost>> pages;  // made by OpenPanelPage
  std::string folder;
  int pageNo = 1;
  std::vector<std::string> shares;  // "NAME|PATH|SIZE" of the share list, in order
  int shareListSaves = 0;
};
