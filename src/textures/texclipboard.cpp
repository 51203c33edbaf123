// texclipboard.cpp -- the browser's picture commands: a texture or a part of the 3D view's
// picture copied to the clipboard, a clipboard bitmap pasted as a texture, the mip grab, the
// OpenGL filter choice.
#include "texwindow.h"
#include "dib.h"
#include "texcolor.h"
#include "texmake.h"
#include "texmode.h"
#include "textoolui.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/cset.h"
#include "core/settings.h"
#include "core/sysui.h"
#include "model/map.h"
#include "toolkit/wdialog.h"
#include <cstring>
#include <vector>

// Texture pictures travel here between palette indexes and the clipboard's device-independent
// bitmaps. Copying expands indexes to blue, green, red bytes, encodes them and passes the result
// to PutDib; pasting decodes a block and matches its colours to the game palette to make a new
// texture. CopyImageClipboard and FakeSave both take a rectangle of the 3D view's picture through
// AskGrab, which has it fitted before a pixel is read. The commands quit quietly when no map is
// open.
static const char* const PASTE_CAPTION = "ZEK - Paste Texture";

static void PasteWarning(const char* text) {
  Prompt_MessageBox(SysUI_BoxOwner(), text, PASTE_CAPTION, PROMPT_OK | PROMPT_ICONWARNING);
}

// The block given to the clipboard, which then owns it.
static bool PutDib(HWND owner, const std::string& dib) {
  // The clipboard takes movable global memory. Ownership passes only when SetClipboardData
  // succeeds, so the two failures after this allocation free the block here.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, dib.size());
  if (!block) return false;
  void* bytes = GlobalLock(block);
  memcpy(bytes, dib.data(), dib.size());
  GlobalUnlock(block);
  if (!OpenClipboard(owner)) {
    GlobalFree(block);
    return false;
  }
  // Emptying drops the old contents and makes `owner` the clipboard's owner; it has to come before
  // SetClipboardData.
  EmptyClipboard();
  bool given = SetClipboardData(CF_DIB, block) != nullptr;
  CloseClipboard();
  if (!given) GlobalFree(block);
  return given;
}

void TTextureWindow::CopyToClipboard() {
  map* m = TexWin_SlotMap();
  texInfo_t* t = right_clicked;
  if (!set.map_open || !m || !m->texture_list || !t) return;
  int w, h;
  const unsigned char* src = TexMake_SourcePixels(t, &w, &h);
  // Each index through the palette it was made for: the texture's own in the extended modes.
  int step, count;
  const unsigned char* pal = TexturePalette(t, &step, &count);
  std::vector<unsigned char> bgr((size_t)w * h * 3);
  for (size_t i = 0; i < (size_t)w * h; i++) {
    // An index beyond a short palette takes its last entry instead of reading past the table:
    // index 200 of 16 entries becomes 15.
    int k = src[i] < count ? src[i] : count - 1;
    const unsigned char* c = pal + k * step;
    bgr[i * 3] = c[2], bgr[i * 3 + 1] = c[1], bgr[i * 3 + 2] = c[0];
  }
  PutDib(hwnd, Dib_Encode24(w, h, bgr.data()));
}

// Sides are rounded up to multiples of 16, then a rectangle touching or crossing the right or
// bottom edge is slid back against it. In a picture 320 wide, width 50 at left 280 becomes 64 at
// 256. A side of zero or less, a picture smaller than the rounded size or a negative start gives
// false; the fields may have changed by then.
bool TexGrab_Fit(texgrab_t* g, int pictureWidth, int pictureHeight) {
  g->width = (g->width + 15) / 16 * 16;
  g->height = (g->height + 15) / 16 * 16;
  if (g->width <= 0 || g->height <= 0) return false;
  if (g->top + g->height >= pictureHeight) g->top = pictureHeight - g->height;
  if (g->left + g->width >= pictureWidth) g->left = pictureWidth - g->width;
  return g->top >= 0 && g->left >= 0;
}

// The grab dialog over the 3D view's picture; false when cancelled or nothing fits.
static bool AskGrab(texgrab_t* g, const unsigned char** picture, int* w, int* h) {
  *picture = TexTool_SoftwarePicture(w, h);
  if (!*picture) return false;
  *g = texgrab_t{"NAME", 64, 64, 0, 0};
  return TexTool_GrabMipMap(SysUI_FrameWindow(), g, *picture, *w, *h) && TexGrab_Fit(g, *w, *h);
}

