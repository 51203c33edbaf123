// wad.cpp -- loading a wad's textures into the current texture source, or its placeholder.
#include "texwindow.h"
#include "texcolor.h"
#include "wadfile.h"
#include "core/sysui.h"
#include "texmode.h"
#include "core/path.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include <cctype>
#include <cstdio>
#include <cstring>

// Fills the current texture source from a wad on disk, or with one checkered texture when no
// usable wad is found. LoadTextures runs CheckWad first, which may rewrite the caller's path to
// where the wad was found; if the check fails, CreateFakeWad takes that path instead. A good wad
// is read again, the old list is dropped, and the accepted lumps become texInfo_t records with
// their own copies of pixels and palette. The mode flags and game palette in the shared settings
// decide the layout, the extra buffers and the colour conversion.
static const char* const LOAD_WAD_ERROR = "ZEK Load Wad Error";

// The format may hold one %s for the path; a format without it ignores the argument. Text past 399
// characters is cut.
static void WadWarning(const char* format, const char* path) {
  char text[400];
  snprintf(text, sizeof(text), format, path);
  Prompt_MessageBox(SysUI_BoxOwner(), text, LOAD_WAD_ERROR, PROMPT_OK | PROMPT_ICONWARNING);
}

// Why a wad's header is refused in this run's wad mode, naming the header found and the mode.
static void WadRefusal(const unsigned char* data, int length, int mode, char* out, size_t size) {
  // Indexed by the WAD_ mode value, so the rows must keep the order Quake, Half-Life, SiN.
  static const struct {
    const char* mode;
    const char* reads;
  } modes[] = {{"Quake", "WAD2 and WAD3"}, {"Half-Life (-v_1)", "WAD3"}, {"SiN", "SIN1"}};
  char found[8] = "";
  for (int i = 0; i < 4 && i < length; i++) found[i] = data[i] >= ' ' && data[i] < 0x7f ? (char)data[i] : '?';
  if (length >= 4) snprintf(out, size, "%s mode reads only %s wads; this one is %s", modes[mode].mode, modes[mode].reads, found);
  else snprintf(out, size, "%s mode reads only %s wads; this one has no header", modes[mode].mode, modes[mode].reads);
}

static void CopyBounded(char* out, size_t size, const char* in) {
  snprintf(out, size, "%s", in);
}

// The file name of a path without its directory and extension, in upper case.
static void SourceName(const char* path, char* out, size_t size) {
  const char* base = path;
  for (const char* p = path; *p; p++)
    if (*p == '/' || *p == '\\' || *p == ':') base = p + 1;
  // Stops at the first dot after the last separator, so wads/base.old.wad gives BASE. A longer
  // name is cut to fit.
  size_t n = 0;
  for (; base[n] && base[n] != '.' && n < size - 1; n++) out[n] = (char)toupper((unsigned char)base[n]);
  out[n] = 0;
}

// The source's old textures go; it starts again as an empty list.
static void ResetSource(TTextureWindow* store, texWad* w) {
  // FreeTextures gets the source while its head still exists; the head goes afterwards, and
  // InitSourceList starts with no stale pointer and a count of zero.
  store->FreeTextures(w);
  delete w->head;
  w->head = nullptr;
  w->count = 0;
  TTextureWindow::InitSourceList(w);
}

// Makes a header and colour table without pixels. The negative height marks the rows as top-down,
// so 32 x 32 gives a biHeight of -32 and a biSizeImage of 1024. The memory comes from new unsigned
// char[], so it must be released as that array type and not as a texbitmap_t.
texbitmap_t* GamePaletteBitmap(int w, int h) {
  texbitmap_t* b = (texbitmap_t*)new unsigned char[sizeof(texbitmap_t)]();
  b->biSize = 40;
  b->biWidth = w;
  b->biHeight = -h;
  b->biPlanes = 1;
  b->biBitCount = 8;
  b->biSizeImage = (uint32_t)(w * h);
  b->biClrUsed = 256;
  memcpy(b->colors, set.palette_quad, sizeof(b->colors));
  return b;
}

// The OpenGL image of a placeholder: all white.
static void WhiteGLImage(texInfo_t* t, int side) {
  // A side of 32 takes 4099 bytes with alpha and 3075 without, the last three being spare. Filling
  // with 255 also makes the alpha opaque.
  size_t size = (size_t)side * side * (cTextureAlpha ? 4 : 3) + 3;
  t->gl_image = new unsigned char[size];
  memset(t->gl_image, 255, size);
  t->gl_width = t->gl_height = side;
}

