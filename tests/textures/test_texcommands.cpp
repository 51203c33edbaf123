// test_texcommands.cpp -- the texture store's commands under Wine: the selection written as a wad,
// a region made a texture, a wad turned into .wal files, sources loaded from a pak and unloaded,
// and textures through the clipboard.
#include "textures/texwindow.h"
#include "textures/dib.h"
#include "textures/textoolui.h"
#include "ui/texdlgs_res.h"
#include "textures/texmode.h"
#include "textures/pakfile.h"
#include "textures/wadfile.h"
#include "storetest.h"
#include "texfixtures.h"
#include "toolkit_fixture.h"
#include "app/zek.h"
#include "core/prompt.h"
#include "core/cset.h"
#include "core/settings.h"
#include "model/map.h"
#include "model/maplist.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs the texture store's commands from start to finish and checks what they leave on disk, in
// the map's merged set and on the clipboard. A test first builds sources, then opens a map on
// them, because the map's set is merged from the sources at that moment. Dialogs, file choices and
// message boxes are answered by scripts that must be in place before the command is called, since
// the command waits on them. Written wads are read back and compared with the pixels made here.
// Settings are global, so a test that needs a mode sets it before it builds its sources.
struct Store : StoreMaps {
  // A loaded source of textures w x h whose pixel i is (seed + i) % 200.
  texWad* Source(const char* path, const std::vector<std::string>& names, int w = 8, int h = 8) {
    texWad* s = new texWad();
    snprintf(s->path, sizeof s->path, "%s", path);
    // The source goes to the head of the store's list and becomes current before textures are
    // completed, because CompleteTexture is handed only the texture and not the source it belongs
    // to.
    s->next = store.sources;
    store.sources = store.current = s;
    TTextureWindow::InitSourceList(s);
    int seed = 0;
    for (const auto& n : names) {
      texInfo_t* t = new texInfo_t();
      snprintf(t->name, sizeof t->name, "%s", n.c_str());
      t->width = w, t->height = h;
      // The factor 85/64 is the sum of four mip levels, 1 + 1/4 + 1/16 + 1/64. An 8 x 8 texture
      // needs 64 + 16 + 4 + 1 = 85 bytes.
      size_t bytes = (size_t)w * h * 85 / 64;
      t->pixels = new unsigned char[bytes + w + 1]();
      // Staying below 200 keeps index 255, the transparent one, out of these pictures. The seed
      // grows by 11 per texture, so two textures of one source differ and a mix-up shows in a
      // comparison.
      for (size_t i = 0; i < bytes; i++) t->pixels[i] = (unsigned char)((seed + i) % 200);
      // Own palettes are made just in this mode, and their size comes from PALSTEP, so a test must
      // set both before it calls this helper. With PALSTEP 3 the palette has 768 used bytes.
      if (set.sin_mode) {
        t->own_palette = new unsigned char[PALSTEP * 256 + 3]();
        for (int i = 0; i < 256 * PALSTEP; i++) t->own_palette[i] = (unsigned char)(i * 5 + seed);
        t->palette_count = 256;
      }
      seed += 11;
      store.CompleteTexture(t);
    }
    return s;
  }
  // Setting the map up merges the sources given, so they must hold their textures by now. The
  // brush's faces name WALL whether or not a source has it.
  map* Map(const std::vector<texWad*>& sources) {
    map* m = Open(MapOfOneBrush({"WALL"}, "c:\\maps\\base1.map"), sources);
    store.SetUpMap(m);
    return m;
  }
  // The comparison is case-sensitive, so callers pass the upper-case name the store keeps: a
  // texture pasted as "pasted" is found as "PASTED". Later frames of a chain are not entries of
  // this list, so a chain is looked up by its first frame. The result is null when nothing
  // matches.
  texInfo_t* Find(map* m, const char* name) {
    for (int i = 0; i < m->texture_count; i++)
      if (!strcmp(m->texture_list[i]->name, name)) return m->texture_list[i];
    return nullptr;
  }
  std::vector<std::string> SourceNames(texWad* w) {
    std::vector<std::string> names;
    // The list ends in a marker node whose next is null. Stopping there keeps the marker's name
    // out of the result, and a source without textures gives an empty list.
    for (texInfo_t* t = w->head->next; t && t->next; t = t->next) names.push_back(t->name);
    return names;
  }

  TempProgramDir home;
};

// Holds copies, because the file's bytes are gone once ReadWad returns.
struct Lump {
  std::string name;
  int width, height;
  std::string mips, palette;
};

