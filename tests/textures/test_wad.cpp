// test_wad.cpp -- wad reading in the three texture modes, on wads generated here and the real ones.
#include "textures/texwindow.h"
#include "textures/wadfile.h"
#include "texfixtures.h"
#include "app/zek.h"
#include "core/settings.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

// The texture mode of one test: flags and widths as the command line would set them.
class TextureMode {
public:
  // The initialisers save the four globals before the body overwrites them. Half-Life turns on
  // both flags, SiN just sin_mode, and Quake neither. SiN also differs in its widths: 4 bytes a
  // palette entry and 32-byte lump names, against 3 and 16.
  explicit TextureMode(int mode)
      : sin_(set.sin_mode), hl_(set.hl_mode), step_(PALSTEP), length_(LUMP_NAME_LENGTH) {
    set.sin_mode = mode != WAD_QUAKE;
    set.hl_mode = mode == WAD_HALFLIFE;
    PALSTEP = mode == WAD_SIN ? 4 : 3;
    LUMP_NAME_LENGTH = mode == WAD_SIN ? 32 : 16;
  }
  // Restoring in the destructor also covers a test that a failed ASSERT leaves early, so the next
  // test finds the old mode.
  ~TextureMode() {
    set.sin_mode = sin_, set.hl_mode = hl_;
    PALSTEP = step_, LUMP_NAME_LENGTH = length_;
  }

private:
  int sin_, hl_, step_, length_;
};

// A grey game palette, a store with one fresh source, and answers for every box.
struct WadFixture {
  // The new source goes to the front of the chain and becomes current, so the loaded textures land
  // in it and not in the None source behind it.
  explicit WadFixture(int mode) : mode_(mode) {
    for (int k = 0; k < 256; k++) {
      set.palette[k * 3] = set.palette[k * 3 + 1] = set.palette[k * 3 + 2] = (unsigned char)k;
      set.palette_quad[k] = rgbquad_t{(uint8_t)k, (uint8_t)k, (uint8_t)k, 0};
    }
    source = new texWad();
    source->next = store.sources;
    store.sources = store.current = source;
  }
  // Load `bytes` written as `name`; the source's records in list order.
  std::vector<texInfo_t*> Load(const std::string& name, const std::string& bytes) {
    // The file is written under the program directory but loaded by its bare name, which is why
    // messages and the source path read x.wad and not a full path.
    WriteFileBytes(home.file(name), bytes);
    return LoadPath(name);
  }
  std::vector<texInfo_t*> LoadPath(const std::string& name) {
    char path[260];
    snprintf(path, sizeof(path), "%s", name.c_str());
    store.LoadTextures(path, 1);
    std::vector<texInfo_t*> list;
    // The head stays null when nothing gave the source a list, and the result is then empty. The
    // returned pointers refer to the store's records, so they are good only while the fixture
    // lives.
    if (source->head)
      for (texInfo_t* t = source->head->next; t->next; t = t->next) list.push_back(t);
    return list;
  }
  // A missing log file reads as an empty log, so a test can demand that nothing was logged without
  // caring whether the file was made.
  std::string Log() { return FileExists(home.file("zek.log")) ? ReadFileBytes(home.file("zek.log")) : ""; }
  std::vector<std::string> Names(const std::vector<texInfo_t*>& list) {
    std::vector<std::string> names;
    for (texInfo_t* t : list) names.push_back(t->name);
    return names;
  }

  // Declaration order matters: the mode and the program directory must be in place before the
  // store is constructed. Destruction runs backwards, so the store goes first, while its mode
  // still holds.
  TextureMode mode_;
  TempProgramDir home;
  ScriptedPrompts prompts;
  TTextureWindow store;
  texWad* source;
};

