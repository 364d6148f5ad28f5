#pragma once
// The reader window (dialog 183): a child panel of a browser page that shows one text a
// page at a time. A row of command buttons sits above the page view (control 1060), a
// status line below it. It carries paging by buttons and keys, a typed page number,
// automatic page turning, display settings with background pictures, full screen, the
// page as plain text, find, scroll reading, voice reading, English word lookup, bookmarks
// and, for bookstore articles, the bookstore menu. When it goes it stops voice reading and
// stores the reading position of a local book.
//
// It reaches its page and the main frame only through IPanelHost / IFrameHost. Every text
// member is GBK bytes.
#include "foundation/host/PanelHost.h"
#include "reader/bookmarks/BookmarkMenuModel.h"
#include "reader/common/BitmapFile.h"
#include "reader/settings/BackgroundPicker.h"
#include "reader/settings/VoiceSettings.h"
#include "reader/voice/VoiceReadHost.h"
#include "reader/voice/VoiceReadJob.h"
#include "reader/voice/VoiceSpeaker.h"
#include "reader/widgets/PageViewOwner.h"

#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

class CImageButton;
class CLinkButton;
class CPageViewCtrl;
class CWordCardButton;
class CReaderModalDlg;
class CScrollPagingDlg;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;

class CReaderDlg : public QDialog, public CPageViewOwner, public IVoiceReadHost {
  Q_OBJECT
 public:
  enum { IDD = 183 };
  static constexpr uint32_t kDialogColor = 0x00F0F0F0;

  // A child of the page; the page sets m_pOwnerPage and the article record, then shows it.
  explicit CReaderDlg(QWidget* parent = nullptr);
  ~CReaderDlg() override;

  // ---- Called by the page ----
  // Makes this reader the page view's owner and hands it a copy of the text; page 1.
  int SetText(const char* text);
  int SetText(const std::string& text) { return SetText(text.c_str()); }
  // The same for a text handed over whole (a local book): the page view keeps it as its own
  // copy, so a book of hundreds of megabytes is held once.
  int SetText(std::string&& text);
  // The article title or the book name: names the bookmark file and the scroll pages.
  void SetTitle(const std::string& title) { m_strTitle = title; }
  const std::string& Title() const { return m_strTitle; }
  // A bookstore article: button 1034 shown first in the row.
  int ShowBookstoreButton();
  // Remembers the book key and shows the position stored under it (0 when none).
  int RestoreReadPos(const std::string& bookKey);
  const std::string& BookKey() const { return m_strBookKey; }
  // The offset of the first character shown (the start of the page's first row).
  int ShownOffset() const;
  // Shows the page holding an offset (clamped to the text and to a character start) and
  // selects the word there.
  int GotoOffset(int offset);
  // Places the controls for the reader's size; nothing before the window is ready.
  int LayoutControls();
  // The closing steps (stop voice reading, store a local book's position), once, whenever
  // the reader goes; then the window is hidden. The page frees the object afterwards.
  bool DestroyWindow();

  // ---- Called by the reader's own parts ----
  void DrawBackground(QPainter& dc, const QRect& rect) override;
  int OnWordClicked(const std::string& token) override;
  void SetPageEditText(const QString& text) override;
  // Copies a display record into the page layout, picks the picture, lays out again.
  int ApplyDisplaySettings(const DisplaySettings& settings);
  int GotoFoundText(int offset, int length);

  // Commands (buttons, keys, timers, menus), callable directly.
  void OnButtonNextPage();
  void OnButtonPrevPage();
  void OnButtonFirstPage();
  void OnButtonLastPage();
  void OnButtonGotoPage();
  void OnButtonAutoPage();
  void OnButtonSettings();
  void OnButtonFullScreen();
  void OnButtonViewPage();
  void OnButtonFind();
  void OnButtonScrollRead();
  void OnButtonVoiceRead();
  void OnButtonBookmarkMenu();
  void OnButtonBookstoreMenu();
  void OnMenuAddBookmark();
  void OnButtonAddBookmark();
  // Appends a finished bookmark line to the title's bookmark file; 1 when it cannot be
  // written (nothing reported).
  int AppendBookmark(const std::string& line);
  // The hidden bookmark list (1059): a chosen item other than the first shows its offset.
  void OnSelchangeBookmark();
  // The hidden bookmark list's drop-down: 20 pixels per item + 22.
  void SizeBookmarkCombo();
  // The page box's width: 40 pixels, or what a seven-digit page number needs in its font
  // and frame when that is more.
  int PageEditWidth() const;
  void OnButtonDeleteBookmark() {}
  void OnMenuDeleteBookmark();
  void OnMenuBookmarkItem(int commandId);
  void OnMenuArticleUrl();
  void OnMenuEditArticle();
  void OnMenuDeleteArticle();
  void OnButtonWordExplain();
  // Page keys: PageUp/Left previous, PageDown/Right next; others nothing. true when handled.
  bool OnPageKey(int key);
  void OnTimer(int timerId);
  int RefreshPage();
  int UpdateStatusLine();
  // Mode 1: the status line over the whole bottom strip; mode 0: word card, status, link.
  int LayoutBottomStrip(int mode);
  int PickBackgroundImage();
  // The bookmark menu of the title's file (rebuilt on every call).
  QMenu* BuildBookmarkMenu();
  // The page grid as text, one line (CR LF) per row.
  std::string PageText() const;
  std::string StatusText() const;

