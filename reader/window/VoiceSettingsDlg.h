#pragma once
// The settings of voice reading (dialog 195, "语音阅读设置"): the voice, the speaking rate
// and the two reading colours, with a test of Chinese speech. "开始语音阅读" stores the
// record in data\ttsconfig.dat and the reader starts reading. Opening the dialog speaks
// nothing: only a voice the user picks is tried out.
#include "reader/settings/VoiceSettings.h"
#include "reader/window/ReaderModalDlg.h"

#include <string>

class CColourSwatch;
class CPathListBox;
class QLineEdit;
class QPlainTextEdit;

class CVoiceSettingsDlg : public CReaderModalDlg {
  Q_OBJECT
 public:
  enum { IDD = 195 };
  explicit CVoiceSettingsDlg(QWidget* parent = nullptr);
  ~CVoiceSettingsDlg() override;

  bool OnInitDialog() override;
  void OnOK();
  // Reads the rate and writes the record (nothing reported when it cannot be written); 0.
  int SaveVoiceSettings();
  // A voice picked in the list: it becomes the record's voice and speaks the test text.
  void OnSelchangeVoiceList();
  void OnButtonTestVoice();
  void OnButtonTextColour();
  void OnButtonBackColour();

  VoiceSettings m_settings;
  CPathListBox* m_listVoices = nullptr;    // 1007
  QPlainTextEdit* m_editTest = nullptr;    // 1018
  QPlainTextEdit* m_editReadme = nullptr;  // 1081
  QLineEdit* m_editRate = nullptr;         // 1090
  QLineEdit* m_editTextColour = nullptr;   // 1084
  CColourSwatch* m_swatchText = nullptr;   // 1086
  QLineEdit* m_editBackColour = nullptr;   // 1085
  CColourSwatch* m_swatchBack = nullptr;   // 1088

 private:
  void ShowColours();
};
