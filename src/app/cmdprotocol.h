// cmdprotocol.h -- what every command handler and enabler uses: greying, checking and renaming
// a command's menu item and tool-bar button.
#pragma once

void EnableCmd(int id, bool enable);
void CheckCmd(int id, bool check);
void SetMenuText(int id, const char* text);
