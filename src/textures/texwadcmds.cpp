// texwadcmds.cpp -- the browser's commands that write textures out: the selection as a wad, a wad
// as Quake 2 .wal files, and a region of the 3D view's picture made a texture of its own.
#include "texwindow.h"
#include "texcmds.h"
#include "texcolor.h"
#include "texmake.h"
#include "textoolui.h"
#include "wadfile.h"
#include "wadwrite.h"
#include "core/findfile.h"
#include "core/path.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "core/sysui.h"
#include "model/map.h"
#include <cstring>
#include <string>
#include <vector>

// Writes textures out to disk and turns part of a rendered picture into a new texture. Saving
// gathers the selected records of the current slot's map, packs each as a lump and writes one wad.
// The wad conversion loads a chosen wad through UseWad, then walks its list and writes one file
// per texture, counting failures instead of stopping at them. Adding a picture region makes a
// record, files it under the given source and rebuilds the map's set so that it can be picked.
// Pixels to be written come from TexMake_SourcePixels, and the finished files go through
// WriteWholeFile.
static void Warn(const char* text, const char* caption) {
  Prompt_MessageBox(SysUI_BoxOwner(), text, caption, PROMPT_OK | PROMPT_ICONWARNING);
}

// One lump as the wad writer takes it; `paletteOf` gives the extended modes' palette (a chain's
// frames are written with the palette of its head).
static wadwrite_lump_t LumpOf(const texInfo_t* t, const texInfo_t* paletteOf, int mode) {
  wadwrite_lump_t l;
  l.name = t->name;
  l.mips = TexMake_SourcePixels(t, &l.width, &l.height);
  // In WAD_QUAKE mode the lump carries no palette; the single shared one goes to WadWrite_Build as
  // its own argument.
  if (mode != WAD_QUAKE) l.palette = TexturePalette(paletteOf, &l.palette_step, &l.palette_count);
  return l;
}

void TTextureWindow::SaveSelected() {
  static const char* const caption = "ZEK - Save Wad";
  map* m = TexWin_SlotMap();
  if (!set.map_open || NumSelected() <= 0 || !m) return;
  char file[256] = "";
  prompt_file_t request = {SysUI_FrameWindow(), "Output Texture Wad", "Wad Files (*.wad)\0*.wad\0\0", "wad",
                           nullptr, true, false};
  if (!Prompt_FileName(request, file, sizeof file)) return;
  int mode = Wad_Mode();
  // The question comes up only in WAD_QUAKE mode, because && stops before the box otherwise. Any
  // answer but Yes writes the wad with a null palette.
  bool palette = mode == WAD_QUAKE &&
                 Prompt_MessageBox(SysUI_BoxOwner(), "Include Palette?", caption,
                                   PROMPT_YESNO | PROMPT_ICONWARNING) == PROMPT_IDYES;
  std::vector<wadwrite_lump_t> lumps;
  for (int i = 0; i < m->texture_count; i++) {
    texInfo_t* t = m->texture_list[i];
    if (!t || !t->selected) continue;
    lumps.push_back(LumpOf(t, t, mode));
    // The head has just been added, so the frames start at 1. A selected head with a frame_count
    // of 4 gives up to four lumps, less the null frames.
    if (t->anim_kind == TEX_ANIM_CHAIN && t->anim_frames)
      for (int f = 1; f < t->frame_count; f++)
        if (t->anim_frames[f]) lumps.push_back(LumpOf(t->anim_frames[f], t, mode));
  }
  int result = WriteWholeFile(file, WadWrite_Build(mode, palette ? set.palette : nullptr, lumps));
  if (result == WRITE_NOT_CREATED) Warn("Couldn't create .wad file...", caption);
  if (result == WRITE_FAILED) Warn("Couldn't write .wad file...", caption);
}

void TTextureWindow::AddToWad(texWad* source, const char* name, const unsigned char* image, int stride, int,
                              int x, int y, int w, int h) {
  if (!set.map_open || !source || !image || w <= 0 || h <= 0) return;
  texInfo_t* t = TexMake_Record(name, w, h);
  TexMake_OwnPalette(t);
  for (int i = 0; i < h; i++) {
    // The stride counts pixels, so it is tripled for three-byte pixels. With stride 640, y 10 and
    // i 2 the row starts at byte 7680, or at 23040 in sin_mode.
    const unsigned char* row = image + (size_t)(y + i) * stride * (set.sin_mode ? 3 : 1);
    for (int c = 0; c < w; c++) {
      unsigned char* out = t->pixels + i * w + c;
      if (!set.sin_mode) {
        *out = row[x + c];
      } else {
        // The bytes lie blue, green, red, while BestColor takes red first, hence the indices 2, 1,
        // 0.
        const unsigned char* bgr = row + (size_t)(x + c) * 3;
        *out = (unsigned char)BestColor(set.palette, bgr[2], bgr[1], bgr[0], 0, 240);
      }
    }
  }
  // The mip levels derive from the full-size pixels, so this has to follow the copy loop.
  TexMake_MipLevels(this, t->pixels, w, h);
  char text[300];
  snprintf(text, sizeof text, "Inserting [%s]", t->name);
  TexWin_Status(text);
  // CompleteTexture inserts into whatever source is current, so the target is swapped in for that
  // one call and the former source put back.
  texWad* was = current;
  current = source;
  CompleteTexture(t);
  current = was;
  // The texture has no index until the map's set is rebuilt, so both calls come before IndexOf. If
  // it is absent from the set (-1), the selection stays as it is.
  map* m = TexWin_SlotMap();
  SetUpMap(m);
  ChangeToMap(m);
  int k = IndexOf(t);
  if (k >= 0) {
    MakeCurrent(t, k);
    Select(k, true);
  }
  RedrawContents();
}

