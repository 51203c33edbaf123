// surfacefields.cpp -- the surface window's fields. The window is not made yet: there are no
// fields to read, and writes have nowhere to go.
#include "surfacefields.h"

bool Surface_GetField(int, char* buffer, int size) {
  if (buffer && size > 0) buffer[0] = 0;
  return false;
}
void Surface_SetField(int, const char*) {}
void Surface_SetFlags(int) {}
void Surface_SetContents(int) {}
void Surface_ShowCaption() {}
