/*
 * Lays out the splitter dialog in dialog units and turns its two methods into one split. Method
 * one multiplies the typed number by the chosen unit, method two divides the file size by the
 * typed count, and both hand the resulting piece size to SplitFile. SplitFile checks the file,
 * then lets CFileSplitter read and write the pieces on the UI thread. Each piece path is logged to
 * the list, with paint events pumped between pieces. Paths travel as GBK strings and become
 * QString only for display.
 */
#include "shell/older/FileSplitterDlg.h"

#include "platform/Fs.h"
#include "platform/GbkText.h"
#include "platform/Shell.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/Dialogs.h"
#include "res/SplitterIds.h"
#include "shell/older/FileSplitter.h"

#include <QComboBox>
#include <QCoreApplication>
#include "foundation/widgets/GroupBox.h"
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using platform::Du;

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// The number typed into an edit, read in 64 bits; 0 when it is not a number.
int64_t NumberOf(const QLineEdit* edit) {
  // Surrounding spaces are ignored; text such as "12a" or an empty edit yields 0, which both split
  // handlers refuse.
  bool ok = false;
  const qlonglong value = edit->text().trimmed().toLongLong(&ok);
  return ok ? value : 0;
}

}  // namespace

CFileSplitterDlg::CFileSplitterDlg(QWidget* parent) : QDialog(parent) {
  using namespace splitterid;
  setObjectName(QString::number(IDD_FILE_SPLITTER));
  setWindowTitle(Q("文件分割器"));
  setFixedSize(Du(0, 0, 434, 361).size());
  QFont font(Q("宋体"));
  font.setPointSize(9);
  setFont(font);

  // Every control carries its resource id as its object name.
  auto edit = [this](int id, QRect rect, bool readOnly) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::number(id));
    e->setGeometry(rect);
    e->setReadOnly(readOnly);
    return e;
  };
  auto button = [this](int id, const char* text, QRect rect) {
    auto* b = new QPushButton(Q(text), this);
    b->setObjectName(QString::number(id));
    b->setGeometry(rect);
    return b;
  };
  (new QLabel(Q("选择需要分割的文件"), this))->setGeometry(Du(7, 7, 83, 8));
  m_file = edit(IDC_SPLIT_FILE, Du(7, 19, 233, 14), true);
  connect(button(IDC_SPLIT_CHOOSE, "选择文件", Du(245, 18, 52, 17)), &QPushButton::clicked, this,
          &CFileSplitterDlg::OnButtonChooseFile);
  m_fileSize = edit(IDC_SPLIT_FILE_SIZE, Du(7, 40, 290, 12), true);
  (new CGroupBox(Q("分割方式一"), this))->setGeometry(Du(7, 56, 290, 50));
  (new QLabel(Q("每个文件分隔为:"), this))->setGeometry(Du(13, 70, 61, 9));
  m_pieceSize = edit(IDC_SPLIT_SIZE, Du(81, 67, 49, 14), false);
  m_unit = new QComboBox(this);
  m_unit->setObjectName(QString::number(IDC_SPLIT_UNIT));
  m_unit->setGeometry(Du(135, 68, 117, 14));
  m_unit->addItems({Q("字节"), Q("KB"), Q("MB")});
  // The combo index is passed straight on as a CFileSplitter::Unit, so the items must stay in the
  // order bytes, KB, MB; KB is preselected.
  m_unit->setCurrentIndex(1);
  connect(button(IDC_SPLIT_BY_SIZE, "开始分割", Du(81, 84, 52, 17)), &QPushButton::clicked, this,
          &CFileSplitterDlg::OnButtonSplitBySize);
  (new CGroupBox(Q("分割方式二"), this))->setGeometry(Du(7, 108, 290, 52));
  (new QLabel(Q("将文件等分为"), this))->setGeometry(Du(13, 120, 61, 9));
  m_count = edit(IDC_SPLIT_COUNT, Du(81, 117, 49, 14), false);
  (new QLabel(Q("份"), this))->setGeometry(Du(141, 120, 61, 9));
  connect(button(IDC_SPLIT_BY_COUNT, "开始分割", Du(81, 135, 52, 17)), &QPushButton::clicked, this,
          &CFileSplitterDlg::OnButtonSplitByCount);
  m_progress = new QListWidget(this);
  m_progress->setObjectName(QString::number(IDC_SPLIT_PROGRESS));
  m_progress->setGeometry(Du(7, 168, 420, 186));
}

