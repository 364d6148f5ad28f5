#pragma once
// The older search and download dialogs: share search (199), book search (1142),
// category page (1149), chapter download (1143), forum download (1144), forum address
// (1146) and article summary (1138).

namespace olderid {

constexpr int IDD_SHARE_SEARCH = 199;
constexpr int IDD_SEARCH_DOWNLOAD = 1142;
constexpr int IDD_CATEGORY_PAGE = 1149;
constexpr int IDD_CHAPTER_DOWNLOAD = 1143;
constexpr int IDD_FORUM_DOWNLOAD = 1144;
constexpr int IDD_FORUM_URL = 1146;
constexpr int IDD_ARTICLE_SUMMARY = 1138;

// Shared by several of them.
constexpr int IDC_BANNER = 1002;
constexpr int IDC_SAVE_FOLDER = 1065;
constexpr int IDC_RESET_FOLDER = 1085;
constexpr int IDC_OPEN_FOLDER = 1086;
constexpr int IDC_SAVE_FOLDER_LABEL = 1087;
constexpr int IDC_DISCLAIMER = 1088;
constexpr int IDC_PICTURE = 1112;
// The picture 1112 shows at the top left of both search panels.
constexpr int IDB_SEARCH_PICTURE = 176;

// Download dialogs.
constexpr int IDC_STOP = 1045;
constexpr int IDC_ONE_FILE = 1073;
constexpr int IDC_VIEW_RESULT = 1103;
constexpr int IDC_FILE_PER_CHAPTER = 1104;
constexpr int IDC_STATUS_LINE = 1105;
constexpr int IDC_LIST = 1101;
constexpr int IDC_STATUS = 1102;
constexpr int IDC_START_CHAPTERS = 1100;
constexpr int IDC_CONTINUE = 1106;
constexpr int IDC_START_FORUM = 1107;

// Forum address and summary.
constexpr int IDC_ADDRESS_LABEL = 1091;
constexpr int IDC_ADDRESS = 1004;
constexpr int IDC_SUMMARY_TEXT = 1090;

// Share search.
constexpr int IDC_SHARE_KEYWORD = 1110;
constexpr int IDC_SHARE_SEARCH = 1111;
constexpr int IDC_WEB_RESULTS = 1007;
constexpr int IDC_P2P_RESULTS = 1008;
constexpr int IDC_WEB_STATUS = 1018;
constexpr int IDC_P2P_STATUS = 1089;

// Book search and category page.
constexpr int IDC_BOOK_KEYWORD = 1093;
constexpr int IDC_BOOK_SEARCH = 1098;
constexpr int IDC_BOOK_RESULTS = 1099;
constexpr int IDC_CATEGORY_LIST = 1009;

}  // namespace olderid