// Reads a wad back independently of the store. A directory that cannot be read gives an empty
// result and a lump that is not a readable texture is passed over, so callers check the number of
// lumps before they index them.
std::vector<Lump> ReadWad(const std::string& file, int mode) {
  std::string bytes = ReadFileBytes(file);
  const unsigned char* data = (const unsigned char*)bytes.data();
  char why[200];
  int n = 0;
  wadlump_t* dir = Wad_ReadDirectory(data, (int)bytes.size(), mode, &n, why, sizeof why);
  std::vector<Lump> lumps;
  for (int i = 0; dir && i < n; i++) {
    wadtexture_t t;
    if (!Wad_ReadTexture(data, (int)bytes.size(), dir[i], mode, &t, why, sizeof why)) continue;
    // The mip data is copied with all four levels. A palette is three bytes a colour, and a
    // texture without one gets an empty string.
    lumps.push_back({dir[i].name, t.width, t.height, std::string((const char*)t.mips, (size_t)t.width * t.height * 85 / 64),
                     t.palette ? std::string((const char*)t.palette, (size_t)t.palette_count * 3) : ""});
  }
  delete[] dir;
  return lumps;
}

// Chooses `line` in the next one-choice list; what it offered lands in `offered`, its caption and
// the text over its list in `caption` and `label`.
void ChooseInList(const char* line, std::vector<std::string>* offered, std::string* caption = nullptr,
                  std::string* label = nullptr) {
  // The callback runs later, inside the command's dialog, so the text is copied into a string that
  // the lambda keeps. The output pointers are kept as they are, and what they point to must live
  // until the command returns.
  std::string wanted = line;
  WhenDialogShows([=](HWND d) {
    HWND list = GetDlgItem(d, 102);
    int n = (int)SendMessageA(list, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++) {
      char text[300] = "";
      SendMessageA(list, CB_GETLBTEXT, i, (LPARAM)text);
      offered->push_back(text);
    }
    if (caption) {
      char text[100];
      GetWindowTextA(d, text, sizeof text);
      *caption = text;
    }
    if (label) *label = ItemText(d, 101);
    // Starting at -1 searches from the top of the list. CB_SELECTSTRING takes the first item that
    // begins with the text, ignoring case.
    SendMessageA(list, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)wanted.c_str());
    // OK is posted rather than sent, so the dialog handles it after this callback has finished
    // reading and choosing.
    PostMessageA(d, WM_COMMAND, IDOK, 0);
  });
}

}  // namespace

TEST(SaveSelected, OneQuakeTextureWithoutThePalette) {
  Store f;
  texWad* w = f.Source("a.wad", {"BRICK", "OTHER"}, 64, 64);
  map* m = f.Map({w});
  f.Find(m, "BRICK")->selected = 1;
  std::string out = f.home.file("out.wad");
  // The scripted path stands for the user's choice in the save dialog, and the scripted No answers
  // the palette question that follows from saving in Quake mode.
  ScriptedFiles files({out});
  ScriptedPrompts prompts({PROMPT_IDNO});
  f.store.SaveSelected();
  ASSERT_EQ(prompts.boxes.size(), 1u);
  EXPECT_EQ(prompts.boxes[0].text, "Include Palette?");
  EXPECT_EQ(prompts.boxes[0].caption, "ZEK - Save Wad");
  std::string bytes = ReadFileBytes(out);
  // The parts are a 12-byte wad header, a 40-byte texture header, 64 * 64 * 85 / 64 = 5440 bytes
  // of pixels and one 32-byte directory entry. A palette lump would add its data and a second
  // entry.
  ASSERT_EQ(bytes.size(), 12u + 40 + 5440 + 32);
  int offset;
  // The third field of the header, at byte 8, is where the directory starts. It follows the single
  // texture: 12 + 40 + 5440 = 5492.
  memcpy(&offset, &bytes[8], 4);
  EXPECT_EQ(offset, 5492);
  std::vector<Lump> lumps = ReadWad(out, WAD_QUAKE);
  ASSERT_EQ(lumps.size(), 1u);
  EXPECT_EQ(lumps[0].name, "BRICK");
  EXPECT_EQ(lumps[0].mips, std::string((const char*)f.Find(m, "BRICK")->pixels, 5440));
}