TEST(Wad, QuakeWadOfEveryKindOfLump) {
  WadFixture f(WAD_QUAKE);
  std::string wad = MakeWad("WAD2", {
    {"WALL", 'D', QuakeMip("WALL", 16, 8, 10)},
    {"PALETTE", 0, std::string(768, 0)},
    {"sky4", 'D', QuakeMip("sky4", 32, 16, 1)},
    {"*water1", 'D', QuakeMip("*water1", 8, 8, 1)},
    {"wall", 'C', QuakeMip("wall", 8, 8, 200)},                      // a second WALL, loaded later
    {"ABCDEFGHIJKLMNOP", 'D', QuakeMip("ABCDEFGHIJKLMNOP", 8, 8, 1)}, // sixteen characters
    {"conchars", 'D', QuakeMip("conchars", 8, 8, 1)},
    {"HUGE", 'D', QuakeMip("HUGE", 8, 8, 1), 300000},                // oversized: a placeholder
    {"+0SLIME", 'D', QuakeMip("+0SLIME", 8, 8, 1)},
  });
  auto list = f.Load("base.wad", wad);
  // Nine lumps give seven records: PALETTE and conchars are no textures. Names come out in upper
  // case, and the sixteen-character one is cut to fifteen to leave room for its terminator.
  EXPECT_EQ(f.Names(list), (std::vector<std::string>{"ABCDEFGHIJKLMNO", "HUGE", "SKY4", "+0SLIME",
                                                     "WALL", "WALL", "*WATER1"}));
  EXPECT_EQ(f.source->count, 7);
  EXPECT_STREQ(f.source->path, "base.wad");
  EXPECT_TRUE(f.prompts.boxes.empty());
  EXPECT_EQ(f.Log(), "");

  texInfo_t* sky = list[2];
  // The sky was 32 wide in the wad and has been halved.
  EXPECT_EQ(sky->width, 16);
  EXPECT_EQ(sky->height, 16);
  EXPECT_TRUE(sky->isSkyQ1());
  // The index is the lump's place in the wad directory, counted from 0 with the skipped lumps
  // included: sky4 is third, so 2, and the second WALL is fifth, so 4.
  EXPECT_EQ(sky->index, 2);
  EXPECT_STREQ(sky->source_name, "BASE");
  EXPECT_EQ(list[4]->index, 0);      // the earlier WALL first
  EXPECT_EQ(list[5]->index, 4);
  // The 16 * 8 = 128 pixels count up from 10 to 137; their mean of 73.5 is cut to 73, which is
  // also the index in the grey palette.
  EXPECT_EQ(list[4]->flat_index, 73);   // the mean of 10 .. 137 over level 0
  EXPECT_NE(list[6]->sky, nullptr);  // the liquid warps
  texInfo_t* huge = list[1];
  EXPECT_EQ(huge->width, 32);
  // The mip levels of a 32 x 32 texture take 1024 + 256 + 64 + 16 = 1360 bytes, so this is the
  // first byte after them, and the fill covers it too.
  EXPECT_EQ(huge->pixels[1360], 255);
  EXPECT_EQ(huge->flat_color, 0xFFFFFFu);
  EXPECT_EQ(huge->bitmap->biHeight, -32);
}

