// consolecmd.cpp -- the console command language: each line typed into the console, and Tab.
#include "console.h"

// Until the language runs the line, Enter keeps it in the history and echoes it.
void ZEKConsole::process_buffer() {
  int n = GetWindowTextLengthA(input->hwnd);
  char* line = new char[n + 1];
  line[0] = 0;
  GetWindowTextA(input->hwnd, line, n + 1);
  history->add(line);
  Writef(">> %s\r\n", line);
  input->SetText("");
  delete[] line;
}

void ZEKConsole::tab_complete() {}
