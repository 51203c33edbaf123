// settingsup.h -- the settings upgrade: an old ini settings file becomes settings lines.
#pragma once
#include <string>

// Key and value are each read up to this many characters less one.
enum { INI_FIELD_LIMIT = 2048 };
// The editor's tokenizer reads quoted values and names of at most this many characters.
enum { CFG_TOKEN_LIMIT = 1023 };

// Splits a "key = value" line. The key is a run of letters, digits and underscores (it may be
// empty); the value runs to the line end, less one trailing blank. False when the line has no
// "=", no value, or a field too long to read.
bool ParseIniLine(const std::string& line, std::string& key, std::string& value);

// Drops the trailing zeros of a number text with a decimal point, keeping the first digit after
// the point ("0.500000" gives "0.5", "25.000000" gives "25.0"). Works in place; gives `text`.
char* TrimTrailingZeros(char* text);

// Converts the [ZEK], [ZEKColors] and [ZEKGame] sections of an old settings file into one line
// per setting (name, blank, quoted value, CR LF), with today's names and values. Lines that
// cannot be converted are reported in `report`, naming `source` and the line.
std::string UpgradeSettings(const std::string& text, const char* source, std::string& report);
