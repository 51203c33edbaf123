// windowtext.h -- the text of a window (a caption, an edit's contents) as a string, for the
// tests that drive real windows.
#pragma once
#include <windows.h>
#include <string>

inline std::string WindowText(HWND window) {
  char text[1024] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}
