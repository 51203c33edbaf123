// handlers_dialogs.h -- the commands of the settings, keyboard, replace and about dialogs and the help file.
#pragma once

void CmReplace();
void CmSetColors();
void CmSetGame();
void CmZekSettings();
void CmKBSettings();
void CmAbout();
void CmHelp();

// The replace dialog's result handler: asks, replaces in the current map and keeps the dialog
// open; on Cancel destroys it.
bool FindReplaceCallback(bool replace, char* find, char* with);