// A chain writes each frame; a sky its loaded width, a liquid its unwarped pixels.
TEST(SaveSelected, ChainsSkiesAndLiquidsAsLoaded) {
  Store f;
  texWad* frames = f.Source("a.wad", {"+0LIGHT", "+1LIGHT", "+2LIGHT"});
  texWad* sky = f.Source("b.wad", {"SKY1"}, 32, 16);
  texWad* water = f.Source("c.wad", {"*WATER"}, 16, 16);
  map* m = f.Map({frames, sky, water});
  texInfo_t* s = f.Find(m, "SKY1");
  texInfo_t* lq = f.Find(m, "*WATER");
  ASSERT_TRUE(s && s->sky && lq && lq->sky);
  // Set-up halves a sky's width, here from 32 to 16, and keeps the loaded picture in sky->source.
  // Saving has to go back to that picture.
  EXPECT_EQ(s->width, 16);
  // The loaded pixels are copied before the save as the reference: 32 * 16 * 85 / 64 = 680 bytes
  // for the sky and 340 for the liquid.
  std::string skySource((const char*)s->sky->source, 32 * 16 * 85 / 64);
  std::string waterSource((const char*)lq->sky->source, 16 * 16 * 85 / 64);
  f.Find(m, "+0LIGHT")->selected = s->selected = lq->selected = 1;
  // Three textures are marked, but the chain counts with each of its three frames: 3 + 1 + 1 = 5.
  EXPECT_EQ(f.store.NumSelected(), 5);
  std::string out = f.home.file("set.wad");
  ScriptedFiles files({out});
  // Yes puts the palette into the wad as well, and ReadWad must still give exactly the five
  // textures.
  ScriptedPrompts prompts({PROMPT_IDYES});
  f.store.SaveSelected();
  std::vector<Lump> lumps = ReadWad(out, WAD_QUAKE);
  std::vector<std::string> names;
  for (const auto& l : lumps) names.push_back(l.name);
  EXPECT_EQ(names, (std::vector<std::string>{"+0LIGHT", "+1LIGHT", "+2LIGHT", "SKY1", "*WATER"}));
  ASSERT_EQ(lumps.size(), 5u);
  EXPECT_EQ(lumps[3].width, 32);
  EXPECT_EQ(lumps[3].mips, skySource);
  EXPECT_EQ(lumps[4].mips, waterSource);
  // Shows that the displayed pixels really differ from the loaded ones. If they were equal, the
  // check before this one could not tell which of the two was saved.
  EXPECT_NE(lumps[4].mips, std::string((const char*)lq->pixels, waterSource.size()));
}

TEST(SaveSelected, HalfLifeWadReadsBackWithItsPalettes) {
  Store f;
  // These come before the source is built, because Source looks at sin_mode and PALSTEP to decide
  // on the palettes and their size.
  SettingScope<int> sin(set.sin_mode, 1), hl(set.hl_mode, 1);
  SettingScope<int> step(PALSTEP, 3);
  texWad* w = f.Source("a.wad", {"HLONE", "HLTWO"}, 16, 16);
  map* m = f.Map({w});
  for (int i = 0; i < m->texture_count; i++) m->texture_list[i]->selected = 1;
  std::string out = f.home.file("hl.wad");
  ScriptedFiles files({out});
  ScriptedPrompts prompts;
  f.store.SaveSelected();
  EXPECT_TRUE(prompts.boxes.empty());  // no palette question outside Quake mode
  EXPECT_EQ(ReadFileBytes(out).substr(0, 4), "WAD3");
  texWad* back = new texWad();
  ScriptedPrompts quiet;
  // The wad is loaded through the store's own reader, so this checks that what SaveSelected writes
  // is what AddWad understands. The WAD3 format is taken although the game passed is GAME_QUAKE,
  // with hl_mode on.
  f.store.AddWad(back, "hl.wad", out.c_str(), GAME_QUAKE);
  EXPECT_EQ(f.SourceNames(back), f.SourceNames(w));
  // Both lists are walked in step and end at their marker nodes. The comparison of names above
  // guards against one list being shorter, which this loop would pass over.
  for (texInfo_t *a = w->head->next, *b = back->head->next; a->next && b->next; a = a->next, b = b->next) {
    EXPECT_EQ(0, memcmp(a->pixels, b->pixels, 16 * 16 * 85 / 64)) << a->name;
    EXPECT_EQ(b->palette_count, 256);
    EXPECT_EQ(0, memcmp(a->own_palette, b->own_palette, 256 * 3)) << a->name;
  }
}

