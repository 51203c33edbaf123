// cset_check.h -- what a typed value does to a setting: refused, taken as another value, or taken
// as typed; the settings dialog and the console both ask here, so both keep one range table.
#pragma once
#include "cset.h"

// Why the setting refuses the text (written into `why`: the setting's name and, for a number, its
// range), or false when it takes it.
bool Cset_Refuses(const cset_t* c, const char* text, char* why, int size);
// For a text the setting takes as another value (a number outside its range, a colour read as a
// palette index): the text rewritten to that value and the note that says so; false when the
// text stands as typed.
bool Cset_Corrects(const cset_t* c, char* text, int size, char* note, int noteSize);