TEST(Wad, HalfLifeAndSinLayouts) {
  {
    WadFixture f(WAD_HALFLIFE);
    auto list = f.Load("hl.wad", MakeWad("WAD3", {
      {"BRICK", 'C', HalfLifeMip("BRICK", 8, 8, -1, 7)},
      {"OLDSTYLE", 'D', QuakeMip("OLDSTYLE", 8, 8, 1)},   // not a Half-Life texture type
      {"MANY", 'C', HalfLifeMip("MANY", 8, 8, 3, 300, 256)},  // count clamped to 256
    }));
    ASSERT_EQ(f.Names(list), (std::vector<std::string>{"BRICK", "MANY"}));
    EXPECT_EQ(list[0]->palette_count, 7);
    EXPECT_EQ(list[1]->palette_count, 256);
    // The fixture's palette has green falling as the index rises: entry 3 starts at byte 9, its
    // green is byte 10, and the value is 252.
    EXPECT_EQ(list[0]->own_palette[3 * 3 + 1], 255 - 3);
    // 24-bit pixels: blue, green, red of the own palette.
    unsigned char p = list[0]->pixels[5];
    // The palette stores red first but the 24-bit pixels store blue first, so offset 0 is checked
    // against the blue of the entry and offset 2 against its red.
    EXPECT_EQ(list[0]->pixels24[5 * 3], p / 2);
    EXPECT_EQ(list[0]->pixels24[5 * 3 + 2], p);
    EXPECT_EQ(list[0]->bitmap->biClrUsed, 7u);
    EXPECT_EQ(f.Log(), "");
  }
  {
    WadFixture f(WAD_SIN);
    std::string long_name = "textures/sin/a_thirty_one_chars_name";
    auto list = f.Load("sin.wad", MakeWad("SIN1", {
      {long_name, 'G', SinMip(long_name, 8, 8, 5)},
      {"OTHER", 'D', QuakeMip("OTHER", 8, 8, 1)},
    }, true));
    // The 'D' lump is no SiN texture type and leaves no record.
    ASSERT_EQ(list.size(), 1u);
    // The name is 36 characters long and is cut to 31, one less than the 32-byte lump name.
    EXPECT_EQ(std::string(list[0]->name), "TEXTURES/SIN/A_THIRTY_ONE_CHARS");
    // SiN palette entries are four bytes apart, so the blue of entry 9 is byte 9 * 4 + 2 = 38,
    // with the value 246.
    EXPECT_EQ(list[0]->own_palette[9 * 4 + 2], 255 - 9);
    EXPECT_EQ(list[0]->pixels24[0], 255 - 5);  // blue of entry 5
    EXPECT_EQ(f.Log(), "");
  }
}

TEST(Wad, RefusedWadsBecomeThePlaceholder) {
  std::string good = MakeWad("WAD2", {{"WALL", 'D', QuakeMip("WALL", 8, 8)}});
  // Each row breaks one thing, and box is the exact text the user sees. A wad of the wrong kind
  // for the mode gets its own message, which names the kind found; the four-byte file has a valid
  // magic but no room for the rest of the header.
  struct { const char* what; int mode; std::string bytes; const char* box; } cases[] = {
    {"wrong magic", WAD_QUAKE, "PACK" + good.substr(4), "x.wad isn't a wad file"},
    {"WAD2 in Half-Life mode", WAD_HALFLIFE, good,
     "x.wad isn't a VALVE wad file\n\nHalf-Life (-v_1) mode reads only WAD3 wads; this one is WAD2"},
    {"WAD2 in SiN mode", WAD_SIN, good, "x.wad isn't a SIN wad file\n\nSiN mode reads only SIN1 wads; this one is WAD2"},
    {"no texture lump", WAD_QUAKE, MakeWad("WAD2", {{"PALETTE", 0, std::string(768, 0)}}),
     "x.wad did not have any textures!"},
    {"a lying directory", WAD_QUAKE, MakeWad("WAD2", {{"WALL", 'D', QuakeMip("WALL", 8, 8)}}, false, 100000),
     "x.wad has a damaged directory"},
    {"empty file", WAD_QUAKE, "", "Couldn't open wad file..."},
    {"short header", WAD_QUAKE, "WAD2", "x.wad isn't a wad file"},
  };
  for (const auto& c : cases) {
    WadFixture f(c.mode);
    auto list = f.Load("x.wad", c.bytes);
    // An ASSERT, because the checks below read list[0] and need the placeholder to be there.
    ASSERT_EQ(f.Names(list), (std::vector<std::string>{"BAD_WAD"})) << c.what;
    // A refusal shows two boxes in a fixed order: the reason first, then the notice that a
    // placeholder was made.
    ASSERT_EQ(f.prompts.boxes.size(), 2u) << c.what;
    EXPECT_EQ(f.prompts.boxes[0].text, c.box) << c.what;
    EXPECT_EQ(f.prompts.boxes[0].caption, "ZEK Load Wad Error");
    // The log names the refused wad and why too, for the loads whose box nobody sees.
    if (c.mode == WAD_HALFLIFE) {
      EXPECT_NE(f.Log().find("Half-Life (-v_1) mode reads only WAD3 wads"), std::string::npos) << f.Log();
    }
    EXPECT_EQ(f.prompts.boxes[1].text, "Error:  Creating a Fake Texture Wad");
    EXPECT_EQ(f.prompts.boxes[1].caption, "ZEK Wad Loader");
    EXPECT_EQ(f.source->count, 1);
    texInfo_t* bad = list[0];
    EXPECT_EQ(bad->width, 64);
    EXPECT_EQ(bad->flat_color, 0x0000FFu);
    // Checker squares of 4: dark at (0, 0), light at column 4, dark again at row 4, column 4.
    unsigned char dark = bad->pixels[0], light = bad->pixels[4];
    EXPECT_NE(dark, light) << c.what;
    // Index 4 * 64 + 4 = 260 is row 4, column 4, one square down and one across, so the colour is
    // dark again.
    EXPECT_EQ(bad->pixels[4 * 64 + 4], dark);
    // Level 1 starts after 64 * 64 = 4096 bytes, level 3 after 4096 + 1024 + 256 = 5376. The
    // squares stay 4 pixels wide on the smaller levels, so column 4 and row 4 are light there as
    // well.
    EXPECT_EQ(bad->pixels[4096 + 4], light);   // mip level 1
    EXPECT_EQ(bad->pixels[5376 + 8 * 4], light);  // mip level 3, row 4
  }
}