TEST(SaveSelected, AFileThatCannotBeMadeIsReported) {
  Store f;
  map* m = f.Map({f.Source("a.wad", {"BRICK"})});
  m->texture_list[0]->selected = 1;
  // The folders on this path do not exist and saving does not create them, so the file cannot be
  // opened.
  std::string out = f.home.file("no/such/folder/out.wad");
  ScriptedFiles files({out});
  ScriptedPrompts prompts({PROMPT_IDNO});
  f.store.SaveSelected();
  // The palette question is asked before the file is made, so the failure is the second box.
  ASSERT_EQ(prompts.boxes.size(), 2u);
  EXPECT_EQ(prompts.boxes[1].text, "Couldn't create .wad file...");
  EXPECT_EQ(prompts.boxes[1].caption, "ZEK - Save Wad");
  EXPECT_FALSE(FileExists(out));
}

TEST(AddToWad, RegionBecomesTheCurrentTextureWithItsMipLevels) {
  Store f;
  texWad* w = f.Source("a.wad", {"BRICK"});
  map* m = f.Map({w});
  // The picture is 64 x 48 and transparent. The region starts at x 32, y 8 and is 32 x 32, so it
  // reaches x 63 and y 39 and stays inside.
  std::vector<unsigned char> picture(64 * 48, 255);
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) picture[(8 + y) * 64 + 32 + x] = 10;  // the region's top-left quarter
  // The name is put in upper case and cut to 15 characters, which drops "_long". The new texture
  // also becomes the map's current one.
  f.store.AddToWad(w, "grabbed_texture_long", picture.data(), 64, 48, 32, 8, 32, 32);
  texInfo_t* t = f.Find(m, "GRABBED_TEXTURE");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width, 32);
  EXPECT_STREQ(m->current_texture, "GRABBED_TEXTURE");
  EXPECT_EQ(t->pixels[0], 10);
  // Pixel 31 is the right end of the region's top row, outside the 16-pixel-wide grey quarter.
  EXPECT_EQ(t->pixels[31], 255);
  // Level 1 of 16 x 16 at 1024, level 2 of 8 x 8 at 1280, level 3 of 4 x 4 at 1344.
  struct Level {
    int offset, side;
  } levels[] = {{1024, 16}, {1280, 8}, {1344, 4}};
  // Each level's first pixel is made from grey pixels alone and its last from transparent ones
  // alone. For level 1 the last is at 1024 + 16 * 16 - 1 = 1279.
  for (const auto& l : levels) {
    EXPECT_EQ(t->pixels[l.offset], 10) << l.side;                          // inside the grey quarter
    EXPECT_EQ(t->pixels[l.offset + l.side * l.side - 1], 255) << l.side;   // transparent stays 255
  }
}

TEST(WadToWal, RealWadGivesSafelyNamedWalFiles) {
  SKIP_WITHOUT_REALDATA();
  Store f;
  SettingScope<int> sin(set.sin_mode, 1), hl(set.hl_mode, 1);
  SettingScope<int> step(PALSTEP, 3);
  // Wads are listed from the first folder, and the .wal files go into a folder below the second,
  // named after the wad.
  snprintf(set.wad_directory, sizeof set.wad_directory, "%s", RealDataPath("wads").c_str());
  snprintf(set.texture_path, sizeof set.texture_path, "%s", f.home.dir().c_str());
  std::vector<std::string> offered;
  // The answer is registered first, because WadToWal does not return until its list has been
  // answered.
  ChooseInList("HLWAD.WAD", &offered);
  ScriptedPrompts prompts;
  f.store.WadToWal();
  EXPECT_EQ(offered, (std::vector<std::string>{"FENCE.WAD", "HLWAD.WAD"}));
  std::vector<Lump> lumps = ReadWad(RealDataPath("wads/hlwad.wad"), WAD_HALFLIFE);
  ASSERT_EQ(lumps.size(), 2u);
  for (const auto& l : lumps) {
    std::string upper = l.name;
    // The cast matters: toupper is undefined for a negative char other than EOF.
    for (char& c : upper) c = (char)toupper((unsigned char)c);
    std::string bytes = ReadFileBytes(f.home.file("HLWAD/" + upper + ".wal"));
    wal_t wal;
    char why[100];
    // The parsed mips are read together with the file's bytes below, so those bytes are kept in a
    // local string for the whole pass.
    ASSERT_TRUE(Wal_Parse((const unsigned char*)bytes.data(), (int)bytes.size(), &wal, why, sizeof why)) << upper;
    EXPECT_EQ(wal.width, l.width);
    EXPECT_EQ(std::string((const char*)wal.mips, l.mips.size()), l.mips) << upper;
  }
  EXPECT_TRUE(prompts.boxes.empty());
}

