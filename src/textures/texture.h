// texture.h -- the texture store: texture records, their sources, the name order and lookup.
#pragma once
#include "core/wintypes.h"
#include <cstdint>

struct face_s;
struct texturedef_s;
class map;

// The per-face copy of a texture that faces cache and the renderers read. The face owns the
// record; the pixel buffer stays with the texture.
struct qtexture_s {
  char name[32];
  int width, height;
  unsigned char* pixels;      // 24-bit pixels in the extended texture modes, palette indexes otherwise
  COLORREF flat_color;
  int flat_index;
  int gl_texture;
};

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

// True for a texture name or directory that stays inside the texture folder: no "..", no
// drive and no leading separator.
bool IsSafeTextureName(const char* name);

// OpenGL filter value of a filter name ("GL_LINEAR" and the like); 0 for any other name.
int GetTextureModeValue(const char* name);

// Mark a face transparent or sky from its texture definition.
void UpdateTextureTransFlags(face_s* f);
// The first high-resolution image of a texture in the directories of gl_highres_path (";"
// between them): the walk ends at the first directory holding files of that exact name.
bool LoadHighResImage(const char* name, unsigned char** pixels, int* width, int* height);
// A texture leaves the animation chain a map's set gave it.
void ReleaseAnimationChain(texInfo_t* t);
// Every open map's faces drop their cached texture records.
void UnloadTextures();

// The texture store. The same object is the texture browser window; this is the store's half.
class TTextureWindow {
public:
  TTextureWindow();
  virtual ~TTextureWindow();
  TTextureWindow(const TTextureWindow&) = delete;
  TTextureWindow& operator=(const TTextureWindow&) = delete;

  // Lookup.
  // The texture of that name in m's set, or null; a Quake 2 directory picks among textures of
  // one name from several directories.
  texInfo_t* GetTextureByName(map* m, const char* name, const char* dir = nullptr);
  // A new per-face record for the name from the map being drawn; the badtex copy when unknown.
  qtexture_s* GetQTexture(const char* name, const char* dir = nullptr);
  texWad* QueryWadLoaded(const char* name);
  void FreeTextures(texWad* w);

  // The name hash of the used-texture scanner.
  int GetHashValue(const char* name, const char* dir);
  pakentry_s* SearchHash(const char* name, const char* dir, texture_hash** table);
  void AddToHash(const char* name, const char* dir, texture_hash** table);
  void AddToHashPak(const char* name, const char* dir, const pakentry_s* e, texture_hash** table);

  // Palette matching and derived images.
  int BestColor(const unsigned char* palette, int r, int g, int b, int first, int last);
  unsigned long long TranslateColors(int count, const unsigned char* palette, int step,
                                     const unsigned char* pixels, int n);
  int GetRandomFlat();
  int AveragePixels(int n);
  void CalcGLBits(texInfo_t* t, const unsigned char* palette, int step);
  void CreateSkyBits(int w, int h, sky_s* sky, void* out);
  void CreateWaterBits(int w, int h, sky_s* sky, void* out);

  // The steps every loader shares: finish a record that has its name, size and pixels and
  // insert it into the current source; then list the filled source.
  void CompleteTexture(texInfo_t* t);
  // Show a finished record and insert it into the current source in name order.
  void InsertTexture(texInfo_t* t);
  void ListCurrentSource();
  // Make a source's empty list between its two sentinels.
  static void InitSourceList(texWad* w);

  // The current texture definition that new and re-textured faces receive.
  void getTextureDef(texturedef_s* out);

  // The per-map texture set: a new source linked in as the current one and loaded; the set of
  // a map's sources rebuilt.
  void AddWad(texWad* source, const char* name, const char* path, int gameType);
  void SetUpMap(map* m);
  // The map's used-texture set scanned again, then its set rebuilt.
  void ScanInUse(map* m);
  // Remove a source from every open map and from the store, and free it.
  void UnloadWad(const char* name, bool verbose);
  // One texture ("dir/name") that m names but its set lacks, loaded into its used-texture set.
  texInfo_t* TryLoadTextureWal(map* m, const char* fullName);

  // Wad files.
  bool CheckWad(char* path);
  void LoadTextures(char* path, int showProgress);
  void CreateFakeWad(char* path);

  // Quake 2 .wal textures: one texture directory of a pak, one on disk, the textures a map
  // uses (disk before pak), and a pak's textures as a name hash.
  void LoadPakDirectory(const char* dir, const char* pakPath);
  void LoadTextureDirectory(const char* texturePath, const char* dir);
  void LoadTexturesInUse(const char* texturePath, map* m);
  void GatherPakTextures(const char* pakPath, texture_hash** table);
  // The file texturePath\dir\base.wal as a record of the current source, or null.
  texInfo_t* LoadWalFile(const char* texturePath, const char* dir, const char* base, int index);

  // The browser half that the store drives (the window's own drawing and lists).
  void PreviewTexture(texInfo_t* t);
  void ClearNameList();
  void InsertName(int position, const char* name);
  void SetNameText(const char* name);
  void RefillToolbarList(texWad* w);
  void UpdateScrollbar(bool redraw, bool reset);
  void ResetDefaults();
  void RedrawContents();
  void CalcFrequents();
  void ChangeToMap(map* m);
  void SetWindowCaption(const char* text);

  texWad* sources = nullptr;  // newest first; the sentinel source "None" stays last
  texWad* current = nullptr;  // the source the loaders fill
  qtexture_s* badtex = nullptr;
  int current_index = 0;
  int anim_tick = 0;
  float warp_amp_x = 4.0f, warp_amp_y = 4.0f;
  float warp_wavelength_x = 64.0f, warp_wavelength_y = 64.0f;
  int warp_phases = 16;
  float* warp_sin = nullptr;
  float* warp_cos = nullptr;
};

extern TTextureWindow* texWindow;
