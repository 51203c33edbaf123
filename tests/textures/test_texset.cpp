// test_texset.cpp -- the per-map texture set: merging sources, animation chains, favourites, lookup from faces,
// the used-texture set of Quake 2 maps and unloading a source from every map.
#include "textures/texwindow.h"
#include "storetest.h"
#include "texfixtures.h"
#include "app/mapslots.h"
#include "app/zek.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "model/ent.h"
#include "model/face.h"
#include "model/map.h"
#include "model/setbrush.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

// Checks how a map's texture set is merged from its sources and how faces, favourites and
// unloading depend on it. Sources are made in memory or loaded from files in a temporary folder,
// then handed to a map in a chosen order, which decides between equal names. Unlike the sources,
// the merged set is not ready when the map is opened: a test calls SetUpMap, or a scan that does
// the merging, before it looks anything up. Several settings are global and are put back at the
// end of the tests that change them.
struct SetFixture : StoreMaps {
  // A loaded source of 8 x 8 textures; `dir` makes them Quake 2 textures of that directory.
  texWad* Source(const char* path, const std::vector<std::string>& names, const char* dir = nullptr) {
    texWad* w = new texWad();
    snprintf(w->path, sizeof(w->path), "%s", path);
    w->next = store.sources;
    // The source must be current before the loop, because CompleteTexture gets no source of its
    // own. New sources go to the front, so the store's list runs from newest to oldest.
    store.sources = store.current = w;
    TTextureWindow::InitSourceList(w);
    for (const auto& n : names) {
      texInfo_t* t = new texInfo_t();
      snprintf(t->name, sizeof(t->name), "%s", n.c_str());
      t->width = t->height = 8;
      t->pixels = new unsigned char[8 * 8 * 85 / 64 + 3]();
      // The directory is stored without a slash, while lookups pass it with one, as "e1u1/" for
      // "e1u1".
      if (dir) {
        t->kind = TEX_KIND_WAL;
        snprintf(t->source_name, sizeof(t->source_name), "%s", dir);
      }
      store.CompleteTexture(t);
    }
    return w;
  }
  // An open map in the next slot using the sources, its one brush's faces naming `faces`.
  map* Map(const std::vector<texWad*>& sources, const std::vector<std::string>& faces = {"WALL"},
           const char* file = "c:\\maps\\base1.map") {
    // The set is not merged here, so a test can change the map first or let the command under test
    // do it.
    return Open(MapOfOneBrush(faces, file), sources);
  }
  // A Quake 2 run that reads a map's used textures from a fresh texture folder, whose name it gives.
  std::string QuakeTwoUsedTextures() {
    // Held in a member, because a local scope would end with this helper and take the game back
    // before the test runs.
    game.emplace(GAME_QUAKE2);
    set.q2_load_used = 1;
    // With paks off, textures can come just from the folder, which the caller fills after this
    // returns.
    set.pak_ok = 0;
    std::string root = home.file("textures");
    snprintf(set.texture_path, sizeof(set.texture_path), "%s", root.c_str());
    return root;
  }
  // Gives the merged list in its own order, so comparisons check the sorting as well as the
  // contents.
  std::vector<std::string> Names(const map* m) {
    std::vector<std::string> names;
    for (int i = 0; i < m->texture_count; i++) names.push_back(m->texture_list[i]->name);
    return names;
  }

  TempProgramDir home;
  // No answers are scripted, so this mostly serves to show which message boxes appeared.
  ScriptedPrompts prompts;
  std::optional<GameScope> game;  // the game a helper chose, until the fixture ends
};

