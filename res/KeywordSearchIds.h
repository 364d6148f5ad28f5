#pragma once
// The keyword search dialog (1140).

namespace keywordid {

constexpr int IDD_KEYWORD_SEARCH = 1140;
constexpr int IDC_KEYWORD_EDIT = 1093;
constexpr int IDC_KEYWORD_SEARCH = 1092;

}  // namespace keywordid