TEST(WadToWal, LiquidNamesAreMadeSafeAndEscapesRefused) {
  Store f;
  snprintf(set.wad_directory, sizeof set.wad_directory, "%s", f.home.dir().c_str());
  snprintf(set.texture_path, sizeof set.texture_path, "%s", f.home.file("tex").c_str());
  // Two of the four names can become files, one of them after a change. The other two, a path and
  // a name with a leading dot, must not produce a file.
  WriteFileBytes(f.home.file("liquids.wad"),
                 MakeWad("WAD2", {{"*LAVA1", 'D', QuakeMip("*LAVA1", 16, 16)},
                                  {"SUB\\EVIL", 'D', QuakeMip("SUB\\EVIL", 16, 16)},
                                  {".HIDDEN", 'D', QuakeMip(".HIDDEN", 16, 16)},
                                  {"OK", 'D', QuakeMip("OK", 16, 16)}}));
  CreateDirectoryA(set.texture_path, nullptr);
  std::vector<std::string> offered;
  std::string label;
  ChooseInList("LIQUIDS.WAD", &offered, nullptr, &label);
  ScriptedPrompts prompts;
  f.store.WadToWal();
  EXPECT_EQ(label, "Choose Wad To Convert:");
  // The asterisk is not allowed in a Windows file name and turns into an underscore. The LIQUIDS
  // folder is made by the command, as the test creates just its parent.
  EXPECT_TRUE(FileExists(f.home.file("tex/LIQUIDS/_LAVA1.wal")));
  EXPECT_TRUE(FileExists(f.home.file("tex/LIQUIDS/OK.wal")));
  EXPECT_FALSE(FileExists(f.home.file("tex/LIQUIDS/.HIDDEN.wal")));
  EXPECT_FALSE(FileExists(f.home.file("tex/LIQUIDS/SUB/EVIL.wal")));
  ASSERT_EQ(prompts.boxes.size(), 1u);
  // Of four lumps two are written and one is counted as failed, so one of the two refused names is
  // left out of the failed count.
  EXPECT_NE(prompts.boxes[0].text.find("[2] .wal files written"), std::string::npos) << prompts.boxes[0].text;
  EXPECT_NE(prompts.boxes[0].text.find("[1] failed"), std::string::npos);
}

TEST(LoadCommands, PakDirectoryListedAndLoaded) {
  Store f;
  GameScope game(GAME_QUAKE2);
  std::string pak = f.home.file("pak0.pak");
  WriteFileBytes(pak, MakePak({{"textures/e1u1/floor.wal", MakeWal("e1u1/floor", 16, 16)},
                               {"textures/base/wall.wal", MakeWal("base/wall", 16, 16)},
                               {"textures/loose.wal", MakeWal("loose", 16, 16)}}));
  // The map starts with a used-texture source, so a successful load raises numwads from 1 to 2.
  map* m = f.Map({f.Source("Use(base1.map)", {"WALL"})});
  std::vector<std::string> offered;
  std::string caption, label;
  ChooseInList("E1U1", &offered, &caption, &label);
  ScriptedFiles files({pak});
  ScriptedPrompts prompts;
  // With true the pak comes from the file dialog, which is why a file is scripted.
  f.store.ScanNewWalFromPak(true);
  // The choices are the directories below textures/, sorted and in upper case. The loose .wal lies
  // in no such directory and adds no choice.
  EXPECT_EQ(offered, (std::vector<std::string>{"BASE", "E1U1"}));
  EXPECT_EQ(caption, "Load Textures...");
  EXPECT_EQ(label, "Choose Directory To Load:");
  EXPECT_TRUE(prompts.boxes.empty());
  EXPECT_EQ(m->numwads, 2);
  EXPECT_TRUE(f.Find(m, "FLOOR"));
}

