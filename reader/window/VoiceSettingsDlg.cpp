/*
 * Builds the voice reading settings dialog in dialog units and fills it from the stored voice
 * settings when exec() runs OnInitDialog. Picking a voice speaks the test text in that voice. The
 * test button checks Chinese speech with a spoken question, and the two colour buttons change the
 * highlight colours. Voice and colour choices change m_settings at once, but the settings are
 * written only on OK through SaveVoiceSettings; cancelling writes nothing.
 */
#include "reader/window/VoiceSettingsDlg.h"

#include "foundation/config/MainConfig.h"
#include "foundation/text/TextUtils.h"
#include "foundation/widgets/PathListBox.h"
#include "platform/GbkText.h"
#include "platform/Speech.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Dialogs.h"
#include "reader/settings/SettingsText.h"
#include "reader/voice/VoiceSpeaker.h"
#include "reader/widgets/ColourSwatch.h"
#include "reader/window/DialogControls.h"
#include "res/ReaderIds.h"

#include "foundation/widgets/GroupBox.h"
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using platform::Du;
using namespace readerdlg;
using namespace readerid;


CVoiceSettingsDlg::CVoiceSettingsDlg(QWidget* parent) : CReaderModalDlg(parent) {
  setObjectName(QString::number(IDD));
  setWindowTitle(Q("语音阅读设置"));
  // Only the size of a dialog-unit rectangle at the origin is used, and it fixes the window size
  // in pixels.
  setFixedSize(Du(0, 0, 345, 269).size());
  connect(MakeButton(this, IDC_VS_TEST, "测试语音阅读功能", Du(10, 6, 90, 16)), &QPushButton::clicked, this,
          &CVoiceSettingsDlg::OnButtonTestVoice);
  (new CGroupBox(Q("语音阅读角色选择(有的角色中文发音无效)"), this))->setGeometry(Du(8, 26, 160, 110));
  m_listVoices = Make<CPathListBox>(this, IDC_VS_VOICES, Du(14, 38, 148, 92));
  // Each change of the current row speaks the test text, so the list must be blocked while
  // OnInitDialog fills it.
  connect(m_listVoices, &QListWidget::currentRowChanged, this, [this] { OnSelchangeVoiceList(); });
  Label(this, "测试文字(中文或英文)", Du(176, 28, 120, 12));
  m_editTest = Make<QPlainTextEdit>(this, IDC_VS_TEST_TEXT, Du(176, 40, 160, 40));
  m_editReadme = Make<QPlainTextEdit>(this, IDC_VS_README, Du(176, 84, 160, 52));
  m_editReadme->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Label(this, "阅读语速设置:", Du(10, 146, 60, 12));
  m_editRate = Make<QLineEdit>(this, IDC_VS_RATE, Du(72, 144, 30, 14));
  Label(this, "(-10到10之间的值，值越大阅读越快)", Du(106, 146, 180, 12));
  Label(this, "正在阅读字体颜色:", Du(10, 168, 80, 12));
  m_editTextColour = Make<QLineEdit>(this, IDC_VS_TEXT_EDIT, Du(92, 166, 90, 14));
  m_swatchText = Make<CColourSwatch>(this, IDC_VS_TEXT_SWATCH, Du(186, 166, 20, 14));
  connect(MakeButton(this, IDC_VS_TEXT_BUTTON, "选择", Du(210, 166, 35, 14)), &QPushButton::clicked, this,
          &CVoiceSettingsDlg::OnButtonTextColour);
  Label(this, "正在阅读背影颜色:", Du(10, 188, 80, 12));
  m_editBackColour = Make<QLineEdit>(this, IDC_VS_BACK_EDIT, Du(92, 186, 90, 14));
  m_swatchBack = Make<CColourSwatch>(this, IDC_VS_BACK_SWATCH, Du(186, 186, 20, 14));
  connect(MakeButton(this, IDC_VS_BACK_BUTTON, "选择", Du(210, 186, 35, 14)), &QPushButton::clicked, this,
          &CVoiceSettingsDlg::OnButtonBackColour);
  // The colours change only through their buttons.
  m_editTextColour->setReadOnly(true);
  m_editBackColour->setReadOnly(true);
  QPushButton* ok = MakeButton(this, 1, "开始语音阅读", Du(90, 236, 70, 18));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &CVoiceSettingsDlg::OnOK);
  connect(MakeButton(this, 2, "取消", Du(190, 236, 60, 18)), &QPushButton::clicked, this, &QDialog::reject);
}

CVoiceSettingsDlg::~CVoiceSettingsDlg() = default;

