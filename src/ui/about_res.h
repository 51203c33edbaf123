// about_res.h -- resource and control ids of the About dialog (shared with ui.rc).
#pragma once

#define IDD_ABOUT 902
#define IDC_ABOUT_ABOUTTEXT 599
#define IDC_ABOUT_FRAME 601
#define IDC_ABOUT_TITLE 602
#define IDC_ABOUT_VERSION 606
#define IDC_ABOUT_DATE 607
#define IDC_ABOUT_THANKS 608
