// surfacefields.h -- the surface window's fields as the texture window reads and writes them.
#pragma once
#include "textures/texui.h"

// The text of a field, at most size - 1 characters; false while the field does not exist.
bool Surface_GetField(int field, char* buffer, int size);
void Surface_SetField(int field, const char* text);
// The Quake 2 surface-flag (bits 0 to 9) and contents check boxes.
void Surface_SetFlags(int flags);
void Surface_SetContents(int contents);
// The caption "Surface", with the own caption repainted.
void Surface_ShowCaption();
