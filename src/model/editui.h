// editui.h -- the map model's seam for the edits of the selection as a whole: the group new brushes
// join, the class the entity window offers and a line of typed text. The Win32 bodies live with the program; the native build has no windows.
#pragma once

// Whether the group window exists.
bool EditUI_HasGroupWindow();
// The group window's chosen row when it lies below count; 0 without a row or a window.
int EditUI_ChosenGroup(int count);
// The class "Make Entity" creates; an empty name without an entity window.
const char* EditUI_SpawnName();
// The one-line input dialog owned by the MDI client, the buffer holding the proposed text; true
// on OK with the typed text in the buffer.
bool EditUI_InputText(const char* caption, const char* prompt, char* buffer, int size);