TEST(Wad, BadLumpsAreSkippedWithALogLine) {
  WadFixture f(WAD_QUAKE);
  // A 64 x 64 texture needs 64 * 64 * 85 / 64 = 5440 bytes of mip levels; the lump is cut to 2000
  // below, and the rest of this small wad cannot make up the difference.
  std::string cut = QuakeMip("CUT", 64, 64);
  std::string wide = QuakeMip("WIDE", 8, 8);
  // The width is a little-endian number at byte 16, so 0x01 then 0x10 reads as 0x1001 = 4097, one
  // above the limit.
  wide[16] = 0x01, wide[17] = 0x10;   // 4097 wide
  std::string far_mips = QuakeMip("FAR", 8, 8);
  // Bytes 24 to 27 hold the first mip offset. With 0x7F on top it is huge but still positive as a
  // signed number, so a test for negative offsets alone would let it through.
  far_mips[24] = (char)0xF0, far_mips[27] = 0x7F;  // mip offset far past the end
  std::vector<fixture_lump_t> lumps = {
    {"GOOD", 'D', QuakeMip("GOOD", 8, 8)},
    {"WIDE", 'D', wide},
    {"FAR", 'D', far_mips},
    {"CUT", 'D', cut.substr(0, 2000)},   // a short read: the mip levels end early
  };
  std::string wad = MakeWad("WAD2", lumps);
  auto list = f.Load("bad.wad", wad);
  // A bad lump costs just its own texture: the load goes on, and no placeholder takes its place.
  EXPECT_EQ(f.Names(list), (std::vector<std::string>{"GOOD"}));
  std::string log = f.Log();
  EXPECT_NE(log.find("*** Wad bad.wad: texture WIDE skipped: its size 4097 x 8 is outside 1 to 4096\r\n"),
            std::string::npos) << log;
  // The 85 bytes are the four levels of an 8 x 8 texture: 64 + 16 + 4 + 1.
  EXPECT_NE(log.find("*** Wad bad.wad: texture FAR skipped: its 85 bytes of mip levels lie outside the file"),
            std::string::npos) << log;
  EXPECT_NE(log.find("texture CUT skipped"), std::string::npos) << log;
}

