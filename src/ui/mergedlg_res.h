// mergedlg_res.h -- resource and control ids of the Merge Brushes dialog (shared with ui.rc).
#pragma once

#define IDD_MERGE 3
#define IDC_MERGE_SAVE_FIRST 101
#define IDC_MERGE_SELECTED_ONLY 102
#define IDC_MERGE_SAME_TEXTURE 103
#define IDC_MERGE_SAME_FLAGS 1001
#define IDC_MERGE_FACE_GAP 105
#define IDC_MERGE_NORMAL_DELTA 106
#define IDC_MERGE_POINT_DISTANCE 107
#define IDC_MERGE_WALL_THICKNESS 108