TEST(TextureSet, MergeKeepsOneOfEachNameFromTheEarliestSource) {
  SetFixture f;
  texWad* a = f.Source("a.wad", {"BRICK1", "WALL", "ARCH"});
  texWad* b = f.Source("b.wad", {"BRICK1", "ZONE", "AARDVARK"});
  // Earliest means first in the map's own list. The store's list has b in front of a, so following
  // that order would pick the wrong BRICK1.
  map* m = f.Map({a, b});
  f.store.SetUpMap(m);
  // Six textures go in and the shared BRICK1 is kept once, which leaves five in alphabetical
  // order.
  EXPECT_EQ(f.Names(m), (std::vector<std::string>{"AARDVARK", "ARCH", "BRICK1", "WALL", "ZONE"}));
  texInfo_t* brick = f.store.GetTextureByName(m, "brick1");
  ASSERT_NE(brick, nullptr);
  bool from_a = false;
  // The pointer itself is compared, since both sources hold a texture of the same name and size.
  for (texInfo_t* t = a->head->next; t->next; t = t->next) from_a |= t == brick;
  EXPECT_TRUE(from_a);
}

TEST(TextureSet, AnimationChainsAndLiquids) {
  SetFixture f;
  // The names cover a full chain, a name that merely resembles it, a single frame, numbers too
  // long for a frame, a chain with a gap and a letter frame, and a liquid.
  texWad* w = f.Source("anim.wad", {"+0SLIME", "+1SLIME", "+2SLIME", "SLIME2", "+0LONE", "+1234FOO",
                                    "+1235FOO", "+0BUTTON", "+9BUTTON", "+ABUTTON", "*LAVA1"});
  map* m = f.Map({w});
  f.store.SetUpMap(m);
  // Three later frames, +1SLIME, +2SLIME and +9BUTTON, move into their chains, so 11 names become
  // 8. Sorting skips the prefix, which puts *LAVA1 between FOO and LONE.
  EXPECT_EQ(f.Names(m), (std::vector<std::string>{"+0BUTTON", "+ABUTTON", "+1234FOO", "+1235FOO",
                                                  "*LAVA1", "+0LONE", "+0SLIME", "SLIME2"}));
  // The list has one slot past its count, and that slot is null.
  EXPECT_EQ(m->texture_list[m->texture_count], nullptr);
  texInfo_t* slime = f.store.GetTextureByName(m, "+0SLIME");
  ASSERT_NE(slime, nullptr);
  EXPECT_EQ(slime->anim_kind, TEX_ANIM_CHAIN);
  EXPECT_EQ(slime->frame_count, 3);
  EXPECT_EQ(slime->anim_frames[0], slime);
  EXPECT_STREQ(slime->anim_frames[2]->name, "+2SLIME");
  // Frames 0 and 9 make a chain of two despite the gap. The letter frame is not counted in it and
  // keeps an entry of its own.
  EXPECT_EQ(f.store.GetTextureByName(m, "+0BUTTON")->frame_count, 2);
  EXPECT_EQ(f.store.GetTextureByName(m, "+0LONE")->anim_kind, TEX_ANIM_NONE);
  EXPECT_EQ(f.store.GetTextureByName(m, "+1234FOO")->anim_kind, TEX_ANIM_NONE);
  EXPECT_EQ(f.store.GetTextureByName(m, "*LAVA1")->anim_kind, TEX_ANIM_WARP);
  // Faces naming a later frame find it through its chain.
  EXPECT_EQ(f.store.GetTextureByName(m, "+1slime"), slime->anim_frames[1]);
  // A later frame carries the list position of its chain, here that of +0BUTTON at 0, so it can be
  // used to find the entry shown for it.
  EXPECT_EQ(f.store.GetTextureByName(m, "+9BUTTON")->index, 0);

  // A second set-up starts the chains afresh.
  f.store.SetUpMap(m);
  // Frames added to the chain of the first set-up would raise this count above 3.
  EXPECT_EQ(f.store.GetTextureByName(m, "+0SLIME")->frame_count, 3);
}