std::string CFileSplitterDlg::FileFilter() {
  // "*" and not "*.*": a pattern with a dot would hide the files whose names have none.
  return GBK("txt文本文件(*.txt);;所有文件 (*)");
}

// The read-only edit holds the chosen path as a QString; it is turned back into GBK for the file
// functions.
std::string CFileSplitterDlg::ChosenFile() const { return platform::QStringToGbk(m_file->text()); }

void CFileSplitterDlg::OnButtonChooseFile() {
  const std::string path = platform::dialogs::GetOpenFileName(this, "", FileFilter());
  // A cancelled dialog returns an empty path and keeps the earlier choice.
  if (path.empty()) return;
  m_file->setText(platform::GbkToQString(path));
  const int64_t size = platform::fs::FileSize(path);
  // A size that cannot be read (below zero) is shown as 0.
  m_fileSize->setText(Q("文件大小: ") + QString::number(size < 0 ? 0 : size) + Q(" 字节"));
}

void CFileSplitterDlg::OnButtonSplitBySize() {
  // Example: 100 with KB selected gives 102,400-byte pieces; an empty or negative number gives 0
  // or less and is refused.
  const int64_t pieceSize = CFileSplitter::PieceSizeFromUnit(NumberOf(m_pieceSize), m_unit->currentIndex());
  if (pieceSize <= 0) {
    platform::dialogs::MessageBox(this, GBK("文件的分隔大小必须大于0"));
    return;
  }
  SplitFile(ChosenFile(), pieceSize);
}

void CFileSplitterDlg::OnButtonSplitByCount() {
  const int64_t count = NumberOf(m_count);
  if (count <= 0) {
    platform::dialogs::MessageBox(this, GBK("文件的等分份数必须大于1"));
    return;
  }
  const std::string path = ChosenFile();
  // Example: a 1,001-byte file in 3 parts gives 333 with remainder 2, and since 2 × 2 ≥ 3 the size
  // rounds up to 334. A missing file is caught afterwards by SplitFile.
  SplitFile(path, CFileSplitter::PieceSizeFromCount(platform::fs::FileSize(path), count));
}

void CFileSplitterDlg::AddProgressLine(const std::string& line) {
  m_progress->addItem(platform::GbkToQString(line));
  // Selecting the new last row scrolls the list to it; the events pumped next let it repaint,
  // while user input stays unprocessed so no button can start a second split during this one.
  m_progress->setCurrentRow(m_progress->count() - 1);
  // Long splits show each piece as it is written.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CFileSplitterDlg::SplitFile(const std::string& path, int64_t pieceSize) {
  // An empty path, a folder or a missing file stops here before anything is logged.
  if (path.empty() || !platform::fs::IsFile(path)) {
    platform::dialogs::MessageBox(this, GBK("文件未找到"));
    return;
  }
  AddProgressLine(GBK("分割文件: ") + path);
  std::string failed;
  const CFileSplitter::Result result = CFileSplitter::Split(
      path, pieceSize, [this](const std::string& piece) { AddProgressLine(GBK("生成文件: ") + piece); }, &failed);
  // Reading can still fail after the IsFile check; it gets the same not-found message.
  if (result == CFileSplitter::kCannotRead) {
    platform::dialogs::MessageBox(this, GBK("文件未找到"));
    return;
  }
  if (result == CFileSplitter::kCannotWrite) {
    platform::dialogs::MessageBox(this, GBK("生成文件失败: ") + failed);
    return;
  }
  // Yes opens the file's folder, where the pieces were written, through the shell.
  if (platform::dialogs::MessageBox(this, GBK("分割完成,是否查看文件?"), "", platform::dialogs::MB_YESNO) ==
      platform::dialogs::IDYES)
    platform::shell::Execute(CFileSplitter::FolderOf(path));
}
