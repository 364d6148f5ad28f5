#pragma once
// The older widgets of the shell: the file splitter dialog (1133).

namespace splitterid {

constexpr int IDD_FILE_SPLITTER = 1133;
constexpr int IDC_SPLIT_PROGRESS = 1007;
constexpr int IDC_SPLIT_CHOOSE = 1073;
constexpr int IDC_SPLIT_SIZE = 1075;
constexpr int IDC_SPLIT_BY_SIZE = 1076;
constexpr int IDC_SPLIT_COUNT = 1077;
constexpr int IDC_SPLIT_BY_COUNT = 1078;
constexpr int IDC_SPLIT_FILE = 1079;
constexpr int IDC_SPLIT_UNIT = 1080;
constexpr int IDC_SPLIT_FILE_SIZE = 1081;

}  // namespace splitterid
