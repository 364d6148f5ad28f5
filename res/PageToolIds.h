#pragma once
// Control and dialog ids of the page tool bar, the add-favourite and the save-page dialogs.
namespace pagetoolid {
// Page tool bar (child dialog)
constexpr int IDD_PAGE_TOOLBAR = 1129;
constexpr int IDC_SAVE_PAGE = 1019;     // "下载本网页"
constexpr int IDC_READ_ALOUD = 1016;    // "语音阅读"
constexpr int IDC_ADD_FAVORITE = 1021;  // "收藏本网页"
constexpr int IDC_WEBBO = 1026;         // the sibling web browser

// Add-favourite dialog
constexpr int IDD_ADD_FAVORITE = 1131;
constexpr int IDC_LOCAL_FAVORITE = 1061;
constexpr int IDC_NET_FAVORITE = 1062;

// Save-page dialog
constexpr int IDD_SAVE_PAGE = 1130;
constexpr int IDC_URL = 1004;
constexpr int IDC_TITLE = 1038;
constexpr int IDC_WITH_PICTURES = 1070;
constexpr int IDC_REMOVE_SCRIPTS = 1071;
constexpr int IDC_SAVE_PATH = 1065;
constexpr int IDC_SAVE_CURRENT = 1019;
constexpr int IDC_SAVE_SITE = 1067;
}  // namespace pagetoolid
