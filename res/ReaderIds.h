#pragma once
// The reader window (dialog 183) and its controls.

namespace readerid {

constexpr int IDD_READER = 183;
constexpr int IDC_PAGE_VIEW = 1060;
constexpr int IDC_WORD_EXPLAIN = 1090;

}  // namespace readerid
