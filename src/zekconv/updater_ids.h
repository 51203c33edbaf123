// updater_ids.h -- resource ids of the installation dialog (read by the resource compiler too).
#pragma once
#define IDD_UPDATER 101
#define IDC_SOURCE_DIR 1001
#define IDC_OUTPUT_DIR 1002
#define IDC_CONVERT 1003
