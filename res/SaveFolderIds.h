/*
 * Ids of two dialogs. The three download-mode choices take 1106 to 1108, with "new" lowest, and
 * the mode list shares 1101 with the novel panel's chapter list.
 */
#pragma once
// The save-folder dialog (1136) and the download-mode dialog (1147).

namespace savefolderid {

constexpr int IDD_SET_DIR = 1136;
constexpr int IDC_SET_DIR_LABEL = 1036;
constexpr int IDC_SET_DIR_EDIT = 1013;
constexpr int IDC_SET_DIR_BROWSE = 1028;
constexpr int IDC_SET_DIR_OK = 1037;
constexpr int IDC_SET_DIR_CANCEL = 1035;

constexpr int IDD_DOWNLOAD_MODE = 1147;
constexpr int IDC_DOWN_ALL = 1107;
constexpr int IDC_DOWN_NEW = 1106;
constexpr int IDC_DOWN_SELECT = 1108;
constexpr int IDC_MODE_LIST = 1101;

}  // namespace savefolderid
