// convtext.h -- the text helpers the two converters share: whole lines, word characters, case.
#pragma once
#include <cstddef>
#include <string>

// Reads `text` one whole line at a time, the way a text stream delivers it: the line end is an
// LF, a CR directly before it belongs to the line end, and a last line may lack one.
struct textlines_t {
  const std::string* text;
  size_t next;
};

textlines_t Text_Lines(const std::string& text);
// The next line without its line end; false at the end of the text. `ended` tells whether the
// line had a line end.
bool Text_NextLine(textlines_t& lines, std::string& line, bool& ended);

// Letters, digits and the underscore (ASCII only, whatever the locale).
bool Text_IsWordChar(char c);
// Blanks inside a line: space, tab, vertical tab and form feed.
bool Text_IsBlank(char c);
// The ASCII lower-case letter of an upper-case one; any other character as it is.
char Text_Lower(char c);
// ASCII comparison without regard to case.
bool Text_EqualNoCase(const char* a, const char* b);
// The printf family into a string.
std::string Text_Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
