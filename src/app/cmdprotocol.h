// cmdprotocol.h -- what every command handler and enabler uses: greying, checking and renaming
// a command's menu item and tool-bar button.
#pragma once

void EnableCmd(int id, bool enable);
void CheckCmd(int id, bool check);
// The item of command `id` in the frame menu reads `text`, followed by the keys it showed after its tab.
void SetMenuText(int id, const char* text);

// The ids of a numbered family of commands, named by `format` with first, first + 1, ...;
// 0 for a name that is not registered. Filled once: later calls leave `ids` as it is.
void LookUpCommandIds(const char* format, int first, int* ids, int count);
