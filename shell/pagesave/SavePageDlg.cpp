/*
 * Builds the "下载网址" dialog, filling its fields from m_url and m_title on the first show. Saving
 * the current page reads the edited fields back and lets m_saver name, fetch and finish the page.
 * Once done, it opens the saved file through the main frame. The whole-site button only hands over
 * to the main frame.
 */
#include "shell/pagesave/SavePageDlg.h"
#include "platform/ui/DialogUnits.h"

#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/ui/Dialogs.h"
#include "res/PageToolIds.h"
#include "shell/frame/MainFrame.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
using platform::Du;
}  // namespace

CSavePageDlg::CSavePageDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(IDD));
  setWindowTitle(QString::fromUtf8("下载网址"));
  setFixedSize(Du(0, 0, 309, 166).size());
  QFont font(QString::fromUtf8("宋体"));
  font.setPointSize(9);
  setFont(font);

  // Small builders: each one creates a child control at dialog-unit coordinates and tags it with
  // its resource id.
  auto label = [this](const char* utf8, int x, int y) {
    (new QLabel(QString::fromUtf8(utf8), this))->setGeometry(Du(x, y, 41, 8));
  };
  auto edit = [this](int id, int x, int y, int w, int h) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::number(id));
    e->setGeometry(Du(x, y, w, h));
    return e;
  };
  auto check = [this](int id, const char* utf8, int x, int y) {
    auto* c = new QCheckBox(QString::fromUtf8(utf8), this);
    c->setObjectName(QString::number(id));
    c->setGeometry(Du(x, y, 241, 10));
    return c;
  };
  label("网页网址：", 7, 10);
  m_editUrl = edit(pagetoolid::IDC_URL, 55, 7, 245, 14);
  label("网页标题：", 7, 29);
  m_editTitle = edit(pagetoolid::IDC_TITLE, 55, 26, 245, 14);
  m_withPictures = check(pagetoolid::IDC_WITH_PICTURES, "下载网页中的图片", 56, 48);
  m_removeScripts = check(pagetoolid::IDC_REMOVE_SCRIPTS, "删除网页中的脚本语言<script></script>标记中的内容", 56, 63);
  label("保存位置：", 7, 90);
  m_editPath = edit(pagetoolid::IDC_SAVE_PATH, 55, 87, 245, 14);
  // The path is shown only after SetPage has made the file name.
  m_editPath->setReadOnly(true);

  auto* current = new QPushButton(QString::fromUtf8("下载当前页"), this);
  current->setObjectName(QString::number(pagetoolid::IDC_SAVE_CURRENT));
  current->setGeometry(Du(55, 110, 66, 17));
  connect(current, &QPushButton::clicked, this, &CSavePageDlg::OnButtonSaveCurrent);
  auto* site = new QPushButton(QString::fromUtf8("下载整个网站"), this);
  site->setObjectName(QString::number(pagetoolid::IDC_SAVE_SITE));
  site->setGeometry(Du(143, 110, 66, 17));
  // With auto-default off, this button does not become the default that Enter presses.
  site->setAutoDefault(false);
  connect(site, &QPushButton::clicked, this, &CSavePageDlg::OnButtonSaveSite);
}

void CSavePageDlg::showEvent(QShowEvent* event) {
  // Initialised on the first show, so the caller sets m_title and m_url after construction.
  if (!m_initialised) {
    m_initialised = true;
    OnInitDialog();
  }
  QDialog::showEvent(event);
}

bool CSavePageDlg::OnInitDialog() {
  m_editUrl->setText(platform::GbkToQString(m_url));
  m_editTitle->setText(platform::GbkToQString(m_title));
  // Both boxes start checked on every first show, whatever state they were in before.
  m_withPictures->setChecked(true);
  m_removeScripts->setChecked(true);
  return true;
}

void CSavePageDlg::OnButtonSaveCurrent() {
  // The edits are read back, so any changes the user made to the title or URL are saved.
  m_title = platform::QStringToGbk(m_editTitle->text());
  m_url = platform::QStringToGbk(m_editUrl->text());
  if (m_saver.SetPage(m_title, m_url) != 0) {
    platform::dialogs::MessageBox(this, GBK("不能保存标题为空的网页"));
    return;
  }
  m_fileName = m_saver.m_fileName;
  // The path is shown before the fetch, so it is visible while the transfer dialog runs.
  m_editPath->setText(platform::GbkToQString(platform::fs::DisplayPath(m_saver.PagePath())));
  if (!m_saver.Fetch(this)) return;  // stopped: the dialog stays open
  // The check boxes count as they are once the page has come.
  m_saver.Finish(m_withPictures->isChecked(), m_removeScripts->isChecked(), this);
  // Without a main frame, the page is still saved and the dialog still closes.
  if (g_mainFrame) {
    g_mainFrame->OpenPage(m_saver.PagePath(), 1, 1);
    g_mainFrame->NotifyShelfPanel(2);
  }
  accept();
}

void CSavePageDlg::OnButtonSaveSite() {
  // The dialog stays open after starting the whole-site download.
  if (g_mainFrame) g_mainFrame->DownloadWholeSite();
}
