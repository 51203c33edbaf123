// texture.cpp -- texture records, texture sources, the texture name order, lookup and the name hash.
#include "texwindow.h"
#include "texcolor.h"
#include "texmode.h"
#include "model/face.h"
#include "core/parse.h"
#include "core/settings.h"
#include "toolkit/wcontrol.h"
#include <GL/gl.h>
#include <cctype>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>

TTextureWindow* texWindow = nullptr;

// Copy at most size - 1 characters and always terminate.
static void CopyName(char* out, size_t size, const char* in) {
  size_t n = strlen(in);
  if (n > size - 1) n = size - 1;
  memcpy(out, in, n);
  out[n] = 0;
}

static int CompareNoCase(const char* a, const char* b) {
  for (;; a++, b++) {
    int ca = tolower((unsigned char)*a), cb = tolower((unsigned char)*b);
    if (ca != cb || !ca) return ca - cb;
  }
}

// ---------------------------------------------------------------- records

texInfo_t::texInfo_t() {
  memset(this, 0, sizeof(*this));
  gl_scale_s = gl_scale_t = 1.0f;
}

texInfo_t::~texInfo_t() {
  delete[] pixels;
  delete[] (unsigned char*)bitmap;
  delete[] pixels24;
  delete[] own_palette;
  delete[] anim_frames;
  if (sky) {
    delete[] sky->source;
    delete sky;
  }
  delete[] gl_image;
  frame_count = current_frame = 0;
}

bool texInfo_t::isWarp() const {
  return (kind == TEX_KIND_WAL && (q2_flags & SURF_WARP)) || name[0] == '*';
}

bool texInfo_t::isSkyQ1() const {
  return sky && kind == TEX_KIND_WAD && StartsNoCase(name, "sky");
}

textureEntry::textureEntry() { name[0] = 0; }

textureEntry::textureEntry(const char* text) { CopyName(name, sizeof(name), text ? text : ""); }

// ---------------------------------------------------------------- name order

// A name split as the order sees it: the digits before its first capital letter (frame
// numbers of "+0NAME") and the rest from that letter on.
struct texname_parts_t {
  char digits[48];
  const char* rest;
};

static texname_parts_t SplitName(const char* name) {
  texname_parts_t p;
  p.digits[0] = 0;
  size_t len = strlen(name);
  if (len > 2 && name[0] == '+' && (name[1] == 'A' || name[1] == 'a')) {
    p.rest = name + 2;
    return p;
  }
  int nd = 0, i = 0;
  int room = TextureNameLength();
  for (; i < room && name[i]; i++) {
    if (name[i] >= 'A' && name[i] <= 'Z') break;
    if (name[i] >= '0' && name[i] <= '9' && nd < (int)sizeof(p.digits) - 1) p.digits[nd++] = name[i];
  }
  p.digits[nd] = 0;
  p.rest = name + i;
  return p;
}

// Ordered by the rest of the name, then names with frame digits by their number before names
// without, then by the whole name: a strict total order, so bisection finds every name and
// only names equal ignoring case compare equal. Names are split in upper case, so a name
// sorts the same in any case.
int QCompare(const char* a, const char* b) {
  char A[48], B[48];
  CopyName(A, sizeof(A), a);
  CopyName(B, sizeof(B), b);
  for (char* p = A; *p; p++) *p = (char)toupper((unsigned char)*p);
  for (char* p = B; *p; p++) *p = (char)toupper((unsigned char)*p);
  texname_parts_t pa = SplitName(A), pb = SplitName(B);
  int c = CompareNoCase(pa.rest, pb.rest);
  if (c) return c;
  bool da = pa.digits[0] != 0, db = pb.digits[0] != 0;
  if (da != db) return da ? -1 : 1;
  if (da) {
    c = compare_numeric_strings(pa.digits, pb.digits);
    if (c) return c;
  }
  return CompareNoCase(A, B);
}