TEST(LoadCommands, RefusalsWithoutAChoice) {
  Store f;
  // A map without sources is what makes the unload command further down find nothing to offer.
  map* m = f.Map({});
  (void)m;
  std::string flat = f.home.file("flat.pak");
  WriteFileBytes(flat, MakePak({{"textures/loose.wal", MakeWal("loose", 16, 16)}}));
  {
    ScriptedFiles files({flat});
    ScriptedPrompts prompts;
    f.store.ScanNewWalFromPak(true);
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].text, "No subdirectories in pak [" + flat + "]...");
    EXPECT_EQ(prompts.boxes[0].caption, "ZEK Scan Pak");
  }
  {
    // With pak_ok off and no file asked for, the command returns without a message.
    SettingScope<int> ok(set.pak_ok, 0);
    ScriptedPrompts prompts;
    f.store.ScanNewWalFromPak(false);
    EXPECT_TRUE(prompts.boxes.empty());
  }
  {
    ScriptedPrompts prompts;
    f.store.UnloadWad();
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].text, "No textures loaded?...");
  }
  {
    // This folder is not created, so there are no wads to list.
    snprintf(set.wad_directory, sizeof set.wad_directory, "%s", f.home.file("empty").c_str());
    ScriptedPrompts prompts;
    ScriptedFiles none({""});
    f.store.ScanNewWad();
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].caption, "ZEK Scan Wad");
    EXPECT_EQ(none.titles, std::vector<std::string>{"Load Texture Wad"}) << "the wad can still be looked for";
  }
}

// Load Wad lists the wads of the wad folder's sub-folders as maps' "wad" keys name them, and its
// "Browse..." button loads a wad from anywhere.
TEST(LoadCommands, LoadWadOffersSubFoldersAndABrowse) {
  Store f;
  snprintf(set.wad_directory, sizeof set.wad_directory, "%s", f.home.file("wads").c_str());
  const struct {
    const char* file;
    const char* texture;
  } wads[] = {{"wads/base.wad", "BRICK"}, {"wads/gfx/metal.wad", "METAL1"}, {"wads/gfx/deep/tech.wad", "TECH1"},
              {"other/far.wad", "FAR1"}};
  // Each wad has one texture of its own, so the texture found in the map tells which wad was
  // loaded.
  for (const auto& w : wads) WriteFileBytes(f.home.file(w.file), MakeWad("WAD2", {{w.texture, 'D', QuakeMip(w.texture, 8, 8)}}));
  map* m = f.Map({});
  std::vector<std::string> offered;
  ChooseInList("GFX/METAL.WAD", &offered);
  {
    ScriptedPrompts prompts;
    f.store.ScanNewWad();
  }
  // Names are relative to the wad folder, with forward slashes. The wad outside that folder is not
  // offered and can be reached just through the browse button.
  EXPECT_EQ(offered, (std::vector<std::string>{"BASE.WAD", "GFX/DEEP/TECH.WAD", "GFX/METAL.WAD"}));
  EXPECT_TRUE(f.Find(m, "METAL1"));

  bool browseShown = false;
  // The lambda captures by reference, so browseShown has to stay alive until ScanNewWad returns.
  WhenDialogShows([&](HWND d) {
    HWND browse = GetDlgItem(d, IDC_SCAN_BROWSE);
    browseShown = browse && IsWindowVisible(browse);
    PostMessageA(d, WM_COMMAND, IDC_SCAN_BROWSE, 0);
    PostMessageA(d, WM_COMMAND, IDCANCEL, 0);  // only reached when Browse did not end the dialog
  });
  ScriptedFiles files({f.home.file("other/far.wad")});
  ScriptedPrompts prompts;
  f.store.ScanNewWad();
  EXPECT_TRUE(browseShown);
  EXPECT_EQ(files.titles, std::vector<std::string>{"Load Texture Wad"});
  EXPECT_TRUE(f.Find(m, "FAR1"));
  EXPECT_TRUE(f.Find(m, "METAL1"));
  // The browsed wad is added to the one loaded before and does not replace it.
  EXPECT_EQ(m->numwads, 2);
}

TEST(LoadCommands, UnloadOffersSourcesByTheirNames) {
  Store f;
  texWad* a = f.Source("c:\\wads\\first.wad", {"A1"});
  texWad* used = f.Source("Use(base1.map)", {"U1"});
  map* m = f.Map({a, used});
  std::vector<std::string> offered;
  std::string caption, label;
  ChooseInList("FIRST.WAD", &offered, &caption, &label);
  ScriptedPrompts prompts;
  // The chosen source is freed here, so `a` must not be used after this call.
  f.store.UnloadWad();
  EXPECT_EQ(caption, "Unload Textures...");
  EXPECT_EQ(label, "Choose Textures To Unload:");
  // Folders are cut off and the rest is put in upper case, so "c:\\wads\\first.wad" is offered as
  // FIRST.WAD. The used-texture set is offered too.
  EXPECT_EQ(offered, (std::vector<std::string>{"FIRST.WAD", "USE(BASE1.MAP)"}));
  EXPECT_EQ(m->numwads, 1);
  EXPECT_FALSE(f.Find(m, "A1"));
}

