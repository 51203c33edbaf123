// wprofile.cpp -- profile file sections, the colour chooser and the editor's fonts.
#include "wprofile.h"
#include "core/path.h"
#include "core/prompt.h"
#include <cstdio>
#include <cstring>
#include <strings.h>

// ---------------------------------------------------------------- profile file

WProfile::WProfile(const char* sectionName, const char* fileName) {
  // Both names are cut to 259 characters if longer, and snprintf terminates them in any case.
  snprintf(section, sizeof section, "%s", sectionName);
  Path path("%s", fileName);
  snprintf(file, sizeof file, "%s", path.text);
}

int WProfile::GetInt(const char* key, int def) { return (int)GetPrivateProfileIntA(section, key, def, file); }

bool WProfile::GetString(const char* key, char* buffer, int size, const char* def) {
  // Without room for even the terminator, buffer[0] below could not be read.
  if (size <= 0) return false;
  GetPrivateProfileStringA(section, key, def, buffer, (DWORD)size, file);
  // The answer judges the text delivered, not whether the key exists: a missing key with a
  // non-empty default still gives true.
  return buffer[0] != 0;
}

bool WProfile::WriteString(const char* key, const char* value) {
  // A null value makes the system call remove the key instead of writing it.
  return WritePrivateProfileStringA(section, key, value, file) != 0;
}

bool WProfile::WriteInt(const char* key, int value) {
  // The longest int, -2147483648, takes 11 characters and the terminator, so 16 is enough.
  char text[16];
  snprintf(text, sizeof text, "%d", value);
  return WriteString(key, text);
}

// ---------------------------------------------------------------- colour chooser

COLORREF ColorDialog::custColors[16] = {
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(128, 128, 128), RGB(255, 0, 0),
    RGB(0, 255, 0),     RGB(0, 0, 255),     RGB(255, 128, 0),   RGB(128, 255, 0),
    RGB(128, 0, 255),   RGB(255, 0, 128),   RGB(0, 255, 128),   RGB(0, 128, 255),
    RGB(255, 128, 128), RGB(128, 255, 128), RGB(128, 128, 255), RGB(255, 255, 255),
};

ColorDialog::ColorDialog(HWND owner, COLORREF initial, const char* text) {
  memset(&cc, 0, sizeof cc);
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = owner;
  cc.rgbResult = initial;
  // The chooser edits this shared array in place, so custom colours set in one dialog show up in
  // the next.
  cc.lpCustColors = custColors;
  cc.Flags = CC_RGBINIT | CC_FULLOPEN;
  cc.lCustData = (LPARAM)this;
  color = initial;
  title[0] = 0;
  if (text) {
    snprintf(title, sizeof title, "%s", text);
    // The hook exists just to set the title; without a text the system's own caption stays.
    cc.Flags |= CC_ENABLEHOOK;
    cc.lpfnHook = CCHookProc;
  }
}

bool ColorDialog::Show() {
  const PromptColorResponder& responder = Prompt_ColorResponder();
  bool ok;
  if (responder) {
    unsigned long custom[16], chosen = cc.rgbResult;
    for (int i = 0; i < 16; i++) custom[i] = custColors[i];
    ok = responder(cc.Flags & CC_ENABLEHOOK ? title : nullptr, cc.rgbResult, custom, &chosen);
    // The custom colours are taken back even when the answer is no, while the chosen colour counts
    // only on a yes.
    for (int i = 0; i < 16; i++) custColors[i] = (COLORREF)custom[i];
    if (ok) cc.rgbResult = (COLORREF)chosen;
  } else {
    ok = ChooseColorA(&cc) != 0;
  }
  if (ok) color = cc.rgbResult;
  return ok;
}

UINT_PTR CALLBACK ColorDialog::CCHookProc(HWND dialog, unsigned message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // For WM_INITDIALOG, lParam points to the CHOOSECOLORA given to the chooser, and its lCustData
    // holds the object stored by the constructor.
    const ColorDialog* self = (const ColorDialog*)((const CHOOSECOLORA*)lParam)->lCustData;
    SetWindowTextA(dialog, self->title);
  }
  // Zero leaves the message to the chooser's own handling.
  return 0;
}

// ---------------------------------------------------------------- fonts

HFONT GetFont(const char* face, int height, int width, int weight) {
  // These faces ignore the width and weight passed in. A null face matches none of them and takes
  // the general call at the end.
  static const char* const oem_faces[] = {"terminal", "fixedsys", "courier new"};
  for (const char* oem : oem_faces)
    if (face && strcasecmp(face, oem) == 0)
      return CreateFontA(height, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, OEM_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH, face);
  return CreateFontA(height, width, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET,
                     OUT_CHARACTER_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH, face);
}
