/*
 * Runs the reader's display settings dialog. It edits a copy of the settings record in m_settings,
 * which the opener fills before exec(). OnInitDialog copies the record into the controls, and
 * CollectSettings reads the controls back, stores the picture list and writes the file. Each
 * colour row writes straight into its record field through a member pointer as soon as its text
 * changes. The background picture list lives in m_pictures, and the list widget is rebuilt from it
 * after each add or delete. "保存参数" collects and accepts, and the opener then applies the record.
 * "应用" collects and applies through m_pReader while the dialog stays open.
 */
#include "reader/window/DisplaySettingsDlg.h"

#include "platform/GbkText.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Dialogs.h"
#include "reader/settings/SettingsText.h"
#include "reader/widgets/ColourSwatch.h"
#include "reader/widgets/PictureButton.h"
#include "reader/window/ReaderDlg.h"
#include "reader/window/DialogControls.h"
#include "res/ReaderIds.h"

#include <QCheckBox>
#include <QComboBox>
#include "foundation/widgets/GroupBox.h"
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using platform::Du;
using namespace readerdlg;
using namespace readerid;

namespace {

// Converts an edit's text to GBK, the form in which the settings helpers parse numbers and
// colours.
std::string TextOf(const QLineEdit* edit) { return platform::QStringToGbk(edit->text()); }

}  // namespace