TEST(Wad, MissingWadIsLookedForThenAskedFor) {
  {
    WadFixture f(WAD_QUAKE);
    WriteFileBytes(f.home.file("wads/base.wad"), MakeWad("WAD2", {{"WALL", 'D', QuakeMip("WALL", 8, 8)}}));
    // The wad lies in a subdirectory, so its bare name can be found only through this setting.
    snprintf(set.wad_directory, sizeof(set.wad_directory), "%s", f.home.file("wads").c_str());
    auto list = f.LoadPath("base.wad");
    EXPECT_EQ(f.Names(list), (std::vector<std::string>{"WALL"}));
    EXPECT_EQ(std::string(f.source->path).find("base.wad") != std::string::npos, true);
    // The fixture does not restore this global, so it is cleared by hand; otherwise the later
    // loads of missing.wad would search this directory too.
    set.wad_directory[0] = 0;
  }
  {
    WadFixture f(WAD_QUAKE);
    ScriptedFiles files({""});
    auto list = f.LoadPath("missing.wad");
    // One title means the user was asked once; with no usable answer the load ends in the
    // placeholder.
    ASSERT_EQ(files.titles.size(), 1u);
    EXPECT_EQ(files.titles[0], "Where is texture .wad file: missing.wad?");
    EXPECT_EQ(f.Names(list), (std::vector<std::string>{"BAD_WAD"}));
    ASSERT_GE(f.prompts.boxes.size(), 1u);
    EXPECT_EQ(f.prompts.boxes[0].text, "You must select a valid .wad file...");
  }
  {
    WadFixture f(WAD_QUAKE);
    WriteFileBytes(f.home.file("elsewhere.wad"), MakeWad("WAD2", {{"ROCK", 'D', QuakeMip("ROCK", 8, 8)}}));
    ScriptedFiles files({f.home.file("elsewhere.wad")});
    auto list = f.LoadPath("missing.wad");
    EXPECT_EQ(f.Names(list), (std::vector<std::string>{"ROCK"}));
    // The source takes the path of the chosen file, not the name first asked for.
    EXPECT_NE(std::string(f.source->path).find("elsewhere.wad"), std::string::npos);
  }
}

TEST(Wad, WAD3ReadsInQuakeMode) {
  WadFixture f(WAD_QUAKE);
  auto list = f.Load("hl.wad", MakeWad("WAD3", {{"BRICK", 'C', HalfLifeMip("BRICK", 8, 8, 1, 4)}}));
  EXPECT_EQ(f.Names(list), (std::vector<std::string>{"BRICK"}));
  EXPECT_EQ(list[0]->own_palette, nullptr);
}

// A Half-Life texture in Quake mode is turned through its own palette into the game palette, on
// every mip level, so it shows and is saved with its own colours: here a palette that runs the
// greys backwards, so index i becomes the grey 255 - i. Indices past a short palette are black;
// a '{' texture keeps its see-through 255.
TEST(Wad, WAD3InQuakeModeIsConvertedThroughItsOwnPalette) {
  WadFixture f(WAD_QUAKE);
  // Builds the WAD3 layout on a Quake lump: after the mip levels come a two-byte count, low byte
  // first, and then the colour triples. A count of 256 is written as 0 and 1.
  auto reversed = [](const std::string& name, int fill, int count) {
    std::string lump = QuakeMip(name, 16, 16, fill);
    lump += (char)(count & 255);
    lump += (char)(count >> 8);
    for (int i = 0; i < count; i++) lump += std::string(3, (char)(255 - i));
    return lump;
  };
  auto list = f.Load("hl.wad", MakeWad("WAD3", {{"BRICK", 'C', reversed("BRICK", 1, 256)},
                                                {"SHORT", 'C', reversed("SHORT", 0, 8)},
                                                {"{FENCE", 'C', reversed("{FENCE", 0, 256)}}));
  ASSERT_EQ(f.Names(list), (std::vector<std::string>{"BRICK", "{FENCE", "SHORT"}));
  // All four levels are checked, 256 + 64 + 16 + 4 = 340 bytes, because a conversion of the top
  // level alone would show only at a distance.
  const int bytes = 16 * 16 * 85 / 64;
  for (int i = 0; i < bytes; i++) {
    // Pixel i holds index (1 + i) % 256 and must become the reversed grey: pixel 0 has index 1 and
    // becomes 254, pixel 255 wraps to index 0 and becomes 255.
    ASSERT_EQ(list[0]->pixels[i], 255 - (1 + i) % 256) << i;
    ASSERT_EQ(list[2]->pixels[i], i % 256 < 8 ? 255 - i % 256 : 0) << i;
  }
  // Converted like the others, index 255 would turn into grey 0; in a '{' texture it has to stay
  // 255. Its neighbour 254 is converted as usual, to 1.
  EXPECT_EQ(list[1]->pixels[255], 255);
  EXPECT_EQ(list[1]->pixels[254], 1);
  EXPECT_EQ(list[0]->own_palette, nullptr);
  EXPECT_EQ(list[0]->pixels24, nullptr);
  EXPECT_NE(f.Log().find("hl.wad: Half-Life textures, converted to the game palette"), std::string::npos) << f.Log();
}

