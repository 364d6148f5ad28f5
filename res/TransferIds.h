#pragma once
// Dialog and control ids of the data-transfer dialog; each control carries its id as
// its objectName (decimal text).

namespace res {

constexpr int IDD_TRANSFER = 207;
constexpr int IDC_TRANSFER_BUSY = 1018;      // "数据传送中" and the dots
constexpr int IDC_TRANSFER_BYTES = 1019;     // byte counts of a download
constexpr int IDC_TRANSFER_TEXTREAD = 1020;  // bytes read by a text transfer
constexpr int IDC_TRANSFER_PROGRESS = 1044;  // download progress bar
constexpr int IDC_TRANSFER_STOP = 1045;      // "停止传送数据"

}  // namespace res
