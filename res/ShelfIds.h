#pragma once
// The bookshelf panel (dialog 185) and its book dialogs: add (139), import text (193),
// rename (189) and the voice-reading URL dialog (1132).

namespace shelfid {

constexpr int IDD_BOOKSHELF = 185;
constexpr int IDC_RECOMMEND_STRIP = 1001;
constexpr int IDC_SEARCH_SITE = 1005;
constexpr int IDC_SEARCH_CLASS = 1006;
constexpr int IDC_BOOK_LIST = 1007;
constexpr int IDC_FILE_LIST = 1008;
constexpr int IDC_BOOK_LIST2 = 1009;
constexpr int IDC_FILE_LIST2 = 1010;
constexpr int IDC_ADD_BOOK = 1014;
constexpr int IDC_DELETE_BOOK = 1015;
constexpr int IDC_READ_BOOK = 1016;
constexpr int IDC_RENAME_BOOK = 1017;
constexpr int IDC_DOWNLOAD_NOVELS = 1019;
constexpr int IDC_IMPORT_TEXT = 1021;
constexpr int IDC_VOICE_WEB = 1023;
constexpr int IDC_FORUM = 1025;
constexpr int IDC_EDIT_BOOK = 1027;
constexpr int IDC_FOLDER = 1105;
constexpr int IDC_SET_FOLDER = 1106;
constexpr int IDC_KEYWORD = 1110;
constexpr int IDC_SEARCH = 1111;
// The sibling-tool buttons have no id of their own in the template; these name them.
constexpr int IDC_TOOL_SWEEPO = 1112;
constexpr int IDC_TOOL_WEBBO = 1113;
constexpr int IDC_TOOL_GAMES = 1114;
constexpr int IDC_TOOL_FOLIVO = 1115;

constexpr int IDD_ADD_BOOK = 139;
constexpr int IDC_ADD_NAME = 1018;
constexpr int IDC_ADD_SOURCE = 1019;
constexpr int IDC_ADD_START = 1036;
constexpr int IDC_ADD_ONE_FILE = 1037;
constexpr int IDC_ADD_MANY_FILES = 1038;
constexpr int IDC_ADD_REFORMAT = 1069;
constexpr int IDC_ADD_QUIT = 1074;

constexpr int IDD_IMPORT_TEXT = 193;
constexpr int IDC_IMPORT_EDIT = 1077;

constexpr int IDD_RENAME_BOOK = 189;
constexpr int IDC_RENAME_OLD = 1067;
constexpr int IDC_RENAME_NEW = 1068;
constexpr int IDC_RENAME_OK = 1036;

constexpr int IDD_VOICE_URL = 1132;
constexpr int IDC_VOICE_URL = 1004;

}  // namespace shelfid
