// Resource, control and command ids of Frameshelf: IDD_ for a dialog
// template, IDC_ for a control (and for a cursor), IDM_ for a menu or a
// command, IDI_ an icon, IDB_ a bitmap. One group a dialog, headed by its
// IDD_ line; the group's controls are IDC_<DIALOG>_<CONTROL>. Plain defines:
// the resource compiler reads this file too. Only the Win32 half includes
// it; the core speaks its own enums.
#pragma once

// The id of labels and pictures that no code addresses.
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Program-wide pictures.
#define IDI_FRAMESHELF 223      // window and About icon
#define IDC_HAND_CURSOR 200     // shown over links and the logo
#define IDB_PROFILE_BANNER 247  // banner of the Profile Selection dialog
#define IDB_WAIT_PICTURE 228    // picture of the two wait boxes

// Menus and the accelerator table. The main menu and the accelerators are
// named after the window class, "FRAMESHELF".
#define IDM_MOVIE_LIST_MENU 107  // context menu of the movie lists

// Main window child controls. The seven skin buttons send their id as a
// command; so do the accelerators of View, Add, Find and Externals.
#define IDC_MAIN_VIEW 1
#define IDC_MAIN_ADD 2
#define IDC_MAIN_FIND 3
#define IDC_MAIN_EXTERNALS 4
#define IDC_MAIN_LIST 6  // the list box; the list-name static shares it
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

// Movie list context menu (IDM_MOVIE_LIST_MENU).
#define IDM_CHANGE_PRESENCE 40107
#define IDM_EDIT_MOVIE 40011
#define IDM_DELETE_MOVIE 40015
#define IDM_MOVIE_INFO 40016
#define IDM_SEARCH_IMDB 40069
#define IDM_MAIN_SHIFT 40050
#define IDM_ADD_TO_GIMME 40054
#define IDM_PLAY_MOVIE 40104

// Movie add/edit dialog.
#define IDD_MOVIE_EDIT 106

// Database Search dialog.
#define IDD_DATABASE_SEARCH 110

// About box (AboutDialog.rc).
#define IDD_ABOUT 112
#define IDC_ABOUT_HOMEPAGE 1094
#define IDC_ABOUT_FORUM 1277
#define IDC_ABOUT_SKIN_NAME 1167
#define IDC_ABOUT_SKIN_AUTHOR 1168

// Externals dialog.
#define IDD_EXTERNALS 113

// Quarantine dialog.
#define IDD_QUARANTINE 114

// Upcoming Locations dialog.
#define IDD_UPCOMING_LOCATIONS 117

// Server Status dialog.
#define IDD_SERVER_STATUS 121

// Export Source dialog (sending a list).
#define IDD_EXPORT_SOURCE 123

// Settings dialog.
#define IDD_SETTINGS 210

// Skins dialog.
#define IDD_SKINS 226

