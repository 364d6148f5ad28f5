/*
 * Collects the shell's resource ids: the dialogs it embeds, its menus, tool-bar controls, commands
 * and bitmaps. Several dialog ids repeat values defined in the dialogs' own headers. Bitmaps come
 * in normal/hover pairs whose numbers follow no fixed rule.
 */
#pragma once
// Control, command, dialog and bitmap ids of the main program's shell.

namespace shellid {

// Dialogs.
constexpr int IDD_BROWSER_PAGE = 136;
// These equal the values in the dialogs' own namespaces: 1150 navbarid, 1148 novelid, 183
// readerid, 197 scrollid, 203 bookstoreid and 1129 pagetoolid. Changing one side alone makes them
// differ.
constexpr int IDD_ABOUT = 1128;
constexpr int IDD_NAVBAR = 1150;
constexpr int IDD_DOWNLOAD_PANEL = 1148;
constexpr int IDD_READER = 183;
constexpr int IDD_SCROLL_BAR = 197;
constexpr int IDD_NETBOOK = 203;
constexpr int IDD_PAGE_TOOLBAR = 1129;

// Document template: title string, menu, accelerators.
constexpr int IDR_MAINFRAME = 128;
constexpr int IDR_TABLIST_MENU = 130;
constexpr int IDR_TRAY_MENU = 133;

// Controls of the frame's tool bar.
constexpr int IDC_TAB_STRIP = 1000;
constexpr int IDC_SPACER = 1001;
constexpr int IDC_BROWSER = 1002;
constexpr int IDC_GO = 1003;
constexpr int IDC_URL_EDIT = 1004;
constexpr int IDC_URL_PIECE = 1082;

// Commands.
constexpr int ID_MAIN_WINDOW = 32771;
constexpr int ID_WEB_PAGES = 32772;
constexpr int ID_FAVORITES = 32773;
constexpr int ID_NEWS = 32774;
constexpr int ID_APP_ABOUT_MENU = 32775;
constexpr int ID_HOT_SEARCH = 32776;
constexpr int ID_SHOPPING = 32777;
constexpr int ID_PICTURE_SEARCH = 32778;
constexpr int ID_NET_FAVORITES = 32779;
constexpr int ID_GAMES = 32784;
constexpr int ID_SHARE_SETTINGS = 32785;
constexpr int ID_DOWNLOAD = 32786;
constexpr int ID_WEBBO = 32787;
constexpr int ID_SUGGEST = 32788;
constexpr int ID_CLOSE_CURRENT_TAB = 32789;
constexpr int ID_CLOSE_ALL_TABS = 32790;
constexpr int ID_PICTURES = 32793;
constexpr int ID_WOMEN = 32794;
constexpr int ID_TRAY_EXIT = 32795;
constexpr int ID_TRAY_HIDE = 32796;
constexpr int ID_TRAY_SHOW = 32797;
constexpr int ID_TRAY_ABOUT = 32798;
// A tab's command is 1124 plus its index, so index 0 gives 1124 and index 200 gives the last,
// 1324; the range holds 201 commands.
constexpr int ID_TAB_LIST_FIRST = 1124;  // 1124 + tab index, up to 1324
constexpr int ID_TAB_LIST_LAST = 1324;

// Controls of the About box.
constexpr int IDC_ABOUT_OK = 1;
// 1 and 2 are the values of the standard OK and Cancel ids, so the homepage button takes the
// Cancel value.
constexpr int IDC_ABOUT_HOMEPAGE = 2;
constexpr int IDC_ABOUT_VERSION = 1012;
constexpr int IDC_ABOUT_PATH = 1013;
constexpr int IDC_ABOUT_ID = 1014;
constexpr int IDC_ABOUT_UDP = 1094;
// Shares 128 with IDR_MAINFRAME; the two are different kinds of resource.
constexpr int IDI_MAINFRAME = 128;

// Bitmaps of the tool-bar buttons (normal, hover) and of the URL group.
constexpr int IDB_MAIN = 148, IDB_MAIN_HOVER = 149;
constexpr int IDB_DOWNLOAD = 151, IDB_DOWNLOAD_HOVER = 152;
constexpr int IDB_HOT = 153, IDB_HOT_HOVER = 154;
constexpr int IDB_NEWS = 155, IDB_NEWS_HOVER = 156;
constexpr int IDB_FAV = 159, IDB_FAV_HOVER = 150;
constexpr int IDB_NETFAV = 161, IDB_NETFAV_HOVER = 162;
constexpr int IDB_SHOP = 163, IDB_SHOP_HOVER = 160;
constexpr int IDB_WEB = 165, IDB_WEB_HOVER = 164;
constexpr int IDB_SUGGEST = 166, IDB_SUGGEST_HOVER = 167;
constexpr int IDB_WEBBO = 168, IDB_WEBBO_HOVER = 169;
constexpr int IDB_WOMEN = 199, IDB_WOMEN_HOVER = 204;
constexpr int IDB_PICS = 206, IDB_PICS_HOVER = 205;
constexpr int IDB_URL_LEFT = 170;
constexpr int IDB_GO = 179, IDB_GO_HOVER = 198;

// Bitmaps of the tab strip.
constexpr int IDB_TAB_EDGES = 145;        // 48x29: six 8x29 pieces
constexpr int IDB_TAB_BODY_CURRENT = 191;
constexpr int IDB_TAB_BODY_HOVER = 207;
constexpr int IDB_TAB_BODY = 215;
constexpr int IDB_TAB_ICON_CURRENT = 208;
constexpr int IDB_TAB_ICON_HOVER = 220;
constexpr int IDB_TAB_ICON = 221;
constexpr int IDB_TAB_CLOSE_HOVER = 222;
constexpr int IDB_TAB_CLOSE = 223;
constexpr int IDB_NEW_TAB_HOVER = 216;
constexpr int IDB_NEW_TAB = 217;
constexpr int IDB_MENU_HOVER = 218;
constexpr int IDB_MENU = 219;
constexpr int IDB_TAB_LIST_HOVER = 147;
constexpr int IDB_TAB_LIST = 146;

// Faces of the default image-button style.
constexpr int IDB_BUTTON_FACE = 224;
constexpr int IDB_BUTTON_FACE_HOVER = 225;
constexpr int IDB_BUTTON_FACE_DISABLED = 226;

}  // namespace shellid
