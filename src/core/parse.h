// parse.h -- text parsing helpers: cursors, colours, the second token reader, name order, numbers.
#pragma once

// The natural order of every sorted list of names: digit runs compare as numbers, letters
// without case. -1, 0 or 1.
int compare_strings_int_parts(const char* a, const char* b);
// Two digit runs as numbers (leading zeros skipped); -2 when either does not start with a digit.
int compare_numeric_strings(const char* a, const char* b);

// Nearest integer, halves away from zero; 0 for NaN.
// (Named apart from the C library's rint, which rounds halves to even.)
int Q_rint(float x);
bool isPowerof2(int n);
int nextPowerof2(int n);
// Bring an angle into [0, period).
float FixOverflow(float& angle, float period);
// Drop the trailing zeros of a "%f" text, keeping one digit after the point.
char* FixFloatString(char* text);
