// str.cpp -- the printf-built heap string and heap copies of texts.
#include "str.h"
#include <cstdio>
#include <cstring>

// Format into a new[] buffer of at least `room` characters; the length formatted.
static char* FormatNew(unsigned long long room, int* len, const char* format, va_list args) {
  va_list measure;
  va_copy(measure, args);
  int n = vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (n < 0) n = 0;
  unsigned long long size = room > (unsigned long long)n ? room : (unsigned long long)n;
  char* buffer = new char[size + 1];
  buffer[0] = 0;
  vsnprintf(buffer, n + 1, format, args);
  *len = (int)size;
  return buffer;
}

char* FormatNewV(const char* format, va_list args, int* len) { return FormatNew(0, len, format, args); }

Str::Str(const char* format, ...) {
  va_list args;
  va_start(args, format);
  str = FormatNew(0, &len, format, args);
  va_end(args);
}

Str::Str(unsigned long long size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  str = FormatNew(size, &len, format, args);
  va_end(args);
}

char* HeapCopy(const char* text) {
  size_t n = strlen(text) + 1;
  char* copy = new char[n];
  memcpy(copy, text, n);
  return copy;
}
