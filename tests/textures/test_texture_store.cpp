// test_texture_store.cpp -- the texture store: name order, lookup, sources, the name hash, and completing a record.
#include "textures/texwindow.h"
#include "app/zek.h"
#include "model/face.h"
#include "core/settings.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

// Checks how texture names are ordered, looked up and hashed, and what the store does to a record
// handed to CompleteTexture. The ordering tests run QCompare over kSorted, first pair by pair,
// then as the sort order that FindTextureInList searches. The store tests build records by hand
// with NewTexture, pass them to a TTextureWindow and read the result back from the linked list at
// current->head. Colour checks call GreyPalette first, because the palette lives in the global set
// and an index then equals its grey level. A test that changes the mode flags or PALSTEP has to
// put them back, since those globals outlive it.
static int Sign(int v) { return (v > 0) - (v < 0); }

// The size test must come first: std::equal gets no end for b and would read past a shorter one.
// The casts matter because tolower is undefined for negative char values.
static bool SameNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return tolower((unsigned char)x) == tolower((unsigned char)y);
         });
}

TEST(QCompare, PairsTable) {
  // A number after '+' counts by value, so +9BUTTON comes before +10BUTTON although '9' is the
  // greater character. Equal values still need a tie-break: +1X and +01X both hold 1, and the one
  // with the leading zero goes first.
  struct { const char *a, *b; int sign; } cases[] = {
    {"+1BUTTON", "+10BUTTON", -1},
    {"+9BUTTON", "+10BUTTON", -1},
    {"+0BUTTON", "+1BUTTON", -1},
    {"+ABUTTON", "+9BUTTON", 1},
    {"+ABUTTON", "BUTTON", -1},      // whole names: '+' before 'B'
    {"*WATER", "WATER", -1},
    {"*LAVA1", "LAVA1", -1},
    {"*LAVA1", "KLAVA", 1},          // sorts as LAVA1
    {"sky4", "SKY4", 0},
    {"+0slime", "+0SLIME", 0},
    {"+0X", "-0X", -1},              // different names never compare equal
    {"+1X", "+01X", 1},
    {"+9999999999X", "+10000000000X", -1},  // no overflow
    {"", "", 0},
    {"", "A", -1},
  };
  for (const auto& c : cases) {
    // Only the sign of the result is compared, so QCompare may return any magnitude. The swapped
    // call on the next line must give the opposite sign.
    EXPECT_EQ(Sign(QCompare(c.a, c.b)), c.sign) << c.a << " vs " << c.b;
    EXPECT_EQ(Sign(QCompare(c.b, c.a)), -c.sign) << c.b << " vs " << c.a;
  }
}

// Names of every shape the game collections hold, in their expected order.
static const std::vector<std::string> kSorted = {
  "*04AWATER", "+0BUTTON", "+1BUTTON", "+9BUTTON", "+10BUTTON", "+ABUTTON", "BUTTON",
  "{FENCE", "*LAVA1", "SKY4", "+0SLIME", "+1slime", "SLIME", "*WATER", "WATER",
};

// std::sort has undefined behaviour when its comparison contradicts itself, so the order is
// checked over each pair and triple of the 25 names, including ones whose leading marks and digits
// could pull the rules apart.
TEST(QCompare, StrictTotalOrderOverTrickyNames) {
  std::vector<std::string> names = kSorted;
  for (const char* extra : {"{1B", "B", "2B", "+0X", "-0X", "+1X", "+01X", "_1B", "1b", "~Z"})
    names.push_back(extra);
  for (const auto& a : names)
    for (const auto& b : names) {
      int ab = Sign(QCompare(a.c_str(), b.c_str()));
      EXPECT_EQ(ab, -Sign(QCompare(b.c_str(), a.c_str()))) << a << " " << b;
      // Zero is reserved for names that differ in case alone; a tie between other names would make
      // a lookup ambiguous.
      EXPECT_EQ(ab == 0, SameNoCase(a, b)) << a << " " << b;
      for (const auto& c : names) {
        // Transitivity: a before b and b before c must put a before c.
        if (ab < 0 && QCompare(b.c_str(), c.c_str()) < 0) {
          EXPECT_LT(QCompare(a.c_str(), c.c_str()), 0) << a << " < " << b << " < " << c;
        }
      }
    }
}

