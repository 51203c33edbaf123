// texture.h -- the texture store's records: texture records, their sources, the texture name
// order and lookup. The store itself, which is also the browser window, is in texwindow.h.
#pragma once
#include "core/wintypes.h"
#include "model/face.h"
#include <cstdint>

struct face_s;
struct texturedef_s;
class map;

// The animated state of a sky or water texture: scroll offsets and the pixels as loaded
// (all four mip levels; a Quake sky at its full width).
struct sky_s {
  int row, col;
  unsigned char* source;      // owned
};

// An 8-bit top-down DIB header with its colour table, byte for byte a BITMAPINFO of 256 colours.
struct texbitmap_t {
  uint32_t biSize;
  int32_t biWidth, biHeight;
  uint16_t biPlanes, biBitCount;
  uint32_t biCompression, biSizeImage;
  int32_t biXPelsPerMeter, biYPelsPerMeter;
  uint32_t biClrUsed, biClrImportant;
  rgbquad_t colors[256];
};

// A new w x h header with the game palette as its colour table; freed with delete[] as bytes.
texbitmap_t* GamePaletteBitmap(int w, int h);

// Animation kinds of a texture.
enum { TEX_ANIM_NONE = 0, TEX_ANIM_CHAIN = 1, TEX_ANIM_WARP = 2 };
// Where a texture came from.
enum { TEX_KIND_WAD = 0, TEX_KIND_WAL = 1 };
// Quake 2 surface flags the store looks at.
enum { SURF_SKY = 0x4, SURF_WARP = 0x8 };

// One loaded texture, kept in the sorted list of its source.
struct texInfo_t {
  texInfo_t();
  ~texInfo_t();
  texInfo_t(const texInfo_t&) = delete;
  texInfo_t& operator=(const texInfo_t&) = delete;

  bool isWarp() const;
  bool isSkyQ1() const;

  int index;                  // lump number in a wad, load order in a directory
  char name[260];             // upper case, at most LUMP_NAME_LENGTH - 1 characters
  unsigned char* pixels;      // four mip levels of palette indexes
  unsigned char* pixels24;    // the extended texture modes: four mip levels of blue, green, red
  int width, height;
  COLORREF flat_color;
  int flat_index;
  texbitmap_t* bitmap;        // thumbnail header and colour table
  unsigned char* own_palette; // SiN: 256 entries of PALSTEP bytes; Half-Life: palette_count of 3
  uint16_t palette_count;
  int use_count;
  texInfo_t** anim_frames;    // chain head only: frame_count records, element 0 the head
  int anim_kind;
  int frame_count;
  int current_frame;
  sky_s* sky;
  unsigned gl_texture;
  int gl_width, gl_height;
  float gl_scale_s, gl_scale_t;
  unsigned char* gl_image;    // RGB or RGBA image for upload
  unsigned char selected;
  int q2_flags, q2_contents, q2_value;
  int kind;
  char source_name[32];       // wad base name in upper case, or the texture directory
  texInfo_t *prev, *next;
};

// Kinds of a texture source.
enum { TEXWAD_FILE = 0, TEXWAD_DIRECTORY = 1 };

// One texture source: a wad file, a texture directory on disk or in a pak, or a map's
// used-texture set. Its textures lie between two empty sentinel records in name order.
struct texWad {
  int kind = TEXWAD_FILE;
  char path[128] = {};
  int count = 0;
  texInfo_t* head = nullptr;  // head sentinel; null until loaded
  texWad* next = nullptr;
};

// A texture-directory name as the map reader collects them.
struct textureEntry {
  textureEntry();
  explicit textureEntry(const char* text);
  char name[64];
};

// One entry of a pak file's directory.
struct pakentry_s {
  char name[56];
  int32_t filepos, filelen;
};

// A node of the texture name hash that the Quake 2 used-texture scanner fills.
enum { TEXTURE_HASH_SIZE = 331 };
struct texture_hash {
  char name[32] = {};
  char dir[32] = {};          // with its trailing separator
  pakentry_s entry = {};
  texture_hash* next = nullptr;
};

// The order of every texture list and lookup: negative when a sorts first, 0 only for names
// equal ignoring case. Animation frames ("+0name") and liquids ("*name") sort under their name.
int QCompare(const char* a, const char* b);
// The texture of that name in a sorted list, or null.
texInfo_t* FindTextureInList(texInfo_t* const* list, int count, const char* name);

// Whether the texture at `index` of a sorted list shares its name with one of another folder;
// a list then shows it as "folder/name" (`shown` being the name as the list would show it).
bool TextureNameCollides(texInfo_t* const* list, int count, int index);
void TextureListName(texInfo_t* const* list, int count, int index, const char* shown, char* out, size_t size);

// True for a texture name or directory that stays inside the texture folder: no "..", no
// drive and no leading separator.
bool IsSafeTextureName(const char* name);

// OpenGL filter value of a filter name ("GL_LINEAR" and the like); 0 for any other name.
int GetTextureModeValue(const char* name);

// The palette that a texture's pixels index, its entry width and its entry count: its own in the
// extended modes (Half-Life: palette_count entries), else the game palette.
const unsigned char* TexturePalette(const texInfo_t* t, int* step, int* count);
// Mark a face transparent or sky from its texture definition.
void UpdateTextureTransFlags(face_s* f);
// The first high-resolution image of a texture in the directories of gl_highres_path (";"
// between them): the walk ends at the first directory holding files of that exact name.
bool LoadHighResImage(const char* name, unsigned char** pixels, int* width, int* height);
// A texture leaves the animation chain a map's set gave it.
void ReleaseAnimationChain(texInfo_t* t);
// A map's used-texture set name: "Use(" its file name ")".
void UsedSetName(const map* m, char* out, size_t size);
// Every open map's faces drop their cached texture records.
void UnloadTextures();


class TTextureWindow;
// The texture store and browser; null until the MDI client makes it.
extern TTextureWindow* texWindow;
