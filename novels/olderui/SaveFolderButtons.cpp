/*
 * Supplies the parts that both older search panels share. The panel's picture is drawn in code
 * rather than loaded. BuildSearchPanelTop sizes, colours and fills the top strip of a panel, then
 * returns the widgets it made so that the panel can connect their signals and keep the edits.
 * ChooseSaveFolder and OpenSaveFolder back the two folder buttons; the chosen folder is returned
 * to the caller, which keeps it.
 */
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
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>

QPixmap LoadSearchPanelBitmap(int id) {
  // Only the search picture's id is drawn; the caller gets a null pixmap for anything else.
  if (id != olderid::IDB_SEARCH_PICTURE) return QPixmap();
  // An open book on a blue band with the panel's name, 180 x 45 pixels.
  QPixmap pm(180, 45);
  pm.fill(QColor(0xF0, 0xF0, 0xF0));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient band(0, 0, 0, 45);
  band.setColorAt(0, QColor(0x5B, 0x9B, 0xD5));
  band.setColorAt(1, QColor(0x2E, 0x6D, 0xB4));
  p.setPen(QColor(0x1F, 0x4E, 0x79));
  p.setBrush(band);
  // The half-pixel offsets centre the one-pixel outline on pixel rows, so the antialiased edge
  // stays sharp.
  p.drawRoundedRect(QRectF(0.5, 0.5, 179, 44), 6, 6);
  p.setPen(QPen(QColor(0x1F, 0x4E, 0x79), 1.2));
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygonF{{8, 12}, {22, 10}, {22, 36}, {8, 38}});
  p.drawPolygon(QPolygonF{{22, 10}, {36, 12}, {36, 38}, {22, 36}});
  // y takes the values 17, 22 and 27 (32 is past 31), which gives three text lines on each page of
  // the book.
  for (int y = 17; y <= 31; y += 5) {
    p.drawLine(QPointF(11, y), QPointF(19, y - 1));
    p.drawLine(QPointF(25, y - 1), QPointF(33, y));
  }
  QFont font(QString::fromUtf8("宋体"));
  font.setPixelSize(18);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(44, 0, 132, 45), Qt::AlignVCenter | Qt::AlignLeft, QString::fromUtf8("小说搜索"));
  return pm;
}

SearchPanelTop BuildSearchPanelTop(QWidget* panel, int keywordId, int searchId, const std::string& folder) {
  using platform::Du;
  // Sets the id as the object name and the geometry in one step for every control built below.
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
  // A picture control takes the size of its bitmap.
  auto* picture = new QLabel(panel);
  picture->setPixmap(LoadSearchPanelBitmap(olderid::IDB_SEARCH_PICTURE));
  // The picture sits at the origin and is sized in pixels to its 180 x 45 bitmap; the other
  // controls use dialog units.
  named(picture, olderid::IDC_PICTURE, QRect(QPoint(0, 0), picture->pixmap().size()));
  named(new QLabel(QString::fromUtf8("下载保存位置："), panel), olderid::IDC_SAVE_FOLDER_LABEL, Du(125, 26, 55, 10));
  SearchPanelTop top;
  top.keyword = new QLineEdit(panel);
  named(top.keyword, keywordId, Du(125, 8, 200, 13));
  top.search = new QPushButton(QString::fromUtf8("搜索下载小说"), panel);
  named(top.search, searchId, Du(330, 7, 70, 15));
  // The folder edit is read-only, so ChooseSaveFolder's text update is the only way its text
  // changes.
  top.folder = new QLineEdit(platform::GbkToQString(folder), panel);
  top.folder->setReadOnly(true);
  named(top.folder, olderid::IDC_SAVE_FOLDER, Du(182, 24, 200, 13));
  top.reset = new QPushButton(QString::fromUtf8("重新设置"), panel);
  named(top.reset, olderid::IDC_RESET_FOLDER, Du(386, 23, 45, 15));
  top.open = new QPushButton(QString::fromUtf8("打开文件夹"), panel);
  named(top.open, olderid::IDC_OPEN_FOLDER, Du(435, 23, 50, 15));
  // Every widget has the panel as its parent, and the panel owns it; the returned pointers are
  // only for wiring.
  return top;
}

std::string ChooseSaveFolder(QWidget* parent, const std::string& folder, QLineEdit* shown) {
  CSetDirDlg dlg(parent);
  dlg.m_strFolder = folder;
  // If the user cancels or gives an empty answer, the old folder comes back unchanged, and nothing
  // is shown or written.
  if (dlg.DoModal() != platform::dialogs::IDOK || dlg.m_strFolder.empty()) return folder;
  std::string chosen = dlg.m_strFolder;
  // For example, "D:\Books" becomes "D:\Books\". back() is safe to call here because empty answers
  // returned above.
  if (chosen.back() != '\\') chosen += '\\';
  if (shown) shown->setText(platform::GbkToQString(chosen));
  WriteSavePath(chosen);
  return chosen;
}

void OpenSaveFolder(QWidget* parent, const std::string& folder) {
  // An empty listing, for whatever reason, shows the message instead of opening the file manager.
  if (platform::fs::ListFolder(folder, "*", true).empty()) {
    platform::dialogs::MessageBox(parent, GBK("该文件夹中还没有文件,不能打开"));
    return;
  }
  platform::shell::Execute(folder);
}
