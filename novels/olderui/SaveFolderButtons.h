#pragma once
// The save-folder buttons of the older search panels: "重新设置" (1085) and "打开文件夹"
// (1086), with the folder shown in the read-only edit 1065.
#include <string>

class QLineEdit;
class QPixmap;
class QPushButton;
class QWidget;

// The top of both search panels: picture 1112, the keyword edit and its search button,
// "下载保存位置：" (1087), the read-only folder edit 1065, "重新设置" (1085) and "打开文件夹"
// (1086). The panel takes the 9-point "宋体" font, its 561 x 222 size and its colours.
struct SearchPanelTop {
  QLineEdit* keyword = nullptr;
  QPushButton* search = nullptr;
  QLineEdit* folder = nullptr;
  QPushButton* reset = nullptr;
  QPushButton* open = nullptr;
};
SearchPanelTop BuildSearchPanelTop(QWidget* panel, int keywordId, int searchId, const std::string& folder);
// The search panels' bitmaps, drawn by the program: 176 (picture 1112); any other id gives
// a null pixmap.
QPixmap LoadSearchPanelBitmap(int id);

// Asks for another folder (CSetDirDlg); a non-empty answer gets a trailing '\', is shown
// and stored in data\xsconfig.ini. The folder as it is afterwards.
std::string ChooseSaveFolder(QWidget* parent, const std::string& folder, QLineEdit* shown);
// Opens the folder in the file manager when it holds any entry.
void OpenSaveFolder(QWidget* parent, const std::string& folder);