TEST(QCompare, ShuffledNamesSortAndAreFoundInAnyCase) {
  std::vector<std::string> names = kSorted;
  // The fixed seed repeats the same shuffle from run to run, so a failure can be reproduced.
  std::mt19937 rng(7);
  std::shuffle(names.begin(), names.end(), rng);
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return QCompare(a.c_str(), b.c_str()) < 0; });
  // Exact equality can be demanded because no two names in kSorted are equal without case, which
  // leaves a single valid order.
  EXPECT_EQ(names, kSorted);

  // Sized once and never grown, because list keeps pointers into it that a reallocation would
  // leave dangling.
  std::vector<texInfo_t> records(names.size());
  std::vector<texInfo_t*> list;
  for (size_t i = 0; i < names.size(); i++) {
    strcpy(records[i].name, names[i].c_str());
    list.push_back(&records[i]);
  }
  for (size_t i = 0; i < names.size(); i++) {
    std::string lower = names[i];
    for (char& ch : lower) ch = (char)tolower((unsigned char)ch);
    // Comparing addresses shows that the lookup returns the very record in the list. The list is
    // already in QCompare order here.
    EXPECT_EQ(FindTextureInList(list.data(), (int)list.size(), lower.c_str()), &records[i]) << lower;
    EXPECT_EQ(FindTextureInList(list.data(), (int)list.size(), names[i].c_str()), &records[i]);
  }
  EXPECT_EQ(FindTextureInList(list.data(), (int)list.size(), "NOSUCH"), nullptr);
  EXPECT_EQ(FindTextureInList(list.data(), (int)list.size(), ""), nullptr);
  EXPECT_EQ(FindTextureInList(list.data(), (int)list.size(), nullptr), nullptr);
  // The count limits the search, not the array: with 1 the first record is still found, with 0 the
  // same name is not.
  EXPECT_EQ(FindTextureInList(list.data(), 1, "*04awater"), &records[0]);
  EXPECT_EQ(FindTextureInList(list.data(), 0, "*04AWATER"), nullptr);
}