texInfo_t* FindTextureInList(texInfo_t* const* list, int count, const char* name) {
  if (!list || count <= 0 || !name || !*name) return nullptr;
  char key[48];
  CopyName(key, sizeof(key), name);
  for (char* k = key; *k; k++) *k = (char)toupper((unsigned char)*k);
  int lo = 0, hi = count;   // the name, if present, lies in [lo, hi)
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    int c = QCompare(key, list[mid]->name);
    if (c == 0) return list[mid];
    if (c > 0) lo = mid + 1; else hi = mid;
  }
  return nullptr;
}

// Equal names lie side by side in a sorted list, so the neighbours tell.
bool TextureNameCollides(texInfo_t* const* list, int count, int index) {
  if (!list || index < 0 || index >= count || !list[index]) return false;
  const texInfo_t* t = list[index];
  const int neighbours[] = {index - 1, index + 1};
  for (int at : neighbours) {
    const texInfo_t* o = at >= 0 && at < count ? list[at] : nullptr;
    if (o && QCompare(o->name, t->name) == 0 && CompareNoCase(o->source_name, t->source_name) != 0) return true;
  }
  return false;
}

void TextureListName(texInfo_t* const* list, int count, int index, const char* shown, char* out, size_t size) {
  if (TextureNameCollides(list, count, index))
    snprintf(out, size, "%s/%s", list[index]->source_name, shown);
  else
    snprintf(out, size, "%s", shown);
}

// ---------------------------------------------------------------- filters and face marks

int GetTextureModeValue(const char* name) {
  static const struct { const char* name; int value; } modes[] = {
    {"GL_NEAREST", 0x2600},
    {"GL_NEAREST_MIPMAP_NEAREST", 0x2700},
    {"GL_NEAREST_MIPMAP_LINEAR", 0x2702},
    {"GL_LINEAR", 0x2601},
    {"GL_LINEAR_MIPMAP_NEAREST", 0x2701},
    {"GL_LINEAR_MIPMAP_LINEAR", 0x2703},
  };
  if (!name) return 0;
  for (const auto& m : modes)
    if (!CompareNoCase(name, m.name)) return m.value;
  return 0;
}

// Sky faces are drawn as sky; tool, liquid and special-contents faces see-through.
void UpdateTextureTransFlags(face_s* f) {
  const texturedef_s& td = f->texdef;
  if ((td.flags & SURF_SKY) || StartsNoCase(td.name, "SKY")) {
    f->trans_face = f->sky_face = true;
    return;
  }
  static const char* const tools[] = {"CLIP", "TRIGGER", "HINT", "SKIP"};
  bool trans = (td.contents & ~(0x1 | 0x20000000)) || (td.flags & 0x3F0) || td.name[0] == '*';
  for (const char* tool : tools) trans = trans || StartsNoCase(td.name, tool);
  f->trans_face = trans;
  f->sky_face = false;
}

// ---------------------------------------------------------------- the store

TTextureWindow::TTextureWindow(HWND parent, const char* caption) : TCWindow(parent, "") {
  width = 300;
  height = 500;
  style |= 0x00200003;
  SetCaption(caption);
  DoNCPaint();
  warp_sin = new float[warp_phases];
  warp_cos = new float[warp_phases];
  for (int k = 0; k < warp_phases; k++) {
    float angle = 6.2831855f * (float)k / (float)warp_phases;
    warp_sin[k] = warp_amp_x * sinf(angle);
    warp_cos[k] = warp_amp_y * cosf(angle);
  }

  badtex = new qtexture_s();
  CopyName(badtex->name, sizeof(badtex->name), "badtex");
  badtex->width = badtex->height = 32;
  if (set.sin_mode) {
    // Three-byte blue, green, red pixels: a red two-by-two dot in every four-by-four block.
    badtex->pixels = new unsigned char[3073]();
    for (int y = 0; y < 32; y++)
      for (int x = 0; x < 32; x++)
        if ((y & 3) < 2 && (x & 3) < 2) badtex->pixels[(y * 32 + x) * 3 + 2] = 255;
  } else {
    badtex->pixels = new unsigned char[1025];
    memset(badtex->pixels, 127 + rand() % 128, 1025);
  }
  badtex->flat_color = (rand() & 1) ? 0x7F7F7F : 0xFFFFFF;
  badtex->flat_index = 255;
  badtex->gl_texture = 0;  // its OpenGL image is made when a face first needs it

  sources = current = new texWad();
  CopyName(sources->path, sizeof(sources->path), "None");
  normal_width = set.texture_width;
  normal_height = set.texture_height;
  saved_names = set.show_tex_names;
  CalcFF();
  CalcCell();
  texdef = new texturedef_s();
  InitTextureDef();
}

