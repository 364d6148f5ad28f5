#pragma once
// Dialog, control, bitmap, icon and string ids of the launcher kadro.exe; each control
// carries its id as its objectName (decimal text).

namespace res {

constexpr int IDD_LAUNCHER_ABOUT = 100;   // the about box
constexpr int IDS_LAUNCHER_ABOUT = 101;   // "关于 ZQ(&A)...", the window menu's about entry
constexpr int IDD_LAUNCHER = 102;         // the splash
constexpr int IDI_LAUNCHER = 128;         // the program icon
constexpr int IDB_LAUNCHER_SPLASH = 131;  // the 400 x 300 splash picture

constexpr int IDC_LAUNCHER_STATUS = 1000;    // status line of the update pass
constexpr int IDC_LAUNCHER_PROGRESS = 1001;  // download progress bar
constexpr int IDC_LAUNCHER_OK = 1;           // "确定" of the about box

constexpr int IDM_LAUNCHER_ABOUTBOX = 0x10;  // window-menu command of the about entry

}  // namespace res
