// parse.h -- text parsing helpers: cursors, colours, the second token reader, name order, numbers.
#pragma once

// The natural order of every sorted list of names: digit runs compare as numbers, letters
// without case. -1, 0 or 1.
int compare_strings_int_parts(const char* a, const char* b);
