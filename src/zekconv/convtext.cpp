// convtext.cpp -- line reading and character classes for the converters.
#include "zekconv/convtext.h"
#include <cstdarg>
#include <cstdio>

// Cuts a text into lines with a cursor that starts at offset 0 and that Text_NextLine moves past
// each line end, and adds ASCII character tests and printf-style strings. The cursor only points
// at the text, so the text must outlive it and stay unchanged while lines are read.
textlines_t Text_Lines(const std::string& text) { return {&text, 0}; }

bool Text_NextLine(textlines_t& lines, std::string& line, bool& ended) {
  const std::string& text = *lines.text;
  if (lines.next >= text.size()) return false;
  size_t end = text.find('\n', lines.next);
  ended = end != std::string::npos;
  if (!ended) end = text.size();
  size_t stop = end;
  if (ended && stop > lines.next && text[stop - 1] == '\r') stop--;
  line.assign(text, lines.next, stop - lines.next);
  lines.next = ended ? end + 1 : end;
  return true;
}

bool Text_IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool Text_IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

char Text_Lower(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c; }

bool Text_EqualNoCase(const char* a, const char* b) {
  for (; *a && *b; a++, b++)
    if (Text_Lower(*a) != Text_Lower(*b)) return false;
  return *a == *b;
}

std::string Text_Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  int n = vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string out;
  if (n > 0) {
    // vsnprintf writes a terminator too, so the string is one character longer during the second
    // pass. That pass needs `again` because the first used up `args`.
    out.resize((size_t)n + 1);
    vsnprintf(&out[0], out.size(), format, again);
    out.resize((size_t)n);
  }
  va_end(again);
  return out;
}
