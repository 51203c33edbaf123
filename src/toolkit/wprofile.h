// wprofile.h -- profile (ini) file sections, the colour chooser with its shared custom colours,
// and the editor's fonts.
#pragma once
#include <windows.h>
#include <commdlg.h>

// One section of a profile file; the file name is resolved against the program directory.
class WProfile {
public:
  WProfile(const char* section, const char* file);
  int GetInt(const char* key, int def);
  // True when the text found is not empty.
  bool GetString(const char* key, char* buffer, int size, const char* def);
  bool WriteString(const char* key, const char* value);
  bool WriteInt(const char* key, int value);

  char section[260];
  char file[260];
};

// The system colour chooser, fully open, with 16 custom colours kept for the whole run.
class ColorDialog {
public:
  ColorDialog(HWND owner, COLORREF initial, const char* title);
  // True when the user confirmed; `color` is then the chosen colour.
  bool Show();
  static UINT_PTR CALLBACK CCHookProc(HWND dialog, unsigned message, WPARAM wParam, LPARAM lParam);

  CHOOSECOLORA cc;
  COLORREF color;
  char title[256];
  static COLORREF custColors[16];
};

// A new font the caller deletes. "terminal", "fixedsys" and "courier new" become OEM fixed-pitch
// fonts of normal weight; a negative height is a character height.
HFONT GetFont(const char* face, int height, int width, int weight);