TEST(TextureSet, FavouritesFillOnlyWhatExists) {
  SetFixture f;
  // There are four slots for two textures, so the last two must be null and not left with old
  // pointers.
  set.tex_numfav = 4;
  texWad* w = f.Source("few.wad", {"A1", "B1"});
  map* m = f.Map({w});
  f.store.SetUpMap(m);
  EXPECT_STREQ(m->favorites[0]->name, "A1");
  EXPECT_STREQ(m->favorites[1]->name, "B1");
  EXPECT_EQ(m->favorites[2], nullptr);
  EXPECT_EQ(m->favorites[3], nullptr);

  m->favorite_names = new char*[3];
  m->favorite_count = 3;
  // A name without a texture takes no slot and the next one moves up: b1, MISSING, A1 gives B1, A1
  // and then null.
  const char* names[] = {"b1", "MISSING", "A1"};
  for (int i = 0; i < 3; i++) {
    m->favorite_names[i] = new char[16];
    strcpy(m->favorite_names[i], names[i]);
  }
  f.store.SetUpMap(m);
  EXPECT_STREQ(m->favorites[0]->name, "B1");
  EXPECT_STREQ(m->favorites[1]->name, "A1");
  EXPECT_EQ(m->favorites[2], nullptr);
  // The settings outlive the fixture, so the number of slots is put back for later tests.
  set.tex_numfav = 10;
}

TEST(TextureSet, QuakeTwoKeepsOneNameFromTwoDirectories) {
  SetFixture f;
  GameScope quake2(GAME_QUAKE2);
  texWad* e1 = f.Source("e1u1\\", {"FLOOR", "WALL"}, "e1u1");
  texWad* e2 = f.Source("e2u1\\", {"FLOOR"}, "e2u1");
  map* m = f.Map({e1, e2});
  f.store.SetUpMap(m);
  // In Quake 2 the directory is part of a texture's identity, so both FLOOR textures stay. A Quake
  // set would keep one.
  EXPECT_EQ(f.Names(m), (std::vector<std::string>{"FLOOR", "FLOOR", "WALL"}));
  EXPECT_STREQ(f.store.GetTextureByName(m, "floor", "e2u1/")->source_name, "e2u1");
  EXPECT_STREQ(f.store.GetTextureByName(m, "floor", "E1U1/")->source_name, "e1u1");
  // Without a directory either FLOOR will do, so the test asks just for a result.
  EXPECT_NE(f.store.GetTextureByName(m, "floor"), nullptr);
}

TEST(TextureSet, FacesFindTheirTexturesOrBadtex) {
  SetFixture f;
  // No map is open yet, and the store still returns a texture instead of null. The caller owns it
  // and deletes it below.
  qtexture_s* none = f.store.GetQTexture("WALL");
  ASSERT_NE(none, nullptr);
  EXPECT_STREQ(none->name, "badtex");
  delete none;

  WriteFileBytes(f.home.file("base.wad"), MakeWad("WAD2", {{"WALL", 'D', QuakeMip("WALL", 16, 16)},
                                                          {"FLOOR", 'D', QuakeMip("FLOOR", 8, 8)}}));
  texWad* w = new texWad();
  f.store.AddWad(w, "base", "base.wad", GAME_QUAKE);
  EXPECT_EQ(w->count, 2);
  // Mixed case in the faces' names checks that a face finds its texture whatever the case of the
  // map's text.
  map* m = f.Map({w}, {"wall", "FLOOR", "Floor"});
  f.store.SetUpMap(m);
  int textured = 0;
  // Entities, brushes and faces are circular lists whose head is not an element, so each loop ends
  // on coming back to the head.
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      for (face_s* face = b->faces.next; face != &b->faces; face = face->next) {
        face->qtexture = f.store.GetQTexture(face->texdef.name);
        textured += strcmp(face->qtexture->name, "badtex") != 0;
      }
  // All six faces of the brush must have found a real texture, so the count is the number of faces
  // and not of names.
  EXPECT_EQ(textured, 6);
  // Each face has to lose its pointer here, so that none is left to a texture that has been
  // unloaded.
  UnloadTextures();
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      for (face_s* face = b->faces.next; face != &b->faces; face = face->next)
        EXPECT_EQ(face->qtexture, nullptr);
}

