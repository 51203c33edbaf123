// sysui.cpp -- the seam calls that are the same in every build: formatted forms of the others.
#include "sysui.h"
#include "str.h"

void SysUI_HelpAddF(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n;
  char* text = FormatNewV(format, args, &n);
  va_end(args);
  if (n > 0) SysUI_HelpAdd(text);
  delete[] text;
}