void TTextureWindow::CopyImageClipboard() {
  if (!set.map_open) return;
  texgrab_t g;
  const unsigned char* picture;
  int pw, ph;
  if (!AskGrab(&g, &picture, &pw, &ph)) return;
  std::vector<unsigned char> bgr((size_t)g.width * g.height * 3);
  for (int y = 0; y < g.height; y++)
    for (int x = 0; x < g.width; x++) {
      size_t p = (size_t)(g.top + y) * pw + g.left + x;
      unsigned char* o = &bgr[((size_t)y * g.width + x) * 3];
      // In sin_mode the picture has three bytes a pixel, copied in their own order; otherwise it
      // has one palette index a pixel.
      if (set.sin_mode) {
        memcpy(o, picture + p * 3, 3);
      } else {
        const unsigned char* c = set.palette + picture[p] * 3;
        o[0] = c[2], o[1] = c[1], o[2] = c[0];
      }
    }
  PutDib(hwnd, Dib_Encode24(g.width, g.height, bgr.data()));
}

void TTextureWindow::FakeSave() {
  if (!set.map_open) return;
  texgrab_t g;
  const unsigned char* picture;
  int pw, ph;
  if (!AskGrab(&g, &picture, &pw, &ph) || !g.name[0]) return;
  AddToWad(current, g.name, picture, pw, ph, g.left, g.top, g.width, g.height);
}

// The clipboard's bitmap, copied out while the clipboard is open.
static std::string ClipboardDib(HWND owner) {
  std::string bytes;
  if (!OpenClipboard(owner)) return bytes;
  HANDLE block = GetClipboardData(CF_DIB);
  // The handle still belongs to the clipboard: it is locked, copied and unlocked but not freed,
  // and the copy has to be done before CloseClipboard.
  if (const void* p = block ? GlobalLock(block) : nullptr) {
    bytes.assign((const char*)p, GlobalSize(block));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return bytes;
}

void TTextureWindow::PasteFromClipboard() {
  map* m = TexWin_SlotMap();
  if (!set.map_open || !m || !m->texture_list) return;
  if (!IsClipboardFormatAvailable(CF_DIB)) return PasteWarning("Must have a DIB in clipboard...");
  char name[64] = "texture";
  // The shorter of the lump name length and the buffer, so the name entered suits both.
  int room = LUMP_NAME_LENGTH < (int)sizeof name ? LUMP_NAME_LENGTH : (int)sizeof name;
  InputDialog ask(hwnd, PASTE_CAPTION, "New Texture Name ? ", name, room);
  if (ask.Execute() != IDOK || !name[0]) return;
  std::string block = ClipboardDib(hwnd);
  dib_picture_t picture;
  int reason = Dib_Decode((const unsigned char*)block.data(), block.size(), &picture);
  if (reason == DIB_UNKNOWN_BITS) {
    Msgbox("%s", Dib_RefusalText(reason, picture).c_str());
    return;
  }
  if (reason != DIB_OK) return PasteWarning(Dib_RefusalText(reason, picture).c_str());
  // The refusals and this check come before TexMake_Record, so leaving early has no half-made
  // texture to discard.
  if (!current || !current->head) return;
  texInfo_t* t = TexMake_Record(name, picture.width, picture.height);
  // TexMake_MipLevels is handed these pixels, so they have to be filled before it runs.
  for (size_t i = 0; i < picture.colours.size(); i++)
    t->pixels[i] = (unsigned char)GetPaletteIndex(256, set.palette, picture.colours[i]);
  TexMake_MipLevels(this, t->pixels, t->width, t->height);
  TexMake_OwnPalette(t);
  char text[300];
  snprintf(text, sizeof text, "Inserting [%s]", name);
  TexWin_Status(text);
  CompleteTexture(t);
  SetUpMap(m);
  ChangeToMap(m);
  RedrawContents();
}

void TTextureWindow::ClickglZekSettings() {
  if (!set.map_open || !set.gl_mode) return;
  static const std::vector<std::string> filters = {
    "GL_NEAREST", "GL_NEAREST_MIPMAP_NEAREST", "GL_NEAREST_MIPMAP_LINEAR",
    "GL_LINEAR", "GL_LINEAR_MIPMAP_NEAREST", "GL_LINEAR_MIPMAP_LINEAR",
  };
  char chosen[256];
  if (!TexTool_ChooseFilter(SysUI_FrameWindow(), filters, 1, chosen, sizeof chosen)) return;
  // Through the setting: its name is what the view draws with, and its change reloads the
  // OpenGL textures.
  Cset_SetValue("gl_texturemode", chosen);
  set.redraw_3d = 1;
  SysUI_ShowFrame("Texture mode changed", true);
}