CDisplaySettingsDlg::CDisplaySettingsDlg(QWidget* parent) : CReaderModalDlg(parent) {
  setObjectName(QString::number(IDD));
  setWindowTitle(Q("显示参数设置"));
  // The fixed size is the dialog-unit rectangle converted to pixels. The dialog cannot be resized.
  setFixedSize(Du(0, 0, 471, 296).size());

  connect(MakeButton(this, IDC_DS_FONT, "字体选择", Du(10, 8, 60, 16)), &QPushButton::clicked, this,
          &CDisplaySettingsDlg::OnButtonFont);
  // Each colour row is placed 20 dialog units below the previous one, starting at y 30. The shadow
  // controls sit between the third and fourth rows at y 90, so the selection colours start at y
  // 110.
  MakeColourRow(m_text, &DisplaySettings::m_textColour, "字体颜色:", IDC_DS_TEXT_EDIT, IDC_DS_TEXT_SWATCH,
                IDC_DS_TEXT_BUTTON, 30);
  MakeColourRow(m_back, &DisplaySettings::m_backColour, "背景颜色:", IDC_DS_BACK_EDIT, IDC_DS_BACK_SWATCH,
                IDC_DS_BACK_BUTTON, 50);
  MakeColourRow(m_shadowColour, &DisplaySettings::m_shadowColour, "字体阴影颜色:", IDC_DS_SHADOW_EDIT,
                IDC_DS_SHADOW_SWATCH, IDC_DS_SHADOW_BUTTON, 70);
  m_checkShadow = Make<QCheckBox>(this, IDC_DS_SHADOW, Du(10, 90, 60, 12));
  m_checkShadow->setText(Q("显示阴影"));
  Label(this, "阴影水平偏移:", Du(75, 91, 55, 12));
  m_editShadowX = Make<QLineEdit>(this, IDC_DS_SHADOW_X, Du(132, 89, 30, 14));
  Label(this, "阴影垂直偏移:", Du(168, 91, 55, 12));
  m_editShadowY = Make<QLineEdit>(this, IDC_DS_SHADOW_Y, Du(225, 89, 20, 14));
  MakeColourRow(m_selText, &DisplaySettings::m_selTextColour, "选中字体颜色:", IDC_DS_SELTEXT_EDIT,
                IDC_DS_SELTEXT_SWATCH, IDC_DS_SELTEXT_BUTTON, 110);
  MakeColourRow(m_selBack, &DisplaySettings::m_selBackColour, "选中背景颜色:", IDC_DS_SELBACK_EDIT,
                IDC_DS_SELBACK_SWATCH, IDC_DS_SELBACK_BUTTON, 130);
  Label(this, "文字间距:", Du(10, 152, 70, 12));
  m_editCellWidth = Make<QLineEdit>(this, IDC_DS_CELL_WIDTH, Du(82, 150, 40, 14));
  Label(this, "(1-100象素)", Du(126, 152, 60, 12));
  Label(this, "文字行距:", Du(10, 172, 70, 12));
  m_editLineHeight = Make<QLineEdit>(this, IDC_DS_LINE_HEIGHT, Du(82, 170, 40, 14));
  Label(this, "(1-100象素)", Du(126, 172, 60, 12));
  m_checkLineNumbers = Make<QCheckBox>(this, IDC_DS_LINE_NUMBERS, Du(10, 192, 80, 12));
  m_checkLineNumbers->setText(Q("显示标号"));

  (new CGroupBox(Q("背景图片设置"), this))->setGeometry(Du(250, 4, 214, 258));
  // The caption holds a line break, so the check box is 24 units tall, twice the height of the
  // other check boxes.
  m_checkPicture = Make<QCheckBox>(this, IDC_DS_PICTURE, Du(258, 16, 200, 24));
  m_checkPicture->setText(Q("显示背景图片\n如开启此功能，建议同时开启显示阴影功能"));
  m_comboFit = Make<QComboBox>(this, IDC_DS_FIT, Du(258, 44, 95, 14));
  // The item order gives the index that CollectSettings stores as m_fitMode, and the same holds
  // for m_orderMode below. Index 0 is the first item, and so on.
  m_comboFit->addItems({Q("0：图片拉伸"), Q("1：图片平铺"), Q("2：图片居中")});
  m_comboOrder = Make<QComboBox>(this, IDC_DS_ORDER, Du(358, 44, 100, 14));
  m_comboOrder->addItems({Q("0：只显示第一张图"), Q("1：顺序显示（多图）"), Q("2：随机显示（多图）")});
  connect(MakeButton(this, IDC_DS_ADD_IMAGE, "加入图片", Du(258, 64, 60, 16)), &QPushButton::clicked, this,
          &CDisplaySettingsDlg::OnButtonAddImage);
  connect(MakeButton(this, IDC_DS_DELETE_IMAGE, "删除图片", Du(324, 64, 60, 16)), &QPushButton::clicked, this,
          &CDisplaySettingsDlg::OnButtonDeleteImage);
  m_listPictures = Make<QListWidget>(this, IDC_DS_IMAGE_LIST, Du(258, 86, 95, 168));
  // A row change from the user selects that picture in the model first and then previews it.
  // PreviewPath therefore reads the new selection.
  connect(m_listPictures, &QListWidget::currentRowChanged, this, [this](int row) {
    m_pictures.Select(row);
    OnSelchangeImageList();
  });
  m_preview = Make<CPictureButton>(this, IDC_DS_PREVIEW, Du(358, 86, 100, 168));

  // These buttons are made with autoDefault off, so focus alone never makes one of them the Enter
  // button. Only "应用" below is set as the default.
  connect(MakeButton(this, 1, "保存参数", Du(250, 272, 60, 16)), &QPushButton::clicked, this,
          &CDisplaySettingsDlg::OnOK);
  QPushButton* apply = MakeButton(this, 3, "应用", Du(320, 272, 60, 16));
  // Enter therefore applies the settings and leaves the dialog open, rather than saving and
  // closing it.
  apply->setDefault(true);
  connect(apply, &QPushButton::clicked, this, &CDisplaySettingsDlg::OnButtonApply);
  // Rejecting skips the opener's ApplyDisplaySettings. Whatever "应用" already handed to the reader
  // stays in effect.
  connect(MakeButton(this, 2, "关闭", Du(390, 272, 60, 16)), &QPushButton::clicked, this, &QDialog::reject);
}

CDisplaySettingsDlg::~CDisplaySettingsDlg() = default;

