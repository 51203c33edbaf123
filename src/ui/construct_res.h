// construct_res.h -- resource and control ids of the construction and transform dialogs (shared
// with construct.rc).
#pragma once

// Gives dialog templates and their controls the numbers by which the resource script and the C++
// code refer to them. Control ids have to be unique within one dialog, not across dialogs, so 217,
// 222 and 223 each stand for one control in the arch list and another in the stairs list.
#define IDD_MERGE 3
#define IDD_SELECT 4
#define IDD_SETHEIGHTS 5
#define IDD_STAIRS 901
#define IDD_ARCH 903
#define IDD_LIGHTS 904
#define IDD_ROTATE 905
#define IDD_COPY 906
#define IDD_SPHERE 907
#define IDD_CYLINDER 910
#define IDD_NSIDED 911
#define IDD_PYRAMID 912
#define IDD_SCALE 913
#define IDD_CREATE 914
#define IDD_WEDGE 923

// Arch.
#define IDC_ARCH_STONES 220
#define IDC_ARCH_POSTWIDTH 221
#define IDC_ARCH_ONX 223
#define IDC_ARCH_RECTTOP 101
#define IDC_ARCH_RESET 218
#define IDC_ARCH_PITCHUP 219
#define IDC_ARCH_PITCHDOWN 222
#define IDC_ARCH_ROLLUP 224
#define IDC_ARCH_ROLLDOWN 225
#define IDC_ARCH_LEFT 1217
#define IDC_ARCH_RIGHT 217
#define IDC_ARCH_IN 226
#define IDC_ARCH_OUT 227
// Wedge: the view buttons are the arch's.
#define IDC_WEDGE_AXIS 1335
#define IDC_WEDGE_FLIP 1336
// Stairs.
#define IDC_STAIRS_STEPS 199
#define IDC_STAIRS_TURNS 201
#define IDC_STAIRS_SPIRAL 202
#define IDC_STAIRS_REGULAR 203
#define IDC_STAIRS_DOWN 205
#define IDC_STAIRS_WIDTH 206
#define IDC_STAIRS_RESET 207
#define IDC_STAIRS_BLOCK 208
#define IDC_STAIRS_DISTANCE 209
#define IDC_STAIRS_PITCHUP 210
#define IDC_STAIRS_PITCHDOWN 211
#define IDC_STAIRS_LEFT 212
#define IDC_STAIRS_RIGHT 213
#define IDC_STAIRS_IN 214
#define IDC_STAIRS_OUT 215
#define IDC_STAIRS_ROLLDOWN 217
#define IDC_STAIRS_GAP 222
#define IDC_STAIRS_ONX 223
#define IDC_STAIRS_ROLLUP 1216