// The path is both input and output: its buffer must hold 260 bytes, as a wad found elsewhere is
// written back into it. True means the header fits the mode, the directory can be read and at
// least one lump has a texture type; the texture data itself is not checked here.
bool TTextureWindow::CheckWad(char* path) {
  if (!Path("%s", path).Exists()) {
    Path in_wad_dir("%s\\%s", set.wad_directory, path);
    if (in_wad_dir.valid && in_wad_dir.Exists()) {
      CopyBounded(path, 260, in_wad_dir.text);
    } else {
      char title[300], name[256];
      snprintf(title, sizeof(title), "Where is texture .wad file: %s?", path);
      CopyBounded(name, sizeof(name), path);
      prompt_file_t request = {SysUI_FrameWindow(), title, "Wad Files (*.wad)\0*.wad\0\0", "wad",
                               set.wad_directory, false, true};
      if (!Prompt_FileName(request, name, sizeof(name))) {
        Prompt_MessageBox(SysUI_BoxOwner(), "You must select a valid .wad file...",
                          LOAD_WAD_ERROR, PROMPT_OK | PROMPT_ICONWARNING);
        return false;
      }
      // The chosen name is not tested for existence here; a bad one fails at the read below.
      CopyBounded(path, 260, name);
    }
  }
  int length = 0;
  unsigned char* data = (unsigned char*)file_get_contents(Path("%s", path), &length);
  if (!data) {
    WadWarning("Couldn't open wad file...", path);
    return false;
  }
  int mode = Wad_Mode();
  bool ok = false;
  static const char* const wrong_magic[] = {"%s isn't a wad file", "%s isn't a VALVE wad file",
                                            "%s isn't a SIN wad file"};
  if (!Wad_CheckMagic(data, length, mode)) {
    char why[200], text[600];
    WadRefusal(data, length, mode, why, sizeof(why));
    snprintf(text, sizeof(text), wrong_magic[mode], path);
    syserror("%s: %s", text, why);
    // The log gets the reason in every mode, the message box only outside Quake mode.
    if (mode != WAD_QUAKE) snprintf(text + strlen(text), sizeof(text) - strlen(text), "\n\n%s", why);
    // The finished text goes in as an argument, because a '%' in the path would be taken for a
    // conversion if it were the format.
    WadWarning("%s", text);
  } else {
    int count = 0;
    char why[200];
    wadlump_t* lumps = Wad_ReadDirectory(data, length, mode, &count, why, sizeof(why));
    if (!lumps) {
      syserror("Wad %s: %s", path, why);
      WadWarning("%s has a damaged directory", path);
    } else {
      int textures = 0;
      for (int i = 0; i < count; i++) textures += Wad_IsTextureLump(lumps[i], mode);
      if (!textures) WadWarning("%s did not have any textures!", path);
      ok = textures > 0;
    }
    delete[] lumps;
  }
  delete[] data;
  return ok;
}

// A lump too large to be a texture of the editor stands in as a white 32 x 32 record.
static void MakeOversizedPlaceholder(TTextureWindow* store, texInfo_t* t) {
  t->width = t->height = 32;
  // Four mip levels of 32 x 32 take 1024 + 256 + 64 + 16 = 1360 bytes, plus one spare; pixels24
  // below holds three bytes for each of these 1361.
  t->pixels = new unsigned char[1361];
  memset(t->pixels, 255, 1361);
  WhiteGLImage(t, 32);
  if (set.sin_mode) {
    t->pixels24 = new unsigned char[4083];
    memset(t->pixels24, 255, 4083);
    size_t size = (size_t)PALSTEP * 256 + 3;
    t->own_palette = new unsigned char[size];
    memset(t->own_palette, 128, size);
    if (set.hl_mode) t->palette_count = 256;
  }
  t->bitmap = GamePaletteBitmap(32, 32);
  t->flat_color = 0xFFFFFF;
  t->flat_index = store->GetRandomFlat();
}