void CVoiceSettingsDlg::ShowColours() {
  m_editTextColour->setText(platform::GbkToQString(FormatRgbText(m_settings.m_textColour)));
  m_swatchText->SetColour(m_settings.m_textColour);
  m_editBackColour->setText(platform::GbkToQString(FormatRgbText(m_settings.m_backColour)));
  m_swatchBack->SetColour(m_settings.m_backColour);
}

bool CVoiceSettingsDlg::OnInitDialog() {
  // Read first, so the colour boxes, swatches and rate box show the stored values.
  m_settings.Read();
  ShowColours();
  m_editRate->setText(QString::number(m_settings.ShownRate()));

  std::string readme = ReadMainConfigValue("[READER_TTS_README]");
  // The config value keeps its line breaks as the literal marker NEW_LINE. They become CR LF, the
  // GBK text is converted, and CR LF becomes LF for the text box.
  ReplaceAll(readme, "NEW_LINE", "\r\n");
  m_editReadme->setPlainText(platform::GbkToQString(readme).replace("\r\n", "\n"));

  // The selection made here is not a user's choice: the list stays quiet while filled.
  const QSignalBlocker quiet(m_listVoices);
  m_listVoices->ResetContent();
  int stored = -1;
  for (const platform::speech::VoiceToken& token : platform::speech::EnumerateVoiceTokens()) {
    const int index = m_listVoices->AddString(token.id);
    // Only the first list entry equal to the stored voice is taken; a later duplicate is not
    // chosen.
    if (stored < 0 && token.id == m_settings.Voice()) stored = index;
  }
  if (m_listVoices->GetCount() > 0) {
    // When the stored voice is not listed, the first entry is selected and m_settings adopts it,
    // so the settings name a listed voice. An empty list leaves the stored voice untouched.
    m_listVoices->SetCurSel(stored >= 0 ? stored : 0);
    m_settings.SetVoice(m_listVoices->GetText(m_listVoices->GetCurSel()));
  }
  m_editTest->setPlainText("how are you?");
  return true;
}

void CVoiceSettingsDlg::OnSelchangeVoiceList() {
  const int index = m_listVoices->GetCurSel();
  if (index < 0) return;
  // A fresh speaker for each selection, closed after it has spoken the current test text.
  CVoiceSpeaker speaker;
  speaker.SelectVoice(m_listVoices->GetText(index));
  // The choice is kept in m_settings now, but it is written only by OnOK.
  m_settings.SetVoice(m_listVoices->GetText(index));
  speaker.Speak(platform::QStringToGbk(m_editTest->toPlainText()));
  speaker.Close();
}

void CVoiceSettingsDlg::OnButtonTestVoice() {
  CVoiceSpeaker speaker;
  const int index = m_listVoices->GetCurSel();
  if (index >= 0) speaker.SelectVoice(m_listVoices->GetText(index));
  // The explanation is shown before anything is spoken, so the user knows what to listen for. The
  // yes/no question then decides which of the two closing messages appears.
  platform::dialogs::MessageBox(
      this, GBK("如果你能听到有中文发声表示系统正常，否则请去下载指定插件，安装后才能进行语音阅读。"));
  speaker.Speak(GBK("你是否能听到中文声音？"));
  const int answer = platform::dialogs::MessageBox(this, GBK("刚才你是否听到有中文声音？"), "",
                                                   platform::dialogs::MB_YESNO);
  if (answer == platform::dialogs::IDYES)
    platform::dialogs::MessageBox(this, GBK("系统中阅读插件己安装，你可以进行中文阅读了。"));
  else
    platform::dialogs::MessageBox(this, GBK("系统中阅读插件还未安装，请按下面的提示进行插件安装。"));
  speaker.Close();
}

void CVoiceSettingsDlg::OnButtonTextColour() {
  // ChooseColour changes the member in place only when a colour was chosen, so the boxes are
  // redrawn only then.
  if (ChooseColour(this, m_settings.m_textColour)) ShowColours();
}

void CVoiceSettingsDlg::OnButtonBackColour() {
  if (ChooseColour(this, m_settings.m_backColour)) ShowColours();
}

int CVoiceSettingsDlg::SaveVoiceSettings() {
  // Only the rate is read back from a control; voice and colours are already in m_settings.
  m_settings.m_rate = VoiceSettings::RateFromText(platform::QStringToGbk(m_editRate->text()));
  m_settings.Write();
  return 0;
}

void CVoiceSettingsDlg::OnOK() {
  // Writes the settings before closing, so the caller reading them after exec() sees the new
  // values.
  SaveVoiceSettings();
  accept();
}
