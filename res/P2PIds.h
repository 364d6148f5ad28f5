/*
 * Ids of two separate dialogs. The receive dialog's stop button (1045) and progress bar (1044)
 * carry the same numbers as the data-transfer dialog's. The data tool's six buttons take 1095,
 * 1096 and the run 1110 to 1113.
 */
#pragma once
// The P2P receive dialog (1137) and the list-preparation data tool (1141).

namespace p2pid {

constexpr int IDD_P2P_RECEIVE = 1137;
constexpr int IDC_P2P_WAIT_LINE = 1018;
constexpr int IDC_P2P_PROGRESS = 1044;
constexpr int IDC_P2P_PHASE = 1019;
constexpr int IDC_P2P_STOP = 1045;
constexpr int IDC_P2P_LINE_VIEW = 1090;
constexpr int IDC_P2P_LINES = 1007;
constexpr int IDC_P2P_STOP_KEEP = 1036;

constexpr int IDD_UDP_COMMAND = 1141;
constexpr int IDC_UDP_SYSINFO = 1095;
constexpr int IDC_UDP_SAVE_LIST = 1096;
constexpr int IDC_UDP_SCRAMBLE_FILTER = 1110;
constexpr int IDC_UDP_WRITE_CATEGORIES = 1111;
constexpr int IDC_UDP_BUILD_HOT_LIST = 1112;
constexpr int IDC_UDP_SCRAMBLE_NOVELS = 1113;

}  // namespace p2pid