// The game palette's entry for each index of a Half-Life texture; an index past its palette is
// black, as Half-Life shows it. A '{' texture keeps 255, the see-through index of both games.
static void NearestGameColors(const wadtexture_t& tex, bool seeThrough, unsigned char* nearest) {
  // Matching the 256 indexes once lets the caller convert each pixel with a single table lookup.
  for (int i = 0; i < 256; i++) {
    const unsigned char* c = tex.palette + i * 3;
    // Red lies in the low byte: palette bytes 10, 20, 30 give 0x1E140A. The count is tested before
    // the bytes are read, so a short palette is not read past its end.
    unsigned long colour = i < tex.palette_count ? c[0] | c[1] << 8 | (unsigned long)c[2] << 16 : 0;
    nearest[i] = (unsigned char)GetPaletteIndex(256, set.palette, colour);
  }
  if (seeThrough) nearest[255] = 255;
}

void TTextureWindow::LoadTextures(char* path, int showProgress) {
  if (!CheckWad(path)) {
    Prompt_MessageBox(SysUI_BoxOwner(), "Error:  Creating a Fake Texture Wad", "ZEK Wad Loader",
                      PROMPT_OK);
    CreateFakeWad(path);
    return;
  }
  CopyBounded(current->path, sizeof(current->path), path);
  char source[32];
  SourceName(path, source, sizeof(source));

  int length = 0;
  // CheckWad has freed its own copy, so the file is read anew and its magic and directory are
  // tested again on these bytes.
  unsigned char* data = (unsigned char*)file_get_contents(Path("%s", path), &length);
  if (!data) {
    syserror("Texture:  Couldn't open wad file...");
    Msgbox("Texture:  Couldn't open wad file...");
    return;
  }
  int mode = Wad_Mode();
  // A Half-Life wad in Quake mode: each texture's pixels are turned through its own palette into
  // the game palette's nearest colours, or they would show, and be saved, with the game's colours.
  bool convert = mode == WAD_QUAKE && length >= 4 && !memcmp(data, "WAD3", 4);
  // Textures are read in the Half-Life layout so that their palettes are found. The directory can
  // still be read in Quake mode, since both layouts use 32-byte entries.
  int layout = convert ? WAD_HALFLIFE : mode;
  int count = 0;
  char why[200];
  wadlump_t* lumps = nullptr;
  if (!Wad_CheckMagic(data, length, mode)) {
    WadRefusal(data, length, mode, why, sizeof(why));
    syserror("Error: wad %s is refused: %s", path, why);
  } else if (!(lumps = Wad_ReadDirectory(data, length, mode, &count, why, sizeof(why)))) {
    syserror("Wad %s: %s", path, why);
  }
  if (!lumps) {
    delete[] data;
    return;
  }

  // The old textures are dropped only once a directory is in hand; the early returns above leave
  // the list alone.
  ResetSource(this, current);
  if (convert) sysprintf("%s: Half-Life textures, converted to the game palette\n", path);
  if (showProgress) SysUI_ShowFrame("", false);
  for (int j = 0; j < count; j++) {
    if (showProgress) {
      char text[300];
      snprintf(text, sizeof(text), "Loading %s [%i/%i] ", path, j, count);
      SysUI_StatusText(text, STATUS_DRAW_PROGRESS);
    }
    const wadlump_t& lump = lumps[j];
    if (!Wad_IsTextureLump(lump, layout)) continue;
    char name[33];
    CopyBounded(name, (size_t)LUMP_NAME_LENGTH < sizeof(name) ? LUMP_NAME_LENGTH : sizeof(name), lump.name);
    // Upper case comes before the CONCHARS test, so that lump is skipped however its name is
    // written.
    for (char* p = name; *p; p++) *p = (char)toupper((unsigned char)*p);
    if (!strcmp(name, "CONCHARS")) continue;

    texInfo_t* t = new texInfo_t();
    CopyBounded(t->name, sizeof(t->name), name);
    // The index is the place in the directory, so skipped lumps leave gaps in the numbering.
    t->index = j;
    t->kind = TEX_KIND_WAD;
    CopyBounded(t->source_name, sizeof(t->source_name), source);
    // Decided by the lump's size in the directory before its header is read. A 512 x 512 texture
    // has 348160 bytes of mip levels and so becomes a placeholder.
    if (lump.disksize > WAD_OVERSIZED_LUMP) {
      MakeOversizedPlaceholder(this, t);
      InsertTexture(t);
      continue;
    }
    // Its pointers lead into the file image, so what is kept must be copied before data is freed
    // after the loop.
    wadtexture_t tex;
    if (!Wad_ReadTexture(data, length, lump, layout, &tex, why, sizeof(why))) {
      syserror("Wad %s: texture %s skipped: %s", path, name, why);
      delete t;
      continue;
    }
    t->width = tex.width;
    t->height = tex.height;
    // The four levels together are 85/64 of the first: 64 x 64 gives 5440 bytes.
    size_t bytes = (size_t)tex.width * tex.height * 85 / 64;
    t->pixels = new unsigned char[bytes + 3]();
    if (convert) {
      unsigned char nearest[256];
      NearestGameColors(tex, name[0] == '{', nearest);
      for (size_t i = 0; i < bytes; i++) t->pixels[i] = nearest[tex.mips[i]];
    } else {
      memcpy(t->pixels, tex.mips, bytes);
    }
    // Quake textures come without a palette, and converted pixels already index the game palette,
    // so neither gets one of its own.
    if (tex.palette && !convert) {
      // Always 256 entries wide, so every pixel index has its colour.
      t->own_palette = new unsigned char[(size_t)PALSTEP * 256 + 3]();
      // Source entries are 4 bytes apart in SiN wads and 3 in Half-Life wads, while the copy's
      // entries are PALSTEP apart. Entries past the count stay zero.
      for (int i = 0; i < tex.palette_count; i++)
        memcpy(t->own_palette + i * PALSTEP, tex.palette + i * (mode == WAD_SIN ? 4 : 3),
               PALSTEP < 4 ? PALSTEP : 4);
      t->palette_count = (uint16_t)tex.palette_count;
    }
    CompleteTexture(t);
  }
  delete[] lumps;
  delete[] data;
  if (showProgress) SysUI_ShowFrame("Done...", false);
  ListCurrentSource();
}

