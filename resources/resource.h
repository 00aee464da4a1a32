// Resource and control ids of Frameshelf, grouped by the dialog or resource
// that uses them. Plain defines: the resource compiler reads this file too.
#pragma once

// Program-wide pictures.
#define IDI_FRAMESHELF 223      // window and About icon
#define IDC_HAND_CURSOR 200     // shown over links and the logo
#define IDB_PROFILE_BANNER 247  // banner of the Profile Selection dialog
#define IDB_WAIT_PICTURE 228    // picture of the two wait boxes

// Menus and the accelerator table. The main menu and the accelerators are
// named after the window class, "FRAMESHELF".
#define IDM_MOVIE_LIST_MENU 107  // context menu of the movie lists

// Main window child controls.
#define IDC_MAIN_VIEW 1
#define IDC_MAIN_ADD 2
#define IDC_MAIN_FIND 3
#define IDC_MAIN_EXTERNALS 4
#define IDC_MAIN_LIST 6          // the list box; the list-name static shares it
#define IDC_MAIN_LIST_NAME 6
#define IDC_MAIN_COUNT 7
#define IDC_MAIN_SELECTIONS 8
#define IDC_MAIN_CLOSE 10
#define IDC_MAIN_MINIMIZE 11
#define IDC_MAIN_MENU 12
#define IDC_MAIN_LOGO 13

// Main menu commands.
#define IDM_SAVE 40038
#define IDM_BACKUP 40036
#define IDM_LOAD_BACKUP 40037
#define IDM_IMPORT_GIMME 40056
#define IDM_CLOSE_IMPORTED_GIMME 40060
#define IDM_SAVE_IMPORTED_GIMME 40064
#define IDM_DELETE_GIMME 40063
#define IDM_SEND_MAIN_LIST 40081
#define IDM_SEND_GIMME 40055
#define IDM_START_SERVER 40051
#define IDM_PRINT 40083
#define IDM_EXIT 40040
#define IDM_VIEW_MAIN 40020
#define IDM_VIEW_UPCOMING 40021
#define IDM_VIEW_GIMME 40061
#define IDM_VIEW_IMPORTED_GIMME 40062
#define IDM_UPCOMING_LOCATIONS 40049
#define IDM_SORT_NAME 40109
#define IDM_SORT_ID 40110
#define IDM_SORT_NUMBER 40111
#define IDM_SORT_ENTRY_DATE 40117
#define IDM_SORT_ASCENDING 40115
#define IDM_SORT_DESCENDING 40116
#define IDM_QUARANTINE 40044
#define IDM_PROFILES 40098
#define IDM_SETTINGS 40076
#define IDM_SKINS 40089
#define IDM_EXPORT 40096
#define IDM_MASS_IMPORT 40103
#define IDM_MASS_IMDB_UPDATE 40112
#define IDM_DATABASE_REPAIR 40119
#define IDM_ABOUT 40043
#define IDM_HELP 40065

// Movie list context menu (menu 107).
#define IDM_CHANGE_PRESENCE 40107
#define IDM_EDIT_MOVIE 40011
#define IDM_DELETE_MOVIE 40015
#define IDM_MOVIE_INFO 40016
#define IDM_SEARCH_IMDB 40069
#define IDM_MAIN_SHIFT 40050
#define IDM_ADD_TO_GIMME 40054
#define IDM_PLAY_MOVIE 40104

// Dialog 112: About box.
#define IDD_ABOUT 112
#define IDC_ABOUT_HOMEPAGE 1094
#define IDC_ABOUT_FORUM 1277
#define IDC_ABOUT_SKIN_NAME 1167
#define IDC_ABOUT_SKIN_AUTHOR 1168

// Dialog 239: Profiles.
#define IDD_PROFILES 239
#define IDC_PROFILES_CURRENT 1253
#define IDC_PROFILES_LIST 1159
#define IDC_PROFILES_SWITCH 1250
#define IDC_PROFILES_CREATE 1100
#define IDC_PROFILES_REMOVE 1331
#define IDC_PROFILES_NEW_NAME 1330
#define IDC_PROFILES_APPLY 1146
#define IDC_PROFILES_RENAME 1332
#define IDC_PROFILES_MAKE_DEFAULT 1255
#define IDC_PROFILES_CANCEL_DEFAULTS 1256

// Dialog 240: Profile Selection.
#define IDD_PROFILE_SELECT 240
#define IDC_PROFILE_SELECT_LIST 1159
#define IDC_PROFILE_SELECT_OK 1015
