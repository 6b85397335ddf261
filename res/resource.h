// Resource identifiers of the program, shared by the code and the
// resource script.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_MAIN_DIALOG 102
#define IDR_MAINFRAME 128
#define IDB_AXES_DIAGRAM 129

// The About entry of the system menu. System commands use the top twelve
// bits, so its low four bits are zero.
#define IDM_ABOUTBOX 0x0010

// Edit fields. The numbers do not follow the rows of the window.
#define IDC_GLOBAL_FX 1000
#define IDC_GLOBAL_FZ 1001
#define IDC_GLOBAL_MX 1002
#define IDC_GLOBAL_MZ 1003
#define IDC_LOCAL_FX 1004
#define IDC_LOCAL_FY 1005
#define IDC_LOCAL_MX 1006
#define IDC_LOCAL_MY 1007
#define IDC_LOCAL_X_ANGLE 1008
#define IDC_GLOBAL_FY 1009
#define IDC_GLOBAL_MY 1010
#define IDC_LOCAL_FZ 1011
#define IDC_LOCAL_MZ 1012

// Labels, group boxes and pictures that no code addresses.
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// The command that copies the six results as one tab-separated row: the
// result fields' context menu and Ctrl+Shift+C send it to the main window.
#define IDM_COPY_RESULTS 32771
