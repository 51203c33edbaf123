// texloadcmds.cpp -- the commands that add texture sources to the current map or take them away:
// a wad, a texture folder, a pak's texture folder, one .wal file, and the used-texture reload.
#include "texwindow.h"
#include "pakdirs.h"
#include "pakfile.h"
#include "texcmds.h"
#include "textoolui.h"
#include "core/path.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "core/sys.h"
#include "core/sysui.h"
#include "model/map.h"
#include <cstring>
#include <strings.h>

// Returns void so that callers can warn and leave in one return statement. The format must take
// exactly one string; fixed messages therefore come in as the value of "%s". A text over 399
// characters is cut.
static void WarnFormatted(const char* caption, const char* format, const char* value) {
  char text[400];
  snprintf(text, sizeof text, format, value);
  Prompt_MessageBox(SysUI_BoxOwner(), text, caption, PROMPT_OK | PROMPT_ICONWARNING);
}

// The map names the source once: choosing a loaded source again does not list it twice.
static void AppendSource(map* m, texWad* w) {
  // Sources are compared by pointer, not by path, which works because the commands look up an
  // already loaded source before making a new record.
  for (int i = 0; i < m->numwads; i++)
    if (m->wads[i] == w) return;
  // With all MAP_TEXTURE_SLOTS taken the map's list stays as it is.
  if (m->numwads < MAP_TEXTURE_SLOTS) m->wads[m->numwads++] = w;
}

// The set rebuilt from the map's sources, then the views and the browser told.
static void RebuildSet(TTextureWindow* w, map* m) {
  // The order matters: the old set is dropped before SetUpMap builds the new one from the map's
  // sources. A new source must therefore be appended to the map before this is called.
  UnloadTextures();
  w->SetUpMap(m);
  w->ChangeToMap(m);
}

// The common end of the commands here. The format needs one %s for the value.
static void Report(TTextureWindow* w, const char* format, const char* value) {
  set.redraw_xy = 1;
  set.redraw_3d = 1;
  char text[400];
  snprintf(text, sizeof text, format, value);
  SysUI_ShowFrame(text, true);
  // The old index may lie beyond the end of the changed set, so it returns to the first texture
  // before the redraw. ResetDefaults then looks the current name up again in the new set.
  w->current_index = 0;
  w->ResetDefaults();
  w->RedrawContents();
}

void TTextureWindow::ScanInUseCommand() {
  if (!set.map_open) return;
  ScanInUse(TexWin_SlotMap());
  Report(this, "%s", "Used textures reloaded...");
}

// With ask the user picks the pak file; without it the configured one is used, which requires
// pak_ok. Nothing in the map changes until a folder has been chosen.
void TTextureWindow::ScanNewWalFromPak(bool ask) {
  map* m = TexWin_SlotMap();
  if (!set.map_open || !m || (!ask && !set.pak_ok)) return;
  static const char* const caption = "ZEK Scan Pak";
  char pak[256] = "";
  if (ask) {
    // The configured pak, when there is one, is only the suggestion in the file prompt.
    if (set.pak_ok) snprintf(pak, sizeof pak, "%s", set.pak_file);
    // The filter is a list of label and pattern pairs, each ended by a null, with one more null
    // closing the list.
    prompt_file_t request = {SysUI_FrameWindow(), "Select Quake 2 Pak0.Pak File", "Pak files (*.pak)\0*.pak\0\0",
                             "pak", nullptr, false, true};
    if (!Prompt_FileName(request, pak, sizeof pak)) return;
  } else {
    snprintf(pak, sizeof pak, "%s", set.pak_file);
  }
  if (!Sys_Exists(pak)) return WarnFormatted(caption, "Pak file does not exist [%s]...", pak);
  pakfile_t file;
  int opened = Pak_Open(pak, true, &file);
  if (opened == PAK_UNOPENABLE || opened == PAK_MISSING) return WarnFormatted(caption, "Unable to open pak file\n%s", pak);
  if (opened != PAK_OK) return WarnFormatted(caption, "[%s] is not a valid pak file...", pak);
  // The folder names are copied into strings of their own, so they outlast Pak_Close, while the
  // entries they come from are read only while the pak is open.
  std::vector<std::string> dirs = Pak_TextureDirectories(file.entries, file.count);
  Pak_Close(&file);
  if (dirs.empty()) return WarnFormatted(caption, "No subdirectories in pak [%s]...", pak);
  char chosen[260];
  if (!TexTool_Choose(hwnd, "", nullptr, dirs, chosen, sizeof chosen)) return;
  // A folder that is already loaded is reused: its files are not read again, but it is still added
  // to this map's list.
  texWad* w = QueryWadLoaded(chosen);
  if (!w) {
    w = new texWad();
    snprintf(w->path, sizeof w->path, "%s", chosen);
    // The record joins the head of the source list and becomes current before loading, because
    // LoadPakDirectory is handed only the two names and not the record.
    w->next = sources;
    sources = current = w;
    LoadPakDirectory(chosen, pak);
  }
  AppendSource(m, w);
  RebuildSet(this, m);
  Report(this, "Directory [%s] scanned...", chosen);
}

void TTextureWindow::UnloadWad() {
  if (!set.map_open) return;
  std::vector<std::string> names;
  // The source named "NONE", in any case, is left out of the list, so it cannot be picked for
  // unloading.
  for (texWad* w = sources; w; w = w->next)
    if (strcasecmp(w->path, "NONE")) names.push_back(TexSet_SourceName(w));
  if (names.empty()) return WarnFormatted("ZEK Unload textures", "%s", "No textures loaded?...");
  char chosen[260];
  if (!TexTool_Choose(SysUI_FrameWindow(), "Unload Textures...", "Choose Textures To Unload:", names, chosen,
                      sizeof chosen))
    return;
  // Once the source is gone the map's set still has to be rebuilt and the browser told, before
  // Report resets the index and redraws.
  UnloadWad(chosen, true);
  map* m = TexWin_SlotMap();
  SetUpMap(m);
  ChangeToMap(m);
  Report(this, "Textures [%s] unloaded...", chosen);
}