TEST(Clipboard, TextureCopiedAndPastedBack) {
  Store f;
  texWad* w = f.Source("a.wad", {"BRICK"}, 16, 32);
  map* m = f.Map({w});
  TestWindow owner;
  owner.Create(false);
  // The clipboard is opened on behalf of a window, so the store is lent a real one.
  // CopyToClipboard takes the texture from right_clicked and not from the selection.
  f.store.hwnd = owner.hwnd;
  f.store.right_clicked = f.Find(m, "BRICK");
  f.store.CopyToClipboard();
  ASSERT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  InputAnswer answer;
  AnswerInputDialog("pasted", true, &answer);
  ScriptedPrompts prompts;
  f.store.PasteFromClipboard();
  // The window is declared after the store and so is destroyed first. Clearing the handle keeps
  // the store from holding a dead one.
  f.store.hwnd = nullptr;
  EXPECT_EQ(answer.caption, "ZEK - Paste Texture");
  EXPECT_EQ(answer.proposal, "texture");
  EXPECT_TRUE(prompts.boxes.empty());
  texInfo_t* back = f.Find(m, "PASTED");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 16);
  EXPECT_EQ(back->height, 32);
  // Just the 512 pixels of the full-size level are compared, as a bitmap holds no smaller levels.
  // The pixels match only if each colour finds its way back to the palette index it came from.
  EXPECT_EQ(0, memcmp(back->pixels, f.Find(m, "BRICK")->pixels, 16 * 32));
}

TEST(Clipboard, BadBitmapsAreRefused) {
  Store f;
  map* m = f.Map({f.Source("a.wad", {"BRICK"})});
  TestWindow owner;
  owner.Create(false);
  f.store.hwnd = owner.hwnd;
  // A bitmap left by an earlier test or program would hide the case of an empty clipboard.
  ASSERT_TRUE(OpenClipboard(owner.hwnd));
  EmptyClipboard();
  CloseClipboard();
  {
    ScriptedPrompts prompts;
    f.store.PasteFromClipboard();
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].text, "Must have a DIB in clipboard...");
  }
  // The height of 64 is a multiple of 16, but 100 lies between 96 and 112, so the width alone
  // causes the refusal.
  std::vector<unsigned char> bgr(100 * 64 * 3, 40);
  std::string dib = Dib_Encode24(100, 64, bgr.data());
  // SetClipboardData needs movable memory. Once it succeeds the system owns the block, so the test
  // does not free it.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, dib.size());
  memcpy(GlobalLock(block), dib.data(), dib.size());
  GlobalUnlock(block);
  ASSERT_TRUE(OpenClipboard(owner.hwnd));
  EmptyClipboard();
  SetClipboardData(CF_DIB, block);
  CloseClipboard();
  InputAnswer answer;
  AnswerInputDialog("wide", true, &answer);
  ScriptedPrompts prompts;
  f.store.PasteFromClipboard();
  f.store.hwnd = nullptr;
  ASSERT_EQ(prompts.boxes.size(), 1u);
  EXPECT_EQ(prompts.boxes[0].text, "Bitmap must have dimensions that are multiples of 16 [100 x 64]...");
  EXPECT_FALSE(f.Find(m, "WIDE"));
}

TEST(GrabMipMap, RectangleFittedToThePicture) {
  // Sizes are rounded up to multiples of 16 and the rectangle is then moved back into the 320 x
  // 200 picture. In the first case 70 becomes 80, top 180 becomes 200 - 80 = 120 and left 300
  // becomes 320 - 80 = 240. Sizes of zero or less, or wider than the picture, are refused.
  struct Case {
    texgrab_t in;
    bool fits;
    int width, height, top, left;
  } cases[] = {
    {{"A", 70, 70, 180, 300}, true, 80, 80, 120, 240},
    {{"A", 64, 64, 0, 0}, true, 64, 64, 0, 0},
    {{"A", 0, 64, 0, 0}, false, 0, 64, 0, 0},
    {{"A", -20, 64, 0, 0}, false, 0, 64, 0, 0},
    {{"A", 336, 64, 0, 0}, false, 336, 64, 0, -16},
  };
  for (const auto& c : cases) {
    // TexGrab_Fit changes the rectangle in place, so it works on a copy and the case keeps its
    // input for the failure message.
    texgrab_t g = c.in;
    EXPECT_EQ(TexGrab_Fit(&g, 320, 200), c.fits) << c.in.width << " x " << c.in.height;
    // A refused rectangle is not compared further, so the numbers in those rows are not checked.
    if (!c.fits) continue;
    EXPECT_EQ(g.width, c.width);
    EXPECT_EQ(g.height, c.height);
    EXPECT_EQ(g.top, c.top);
    EXPECT_EQ(g.left, c.left);
  }
}

