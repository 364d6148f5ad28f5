/*
 * Control ids of the novel download panel. Nearly all match olderid's download-dialog values (1100
 * to 1106, 1045, 1073, 1065, 1085, 1086), though several go by other names there.
 */
#pragma once
// The novel download panel (dialog 1148).

namespace novelid {

constexpr int IDD_NOVEL_DOWNLOAD = 1148;
constexpr int IDC_CHAPTER_LIST = 1101;
constexpr int IDC_FILE_PER_CHAPTER = 1104;
constexpr int IDC_ONE_FILE = 1073;
constexpr int IDC_START = 1100;
constexpr int IDC_STOP = 1045;
constexpr int IDC_VIEW_RESULT = 1103;
constexpr int IDC_BROWSE_PAGE = 1106;
constexpr int IDC_RESET_SAVE_DIR = 1085;
constexpr int IDC_OPEN_FOLDER = 1086;
constexpr int IDC_SAVE_FOLDER = 1065;
constexpr int IDC_LIST_STATUS = 1105;
constexpr int IDC_DOWNLOAD_STATUS = 1102;

}  // namespace novelid
