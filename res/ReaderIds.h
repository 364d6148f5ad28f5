#pragma once
// The reader window (dialog 183) and its controls.

namespace readerid {

constexpr int IDD_READER = 183;
constexpr int IDC_PAGE_VIEW = 1060;
constexpr int IDC_WORD_EXPLAIN = 1090;

}  // namespace readerid

// The scroll-reading bar (dialog 197), its options dialog (dialog 198) and the page size
// dialog (209).
namespace scrollid {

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
