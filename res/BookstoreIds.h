#pragma once
// The bookstore's registration dialog (204) and URL dialog (208).

namespace bookstoreid {

constexpr int IDD_NETBOOK_REGISTER = 204;
constexpr int IDC_REG_ACCOUNT = 1030;
constexpr int IDC_REG_NICKNAME = 1031;
constexpr int IDC_REG_PASSWORD = 1026;
constexpr int IDC_REG_CONFIRM = 1028;
constexpr int IDC_REG_REGISTER = 1027;
constexpr int IDC_REG_CLOSE = 2;  // IDCANCEL

constexpr int IDD_NETBOOK_URL = 208;
constexpr int IDC_URL_EDIT = 1004;
constexpr int IDC_URL_OPEN = 1010;

}  // namespace bookstoreid
