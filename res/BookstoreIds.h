/*
 * Groups the bookstore's resource ids by the dialog they belong to: the panel, the article,
 * category, registration and URL dialogs, and a few menu commands. Values repeat between the
 * groups. For example, 1033 is the class list in both the panel and the article dialog, and 1027
 * is the panel's register button, the article content and the registration button. An id alone
 * therefore does not tell which control it is.
 */
#pragma once
// The bookstore's panel (203), article dialog (205), category dialog (206), registration
// dialog (204) and URL dialog (208).

namespace bookstoreid {

constexpr int IDD_NETBOOK = 203;
constexpr int IDC_NB_ACCOUNT_GROUP = 1039;
constexpr int IDC_NB_LOGIN_STATE = 1032;
constexpr int IDC_NB_ACCOUNT_LABEL = 1076;
constexpr int IDC_NB_ACCOUNT = 1030;
constexpr int IDC_NB_PASSWORD_LABEL = 1077;
constexpr int IDC_NB_PASSWORD = 1112;
constexpr int IDC_NB_LOGIN = 1026;
constexpr int IDC_NB_REMEMBER = 1031;
constexpr int IDC_NB_REGISTER = 1027;
constexpr int IDC_NB_CLASS_GROUP = 1040;
constexpr int IDC_NB_ADD_CLASS = 1113;
constexpr int IDC_NB_EDIT_CLASS = 1115;
constexpr int IDC_NB_DELETE_CLASS = 1114;
constexpr int IDC_NB_CLASS_LIST = 1033;
constexpr int IDC_NB_ARTICLE_GROUP = 1041;
constexpr int IDC_NB_ADD_ARTICLE = 1116;
constexpr int IDC_NB_EDIT_ARTICLE = 1118;
constexpr int IDC_NB_DELETE_ARTICLE = 1117;
constexpr int IDC_NB_ARTICLE_LIST = 1034;
constexpr int IDC_NB_STATUS = 1018;
constexpr int IDC_NB_PUBLIC_DATA = 1028;

// The article dialog's save button shares 1036 with the category dialog's, and its URL edit shares
// 1004 with the URL dialog's edit.
constexpr int IDD_NETBOOK_ARTICLE = 205;
constexpr int IDC_ART_TITLE = 1038;
constexpr int IDC_ART_CLASS_LIST = 1033;
constexpr int IDC_ART_URL = 1004;
constexpr int IDC_ART_CONTENT = 1027;
constexpr int IDC_ART_SAVE = 1036;

constexpr int IDD_NETBOOK_CLASS = 206;
constexpr int IDC_CLS_OLD_NAME = 1067;
constexpr int IDC_CLS_NEW_NAME = 1068;
constexpr int IDC_CLS_SAVE = 1036;

constexpr int IDC_CLOSE = 2;  // IDCANCEL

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

// The reader's bookstore menu.
constexpr int ID_READER_ARTICLE_URL = 32781;
// These menu ids, 32781 to 32783, have the same values as readerid's ID_ARTICLE_URL,
// ID_DELETE_ARTICLE and ID_EDIT_ARTICLE. Changing one set without the other makes them name
// different commands.
constexpr int ID_READER_DELETE_ARTICLE = 32782;
constexpr int ID_READER_EDIT_ARTICLE = 32783;

}  // namespace bookstoreid
