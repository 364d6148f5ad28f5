#include "novels/olderui/SaveFolderButtons.h"

#include "novels/savepath/SavePath.h"
#include "novels/savepath/SetDirDlg.h"
#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/Shell.h"
#include "platform/ui/Dialogs.h"

#include "platform/ui/DialogUnits.h"
#include "res/OlderIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

SearchPanelTop BuildSearchPanelTop(QWidget* panel, int keywordId, int searchId, const std::string& folder) {
  using platform::Du;
  const auto named = [](QWidget* widget, int id, QRect rect) {
    widget->setObjectName(QString::number(id));
    widget->setGeometry(rect);
  };
  panel->resize(Du(0, 0, 561, 222).size());
  // Statics black on the panel's 0xF0F0F0; the edits keep their own colours.
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
  palette.setColor(QPalette::WindowText, Qt::black);
  panel->setPalette(palette);
  panel->setAutoFillBackground(true);
  QFont font(QString::fromUtf8("宋体"));
  font.setPointSize(9);
  panel->setFont(font);
  named(new QLabel(panel), olderid::IDC_PICTURE, Du(0, 0, 120, 30));
  named(new QLabel(QString::fromUtf8("下载保存位置："), panel), olderid::IDC_SAVE_FOLDER_LABEL, Du(125, 26, 55, 10));
  SearchPanelTop top;
  top.keyword = new QLineEdit(panel);
  named(top.keyword, keywordId, Du(125, 8, 200, 13));
  top.search = new QPushButton(QString::fromUtf8("搜索下载小说"), panel);
  named(top.search, searchId, Du(330, 7, 70, 15));
  top.folder = new QLineEdit(platform::GbkToQString(folder), panel);
  top.folder->setReadOnly(true);
  named(top.folder, olderid::IDC_SAVE_FOLDER, Du(182, 24, 200, 13));
  top.reset = new QPushButton(QString::fromUtf8("重新设置"), panel);
  named(top.reset, olderid::IDC_RESET_FOLDER, Du(386, 23, 45, 15));
  top.open = new QPushButton(QString::fromUtf8("打开文件夹"), panel);
  named(top.open, olderid::IDC_OPEN_FOLDER, Du(435, 23, 50, 15));
  return top;
}

std::string ChooseSaveFolder(QWidget* parent, const std::string& folder, QLineEdit* shown) {
  CSetDirDlg dlg(parent);
  dlg.m_strFolder = folder;
  if (dlg.DoModal() != platform::dialogs::IDOK || dlg.m_strFolder.empty()) return folder;
  std::string chosen = dlg.m_strFolder;
  if (chosen.back() != '\\') chosen += '\\';
  if (shown) shown->setText(platform::GbkToQString(chosen));
  WriteSavePath(chosen);
  return chosen;
}

void OpenSaveFolder(QWidget* parent, const std::string& folder) {
  if (platform::fs::ListFolder(folder, "*", true).empty()) {
    platform::dialogs::MessageBox(parent, GBK("该文件夹中还没有文件,不能打开"));
    return;
  }
  platform::shell::Execute(folder);
}