  int StartVoiceRead();
  int StopVoiceRead();
  bool IsVoiceReading() const { return m_voiceJob != nullptr; }

  // IVoiceReadHost: the voice reading's requests, on the UI thread.
  void ResetSpeechCursor() override;
  bool NextSpeechChunk(std::string* text) override;
  bool TurnPageForVoice() override;
  // A failure is told in a message box; the reader stays on its page.
  void VoiceReadEnded(const std::string& failure) override;

  // Runs the page size dialog of scroll reading in place of its event loop while set
  // (tests).
  static std::function<int(CScrollPagingDlg&)> s_runScrollPaging;
  int RunScrollPagingDialog(CScrollPagingDlg& dlg);

  // Page and frame of this reader.
  IFrameHost* Frame() const;

  // Members.
  IPanelHost* m_pOwnerPage = nullptr;
  std::string m_articleRecord;  // NetBookArticleRecord of a bookstore article
  std::string m_articleText;    // the article as handed over (bookstore articles only)
  int m_bookstoreArticle = 0;
  int m_ready = 0;
  int m_autoPageSeconds = 0;
  std::string m_strBookKey;
  std::string m_strTitle;
  std::string m_pictureName;
  CBitmapFile m_background;
  CBackgroundPicker m_picker;
  VoiceSettings m_voiceSettings;
  CVoiceSpeaker m_speaker;
  std::shared_ptr<VoiceReadJob> m_voiceJob;
  CBookmarkMenuModel m_bookmarkMenu;

  CImageButton* m_btnBookstore = nullptr;   // 1034
  CImageButton* m_btnSettings = nullptr;    // 1019
  CImageButton* m_btnScroll = nullptr;      // 1033
  CImageButton* m_btnFullScreen = nullptr;  // 1030
  CImageButton* m_btnBookmark = nullptr;    // 1035
  CImageButton* m_btnVoice = nullptr;       // 1031
  CImageButton* m_btnViewPage = nullptr;    // 1025
  CImageButton* m_btnAutoPage = nullptr;    // 1029
  CImageButton* m_btnFind = nullptr;        // 1032
  CImageButton* m_btnFirst = nullptr;       // 1022
  CImageButton* m_btnLast = nullptr;        // 1023
  CImageButton* m_btnPrev = nullptr;        // 1020
  CImageButton* m_btnNext = nullptr;        // 1021
  QLineEdit* m_editPage = nullptr;          // 1058
  CImageButton* m_btnGoto = nullptr;        // 1024
  CPageViewCtrl* m_pageView = nullptr;      // 1060
  QPlainTextEdit* m_editStatus = nullptr;   // 1018
  CWordCardButton* m_wordCard = nullptr;    // 1080
  CLinkButton* m_linkExplain = nullptr;     // 1090
  // Never shown.
  CImageButton* m_btnAddBookmark = nullptr;     // 1026
  CImageButton* m_btnDeleteBookmark = nullptr;  // 1028
  CImageButton* m_btnEditArticle = nullptr;     // 1027
  QComboBox* m_comboBookmark = nullptr;         // 1059
  QListWidget* m_listHidden = nullptr;          // 1007

  QTimer m_autoPageTimer;  // timer 1
  QTimer m_focusTimer;     // timer 2

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  CImageButton* MakeButton(int id, const char* captionUtf8);
  // The key and click handling of the reader's own windows (not of its dialogs).
  bool PreTranslateMessage(QObject* watched, QEvent* event);
  void RunArticleCommand(int command);
  bool m_closed = false;
  bool m_shownOnce = false;
};