TTextureWindow::~TTextureWindow() {
  if (set.tex_animate && hwnd) {
    KillTimer(hwnd, 2);
    set.tex_animate = 0;
  }
  RemoveMemDC();
  delete[] warp_sin;
  delete[] warp_cos;
  while (sources) {
    texWad* next = sources->next;
    FreeTextures(sources);
    delete sources->head;
    delete sources;
    sources = next;
  }
  delete name_list;
  delete texdef;
  if (badtex) delete[] badtex->pixels;
  delete badtex;
  delete texColorMap;
  texColorMap = nullptr;
}

void TTextureWindow::InitSourceList(texWad* w) {
  if (w->head) return;
  w->head = new texInfo_t();
  texInfo_t* tail = new texInfo_t();
  w->head->next = tail;
  tail->prev = w->head;
}

texWad* TTextureWindow::QueryWadLoaded(const char* name) {
  if (!name) return nullptr;
  for (texWad* w = sources; w; w = w->next) {
    const char* last = w->path;
    // The component after the last separator that has text after it: a trailing
    // separator stays part of the component.
    for (const char* p = w->path; *p; p++)
      if ((*p == '\\' || *p == '/') && p[1]) last = p + 1;
    if (!CompareNoCase(last, name)) return w;
  }
  return nullptr;
}

void TTextureWindow::FreeTextures(texWad* w) {
  if (!w || !w->head) return;
  // The browser's right-clicked texture and the tool-bar list may point at the records going.
  right_clicked = nullptr;
  ClearToolbarList();
  texInfo_t* t = w->head->next;
  while (t) {
    texInfo_t* next = t->next;
    if (set.gl_mode && t->gl_texture) glDeleteTextures(1, &t->gl_texture);
    delete t;
    t = next;
  }
  w->head->next = nullptr;
}

// ---------------------------------------------------------------- name hash

int TTextureWindow::GetHashValue(const char* name, const char* dir) {
  long long s = 0;
  for (int i = 0; name[i]; i++) s += (signed char)name[i] * (i + 1);
  for (int j = 0; dir[j]; j++) s += (signed char)dir[j] * (j + 1);
  return (int)(llabs(s) % TEXTURE_HASH_SIZE);
}

pakentry_s* TTextureWindow::SearchHash(const char* name, const char* dir, texture_hash** table) {
  for (texture_hash* h = table[GetHashValue(name, dir)]; h; h = h->next)
    if (!CompareNoCase(h->name, name) && !CompareNoCase(h->dir, dir)) return &h->entry;
  return nullptr;
}

void TTextureWindow::AddToHashPak(const char* name, const char* dir, const pakentry_s* e,
                                  texture_hash** table) {
  texture_hash** at = &table[GetHashValue(name, dir)];
  for (; *at; at = &(*at)->next)
    if (!CompareNoCase((*at)->name, name)) return;
  texture_hash* h = new texture_hash();
  CopyName(h->name, sizeof(h->name), name);
  CopyName(h->dir, sizeof(h->dir), dir);
  if (e) h->entry = *e;
  *at = h;
}

void TTextureWindow::AddToHash(const char* name, const char* dir, texture_hash** table) {
  AddToHashPak(name, dir, nullptr, table);
}

// ---------------------------------------------------------------- completing and listing

