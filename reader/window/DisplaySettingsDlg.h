#pragma once
// The display settings of the reader (dialog 184, "显示参数设置"): font, five colours,
// character cell, line numbers, text shadow and background pictures. "保存参数" saves the
// record to data\showcfg3.dat and closes, "应用" saves and applies at once and stays
// open, "关闭" closes (what was applied stays).
#include "reader/settings/BackgroundPictureList.h"
#include "reader/settings/DisplaySettings.h"
#include "reader/window/ReaderModalDlg.h"

#include <string>

class CColourSwatch;
class CPictureButton;
class CReaderDlg;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

class CDisplaySettingsDlg : public CReaderModalDlg {
  Q_OBJECT
 public:
  enum { IDD = 184 };
  explicit CDisplaySettingsDlg(QWidget* parent = nullptr);
  ~CDisplaySettingsDlg() override;

  bool OnInitDialog() override;
  // Reads the controls into the record and saves it; 0.
  int CollectSettings();
  // Writes the record to data\showcfg3.dat (nothing reported when it cannot).
  int SaveSettingsFile();
  void OnOK();
  void OnButtonApply();
  void OnButtonFont();
  void OnButtonAddImage();
  void OnButtonDeleteImage();
  void OnSelchangeImageList();

  DisplaySettings m_settings;      // the dialog's copy, set by the opener
  CReaderDlg* m_pReader = nullptr;  // set by the opener
  CBackgroundPictureList m_pictures;

  // One colour row: edit, swatch and its field of the record.
  struct ColourRow {
    QLineEdit* edit = nullptr;
    CColourSwatch* swatch = nullptr;
    uint32_t DisplaySettings::*field = nullptr;
  };
  ColourRow m_text, m_back, m_shadowColour, m_selText, m_selBack;
  QCheckBox* m_checkShadow = nullptr;       // 1092
  QLineEdit* m_editShadowX = nullptr;       // 1104
  QLineEdit* m_editShadowY = nullptr;       // 1103
  QLineEdit* m_editCellWidth = nullptr;     // 1023
  QLineEdit* m_editLineHeight = nullptr;    // 1024
  QCheckBox* m_checkLineNumbers = nullptr;  // 1072
  QCheckBox* m_checkPicture = nullptr;      // 1093
  QComboBox* m_comboFit = nullptr;          // 1099
  QComboBox* m_comboOrder = nullptr;        // 1100
  QListWidget* m_listPictures = nullptr;    // 1094
  CPictureButton* m_preview = nullptr;      // 1101

 private:
  void MakeColourRow(ColourRow& row, uint32_t DisplaySettings::*field, const char* labelUtf8, int editId,
                     int swatchId, int buttonId, int y);
  void ShowColour(ColourRow& row);
  void FillPictureList();
};
