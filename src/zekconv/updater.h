// updater.h -- the installation dialog and the conversion of a whole earlier installation.
#pragma once
#include <windows.h>

// Shows the dialog and runs its message loop until the dialog is closed.
void RunUpdaterDialog();
// The modeless dialog, shown, without owner; null when it cannot be made.
HWND CreateUpdaterDialog();
INT_PTR CALLBACK UpdaterDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);

// Converts the configuration files of the installation in `source` into the same layout under
// `output`, never overwriting a file there, then shows `output` in the file explorer. False when
// any step failed (each failure is reported on the console).
bool ConvertInstallation(const char* source, const char* output);
// One command-name file of the settings folder: source\settings\old_name into
// output\settings\new_name. False when it failed.
bool ConvertSettingsFile(const char* old_name, const char* output, const char* new_name,
                         const char* source);

// Whether the batch ends by opening the output folder (on unless a test turns it off).
void Updater_SetOpenExplorer(bool open);
// Back to a fresh program's batch: the output folder opened at the end.
void Updater_Reset();