// The files or folders a pattern finds, in the order found; folders or files only.
static std::vector<std::string> FindNames(const char* pattern, bool directories) {
  // The callback captures nothing and so reaches its state through the void pointer: the filter
  // and the result list travel together.
  struct found_t {
    std::vector<std::string> names;
    bool directories;
  } found{{}, directories};
  Sys_FindFiles(pattern, [](const char* name, bool directory, void* data) {
    found_t* f = (found_t*)data;
    // Leaving out folders that begin with a dot drops "." and "..", which would otherwise send
    // WadsBelow back into the same folder or above it. Files with a leading dot are kept.
    if (directory == f->directories && !(directory && name[0] == '.')) f->names.push_back(name);
  }, &found);
  return found.names;
}

std::vector<std::string> TexCmd_WadFiles() {
  return FindNames(Path("%s\\*.wad", set.wad_directory).text, false);
}

// Folders deeper than this are not looked into: a folder linked into itself ends there.
enum { WAD_FOLDER_DEPTH = 8 };

static void WadsBelow(const std::string& sub, int depth, std::vector<std::string>* out) {
  std::string folder = sub.empty() ? set.wad_directory : std::string(set.wad_directory) + "\\" + sub;
  // Names are returned relative to the wad directory with forward slashes: for sub "a/b", a file
  // x.wad becomes "a/b/x.wad".
  std::string prefix = sub.empty() ? "" : sub + "/";
  for (const std::string& name : FindNames(Path("%s\\*.wad", folder.c_str()).text, false)) out->push_back(prefix + name);
  // The start folder has depth 0, so wads up to eight folders down are listed. The test stands
  // after the file loop so that the deepest folder still gives its files.
  if (depth >= WAD_FOLDER_DEPTH) return;
  for (const std::string& name : FindNames(Path("%s\\*", folder.c_str()).text, true))
    WadsBelow(prefix + name, depth + 1, out);
}

std::vector<std::string> TexCmd_WadFilesBelow() {
  std::vector<std::string> names;
  WadsBelow("", 0, &names);
  return names;
}

std::vector<std::string> TexCmd_TextureFolders() {
  return FindNames(Path("%s\\*.*", set.texture_path).text, true);
}

void TTextureWindow::WadToWal() {
  static const char* const caption = "ZEK Wad To Wal";
  std::vector<std::string> wads = TexCmd_WadFiles();
  if (wads.empty()) {
    char text[400];
    snprintf(text, sizeof text, "No .wad files in wad directory [%s]...", set.wad_directory);
    Warn(text, caption);
    return;
  }
  char chosen[260];
  if (!TexTool_Choose(SysUI_FrameWindow(), "", "Choose Wad To Convert:", wads, chosen, sizeof chosen)) return;
  texWad* w = UseWad(chosen, chosen, GAME_QUAKE);
  char base[260];
  snprintf(base, sizeof base, "%s", chosen);
  StripExtension(base);
  Path folder("%s\\%s", set.texture_path, base);
  // WalWrite_FileName is called for its verdict on the name: the folder path has already been
  // formed from base above.
  if (!folder.valid || !WalWrite_FileName(base, base, sizeof base)) {
    syserror("Wad to wal: no folder for [%s] in [%s]", chosen, set.texture_path);
    Warn("The .wad's name gives no folder for its .wal files...", caption);
    return;
  }
  // CreateDirectoryA makes just the last level, so the texture path itself has to exist. A folder
  // that is already there is used again.
  if (!folder.Exists() && !CreateDirectoryA(folder.text, nullptr)) {
    char text[400];
    snprintf(text, sizeof text, "Couldn't create the folder [%s]...", folder.text);
    Warn(text, caption);
    return;
  }
  int number = 0, written = 0, failed = 0;
  // The list lies between two sentinels: the walk starts behind the head and stops at the record
  // without a successor, so an empty list gives no pass.
  for (texInfo_t* t = w->head ? w->head->next : nullptr; t && t->next; t = t->next) {
    if (!t->name[0] || t->name[0] == '.') continue;
    char text[400];
    snprintf(text, sizeof text, "Writing [%s.wal] %i/%i", t->name, ++number, w->count);
    TexWin_Status(text);
    char file[260];
    if (!WalWrite_FileName(t->name, file, sizeof file)) {
      syserror("Wad to wal: texture [%s] refused: its name would leave the folder %s", t->name, folder.text);
      failed++;
      continue;
    }
    int width, height;
    const unsigned char* mips = TexMake_SourcePixels(t, &width, &height);
    Path out("%s/%s.wal", folder.text, file);
    // An invalid path ends the test before anything is written, and counts as a failure like a
    // write that fails.
    if (!out.valid ||
        WriteWholeFile(out.text, WalWrite_Build(t->name, width, height, mips, t->q2_flags, t->q2_contents,
                                                t->q2_value)) != WRITE_OK) {
      syserror("Wad to wal: couldn't write [%s]", out.text);
      failed++;
      continue;
    }
    written++;
  }
  char text[400];
  snprintf(text, sizeof text, "[%i] .wal files written to [%s], [%i] failed...", written, folder.text, failed);
  // The summary is shown in the frame in either case; the warning box repeats it when at least one
  // texture failed.
  SysUI_ShowFrame(text, true);
  if (failed) Warn(text, caption);
}
