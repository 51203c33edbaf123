// configdlg_res.h -- resource and control ids of the settings, keyboard, find-and-replace, game
// and export dialogs.
#pragma once

#define IDD_EXPORT 1
#define IDD_GAME 8
#define IDD_FINDREPLACE 102
#define IDD_KEYBOARD 103
#define IDD_SETTINGS 105

// Find and replace.
#define IDC_FIND_TEXT 199
#define IDC_REPLACE_TEXT 200

// Keyboard.
#define IDC_KB_SETKEY 78
#define IDC_KB_SAVE 101
#define IDC_KB_RELOAD 102
#define IDC_KB_SHORTCUT 199
#define IDC_KB_COMMANDS 1002
#define IDC_KB_OK 1003
#define IDC_KB_CANCEL 1004
#define IDC_KB_DESCRIPTION 1006

// Settings.
#define IDC_SET_GRID 100
#define IDC_SET_WRITEZEK 78
#define IDC_SET_WRITEGAME 101
#define IDC_SET_CANCEL 102
#define IDC_SET_GROUPS 1002
#define IDC_SET_DESCRIPTION 1006
#define IDC_SET_GROUPLABEL 1008
#define IDI_SETTINGS 401

// Game.
#define IDC_GAME_LABEL 102
#define IDC_GAME_LIST 1000
#define IDC_GAME_GL 1001

// Export.
#define IDC_EXPORT_WALLS 101
#define IDC_EXPORT_SKY 102
#define IDC_EXPORT_WALL 103
#define IDC_EXPORT_FLOOR 104
#define IDC_EXPORT_TYPE 108