TEST(WalDialog, ListsFoldersPreviewsAndLoadsTheChosenFile) {
  Store f;
  GameScope game(GAME_QUAKE2);
  snprintf(set.texture_path, sizeof set.texture_path, "%s", f.home.dir().c_str());
  for (const char* d : {"e1u1", ".svn"}) CreateDirectoryA(f.home.file(d).c_str(), nullptr);
  // The name inside the file differs from the file's own name on purpose: the texture has to
  // appear as BRICK_1, after the file.
  WriteFileBytes(f.home.file("e1u1/brick_1.wal"), MakeWal("e1u1/other", 64, 64, 0, 0, 0));
  WriteFileBytes(f.home.file(".svn/x.wal"), MakeWal("x", 16, 16));
  map* m = f.Map({});
  std::vector<std::string> folders;
  std::string files, contents;
  WhenDialogShows([&](HWND d) {
    HWND list = GetDlgItem(d, 104);
    for (int i = 0; i < (int)SendMessageA(list, CB_GETCOUNT, 0, 0); i++) {
      char text[300] = "";
      SendMessageA(list, CB_GETLBTEXT, i, (LPARAM)text);
      folders.push_back(text);
    }
    char line[128] = "";
    // The file list is read before anything is chosen, so it must already be filled for the first
    // folder.
    SendDlgItemMessageA(d, 102, LB_GETTEXT, 0, (LPARAM)line);
    files = line;
    SendDlgItemMessageA(d, 102, LB_SETCURSEL, 0, 0);
    // LB_SETCURSEL does not notify the parent, so the selection change is sent by hand. Sending it
    // rather than posting it means the preview is done before the text is read.
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(102, LBN_SELCHANGE), (LPARAM)GetDlgItem(d, 102));
    contents = ItemText(d, 105);
    PostMessageA(d, WM_COMMAND, IDOK, 0);
  });
  ScriptedPrompts prompts;
  f.store.ScanNewTexture();
  EXPECT_EQ(folders, std::vector<std::string>{"e1u1"});
  EXPECT_EQ(files, "brick_1");
  EXPECT_EQ(contents, "Contents:  0");
  texInfo_t* t = f.Find(m, "BRICK_1");
  ASSERT_TRUE(t);
  EXPECT_STREQ(t->source_name, "e1u1");
  EXPECT_EQ(t->width, 64);
}

TEST(GLFilterDialog, ProposesNearestMipmapNearestFirst) {
  Cset_Initialize();  // the choice goes through the settings, as in the program
  Store f;
  f.Map({f.Source("a.wad", {"BRICK"})});
  SettingScope<int> gl(set.gl_mode, 1);
  // The current filter is deliberately not the one expected as the proposal, which shows that the
  // dialog does not simply offer the current value.
  set.gl_texture_filter = GetTextureModeValue("GL_LINEAR");
  std::string proposed, caption;
  WhenDialogShows([&](HWND d) {
    char text[100];
    GetWindowTextA(d, text, sizeof text);
    caption = text;
    proposed = ItemText(d, 102);
    // The search matches the start of an item, and GL_NEAREST also begins the names of mipmap
    // filters. The plain entry therefore has to stand before those in the list for this choice to
    // work.
    SendDlgItemMessageA(d, 102, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)"GL_NEAREST");
    PostMessageA(d, WM_COMMAND, IDOK, 0);
  });
  f.store.ClickglZekSettings();
  EXPECT_EQ(caption, "OpenGL Texture Settings...");
  EXPECT_EQ(proposed, "GL_NEAREST_MIPMAP_NEAREST");
  EXPECT_EQ(set.gl_texture_filter, GetTextureModeValue("GL_NEAREST"));
  EXPECT_STREQ(set.gl_texturemode, "GL_NEAREST") << "the setting the view draws with";
}