// The real Half-Life wad in Quake mode with a grey game palette: every pixel becomes the grey
// nearest to the colour Half-Life mode shows there.
TEST(Wad, RealWAD3InQuakeModeKeepsItsColours) {
  SKIP_WITHOUT_REALDATA();
  // Plain numbers are copied out because the Half-Life records belong to a fixture that is gone
  // before the Quake one is made.
  std::vector<std::vector<int>> shown;
  {
    WadFixture f(WAD_HALFLIFE);
    for (texInfo_t* t : f.LoadPath(RealDataPath("wads/hlwad.wad"))) {
      std::vector<int> means;
      for (int i = 0; i < t->width * t->height; i++) {
        const unsigned char* own = t->own_palette + t->pixels[i] * PALSTEP;
        means.push_back((own[0] + own[1] + own[2]) * 2 / 3);  // twice the mean, to round
      }
      shown.push_back(means);
    }
  }
  WadFixture f(WAD_QUAKE);
  auto list = f.LoadPath(RealDataPath("wads/hlwad.wad"));
  // The loops below index both lists alike, so their sizes must match. The next check keeps an
  // empty wad from passing without a single comparison.
  ASSERT_EQ(list.size(), shown.size());
  ASSERT_GT(list.size(), 0u);
  // Both sides are doubled, so the tolerance of 2 is one grey step. A colour of (10, 20, 31) gives
  // 61 * 2 / 3 = 40, which pixel values 19 to 21 satisfy.
  for (size_t k = 0; k < list.size(); k++)
    for (int i = 0; i < list[k]->width * list[k]->height; i++)
      ASSERT_NEAR(list[k]->pixels[i] * 2, shown[k][i], 2) << list[k]->name << " " << i;
}

TEST(Wad, RealWads) {
  SKIP_WITHOUT_REALDATA();
  struct { std::string file; int mode; } cases[] = {
    {RealDataPath("wads/fence.wad"), WAD_QUAKE},
    {RealDataPath("wads/hlwad.wad"), WAD_HALFLIFE},
  };
  for (const auto& c : cases) {
    // Stops here if the file is absent, since loading a missing wad would go on to ask for it and
    // end in a placeholder.
    ASSERT_TRUE(FileExists(c.file)) << c.file;
    WadFixture f(c.mode);
    auto list = f.LoadPath(c.file);
    EXPECT_GT(list.size(), 0u) << c.file;
    EXPECT_TRUE(f.prompts.boxes.empty()) << c.file;
    EXPECT_EQ(f.Log(), "") << c.file;
    for (texInfo_t* t : list) {
      EXPECT_GE(t->width, 1);
      EXPECT_NE(t->bitmap, nullptr);
      // The 24-bit pixels exist in Half-Life mode, where each texture has its own palette; in
      // Quake mode the game palette serves them all.
      EXPECT_EQ(t->pixels24 != nullptr, c.mode == WAD_HALFLIFE);
    }
  }
}
