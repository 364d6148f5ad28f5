#pragma once
// The open-article chooser (dialog 1139) and the chapter view (dialog 1145).

namespace openarticleid {

constexpr int IDD_OPEN_ARTICLE = 1139;
constexpr int IDC_OPEN_IN_READER = 1091;
constexpr int IDC_SHOW_IN_EXPLORER = 1092;
constexpr int IDC_SHOW_CONTENT = 1093;

constexpr int IDD_CHAPTER_VIEW = 1145;
constexpr int IDC_CHAPTER_TEXT = 1090;
constexpr int IDC_PREV_CHAPTER = 1020;
constexpr int IDC_NEXT_CHAPTER = 1021;
constexpr int IDC_FONT_SIZE = 1113;

}  // namespace openarticleid