// The row is a member of the dialog, so the lambdas can capture it by reference for as long as the
// dialog exists. `field` selects which uint32_t of m_settings the row edits.
void CDisplaySettingsDlg::MakeColourRow(ColourRow& row, uint32_t DisplaySettings::*field, const char* labelUtf8,
                                        int editId, int swatchId, int buttonId, int y) {
  row.field = field;
  Label(this, labelUtf8, Du(10, y + 2, 70, 12));
  row.edit = Make<QLineEdit>(this, editId, Du(82, y, 90, 14));
  row.swatch = Make<CColourSwatch>(this, swatchId, Du(176, y, 20, 14));
  QPushButton* choose = MakeButton(this, buttonId, "选择", Du(200, y, 35, 14));
  // A typed colour counts at once; the colour dialog writes its choice into the edit.
  connect(row.edit, &QLineEdit::textChanged, this, [this, &row] {
    // Every keystroke re-parses the whole edit text into the field and repaints the swatch.
    // Partial input is stored as whatever ParseRgbText makes of it.
    m_settings.*row.field = ParseRgbText(TextOf(row.edit));
    row.swatch->SetColour(m_settings.*row.field);
  });
  // The chooser starts from the current colour. On cancel the field is left alone.
  connect(choose, &QPushButton::clicked, this, [this, &row] {
    uint32_t colour = m_settings.*row.field;
    // ChooseColour writes into a local copy, so a cancelled choice cannot touch m_settings.
    if (!ChooseColour(this, colour)) return;
    m_settings.*row.field = colour;
    ShowColour(row);
  });
}

void CDisplaySettingsDlg::ShowColour(ColourRow& row) {
  // Setting the text fires the row's textChanged handler. The field is then parsed back from its
  // own formatted text, and the swatch is set a second time.
  row.edit->setText(platform::GbkToQString(FormatRgbText(m_settings.*row.field)));
  row.swatch->SetColour(m_settings.*row.field);
}

// Called after the opener has filled m_settings. It is the only place that copies the record into
// the controls.
bool CDisplaySettingsDlg::OnInitDialog() {
  // Each ShowColour call also triggers that row's textChanged handler.
  for (ColourRow* row : {&m_text, &m_back, &m_shadowColour, &m_selText, &m_selBack}) ShowColour(*row);
  m_editCellWidth->setText(QString::number(m_settings.m_cellWidth));
  m_editLineHeight->setText(QString::number(m_settings.m_lineHeight));
  m_editShadowX->setText(QString::number(m_settings.m_shadowX));
  m_editShadowY->setText(QString::number(m_settings.m_shadowY));
  m_checkLineNumbers->setChecked(m_settings.m_lineNumbers != 0);
  m_checkShadow->setChecked(m_settings.m_shadow != 0);
  m_checkPicture->setChecked(m_settings.m_picture != 0);
  // A stored mode outside 0 to 2 selects no item, giving index -1. CollectSettings then saves -1
  // unless the user picks an item. For example, m_fitMode 5 is shown blank and written back as -1.
  m_comboFit->setCurrentIndex(m_settings.m_fitMode >= 0 && m_settings.m_fitMode < 3 ? m_settings.m_fitMode : -1);
  m_comboOrder->setCurrentIndex(m_settings.m_orderMode >= 0 && m_settings.m_orderMode < 3 ? m_settings.m_orderMode
                                                                                           : -1);
  // The picture model is loaded before the list is filled, because FillPictureList reads its names
  // and its selection.
  m_pictures.LoadFrom(m_settings);
  FillPictureList();
  return true;
}

void CDisplaySettingsDlg::FillPictureList() {
  // Blocks currentRowChanged while the list is rebuilt. Otherwise clear() and addItem would feed
  // transient rows, such as -1, into m_pictures.Select.
  const QSignalBlocker quiet(m_listPictures);
  m_listPictures->clear();
  for (const std::string& name : m_pictures.Names()) m_listPictures->addItem(platform::GbkToQString(name));
  // The list's current row follows the model's selection, not the other way round.
  m_listPictures->setCurrentRow(m_pictures.Selected());
  // Called directly because the signal that would normally update the preview is blocked.
  OnSelchangeImageList();
}

