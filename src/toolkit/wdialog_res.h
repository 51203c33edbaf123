// wdialog_res.h -- resource and control ids of the toolkit's own dialog (shared with wdialog.rc).
#pragma once

#define IDD_INPUT 24370
#define IDC_INPUT_EDIT 4090
#define IDC_INPUT_PROMPT 4091
