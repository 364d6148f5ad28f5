/*
 * Ids of the reader window, its dialogs, timers and menus, grouped by dialog, followed by two
 * smaller namespaces for the scroll-reading and sharing dialogs. Values repeat between dialogs:
 * 1007 serves as the hidden list, the find results, the bookmark list and the voice list. An id
 * alone does not name one control.
 */
#pragma once
// The reader window (dialog 183) and its controls.

namespace readerid {

constexpr int IDD_READER = 183;
constexpr int IDC_STATUS = 1018;
constexpr int IDC_SETTINGS = 1019;
constexpr int IDC_PREV_PAGE = 1020;
constexpr int IDC_NEXT_PAGE = 1021;
constexpr int IDC_FIRST_PAGE = 1022;
constexpr int IDC_LAST_PAGE = 1023;
constexpr int IDC_GOTO_PAGE = 1024;
constexpr int IDC_VIEW_PAGE = 1025;
constexpr int IDC_ADD_BOOKMARK = 1026;
constexpr int IDC_EDIT_ARTICLE = 1027;
constexpr int IDC_DELETE_BOOKMARK = 1028;
constexpr int IDC_AUTO_PAGE = 1029;
constexpr int IDC_FULL_SCREEN = 1030;
constexpr int IDC_VOICE_READ = 1031;
constexpr int IDC_FIND = 1032;
constexpr int IDC_SCROLL_READ = 1033;
constexpr int IDC_BOOKSTORE_MENU = 1034;
constexpr int IDC_BOOKMARK_MENU = 1035;
constexpr int IDC_HIDDEN_LIST = 1007;
constexpr int IDC_PAGE_EDIT = 1058;
constexpr int IDC_BOOKMARK_COMBO = 1059;
constexpr int IDC_PAGE_VIEW = 1060;
constexpr int IDC_WORD_CARD = 1080;
constexpr int IDC_WORD_EXPLAIN = 1090;

// The word popup (dialog 194), which nothing opens: the card 1080, the edit 1018 and its
// speak button.
constexpr int IDD_WORD_POPUP = 194;
constexpr int IDC_WORD_SPEAK = 1079;

// Timers of the reader window: automatic page turning, and the page edit's focus 200 ms
// after a page change.
constexpr int kTimerAutoPage = 1;
constexpr int kTimerFocusPageEdit = 2;
constexpr int kFocusDelayMs = 200;

// The bookstore menu (menu 129) and the bookmark menu (menu 131).
constexpr int IDR_BOOKSTORE_MENU = 129;
constexpr int IDR_BOOKMARK_MENU = 131;
// These three bookstore-menu commands repeat bookstoreid's ID_READER_* values, 32781 to 32783.
constexpr int ID_ARTICLE_URL = 32781;
constexpr int ID_DELETE_ARTICLE = 32782;
constexpr int ID_EDIT_ARTICLE = 32783;
constexpr int ID_ADD_BOOKMARK = 32791;
constexpr int ID_DELETE_BOOKMARKS = 32792;
// Starts one above shellid::ID_TAB_LIST_LAST (1324), so it shares no value with the tab-list
// commands 1124 to 1324.
constexpr int ID_FIRST_BOOKMARK = 1325;

// Page text (190), automatic page turning (191) and find (196).
constexpr int IDD_PAGE_TEXT = 190;
constexpr int IDD_AUTO_PAGE = 191;
constexpr int IDD_FIND_TEXT = 196;
// IDC_PAGE_TEXT and IDC_FIND_TEXT are both 1070, and IDC_AUTO_LABEL shares 1019 with IDC_SETTINGS;
// each belongs to a different dialog.
constexpr int IDC_PAGE_TEXT = 1070;
constexpr int IDC_AUTO_LABEL = 1019;
constexpr int IDC_AUTO_SECONDS = 1023;
constexpr int IDC_AUTO_UNIT = 1020;
constexpr int IDC_FIND_LABEL = 1091;
constexpr int IDC_FIND_TEXT = 1070;
constexpr int IDC_FIND_CASE = 1069;
constexpr int IDC_FIND_RESULTS = 1007;

// Adding (188) and deleting (1134) bookmarks.
constexpr int IDD_ADD_BOOKMARK = 188;
constexpr int IDD_DELETE_BOOKMARK = 1134;
// 1018 and 1007 are reused here from the reader window's status line and hidden list.
constexpr int IDC_BOOKMARK_POSITION = 1062;
constexpr int IDC_BOOKMARK_DESCRIPTION = 1018;
constexpr int IDC_BOOKMARK_LIST = 1007;

// Display settings (184).
constexpr int IDD_DISPLAY_SETTINGS = 184;
// Each of the five colours has an edit, a swatch and a button, and their ids follow no fixed
// pattern. Text is 1022/1065/1066 but shadow is 1026/1074/1073, so each one is looked up by its
// name.
constexpr int IDC_DS_FONT = 1063;
constexpr int IDC_DS_TEXT_EDIT = 1022;
constexpr int IDC_DS_TEXT_SWATCH = 1065;
constexpr int IDC_DS_TEXT_BUTTON = 1066;
constexpr int IDC_DS_BACK_EDIT = 1018;
constexpr int IDC_DS_BACK_SWATCH = 1064;
constexpr int IDC_DS_BACK_BUTTON = 1067;
constexpr int IDC_DS_SHADOW_EDIT = 1026;
constexpr int IDC_DS_SHADOW_SWATCH = 1074;
constexpr int IDC_DS_SHADOW_BUTTON = 1073;
constexpr int IDC_DS_SHADOW = 1092;
constexpr int IDC_DS_SHADOW_X = 1104;
constexpr int IDC_DS_SHADOW_Y = 1103;
constexpr int IDC_DS_SELTEXT_EDIT = 1025;
constexpr int IDC_DS_SELTEXT_SWATCH = 1071;
constexpr int IDC_DS_SELTEXT_BUTTON = 1068;
constexpr int IDC_DS_SELBACK_EDIT = 1019;
constexpr int IDC_DS_SELBACK_SWATCH = 1070;
constexpr int IDC_DS_SELBACK_BUTTON = 1069;
constexpr int IDC_DS_CELL_WIDTH = 1023;
constexpr int IDC_DS_LINE_HEIGHT = 1024;
constexpr int IDC_DS_LINE_NUMBERS = 1072;
constexpr int IDC_DS_PICTURE = 1093;
constexpr int IDC_DS_FIT = 1099;
constexpr int IDC_DS_ORDER = 1100;
constexpr int IDC_DS_ADD_IMAGE = 1095;
constexpr int IDC_DS_DELETE_IMAGE = 1096;
constexpr int IDC_DS_IMAGE_LIST = 1094;
constexpr int IDC_DS_PREVIEW = 1101;

// Voice reading settings (195).
constexpr int IDD_VOICE_SETTINGS = 195;
// These values match the ids noted beside CVoiceSettingsDlg's members: voices 1007, test text
// 1018, readme 1081, rate 1090, colour edits 1084 and 1085, swatches 1086 and 1088. 195 is its
// IDD.
constexpr int IDC_VS_TEST = 1082;
constexpr int IDC_VS_VOICES = 1007;
constexpr int IDC_VS_TEST_TEXT = 1018;
constexpr int IDC_VS_README = 1081;
constexpr int IDC_VS_RATE = 1090;
constexpr int IDC_VS_TEXT_EDIT = 1084;
constexpr int IDC_VS_TEXT_SWATCH = 1086;
constexpr int IDC_VS_TEXT_BUTTON = 1087;
constexpr int IDC_VS_BACK_EDIT = 1085;
constexpr int IDC_VS_BACK_SWATCH = 1088;
constexpr int IDC_VS_BACK_BUTTON = 1089;

}  // namespace readerid

