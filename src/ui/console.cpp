// console.cpp -- the console tool window.
#include "console.h"

ZEKConsole* wconsole = nullptr;

// The console window arrives with the tool windows; until then nothing creates one.
void ZEKConsole::Write(const char*) {}
void ZEKConsole::WriteV(const char*, va_list) {}
