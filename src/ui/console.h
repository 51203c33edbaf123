// console.h -- the console tool window: the log and command output, and the command line.
#pragma once
#include <cstdarg>

class ZEKConsole {
public:
  // Append text at the end of the output box.
  void Write(const char* text);
  // Format printf-style and append.
  void WriteV(const char* format, va_list args);
};

// Null until the MDI client creates the standing tool windows.
extern ZEKConsole* wconsole;