// The scroll-reading bar (dialog 197), its options dialog (dialog 198) and the page size
// dialog (209).
namespace scrollid {

// Scroll-bar ids reuse readerid names with other values. IDC_PREV_PAGE is 1031 here against 1020
// in the reader, while IDC_FULL_SCREEN is 1030 in both.
constexpr int IDD_SCROLL_BAR = 197;
constexpr int IDD_SCROLL_OPTIONS = 198;
constexpr int IDC_SCROLL_OPTIONS = 1019;
constexpr int IDC_START_SCROLL = 1107;
constexpr int IDC_STOP_SCROLL = 1034;
constexpr int IDC_PREV_PAGE = 1031;
constexpr int IDC_PAGE_LIST = 1050;
constexpr int IDC_NEXT_PAGE = 1032;
constexpr int IDC_FULL_SCREEN = 1030;
constexpr int IDC_PAUSE_MS = 1108;
constexpr int IDC_STEP_PX = 1109;
constexpr int IDD_SCROLL_PAGING = 209;
constexpr int IDC_PAGING_INFO = 1047;
constexpr int IDC_PAGE_SIZE = 1048;

}  // namespace scrollid

// The reading-mode dialog (215) and the share settings dialog (213).
namespace shareid {

// The two dialog ids come first, followed by the controls in ascending value.
constexpr int IDD_SHARE_SETTINGS = 213;
constexpr int IDD_READ_MODE = 215;
constexpr int IDC_READ_DIRECT = 1016;
constexpr int IDC_SHARE_REGISTER = 1026;
constexpr int IDC_SHARE_SHARER = 1030;
constexpr int IDC_SHARE_SAVE = 1036;
constexpr int IDC_SHARE_TITLE = 1038;
constexpr int IDC_READ_AND_SHARE = 1052;
constexpr int IDC_SHARE_NO_SHOW = 1069;

}  // namespace shareid
