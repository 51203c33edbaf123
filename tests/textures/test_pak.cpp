// test_pak.cpp -- Quake 2 textures: pak directories, disk directories, the used-texture set, the pak hash.
#include "textures/texwindow.h"
#include "textures/pakfile.h"
#include "texfixtures.h"
#include "app/zek.h"
#include "core/settings.h"
#include "model/ent.h"
#include "model/face.h"
#include "model/map.h"
#include "model/setbrush.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

// Loads Quake 2 textures from generated pak files and from folders on disk, and checks which
// entries are accepted, how they are named and what is logged. Each test writes its files into the
// fixture's temporary folder and calls a loader of the store, which fills the store's current
// source. A test calls NewSource before a further load that should not land in the source already
// filled. Skipped or refused entries are looked for in the log, and message boxes in the scripted
// prompts.
struct PakFixture {
  PakFixture() {
    for (int k = 0; k < 256; k++) {
      set.palette[k * 3] = set.palette[k * 3 + 1] = set.palette[k * 3 + 2] = (unsigned char)k;
      set.palette_quad[k] = rgbquad_t{(uint8_t)k, (uint8_t)k, (uint8_t)k, 0};
    }
    NewSource();
  }
  // Puts an empty source at the front of the store's list and makes it current, which is where the
  // next load goes.
  texWad* NewSource() {
    texWad* w = new texWad();
    w->next = store.sources;
    store.sources = store.current = w;
    return w;
  }
  std::vector<texInfo_t*> List(texWad* w) {
    std::vector<texInfo_t*> list;
    // A source that was not loaded has no head and gives an empty list. Otherwise the first and
    // last records are end markers: the walk starts after the head and stops at the record whose
    // next is null, without listing it.
    if (w->head)
      for (texInfo_t* t = w->head->next; t->next; t = t->next) list.push_back(t);
    return list;
  }
  std::vector<std::string> Names(texWad* w) {
    std::vector<std::string> names;
    for (texInfo_t* t : List(w)) names.push_back(t->name);
    return names;
  }
  std::string Log() { return FileExists(home.file("zek.log")) ? ReadFileBytes(home.file("zek.log")) : ""; }

  TempProgramDir home;
  ScriptedPrompts prompts;
  TTextureWindow store;
};

static std::string PakWithEveryKindOfEntry() {
  std::string pak = MakePak({
    {"textures/e1u1/floor.wal", MakeWal("e1u1/other_name", 16, 16, 0x8, 1, 7)},
    {"TEXTURES/E1U1/Wall.WAL", MakeWal("wall", 8, 8)},
    {"textures/e1u1/sub/deep.wal", MakeWal("deep", 8, 8)},
    {"textures/e2u1/floor.wal", MakeWal("floor", 8, 8)},
    {"textures/e1u1/readme.txt", "not a texture"},
    {"textures/e1u1/a_name_that_is_much_too_long.wal", MakeWal("long", 8, 8)},
    {"textures/e1u1/short.wal", MakeWal("short", 64, 64).substr(0, 300)},
    {"textures/e1u1/outside.wal", MakeWal("outside", 8, 8)},
    {"pics/e1u1/floor.wal", MakeWal("pic", 8, 8)},
  });
  // The last-but-one entry claims more bytes than the file holds.
  size_t entry = pak.size() - 2 * 64;
  // A directory entry is 64 bytes, with its length in the last four, low byte first. Setting byte
  // 62 to 0x7F adds 0x7F0000, over 8 million bytes, to the length of outside.wal.
  pak[entry + 62] = 0x7F;
  return pak;
}

