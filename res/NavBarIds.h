#pragma once
// Controls of the main page's navigation bar (dialog 1150).

namespace navbarid {

constexpr int IDD_NAVBAR = 1150;
constexpr int IDC_RECOMMEND = 1111;  // "推荐小说"
constexpr int IDC_LATEST = 1118;     // "最新更新"
constexpr int IDC_SUGGEST = 1125;    // "建  议"
constexpr int IDC_ABOUT = 1124;      // "关  于"
// Genre buttons, hidden by their styles.
constexpr int IDC_ROMANCE = 1113;
constexpr int IDC_CITY = 1114;
constexpr int IDC_FANTASY = 1112;
constexpr int IDC_TIMETRAVEL = 1115;
constexpr int IDC_HISTORY = 1116;
constexpr int IDC_MILITARY = 1120;
constexpr int IDC_IMMORTAL = 1121;
constexpr int IDC_MYSTERY = 1122;
constexpr int IDC_NETGAME = 1123;
constexpr int IDC_SUPERNATURAL = 1117;
constexpr int IDC_SCIFI = 1119;

constexpr int kTimerRecommend = 1;
constexpr int kTimerLatest = 2;

}  // namespace navbarid