// Runs for both OK and Apply. It always writes the file and always returns 0, whether or not the
// write succeeded.
int CDisplaySettingsDlg::CollectSettings() {
  // The spacing and line-height texts go through DisplaySettings' own conversion. The "(1-100象素)"
  // labels are only hints to the user.
  m_settings.m_cellWidth = DisplaySettings::CellSizeFromText(TextOf(m_editCellWidth));
  m_settings.m_lineHeight = DisplaySettings::CellSizeFromText(TextOf(m_editLineHeight));
  m_settings.m_lineNumbers = m_checkLineNumbers->isChecked() ? 1 : 0;
  m_settings.m_shadow = m_checkShadow->isChecked() ? 1 : 0;
  m_settings.m_picture = m_checkPicture->isChecked() ? 1 : 0;
  // Only the leading integer of each offset edit counts. It then passes through DisplaySettings'
  // bound for shadow offsets.
  m_settings.m_shadowX = DisplaySettings::BoundShadowOffset(ParseLeadingInt(TextOf(m_editShadowX)));
  m_settings.m_shadowY = DisplaySettings::BoundShadowOffset(ParseLeadingInt(TextOf(m_editShadowY)));
  // A combo with no current item stores -1 here.
  m_settings.m_fitMode = m_comboFit->currentIndex();
  m_settings.m_orderMode = m_comboOrder->currentIndex();
  // The picture list goes into the record before the record is written, so the file holds the
  // edited list.
  m_pictures.StoreInto(m_settings);
  SaveSettingsFile();
  return 0;
}

// Maps the record's write result to 0 on success and 1 on failure.
int CDisplaySettingsDlg::SaveSettingsFile() { return m_settings.Write() ? 0 : 1; }

// Collects before accept(), because the opener applies dlg.m_settings only when the result is
// Accepted.
void CDisplaySettingsDlg::OnOK() {
  CollectSettings();
  accept();
}

// Without a reader set, Apply only saves the file.
void CDisplaySettingsDlg::OnButtonApply() {
  CollectSettings();
  if (m_pReader) m_pReader->ApplyDisplaySettings(m_settings);
}

// Works on a copy, so a cancelled font chooser leaves m_settings.m_font unchanged.
void CDisplaySettingsDlg::OnButtonFont() {
  LogFont font = m_settings.m_font;
  if (ChooseFont(this, font)) m_settings.m_font = font;
}

void CDisplaySettingsDlg::OnButtonAddImage() {
  // A full list is reported before the file dialog opens, so the user never picks a file that
  // cannot be added.
  if (m_pictures.IsFull()) {
    platform::dialogs::MessageBox(this, CBackgroundPictureList::MessageFor(CBackgroundPictureList::kFull));
    return;
  }
  // Qt's file dialog leaves the working folder as it was, so nothing needs putting back.
  const std::string path = platform::dialogs::GetOpenFileName(this, "", GBK("Bmp图片文件 (*.bmp)"));
  // An empty path means the file dialog was cancelled.
  if (path.empty()) return;
  const CBackgroundPictureList::Result result = m_pictures.Add(path);
  // A rejected add leaves the list widget as it was. It is refilled only after a successful
  // change.
  if (result != CBackgroundPictureList::kOk) {
    platform::dialogs::MessageBox(this, CBackgroundPictureList::MessageFor(result));
    return;
  }
  FillPictureList();
}

// Removes the model's selected picture. Any failure result is shown as its message, and the list
// is left unchanged.
void CDisplaySettingsDlg::OnButtonDeleteImage() {
  const CBackgroundPictureList::Result result = m_pictures.RemoveSelected();
  if (result != CBackgroundPictureList::kOk) {
    platform::dialogs::MessageBox(this, CBackgroundPictureList::MessageFor(result));
    return;
  }
  FillPictureList();
}

// Shows whatever picture the model reports for its current selection.
void CDisplaySettingsDlg::OnSelchangeImageList() { m_preview->SetPicture(m_pictures.PreviewPath()); }