TEST(Pak, DirectoryOfAPak) {
  PakFixture f;
  WriteFileBytes(f.home.file("pak0.pak"), PakWithEveryKindOfEntry());
  std::string pak = f.home.file("pak0.pak");
  f.store.LoadPakDirectory("e1u1", pak.c_str());
  texWad* e1u1 = f.store.current;
  // Names come from the entry's path in upper case, not from the name inside the texture:
  // floor.wal holds "e1u1/other_name" and is listed as FLOOR. Subfolders, other folders, other
  // extensions, overlong names and damaged entries are all left out.
  EXPECT_EQ(f.Names(e1u1), (std::vector<std::string>{"FLOOR", "WALL"}));
  EXPECT_EQ(e1u1->count, 2);
  EXPECT_EQ(e1u1->kind, TEXWAD_DIRECTORY);
  EXPECT_STREQ(e1u1->path, "e1u1\\");
  texInfo_t* floor = f.List(e1u1)[0];
  EXPECT_EQ(floor->kind, TEX_KIND_WAL);
  EXPECT_EQ(floor->q2_flags, 0x8);
  EXPECT_EQ(floor->q2_contents, 1);
  EXPECT_EQ(floor->q2_value, 7);
  EXPECT_NE(floor->sky, nullptr);   // a warp surface
  EXPECT_STREQ(floor->source_name, "e1u1");
  std::string log = f.Log();
  EXPECT_NE(log.find("short.wal in "), std::string::npos) << log;
  EXPECT_NE(log.find("entry textures/e1u1/outside.wal lies outside the file"), std::string::npos) << log;

  f.NewSource();
  // The folder is matched without regard to case, and a nested folder can be loaded by itself.
  f.store.LoadPakDirectory("E1U1/sub", pak.c_str());
  EXPECT_EQ(f.Names(f.store.current), (std::vector<std::string>{"DEEP"}));

  // A second load of e1u1 is a source of its own: pak directory paths never match a name.
  EXPECT_EQ(f.store.QueryWadLoaded("e1u1"), nullptr);
  EXPECT_EQ(f.store.QueryWadLoaded("e1u1\\"), e1u1);
  // Damaged entries are only logged; no box interrupts the load.
  EXPECT_TRUE(f.prompts.boxes.empty());

  texWad* before = f.NewSource();
  f.store.LoadPakDirectory("e1u1", f.home.file("none.pak").c_str());
  ASSERT_EQ(f.prompts.boxes.size(), 1u);
  EXPECT_EQ(f.prompts.boxes[0].text, "Pak file " + f.home.file("none.pak") + " does not exist!");
  EXPECT_EQ(f.prompts.boxes[0].caption, "ZEK Load Directory From Pak");
  // A missing pak brings up one box and leaves the current source unfilled.
  EXPECT_EQ(before->head, nullptr);
}

TEST(Pak, GatherHashesByFirstSeparator) {
  PakFixture f;
  WriteFileBytes(f.home.file("pak0.pak"), PakWithEveryKindOfEntry());
  texture_hash* table[TEXTURE_HASH_SIZE] = {};
  f.store.GatherPakTextures(f.home.file("pak0.pak").c_str(), table);
  EXPECT_NE(f.store.SearchHash("FLOOR", "E1U1/", table), nullptr);
  // The path after "textures/" is split at its first separator: e1u1/sub/deep.wal has the folder
  // "E1U1/" and the name "SUB/DEEP".
  EXPECT_NE(f.store.SearchHash("SUB/DEEP", "E1U1/", table), nullptr);
  EXPECT_NE(f.store.SearchHash("WALL", "E1U1/", table), nullptr);
  EXPECT_EQ(f.store.SearchHash("PIC", "E1U1/", table), nullptr);
  for (texture_hash*& head : table)
    while (head) {
      // The caller owns the gathered records. The next pointer is read before its record is
      // deleted.
      texture_hash* next = head->next;
      delete head;
      head = next;
    }

  WriteFileBytes(f.home.file("zip.pak"), "PK\x03\x04 and more bytes");
  // Both bad files below are gathered into this one table, which must still be empty at the end,
  // so neither may add a record before it is rejected.
  texture_hash* empty[TEXTURE_HASH_SIZE] = {};
  f.store.GatherPakTextures(f.home.file("zip.pak").c_str(), empty);
  EXPECT_NE(f.Log().find("Gather Pak Textures, [" + f.home.file("zip.pak") + "] is not a Pakfile..."),
            std::string::npos);
  WriteFileBytes(f.home.file("liar.pak"), MakePak({{"textures/a/b.wal", MakeWal("b", 8, 8)}}, 1 << 30));
  f.store.GatherPakTextures(f.home.file("liar.pak").c_str(), empty);
  EXPECT_NE(f.Log().find("has a damaged directory"), std::string::npos);
  for (texture_hash* h : empty) EXPECT_EQ(h, nullptr);
}