const unsigned char* TexturePalette(const texInfo_t* t, int* step, int* count) {
  if (t->own_palette) {
    *step = PALSTEP;
    *count = set.hl_mode ? t->palette_count : 256;
    return t->own_palette;
  }
  *step = 3;
  *count = 256;
  return set.palette;
}

static texbitmap_t* MakeDisplayBitmap(const texInfo_t* t) {
  texbitmap_t* b = (texbitmap_t*)new unsigned char[sizeof(texbitmap_t)]();
  b->biSize = 40;
  b->biWidth = t->width;
  b->biHeight = -t->height;
  b->biPlanes = 1;
  b->biBitCount = 8;
  b->biSizeImage = (uint32_t)(t->width * t->height);
  if (!t->own_palette) {
    memcpy(b->colors, set.palette_quad, sizeof(b->colors));
    return b;
  }
  int step, count;
  const unsigned char* pal = TexturePalette(t, &step, &count);
  if (set.hl_mode) b->biClrUsed = (uint32_t)count;
  for (int i = 0; i < count && i < 256; i++)
    b->colors[i] = rgbquad_t{pal[i * step + 2], pal[i * step + 1], pal[i * step], 0};
  return b;
}

void TTextureWindow::CompleteTexture(texInfo_t* t) {
  int step, count;
  const unsigned char* pal = TexturePalette(t, &step, &count);
  unsigned long long flat = TranslateColors(count, pal, step, t->pixels, t->width * t->height);
  t->flat_color = (COLORREF)(flat & 0xFFFFFFFFu);
  t->flat_index = (int)(flat >> 32);

  // A sky one pixel wide or a liquid under four pixels has nothing to animate: it stays plain.
  if (t->kind == TEX_KIND_WAD && StartsNoCase(t->name, "sky") && t->width >= 2) {
    t->width /= 2;
    t->sky = new sky_s{0, 0, t->pixels};
    t->pixels = new unsigned char[t->width * t->height * 85 / 64 + 3]();
    CreateSkyBits(t->width, t->height, t->sky, t->pixels);
  } else if (t->isWarp() && t->width >= 4 && t->height >= 4) {
    size_t size = (size_t)t->width * t->height * 85 / 64;
    t->sky = new sky_s{0, 0, t->pixels};
    t->pixels = new unsigned char[size + t->width + 1]();
    memcpy(t->pixels, t->sky->source, size);
    CreateWaterBits(t->width, t->height, t->sky, t->pixels);
  }

  if (set.gl_mode) CalcGLBits(t, pal, step);
  if (set.sin_mode) {
    // The extended modes draw from blue, green, red pixels of every mip level.
    size_t n = (size_t)t->width * t->height * 85 / 64;
    delete[] t->pixels24;
    t->pixels24 = new unsigned char[n * 3 + 3]();
    for (size_t i = 0; i < n; i++) {
      const unsigned char* c = pal + t->pixels[i] * step;
      t->pixels24[i * 3] = c[2], t->pixels24[i * 3 + 1] = c[1], t->pixels24[i * 3 + 2] = c[0];
    }
  }
  t->bitmap = MakeDisplayBitmap(t);
  InsertTexture(t);
}

void TTextureWindow::InsertTexture(texInfo_t* t) {
  PreviewTexture(t);
  InitSourceList(current);
  texInfo_t* at = current->head->next;
  while (at->next && QCompare(at->name, t->name) <= 0) at = at->next;
  t->prev = at->prev;
  t->next = at;
  at->prev->next = t;
  at->prev = t;
  current->count++;
}

void TTextureWindow::ListCurrentSource() {
  ClearNameList();
  RefillToolbarList(current);
  const char* first = "";
  if (current && current->head) {
    int i = 0;
    for (texInfo_t* t = current->head->next; t && t->next; t = t->next, i++) {
      if (i == 0) first = t->name;
      InsertName(i, t->name);
    }
  }
  SetNameText(first);
  UpdateScrollbar(true, true);
  current_index = 0;
  ResetDefaults();
  RedrawContents();
}
