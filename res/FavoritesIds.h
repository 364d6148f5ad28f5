#pragma once
// Dialog and control ids of the favourites dialog and its add/edit dialog.

namespace favid {

constexpr int IDD_FAVORITES = 186;
constexpr int IDC_FAV_LIST = 1009;
constexpr int IDC_FAV_ADD = 1014;
constexpr int IDC_FAV_EDIT = 1027;
constexpr int IDC_FAV_DELETE = 1015;
constexpr int IDC_FAV_OPEN = 1010;

constexpr int IDD_FAVORITE_EDIT = 200;
constexpr int IDC_FAV_EDIT_URL = 1004;
constexpr int IDC_FAV_EDIT_DESCRIPTION = 1081;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

}  // namespace favid