TEST(Pak, DiskDirectory) {
  PakFixture f;
  std::string root = f.home.file("textures");
  // The name inside the texture differs from the file name on purpose: the list must show A, not
  // ZZZ.
  WriteFileBytes(root + "/e1u1/a.wal", MakeWal("zzz", 8, 8));
  WriteFileBytes(root + "/e1u1/b.wal", MakeWal("b", 16, 8, 0, 0, 0, 3));
  WriteFileBytes(root + "/e1u1/broken.wal", "tiny");
  WriteFileBytes(root + "/e1u1/notes.txt", "x");
  f.store.LoadTextureDirectory(root.c_str(), "e1u1");
  EXPECT_EQ(f.Names(f.store.current), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(f.store.current->count, 2);
  EXPECT_EQ(std::string(f.store.current->path), root + "/e1u1/");
  EXPECT_NE(f.Log().find("broken.wal skipped: it is shorter than a .wal header"), std::string::npos) << f.Log();

  f.NewSource();
  // This path leads back to the same existing folder, so the empty list comes from the refusal and
  // not from a folder that could not be found.
  f.store.LoadTextureDirectory(root.c_str(), "../textures/e1u1");
  EXPECT_TRUE(f.Names(f.store.current).empty());
  EXPECT_NE(f.Log().find("refused: it leaves the texture folder"), std::string::npos);
}

TEST(Pak, SafeTextureNames) {
  // Two dots are refused only as a whole path component, so "a..b/c" and "..x" pass. Both kinds of
  // slash count as separators, and a leading slash, a drive colon, an empty name and null are
  // refused.
  struct { const char* name; bool safe; } cases[] = {
    {"e1u1/floor", true}, {"e1u1", true}, {"a..b/c", true}, {"..x", true},
    {"../floor", false}, {"e1u1/../../x", false}, {"/abs", false}, {"\\abs", false},
    {"c:floor", false}, {"e1u1\\..", false}, {"", false}, {nullptr, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSafeTextureName(c.name), c.safe) << (c.name ? c.name : "null");
}

TEST(Pak, UsedTexturesFromDiskBeforePak) {
  PakFixture f;
  std::string root = f.home.file("textures");
  // The fill value 100 marks the disk copy, so the pixel check below can tell it from the pak's
  // e1u1/floor.
  WriteFileBytes(root + "/e1u1/floor.wal", MakeWal("floor", 8, 8, 0, 0, 0, 100));   // on disk too
  WriteFileBytes(f.home.file("pak0.pak"), PakWithEveryKindOfEntry());
  snprintf(set.pak_file, sizeof(set.pak_file), "%s", f.home.file("pak0.pak").c_str());
  set.pak_ok = 1;
  // The repeated e1u1/floor must load once, e2u1/floor and e1u1/wall exist only in the pak,
  // e1u1/missing exists nowhere, and ../escape must be refused.
  map* m = MapOfOneBrush({"e1u1/floor", "e1u1/wall", "e2u1/floor", "e1u1/missing", "../escape", "e1u1/floor"},
                         "c:\\maps\\base1.map");
  f.store.LoadTexturesInUse(root.c_str(), m);
  texWad* used = f.store.current;
  EXPECT_STREQ(used->path, "Use(base1.map)");
  EXPECT_EQ(used->kind, TEXWAD_DIRECTORY);
  std::vector<std::string> names = f.Names(used);
  EXPECT_EQ(names, (std::vector<std::string>{"FLOOR", "FLOOR", "WALL"}));
  int from_disk = 0;
  for (texInfo_t* t : f.List(used)) {
    // Two records are called FLOOR, one from each folder, so the folder has to be compared as
    // well.
    if (!strcmp(t->source_name, "E1U1") && !strcmp(t->name, "FLOOR")) {
      EXPECT_EQ(t->pixels[0], 100);   // the disk file, not the pak's
      from_disk++;
    }
  }
  EXPECT_EQ(from_disk, 1);
  EXPECT_NE(f.Log().find("refused: it leaves the texture folder"), std::string::npos);
  // The settings are global; switching the pak off keeps later tests from searching this one.
  set.pak_ok = 0;
  delete m;
}