TEST(TextureSet, UnloadFromTwoMaps) {
  SetFixture f;
  texWad* shared = f.Source("shared.wad", {"BRICK"});
  texWad* own = f.Source("own.wad", {"STONE"});
  map* one = f.Map({shared, own});
  // The second map lists the two sources the other way round, so removal is tested both at the
  // front and at the end of a map's list.
  map* two = f.Map({own, shared}, {"WALL"}, "c:\\maps\\two.map");
  f.store.SetUpMap(one);
  f.store.SetUpMap(two);
  f.store.UnloadWad("shared.wad", true);
  EXPECT_EQ(f.store.QueryWadLoaded("shared.wad"), nullptr);
  for (map* m : {one, two}) {
    EXPECT_EQ(m->numwads, 1);
    // In the first map the remaining source moves from slot 1 to slot 0, and the null that ends
    // the list moves with it.
    EXPECT_EQ(m->wads[0], own);
    EXPECT_EQ(m->wads[1], nullptr);
    EXPECT_EQ(m->texture_count, 0);   // nothing left pointing into the freed source
    // Unloading empties the merged set, and it stays empty until the map is set up again.
    f.store.SetUpMap(m);
    EXPECT_EQ(f.Names(m), (std::vector<std::string>{"STONE"}));
  }
  EXPECT_TRUE(f.prompts.boxes.empty());
  // The source is gone, so a second request changes nothing and reports the name it was given.
  f.store.UnloadWad("shared.wad", true);
  ASSERT_EQ(f.prompts.boxes.size(), 1u);
  EXPECT_EQ(f.prompts.boxes[0].text, "Couldn't find those textures [shared.wad]?...");
  EXPECT_EQ(f.prompts.boxes[0].caption, "ZEK Unload textures");
}

TEST(TextureSet, UsedTexturesOfAQuakeTwoMap) {
  SetFixture f;
  std::string root = f.QuakeTwoUsedTextures();
  WriteFileBytes(root + "/e1u1/floor.wal", MakeWal("floor", 8, 8));
  WriteFileBytes(root + "/e1u1/wall.wal", MakeWal("wall", 8, 8));
  WriteFileBytes(root + "/e2u1/late.wal", MakeWal("late", 8, 8));
  map* m = f.Map({}, {"e1u1/floor", "e1u1/wall"});
  f.store.ScanInUse(m);
  texWad* used = f.store.QueryWadLoaded("Use(base1.map)");
  ASSERT_NE(used, nullptr);
  // Just the two textures named by faces are loaded. The third file in the folder stays unread
  // until it is asked for by name.
  EXPECT_EQ(used->count, 2);
  EXPECT_EQ(f.Names(m), (std::vector<std::string>{"FLOOR", "WALL"}));

  // A texture loaded later joins the existing used set, which raises its count from 2 to 3, and no
  // new source is made for it.
  texInfo_t* late = f.store.TryLoadTextureWal(m, "e2u1/late");
  ASSERT_NE(late, nullptr);
  EXPECT_STREQ(late->name, "LATE");
  EXPECT_EQ(used->count, 3);
  EXPECT_EQ(f.store.TryLoadTextureWal(m, "late"), nullptr);          // no directory
  EXPECT_EQ(f.store.TryLoadTextureWal(m, "../escape/x"), nullptr);   // leaves the folder
  EXPECT_EQ(f.store.TryLoadTextureWal(m, "e2u1/none"), nullptr);

  // Outside Quake 2 there is no used set to scan.
  GameScope quake(GAME_QUAKE);
  f.store.ScanInUse(m);
  // The same pointer means that the scan neither replaced nor removed the set made under Quake 2.
  EXPECT_EQ(f.store.QueryWadLoaded("Use(base1.map)"), used);
  set.texture_path[0] = 0;
}