// A wad file chosen anywhere, from the wad folder on.
static bool BrowseWad(char* chosen, int size) {
  prompt_file_t request = {SysUI_FrameWindow(), "Load Texture Wad", "Wad Files (*.wad)\0*.wad\0\0", "wad",
                           set.wad_directory, false, true};
  // Clearing the buffer first means no old name is offered, and an accepted but empty name counts
  // as a cancel.
  chosen[0] = 0;
  return Prompt_FileName(request, chosen, size) && chosen[0];
}

void TTextureWindow::ScanNewWad() {
  map* m = TexWin_SlotMap();
  if (!set.map_open || !m) return;
  std::vector<std::string> wads = TexCmd_WadFilesBelow();
  char chosen[260];
  if (wads.empty()) {
    // Nothing to list: the user can still look for the wad elsewhere.
    WarnFormatted("ZEK Scan Wad", "No .wad files in wad directory [%s]...", set.wad_directory);
    if (!BrowseWad(chosen, sizeof chosen)) return;
  } else {
    int answer = TexTool_ChooseOrBrowse(nullptr, "", wads, chosen, sizeof chosen);
    // Cancelling the list, or the file prompt reached from it, leaves before the map is touched.
    // Past this line chosen holds either a listed wad or the file the user browsed to.
    if (answer == TEXTOOL_CANCEL || (answer == TEXTOOL_BROWSE && !BrowseWad(chosen, sizeof chosen))) return;
  }
  // The wad is loaded as a Quake one whatever game is set.
  AppendSource(m, UseWad(chosen, chosen, GAME_QUAKE));
  RebuildSet(this, m);
  // The source was added to the map's texture list only; this command does not write the 'wad'
  // key, hence the reminder outside Quake 2.
  if (Settings_Game() != GAME_QUAKE2)
    Prompt_MessageBox(SysUI_BoxOwner(), "You should add the new .wad to the map's 'wad' key...",
                      "ZEK - Load New .Wad File", PROMPT_OK | PROMPT_ICONWARNING);
  Report(this, "Texture .wad [%s] scanned...", chosen);
}

void TTextureWindow::ScanNewWalDirectory() {
  map* m = TexWin_SlotMap();
  if (!set.map_open || !m) return;
  std::vector<std::string> dirs = TexCmd_TextureFolders();
  if (dirs.empty()) return WarnFormatted("ZEK Scan Directory", "No subdirectories in [%s]...", set.texture_path);
  char chosen[260];
  if (!TexTool_Choose(nullptr, "", nullptr, dirs, chosen, sizeof chosen)) return;
  texWad* w = QueryWadLoaded(chosen);
  if (!w) {
    w = new texWad();
    // AddWad has to run with q2_load_used off, and the user's setting is put back right after it.
    // A return added between the two would leave the setting changed.
    int used = set.q2_load_used;
    set.q2_load_used = 0;
    AddWad(w, chosen, chosen, Settings_Game());
    set.q2_load_used = used;
  }
  AppendSource(m, w);
  RebuildSet(this, m);
  Report(this, "Directory [%s] scanned...", chosen);
}

// Adds a single file to the source that holds the map's used textures, instead of making a source
// for it.
void TTextureWindow::ScanNewTexture() {
  map* m = TexWin_SlotMap();
  if (!set.map_open || !m) return;
  texwal_choice_t choice = {};
  if (!TexTool_ChooseWal(SysUI_FrameWindow(), &choice) || !choice.folder[0] || !choice.walName[0]) return;
  char used[300], base[260];
  ExtractFileBase(m->name, base, 0);
  // The used-texture source is found by this built name: a map with base name base1 gives
  // "Use(base1)".
  snprintf(used, sizeof used, "Use(%s)", base);
  // The scan runs only when that source is not there yet. The second lookup is needed because the
  // scan need not have produced one.
  if (!QueryWadLoaded(used)) ScanInUse(m);
  texWad* w = QueryWadLoaded(used);
  if (!w) return WarnFormatted("ZEK Scan Texture", "%s", "Couldn't load used textures?");
  char name[128];
  snprintf(name, sizeof name, "%s", choice.walName);
  StripExtension(name);
  // Checked after the extension is gone, since this is the form LoadWalFile gets. The name must be
  // a single file name, so either kind of slash in it is refused as well.
  if (!IsSafeTextureName(choice.folder) || !IsSafeTextureName(name) || strpbrk(name, "/\\")) {
    syserror("load wal refused: %s/%s leaves the texture folder\n", choice.folder, name);
    return;
  }
  // LoadWalFile is not passed a source, so w is made current around the call. The old one is
  // restored before the result is tested, which covers the failure path too.
  texWad* was = current;
  current = w;
  texInfo_t* t = LoadWalFile(set.texture_path, choice.folder, name, w->count);
  current = was;
  if (!t) {
    Path path("%s/%s/%s.wal", set.texture_path, choice.folder, name);
    syserror("load wal failed: %s\n", path.text);
    Msgbox("load wal failed: %s\n", path.text);
    return;
  }
  RebuildSet(this, m);
  char shown[400];
  snprintf(shown, sizeof shown, "%s\\%s", choice.folder, name);
  Report(this, "File [%s] scanned...", shown);
}
