// gamesetup.cpp -- the game set-up: pak file check, palette tables.
#include "gamesetup.h"
#include "core/path.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "core/shell.h"
#include "textures/texcolor.h"
#include <cstdio>
#include <cstring>

// Checks the Quake 2 pak file, loads the palette and derives the tables that depend on it.
// InitGameSettings is the entry point and its order matters: the palette must be read and gamma
// applied before BuildPaletteTables copies it, so these tables have to be built again after any
// later change to set.palette or the four outline colours.
void BuildPaletteTables() {
  for (int i = 0; i < 256; i++) {
    // The palette is packed as three bytes a colour, so entry 10 comes from bytes 30, 31 and 32.
    set.palette_quad[i].rgbRed = set.palette[i * 3];
    set.palette_quad[i].rgbGreen = set.palette[i * 3 + 1];
    set.palette_quad[i].rgbBlue = set.palette[i * 3 + 2];
    set.palette_quad[i].rgbReserved = 0;
  }
  const COLORREF colours[4] = {set.color_brushoutline, set.color_selectoutline, set.color_faceoutline,
                               set.color_lock};
  for (int i = 0; i < 4; i++) set.ren_color_index[i] = GetPaletteIndex(256, set.palette, colours[i]);
}

// Quake 2 only: insist on a valid pak file unless the setting says "none".
static void CheckPakFile() {
  if (Settings_Game() != GAME_QUAKE2) return;
  if (_stricmp(set.pak_file, "none") == 0) {
    set.pak_ok = 0;
    return;
  }
  set.pak_ok = 1;
  // Asks again until a file passes or the user cancels; cancelling clears pak_ok and leaves the
  // rejected name in set.pak_file.
  while (!VerifyPak(set.pak_file)) {
    char text[400];
    snprintf(text, sizeof text, "[%s] is not a valid .pak file, choose another file...", set.pak_file);
    Prompt_MessageBox(nullptr, text, "ZEK Loader", PROMPT_OK | PROMPT_ICONWARNING);
    char file[260] = "";
    prompt_file_t ask = {nullptr, "Find Pak File", "Pak files (*.pak)\0*.pak\0", "pak", nullptr, false, true};
    if (!Prompt_FileName(ask, file, sizeof file)) {
      set.pak_ok = 0;
      return;
    }
    snprintf(set.pak_file, sizeof set.pak_file, "%s", file);
  }
}

void InitGameSettings() {
  CheckPakFile();
  // Set first, so that there are colours to fall back on when the chosen file cannot be read.
  SetStartPalette();
  char* text = file_get_contents(Path("%s/%s", set.gamedir, set.palette_file), nullptr);
  char chosen[260];
  snprintf(chosen, sizeof chosen, "%s/%s", set.gamedir, set.palette_file);
  if (!text) {
    snprintf(chosen, sizeof chosen, "%s", set.palette_file);
    prompt_file_t ask = {nullptr, "Select Palette File", "Palette File (*.pal)\0*.pal\0", "pal", set.gamedir,
                         false, true};
    if (!Prompt_FileName(ask, chosen, sizeof chosen)) sysfatal("You must specify a valid palette file for ZEK...");
    text = file_get_contents(Path("%s", chosen), nullptr);
    if (!text) syserror("Palette file [%s] could not be read: the start colours stay", chosen);
  }
  if (text) {
    ReadPaletteText(text, chosen);
    // The buffer from file_get_contents belongs to this function, which has to free it.
    delete[] text;
    ApplyPaletteGamma();
  }
  BuildPaletteTables();
}