// Quake 2 names are paths of up to 31 characters: a long one is stored, matched, applied and
// saved whole, and the saved map finds it again.
TEST(TextureSet, LongQuakeTwoNameThroughStoreApplySaveAndReopen) {
  SetFixture f;
  std::string root = f.QuakeTwoUsedTextures();
  const std::string name = "long_texture_name_31_charactrs", dir = "long_folder_name_test";
  // The last argument, 7, is a value stored in the file. It returns as the last number of the
  // face's line in the saved map.
  WriteFileBytes(root + "/" + dir + "/" + name + ".wal", MakeWal(dir + "/" + name, 8, 8, 0, 0, 7));
  map* m = f.Map({}, {dir + "/" + name});
  f.store.ScanInUse(m);
  ASSERT_EQ(m->texture_count, 1);
  EXPECT_STREQ(m->texture_list[0]->name, "LONG_TEXTURE_NAME_31_CHARACTRS");
  texInfo_t* t = f.store.GetTextureByName(m, name.c_str(), (dir + "/").c_str());
  ASSERT_NE(t, nullptr);
  qtexture_s* q = f.store.GetQTexture(name.c_str(), (dir + "/").c_str());
  EXPECT_STREQ(q->name, "LONG_TEXTURE_NAME_31_CHARACTRS");
  delete q;

  texturedef_s current = {};
  current.scale[0] = current.scale[1] = 1;
  // NewCurrentTexture writes the chosen texture through this pointer, so it must point to a
  // definition first. The scales are set to 1 because the structure starts out as zeros.
  f.store.texdef = &current;
  f.store.NewCurrentTexture(t);
  // This map was built in memory and not read from a file, so its world entity is named by hand
  // before it is written.
  m->world = m->entities.next;
  m->world->setKey("classname", "worldspawn");
  face_s* face = m->world->objects.next->faces.next;
  face->texdef = current;
  std::string saved = f.home.file("long.map");
  ASSERT_TRUE(m->writeMapFile(saved.c_str(), MAP_WITH_HEADER, MAP_EVERY_BRUSH));
  std::string text = ReadFileBytes(saved);
  // The file has the directory and name in lower case with CRLF line ends, although the store
  // keeps them in upper case.
  EXPECT_NE(text.find(") long_folder_name_test/long_texture_name_31_charactrs 0 0 0 1.0 1.0 0 0 7\r\n"), std::string::npos) << text;

  map reopened;
  ASSERT_TRUE(reopened.readMapFile(saved.c_str(), GAME_QUAKE2));
  const texturedef_s& back = reopened.world->objects.next->faces.next->texdef;
  EXPECT_STREQ(back.name, "LONG_TEXTURE_NAME_31_CHARACTRS");
  EXPECT_STREQ(back.dir, "LONG_FOLDER_NAME_TEST/");
  // The name and directory read back are looked up in the first map's set and must lead to the
  // very texture that was applied.
  EXPECT_EQ(f.store.GetTextureByName(m, back.name, back.dir), t);
  // The definition is a local that is destroyed before the fixture, so the store must not keep
  // pointing to it.
  f.store.texdef = nullptr;
  set.texture_path[0] = 0;
}