// Export and print dialog (ExportDialog.rc).
#define IDD_EXPORT 236
#define IDC_EXPORT_MAIN_LIST 1342
#define IDC_EXPORT_UPCOMING_LIST 1343
#define IDC_EXPORT_GIMME_LIST 1344
#define IDC_EXPORT_IMPORTED_LIST 1345
#define IDC_EXPORT_ALL_MOVIES 1403
#define IDC_EXPORT_SUBSET 1404
#define IDC_EXPORT_SINGLE_GENRE 1423
#define IDC_EXPORT_MULTIPLE_GENRE 1424
#define IDC_EXPORT_GENRES 1406
#define IDC_EXPORT_MEDIA 1264
#define IDC_EXPORT_LOCATIONS 1397
#define IDC_EXPORT_PRESENCE 1008
#define IDC_EXPORT_GENRE_JOIN 1440
#define IDC_EXPORT_MEDIUM_JOIN 1438
#define IDC_EXPORT_LOCATION_JOIN 1014
#define IDC_EXPORT_PRESENCE_JOIN 1439
#define IDC_EXPORT_SUBMIT 1411
#define IDC_EXPORT_SORT_NAME 1355
#define IDC_EXPORT_SORT_ID 1356
#define IDC_EXPORT_SORT_NUMBER 1357
#define IDC_EXPORT_SORT_ENTRY_DATE 1431
#define IDC_EXPORT_ASCENDING 1421
#define IDC_EXPORT_DESCENDING 1422
#define IDC_EXPORT_GROUP_HTML 1441
#define IDC_EXPORT_GROUP_XML 1442
#define IDC_EXPORT_GROUP_CSV 1443
#define IDC_EXPORT_GROUP_PRINT 1445
#define IDC_EXPORT_GROUP_USER 1444
#define IDC_EXPORT_USER_GROUPS 1446
#define IDC_EXPORT_TEMPLATES 1432
#define IDC_EXPORT_PREVIEW 1433
#define IDC_EXPORT_TAGS 1434
#define IDC_EXPORT_CONFIGURE 1449
#define IDC_EXPORT_SEGMENT 1312
#define IDC_EXPORT_PER_PAGE_LABEL 1314
#define IDC_EXPORT_PER_PAGE 1315
#define IDC_EXPORT_AVAILABLE 1159
#define IDC_EXPORT_CHOSEN 1410
#define IDC_EXPORT_MOVE_RIGHT 1351
#define IDC_EXPORT_MOVE_LEFT 1352
#define IDC_EXPORT_MOVE_ALL_RIGHT 1348
#define IDC_EXPORT_MOVE_ALL_LEFT 1100
#define IDC_EXPORT_AVAILABLE_COUNT 1353
#define IDC_EXPORT_CHOSEN_COUNT 1400
#define IDC_EXPORT_EXPORT 1041

// Available Export Tags dialog (ExportTagsDialog.rc) and the tag reference
// text it shows, a resource of type "TEXT".
#define IDD_EXPORT_TAGS 269
#define IDC_EXPORT_TAGS_TEXT 1435
#define IDC_EXPORT_TAGS_HIDDEN 1436
#define IDR_EXPORT_TAGS_TEXT 271

// Export Template Configuration dialog (TemplateConfigDialog.rc).
#define IDD_TEMPLATE_CONFIG 272
#define IDC_TEMPLATE_CONFIG_HTML 1441
#define IDC_TEMPLATE_CONFIG_XML 1442
#define IDC_TEMPLATE_CONFIG_CSV 1443
#define IDC_TEMPLATE_CONFIG_PRINT 1445
#define IDC_TEMPLATE_CONFIG_USER 1444
#define IDC_TEMPLATE_CONFIG_USER_GROUPS 1460
#define IDC_TEMPLATE_CONFIG_PATHS 1159
#define IDC_TEMPLATE_CONFIG_ADD_PATH 1451
#define IDC_TEMPLATE_CONFIG_REMOVE_PATH 1100
#define IDC_TEMPLATE_CONFIG_REMOVABLE_GROUPS 1459
#define IDC_TEMPLATE_CONFIG_REMOVE_GROUP 1457
#define IDC_TEMPLATE_CONFIG_NEW_GROUP 1455
#define IDC_TEMPLATE_CONFIG_ADD_GROUP 1456
#define IDC_TEMPLATE_CONFIG_TOP 1469
#define IDC_TEMPLATE_CONFIG_BOTTOM 1117
#define IDC_TEMPLATE_CONFIG_LEFT 1470
#define IDC_TEMPLATE_CONFIG_RIGHT 1471
#define IDC_TEMPLATE_CONFIG_APPLY 1472

// HTML preview (HtmlPreviewDialog.rc): the program's own viewer, shown
// where the system's HTML dialog is missing.
#define IDD_HTML_PREVIEW 281
#define IDC_HTML_PREVIEW_TEXT 1480

// Profiles dialog (ProfilesDialog.rc).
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

// Profile Selection dialog (ProfileSelectDialog.rc).
#define IDD_PROFILE_SELECT 240
#define IDC_PROFILE_SELECT_LIST 1159
#define IDC_PROFILE_SELECT_OK 1015

// Mass Movie Import dialog.
#define IDD_MASS_IMPORT 253

// Mass IMDb Update dialog.
#define IDD_MASS_IMDB_UPDATE 264

// Database Repair dialog.
#define IDD_DATABASE_REPAIR 273