TEST(TextureModes, FilterNames) {
  // The values are OpenGL's own enum numbers. Case is ignored, and GL_LINEARX shows that a known
  // name with a letter added is refused; 0 means no match.
  struct { const char* name; int value; } cases[] = {
    {"GL_NEAREST", 9728}, {"gl_nearest_mipmap_nearest", 9984}, {"GL_NEAREST_MIPMAP_LINEAR", 9986},
    {"GL_LINEAR", 9729}, {"GL_LINEAR_MIPMAP_NEAREST", 9985}, {"GL_LINEAR_MIPMAP_LINEAR", 9987},
    {"GL_LINEARX", 0}, {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(GetTextureModeValue(c.name), c.value) << c.name;
  EXPECT_EQ(GetTextureModeValue(nullptr), 0);
}

TEST(TextureStore, ConstructedWithBadtexAndTheNoneSource) {
  TTextureWindow store;
  ASSERT_NE(store.badtex, nullptr);
  EXPECT_STREQ(store.badtex->name, "badtex");
  EXPECT_EQ(store.badtex->width, 32);
  EXPECT_EQ(store.badtex->flat_index, 255);
  EXPECT_EQ(store.badtex->gl_texture, 0) << "its OpenGL image is made when a face needs it";
  EXPECT_GE(store.badtex->pixels[0], 127);
  // A 32 x 32 top level takes 1024 bytes, so index 1024 is the first pixel of the next mip level,
  // which must start with the same colour.
  EXPECT_EQ(store.badtex->pixels[0], store.badtex->pixels[1024]);
  ASSERT_NE(store.sources, nullptr);
  EXPECT_EQ(store.sources, store.current);
  EXPECT_STREQ(store.sources->path, "None");
  EXPECT_EQ(store.sources->next, nullptr);
  EXPECT_FLOAT_EQ(store.warp_sin[4], 4.0f);
  EXPECT_FLOAT_EQ(store.warp_cos[0], 4.0f);
}

TEST(TextureStore, QueryWadLoadedByLastComponent) {
  TTextureWindow store;
  texWad* wad = new texWad();
  strcpy(wad->path, "c:\\q\\id1\\base.wad");
  texWad* dir = new texWad();
  strcpy(dir->path, "e1u1\\");
  dir->kind = TEXWAD_DIRECTORY;
  // The chain becomes dir, wad, None, which is why the last check reaches None through two next
  // links.
  wad->next = store.sources;
  dir->next = wad;
  store.sources = dir;
  EXPECT_EQ(store.QueryWadLoaded("base.wad"), wad);
  EXPECT_EQ(store.QueryWadLoaded("BASE.WAD"), wad);
  // The whole last component has to match, extension included. For a directory the trailing
  // backslash belongs to it, so e1u1 alone finds nothing.
  EXPECT_EQ(store.QueryWadLoaded("base"), nullptr);
  EXPECT_EQ(store.QueryWadLoaded("e1u1"), nullptr);
  EXPECT_EQ(store.QueryWadLoaded("e1u1\\"), dir);
  EXPECT_EQ(store.QueryWadLoaded("None"), store.sources->next->next);
}

TEST(TextureHash, ValuesDuplicatesAndBoundedNames) {
  TTextureWindow store;
  // Each character is weighted by its position, counted from 1 and restarted for the second
  // string: AB gives 65 * 1 + 66 * 2 = 197, while A with B gives 65 + 66 = 131.
  EXPECT_EQ(store.GetHashValue("A", ""), 65);
  EXPECT_EQ(store.GetHashValue("AB", ""), 197);
  EXPECT_EQ(store.GetHashValue("A", "B"), (65 + 66) % 331);

  texture_hash* table[TEXTURE_HASH_SIZE] = {};
  pakentry_s e = {};
  strcpy(e.name, "textures/e1u1/floor1_3.wal");
  e.filepos = 1234;
  e.filelen = 99;
  // "AB/" and "CA/" weigh the same, so both names land in one bucket.
  ASSERT_EQ(store.GetHashValue("FLOOR", "AB/"), store.GetHashValue("FLOOR", "CA/"));
  store.AddToHashPak("FLOOR", "AB/", &e, table);
  store.AddToHash("FLOOR", "CA/", table);   // same name under another directory: nothing added
  store.AddToHash("WALL", "AB/", table);
  pakentry_s* found = store.SearchHash("FLOOR", "AB/", table);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->filepos, 1234);
  // SearchHash compares the directory too: CA/ leads to the same bucket, but the node there was
  // stored for AB/.
  EXPECT_EQ(store.SearchHash("FLOOR", "CA/", table), nullptr);
  ASSERT_NE(store.SearchHash("WALL", "AB/", table), nullptr);
  // A name added without a pak entry is still found, with its file position left at 0.
  EXPECT_EQ(store.SearchHash("WALL", "AB/", table)->filepos, 0);

  std::string long_name(40, 'N');
  store.AddToHash(long_name.c_str(), "d/", table);
  // The bucket follows from the 40-character name as passed in, although the node keeps just the
  // first 31 characters.
  int bucket = store.GetHashValue(long_name.c_str(), "d/");
  ASSERT_NE(table[bucket], nullptr);
  EXPECT_EQ(std::string(table[bucket]->name), std::string(31, 'N'));

  int nodes = 0;
  // The caller frees the nodes. Taking head by reference empties the bucket itself, and the count
  // proves that FLOOR under CA/ made no node: FLOOR, WALL and the long name remain.
  for (texture_hash*& head : table)
    while (head) {
      texture_hash* next = head->next;
      delete head;
      head = next;
      nodes++;
    }
  EXPECT_EQ(nodes, 3);
}

// A grey ramp: entry k is (k, k, k).
static void GreyPalette() {
  for (int k = 0; k < 256; k++) {
    // The palette is held twice, as packed triples and as quads, and both copies have to agree.
    set.palette[k * 3] = set.palette[k * 3 + 1] = set.palette[k * 3 + 2] = (unsigned char)k;
    set.palette_quad[k] = rgbquad_t{(uint8_t)k, (uint8_t)k, (uint8_t)k, 0};
  }
}

static texInfo_t* NewTexture(const char* name, int w, int h, unsigned char fill) {
  texInfo_t* t = new texInfo_t();
  strcpy(t->name, name);
  t->width = w;
  t->height = h;
  // Four mip levels take 1 + 1/4 + 1/16 + 1/64 = 85/64 of the top level: 8 x 8 needs 85 bytes, and
  // with the 3 extra 88 are allocated.
  size_t size = (size_t)w * h * 85 / 64 + 3;
  t->pixels = new unsigned char[size];
  memset(t->pixels, fill, size);
  return t;
}

static std::vector<std::string> SourceNames(const texWad* w) {
  std::vector<std::string> names;
  // The list has an end node on each side that holds no texture: the walk starts after head and
  // stops at the node without a next.
  for (texInfo_t* t = w->head->next; t->next; t = t->next) names.push_back(t->name);
  return names;
}

TEST(TextureStore, CompletingInsertsInOrderAndKeepsLoadingOrderOfEqualNames) {
  GreyPalette();
  TTextureWindow store;
  texInfo_t* first_wall = NewTexture("WALL", 8, 8, 100);
  // The two WALLs differ in fill, and first_wall is kept in a variable so that the older one can
  // be told apart after sorting.
  for (texInfo_t* t : {NewTexture("+1SLIME", 8, 8, 10), first_wall, NewTexture("+0SLIME", 8, 8, 10),
                       NewTexture("ARCH", 8, 8, 10), NewTexture("WALL", 8, 8, 200)})
    store.CompleteTexture(t);
  EXPECT_EQ(store.current->count, 5);
  EXPECT_EQ(SourceNames(store.current),
            (std::vector<std::string>{"ARCH", "+0SLIME", "+1SLIME", "WALL", "WALL"}));
  texInfo_t* head = store.current->head;
  EXPECT_EQ(head->prev, nullptr);
  // Four steps forward reach the older WALL and three back return to ARCH, so the prev links must
  // mirror the next links.
  EXPECT_EQ(head->next->next->next->next->prev->prev->prev, head->next);
  EXPECT_EQ(head->next->next->next->next, first_wall);   // the older WALL first

  EXPECT_EQ(first_wall->flat_color, MakeColor(100, 100, 100));
  EXPECT_EQ(first_wall->flat_index, 100);
  ASSERT_NE(first_wall->bitmap, nullptr);
  EXPECT_EQ(first_wall->bitmap->biSize, 40u);
  // A negative height marks a Windows bitmap as stored top row first, the order the pixels are in.
  EXPECT_EQ(first_wall->bitmap->biHeight, -8);
  EXPECT_EQ(first_wall->bitmap->biBitCount, 8);
  EXPECT_EQ(first_wall->bitmap->biSizeImage, 64u);
  EXPECT_EQ(first_wall->bitmap->colors[77].rgbGreen, 77);
}

TEST(TextureStore, SkiesHalveAndLiquidsWarpUnlessTooSmall) {
  GreyPalette();
  TTextureWindow store;
  // The field animated tells whether CompleteTexture attached a sky structure. A Quake sky holds
  // two layers side by side, so SKY1 goes from 16 to 8 wide. SURF_WARP counts for a .wal only:
  // LIQUID warps, LIQUID2 with the same flag does not.
  struct { const char* name; int w, h; int kind; int q2_flags; bool animated; int width_after; } cases[] = {
    {"SKY1", 16, 8, TEX_KIND_WAD, 0, true, 8},
    {"sky1x", 1, 8, TEX_KIND_WAD, 0, false, 1},     // one pixel wide: a plain texture
    {"SKY2", 16, 8, TEX_KIND_WAL, 0, false, 16},    // a .wal named sky is no Quake sky
    {"*WATER", 8, 8, TEX_KIND_WAD, 0, true, 8},
    {"*TINY", 2, 8, TEX_KIND_WAD, 0, false, 2},     // under four pixels: plain
    {"LIQUID", 8, 8, TEX_KIND_WAL, SURF_WARP, true, 8},
    {"LIQUID2", 8, 8, TEX_KIND_WAD, SURF_WARP, false, 8},
  };
  for (const auto& c : cases) {
    texInfo_t* t = NewTexture(c.name, c.w, c.h, 50);
    t->kind = c.kind;
    t->q2_flags = c.q2_flags;
    // Remembered because an animated texture moves its loaded buffer to sky->source and gets a new
    // one for pixels, while a plain texture keeps the loaded one.
    unsigned char* loaded = t->pixels;
    store.CompleteTexture(t);
    EXPECT_EQ(t->sky != nullptr, c.animated) << c.name;
    EXPECT_EQ(t->width, c.width_after) << c.name;
    if (t->sky) {
      EXPECT_EQ(t->sky->source, loaded) << c.name;
      EXPECT_NE(t->pixels, loaded) << c.name;
    } else {
      EXPECT_EQ(t->pixels, loaded) << c.name;
    }
  }
  texInfo_t* sky = store.current->head->next;
  while (sky->next && strcmp(sky->name, "SKY1")) sky = sky->next;
  // The loop also stops on the end node, whose next is null, so this tells a found SKY1 from a
  // missing one.
  ASSERT_NE(sky->next, nullptr);
  EXPECT_TRUE(sky->isSkyQ1());
}

TEST(TextureStore, OwnPaletteGivesTheBitmapItsColours) {
  GreyPalette();
  int saved_step = PALSTEP;
  set.sin_mode = set.hl_mode = 1;
  PALSTEP = 3;
  {
    // The store lives in an inner block so that it is destroyed before the mode flags and PALSTEP
    // change back.
    TTextureWindow store;
    texInfo_t* t = NewTexture("HLTEX", 4, 4, 1);
    // The buffer has room for 256 entries, but two are in use, and the bitmap's colour count must
    // follow this number.
    t->palette_count = 2;
    t->own_palette = new unsigned char[256 * 3]();
    unsigned char pal[6] = {10, 20, 30, 200, 100, 50};
    memcpy(t->own_palette, pal, sizeof(pal));
    store.CompleteTexture(t);
    EXPECT_EQ(t->bitmap->biClrUsed, 2u);
    EXPECT_EQ(t->bitmap->colors[1].rgbRed, 200);
    EXPECT_EQ(t->bitmap->colors[1].rgbBlue, 50);
    EXPECT_EQ(t->flat_color, MakeColor(200, 100, 50));
    // The index refers to the texture's own palette: entry 1 is (200, 100, 50), which is nowhere
    // near grey 1 of the game palette.
    EXPECT_EQ(t->flat_index, 1);
  }
  set.sin_mode = set.hl_mode = 0;
  PALSTEP = saved_step;
}

TEST(FaceMarks, SkyToolAndPlainFaces) {
  // The WALL rows share a plain name, so contents and flags alone decide them: 0x8 in contents or
  // 0x10 in flags marks the face, 0x400 does not. For a sky, either the name or SURF_SKY is
  // enough, and it sets both marks.
  struct { const char* name; int contents, flags; bool trans, sky; } cases[] = {
    {"CLIP", 0, 0, true, false},
    {"clipper", 0, 0, true, false},
    {"trigger", 0, 0, true, false},
    {"HINTSKIP", 0, 0, true, false},
    {"skip", 0, 0, true, false},
    {"*slime", 0, 0, true, false},
    {"skybox", 0, 0, true, true},
    {"WALL", 0, SURF_SKY, true, true},
    {"WALL", 1, 0, false, false},
    {"WALL", 0x20000001, 0, false, false},
    {"WALL", 0x8, 0, true, false},
    {"WALL", 0, 0x10, true, false},
    {"WALL", 0, 0x400, false, false},
    {"WALL", 0, 0, false, false},
  };
  for (const auto& c : cases) {
    face_s f = {};
    strcpy(f.texdef.name, c.name);
    f.texdef.contents = c.contents;
    f.texdef.flags = c.flags;
    // Both marks start true, so a false result must have been written by the call and cannot be a
    // leftover.
    f.trans_face = f.sky_face = true;
    UpdateTextureTransFlags(&f);
    EXPECT_EQ(f.trans_face, c.trans) << c.name << " " << c.contents << " " << c.flags;
    EXPECT_EQ(f.sky_face, c.sky) << c.name;
  }
}