// A Quake map opened in Quake 2 with its old wad files taken: the browser shows the whole set, the
// wad's textures among it, and the faces name the wad instead of BAD/.
TEST(TextureSet, Quake2OpenTakingTheOldWadsShowsTheWholeSet) {
  SetFixture f;
  SettingScope<int> used(set.q2_load_used, 1);
  SettingScope<int> pak(set.pak_ok, 0);
  snprintf(set.texture_path, sizeof(set.texture_path), "%s", f.home.file("textures").c_str());
  WriteFileBytes(f.home.file("base.wad"), MakeWad("WAD2", {{"WALL", 'D', QuakeMip("WALL", 16, 16)},
                                                          {"FLOOR", 'D', QuakeMip("FLOOR", 8, 8)}}));
  std::string text = "{\n\"classname\" \"worldspawn\"\n\"wad\" \"base.wad\"\n{\n";
  // The six planes enclose a cube of 64 units, from 16 to 80 in x and y and from 0 to 64 in z.
  for (const char* face : {"( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 )", "( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 )",
                           "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 )", "( 16 80 64 ) ( 80 80 64 ) ( 16 16 64 )",
                           "( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 )", "( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 )"})
    text += std::string(face) + " wall 0 0 0 1 1\n";
  WriteFileBytes(f.home.file("old.map"), text + "}\n}\n");
  // An empty map is put into a slot before the file is read, so the sources loaded along the way
  // have an open map to join.
  map* m = f.Open(new map, {});
  // The answers are used in order, and the second one accepts loading the old wads.
  ScriptedPrompts prompts({PROMPT_IDOK, PROMPT_IDYES});
  ASSERT_TRUE(m->readMapFile(f.home.file("old.map").c_str(), GAME_QUAKE2));
  ASSERT_EQ(prompts.boxes.size(), 2u);
  EXPECT_EQ(prompts.boxes[1].text, "Load old .wad files and update texture references ? ");
  ASSERT_EQ(m->numwads, 2);
  EXPECT_EQ(m->wads[1], f.store.QueryWadLoaded("base.wad"));
  // FLOOR is in the set although no face names it, which shows that the whole wad was taken and
  // not just the used textures.
  EXPECT_EQ(f.Names(m), (std::vector<std::string>{"FLOOR", "WALL"}));
  EXPECT_STREQ(m->current_texture, "FLOOR");
  face_s* face = m->world->objects.next->faces.next;
  EXPECT_STRNE(face->texdef.dir, "BAD/");
  EXPECT_STREQ(face->texdef.name, "WALL");
  set.texture_path[0] = 0;
}

TEST(TextureSet, HighResolutionImagesByExactName) {
  SetFixture f;
  // The lengths are given because the data contains zero bytes, which would otherwise end the
  // strings early.
  std::string tga = std::string("\0\0\2\0\0\0\0\0\0\0\0\0\1\0\1\0\x18\0", 18) + std::string("\0\0\xFF", 3);
  WriteFileBytes(f.home.file("lo/BRICK1.tga"), tga);
  WriteFileBytes(f.home.file("lo/XBRICK1.tga"), tga);
  WriteFileBytes(f.home.file("lo/LAVA1.tga"), tga);
  set.gl_highres = 1;
  // The list is separated by semicolons. Its first folder does not exist yet and the entry after
  // it is empty, so the search has to pass over both to reach the images.
  std::string path = f.home.file("hi") + ";;" + f.home.file("lo");
  char* saved = set.gl_highres_path;
  // The setting now points into a local string, so it must be restored before that string is
  // destroyed.
  set.gl_highres_path = const_cast<char*>(path.c_str());
  // Case is ignored but the rest must match exactly: RICK1 is only a part of a file name, the
  // asterisk is not dropped to find LAVA1, and a question mark is not a wildcard.
  struct { const char* name; bool found; } cases[] = {
    {"BRICK1", true}, {"brick1", true}, {"RICK1", false}, {"*LAVA1", false}, {"?RICK1", false},
  };
  for (const auto& c : cases) {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    EXPECT_EQ(LoadHighResImage(c.name, &pixels, &w, &h), c.found) << c.name;
    if (pixels) {
      EXPECT_EQ(w, 1);
      // A TGA file stores blue first, so its last byte, 0xFF, is red and must come first in the
      // loaded pixel.
      EXPECT_EQ(pixels[0], 255);
    }
    // The caller owns the pixels. After a failed load the pointer is still null, and deleting null
    // does nothing.
    delete[] pixels;
  }
  // A file of the name that no loader reads ends the walk in its directory.
  WriteFileBytes(f.home.file("hi/BRICK1.txt"), "x");
  unsigned char* pixels = nullptr;
  int w, h;
  // This name loaded from the second folder a moment ago. The text file in the first folder now
  // stops the search before it gets there.
  EXPECT_FALSE(LoadHighResImage("BRICK1", &pixels, &w, &h));
  EXPECT_EQ(pixels, nullptr);
  set.gl_highres_path = saved;
  set.gl_highres = 0;
}
