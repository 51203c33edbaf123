// texdlgs_res.h -- resource ids of the texture tool dialogs.
#pragma once
#define IDD_TEXWAL 7
#define IDD_TEXSCAN 924
#define IDD_TEXGL 9
#define IDD_TEXGRAB 2
// The .wal browser.
#define IDC_WAL_FILES_LABEL 101
#define IDC_WAL_FILES 102
#define IDC_WAL_FOLDER_LABEL 103
#define IDC_WAL_FOLDERS 104
#define IDC_WAL_CONTENTS 105
#define IDC_WAL_PREVIEW_LABEL 106
#define IDC_WAL_VALUE 107
#define IDC_WAL_FLAGS 108
// The one-choice list and the filter choice.
#define IDC_SCAN_LABEL 101
#define IDC_SCAN_LIST 102
#define IDC_GL_LABEL 103
#define IDC_SCAN_BROWSE 104
// The mip grab.
#define IDC_GRAB_FRAME 101
#define IDC_GRAB_NAME 107
#define IDC_GRAB_WIDTH 108
#define IDC_GRAB_HEIGHT 109
#define IDC_GRAB_TOP 110
#define IDC_GRAB_LEFT 111
#define IDC_GRAB_HINT 112