// Replaces the current list with a single 64 x 64 texture named BAD_WAD, so the source is not left
// empty.
void TTextureWindow::CreateFakeWad(char* path) {
  CopyBounded(current->path, sizeof(current->path), path);
  ResetSource(this, current);

  texInfo_t* t = new texInfo_t();
  CopyBounded(t->name, sizeof(t->name), "BAD_WAD");
  t->width = t->height = 64;
  t->pixels = new unsigned char[5441]();
  if (set.sin_mode) {
    t->pixels24 = new unsigned char[16323];
    memset(t->pixels24, 255, 16323);
  }
  unsigned char light = (unsigned char)GetPaletteIndex(256, set.palette, 0x0000FF);
  unsigned char dark = (unsigned char)GetPaletteIndex(256, set.palette, 0);
  // A checker of 4 x 4 squares on every mip level: red where bit 2 of row and column differ.
  static const struct { int side, offset; } levels[] = {{64, 0}, {32, 4096}, {16, 5120}, {8, 5376}};
  // Each offset is the sum of the levels before it: 4096, then + 1024 = 5120, then + 256 = 5376.
  // The last level ends at 5440, within the 5441 bytes allocated.
  for (const auto& level : levels)
    for (int r = 0; r < level.side; r++)
      for (int c = 0; c < level.side; c++) {
        // Row 5, column 2 gives 5 ^ 2 = 7, which has bit 2 set, so red; row 5, column 6 gives 3,
        // so black.
        bool red = ((r ^ c) & 4) != 0;
        int i = level.offset + r * level.side + c;
        t->pixels[i] = red ? light : dark;
        if (t->pixels24) {
          // Red is the third byte of each pixel here, unlike in the palettes, where it is the
          // first.
          t->pixels24[i * 3] = t->pixels24[i * 3 + 1] = 0;
          t->pixels24[i * 3 + 2] = red ? 255 : 0;
        }
      }
  WhiteGLImage(t, 64);
  t->bitmap = GamePaletteBitmap(64, 64);
  if (set.sin_mode) {
    t->own_palette = new unsigned char[(size_t)PALSTEP * 256 + 3]();
    // The game palette's 3-byte entries are spread to PALSTEP; any further byte of an entry stays
    // zero.
    for (int i = 0; i < 256; i++) memcpy(t->own_palette + i * PALSTEP, set.palette + i * 3, 3);
    if (set.hl_mode) t->palette_count = 256;
  }
  t->flat_color = 0x0000FF;
  t->flat_index = GetRandomFlat();
  InsertTexture(t);
  ListCurrentSource();
}
