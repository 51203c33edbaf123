// handlers_search.cpp -- the detail bit, the brush searches, Map Info and the palette window.
#include "handlers_search.h"
#include "client.h"
#include "frame.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "model/face.h"
#include "model/map.h"
#include "model/mapinfo.h"
#include "textures/texwindow.h"
#include "toolkit/palettewin.h"
#include "toolkit/wdialog.h"
#include "toolkit/wstatus.h"
#include "ui/help.h"
#include "ui/surfacefields.h"
#include <cctype>
#include <cstdio>
#include <cstdlib>

// Sets the detail bit, searches the current map for brushes, and shows map information and the
// palette. The map commands fetch the current map first and quietly stop without one; those that
// need a name or number get it through Ask, then report the result in the status line. The palette
// needs no map: its window object is kept in this pointer between calls, even after the window is
// closed.
PaletteWindow* palettewindow = nullptr;

// The text typed into an input dialog over the MDI client; false on Cancel.
static bool Ask(const char* caption, const char* prompt, char* text, int size) {
  // The buffer goes in holding the suggested text and comes out holding the answer, so callers
  // must fill it first.
  InputDialog dialog(client ? client->hwnd : nullptr, caption, prompt, text, size);
  return dialog.Execute() == IDOK;
}

static void Detail(bool on, const char* message) {
  map* m = CurrentMap();
  if (!m) return;
  m->SetDetail(on);
  if (texWindow && texWindow->texdef) {
    // A reference, so the texture window's own definition changes too and agrees with the brushes
    // just altered.
    int& c = texWindow->texdef->contents;
    c = on ? c | CONTENTS_DETAIL : c & ~CONTENTS_DETAIL;
    Surface_SetContents(c);
  }
  RedrawBoth(message);
}

void CmAddDetail() { Detail(true, "Detail bit set..."); }
void CmRemoveDetail() { Detail(false, "Detail bit removed..."); }

void CmSelectByTexture() {
  map* m = CurrentMap();
  if (!m) return;
  char text[80];
  // Where the game keeps textures in directories, the suggestion is directory/name; otherwise it
  // is the name alone.
  if (Game_Profile(Settings_Game()).texture_dirs)
    snprintf(text, sizeof text, "%s/%s", m->current_texdir, m->current_texture);
  else snprintf(text, sizeof text, "%s", m->current_texture);
  if (!Ask("Select", "Select Brushes by Texture:", text, sizeof text) || !text[0]) return;
  // The cast matters because toupper is undefined for negative values, which a plain char above
  // 127 may have.
  for (char* p = text; *p; p++) *p = (char)toupper((unsigned char)*p);
  int n = m->selectByTexture(text);
  char message[160];
  // The count follows the message as a sentence of its own.
  snprintf(message, sizeof message, "Selected brushes having texture %s... [%i] found.", text, n);
  RedrawBoth(message);
}

void CmTexSearch() {
  map* m = CurrentMap();
  if (!m) return;
  char text[48] = "";
  if (!Ask("Texture Search", "Enter name of texture to find", text, sizeof text)) return;
  int n = m->TextureSearch(text);
  char message[120];
  if (n <= 0) snprintf(message, sizeof message, "Texture not found...");
  else snprintf(message, sizeof message, "[%i] brushes found with texture and selected...", n);
  RedrawBoth(message);
}

void CmMixed() {
  map* m = CurrentMap();
  if (!m) return;
  int n = m->MixedFaceSearch();
  set.redraw_xy = 1;
  set.redraw_3d = 1;
  // No box appears when nothing is found; the status line is enough.
  if (n <= 0) {
    Show_Frame("No mixed face contents brushes found...", true);
    return;
  }
  // The box says what was done; the status line after it gives the count.
  Prompt_MessageBox(client ? client->hwnd : nullptr, "Brushes with mixed face contents found and selected!", "ZEK",
                    PROMPT_OK);
  char message[120];
  snprintf(message, sizeof message, "[%i] mixed face brushes found and selected...", n);
  Show_Frame(message, true);
}

void CmFindBrush() {
  map* m = CurrentMap();
  if (!m) return;
  char text[260] = "1";
  if (!Ask("Find Brush", "Which brush to find ? ", text, sizeof text)) return;
  // atoi gives 0 for text that is no number, so such an entry ends silently, as do 0 and negative
  // numbers.
  int n = atoi(text);
  if (n <= 0) return;
  char message[120];
  snprintf(message, sizeof message, m->selectBrushNumber(n) ? "Found brush %i..." : "Couldn't find brush %i...", n);
  Show_Frame(message, true);
}

void CmShowPalette() {
  // A closed window leaves its object behind; it is deleted here and the pointer cleared, so the
  // next test builds a new one.
  if (palettewindow && !palettewindow->IsValid()) {
    delete palettewindow;
    palettewindow = nullptr;
  }
  if (!palettewindow) {
    if (!client) return;
    palettewindow = new PaletteWindow(client->hwnd, "Palette");
    palettewindow->Create(false);
  }
  // Only a hidden window is restored, so a visible one keeps its size and is just brought to the
  // top.
  if (!palettewindow->IsWindowVisible()) ShowWindow(palettewindow->hwnd, SW_RESTORE);
  BringWindowToTop(palettewindow->hwnd);
}

void CmMapInfo() {
  map* m = CurrentMap();
  if (!m) return;
  ZEKHelp("Map Info...", "");
  ZEKHelpAdd(MapInfo_Text(m->name, MapInfo_Count(m)).c_str());
  // The information is shown even when there is no status bar to report to.
  if (status) status->SetText(STATUS_MESSAGE, "Map Info Calculated...", true);
}
