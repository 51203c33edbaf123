// test_install.cpp -- the shipped installation read with the program's readers: every setting
// described, every command with its texts, keys, menus, tool bars and mouse set-ups that name
// only what exists, and a sample game whose maps use only its own textures and classes.
#include "app/handlers_construct.h"
#include "app/zekresp_catalogue.h"
#include "core/cset.h"
#include "core/keys.h"
#include "core/setinfo.h"
#include "core/settings.h"
#include "core/tokenizer.h"
#include "core/zekresp.h"
#include "testsupport.h"
#include <windows.h>
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The installation the build put next to zekedit.exe, found from this test program's folder.
fs::path InstallDir() {
  // The path starts from the executable and not from the current directory, so the tests can be
  // started from anywhere.
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, sizeof self);
  return fs::path(self).parent_path() / ZEK_INSTALL_FROM_TESTS;
}

// The program folder of the test: a copy of the installation the build put next to zekedit.exe.
class InstallTest : public testing::Test {
protected:
  // Only these two folders are copied, and the readers then open them by names relative to the
  // program folder. The help tests go to InstallDir directly because help is not among the copies.
  void SetUp() override {
    for (const char* folder : {"settings", "sample"})
      fs::copy(InstallDir() / folder, fs::path(home_.dir()) / folder, fs::copy_options::recursive);
  }
  std::string Log() const { return ReadFileBytes(home_.file("zek.log")); }
  std::string Read(const char* name) const { return ReadFileBytes(home_.file(name)); }
  // Every token of a file, with the line it stands on.
  std::vector<std::pair<std::string, int>> Tokens(const char* name) const {
    // Held in a local because the tokenizer is given a pointer into it, which has to stay valid
    // for the whole loop.
    std::string text = Read(name);
    Tokenizer t(text.c_str());
    std::vector<std::pair<std::string, int>> out;
    while (t.next(true)) out.emplace_back(t.token, t.line);
    // The end of the loop alone doesn't tell a finished file from a broken one, so the error is
    // checked here. The tokens read so far are returned in both cases.
    EXPECT_EQ(t.error, 0) << name << " line " << t.error_line;
    return out;
  }

  TempProgramDir home_;
};

// Looks in the registered commands, so a Registries object must be alive in the calling test.
bool IsCommand(const std::string& name) { return Ccmd_FindCmd(name.c_str()) != nullptr; }

// Width and height of a bitmap file; 0 x 0 when it is not one.
std::pair<int, int> BitmapSize(const std::string& bytes) {
  // The height field occupies bytes 22 to 25, so 26 bytes are the least that both reads below
  // need.
  if (bytes.size() < 26 || bytes.compare(0, 2, "BM") != 0) return {0, 0};
  int32_t w, h;
  memcpy(&w, bytes.data() + 18, 4);
  memcpy(&h, bytes.data() + 22, 4);
  // A negative height marks a top-down bitmap; -20 is returned as 20.
  return {w, h < 0 ? -h : h};
}

// Sets up the setting and command registries for one test and undoes it at the end of the scope.
// The global set is saved as raw bytes, pointers included but not what they point to, so each test
// leaves it as it found it.
class Registries {
public:
  Registries() {
    saved_.reset(new unsigned char[sizeof set]);
    memcpy(saved_.get(), (void*)&set, sizeof set);
    Cset_Initialize();
    Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
  }
  // The order matters: the unloading comes first, then the current gl_highres_path is picked up
  // before the copy overwrites the only pointer to it.
  ~Registries() {
    Ccmd_Unload();
    Cset_Unload();
    char* heap = set.gl_highres_path;
    memcpy((void*)&set, saved_.get(), sizeof set);
    // An unchanged pointer belongs to the restored settings and must be kept. A different one was
    // allocated during the test and is freed here.
    if (heap != set.gl_highres_path) delete[] heap;
  }

private:
  std::unique_ptr<unsigned char[]> saved_;
};

}  // namespace

TEST_F(InstallTest, EverySettingIsDescribedAndTheSettingsFilesRead) {
  Registries r;
  SetInfo_Parse("settings/setinfo.cfg");
  int count = 0;
  for (cset_t* c = cset_all; c; c = c->next, count++) {
    // ASSERT, not EXPECT, because the next two lines dereference info.
    ASSERT_NE(c->info, nullptr) << c->name;
    EXPECT_TRUE(c->info->info && *c->info->info) << c->name;
    EXPECT_EQ(c->info->type, (int)c->type) << c->name;
  }
  // An exact count: whoever adds or removes a setting has to change this number too. It also shows
  // that the loop above really visited the list.
  EXPECT_EQ(count, 218);
  EXPECT_EQ(Cset_LoadConfig("settings/zek.cfg"), 1);
  EXPECT_EQ(Cset_LoadConfig("sample/game.cfg"), 1);
  // Checked after all three reads, so a complaint from the descriptions or from either
  // configuration file fails here.
  EXPECT_EQ(Log(), "");
  EXPECT_STREQ(set.default_gamedir, "sample");
  EXPECT_STREQ(set.palette_file, "zek.pal");
  EXPECT_EQ(set.game, GAME_QUAKE);
}

TEST_F(InstallTest, EveryCommandHasAMenuTextAndAnInfoText) {
  Registries r;
  EXPECT_EQ(Ccmd_LoadCommandDef("settings/cmdstr.cfg"), 1);
  EXPECT_EQ(Log(), "");
  int count = 0;
  for (ccmd_s* c = cmd_head; c; c = c->next, count++) {
    // A null pointer and an empty text both fail; the first test keeps the second from reading
    // through null.
    EXPECT_TRUE(c->menu_text && *c->menu_text) << c->name;
    EXPECT_TRUE(c->info_text && *c->info_text) << c->name;
  }
  EXPECT_EQ(count, 337);
}

// The menu names each construction as the tool bar's Make buttons do: the tube is the hollow one.
TEST_F(InstallTest, MenuTextsOfTheRoundSolidsMatchWhatTheyBuild) {
  Registries r;
  EXPECT_EQ(Ccmd_LoadCommandDef("settings/cmdstr.cfg"), 1);
  struct Case {
    const char *button, *menu_text, *built;
  } const cases[] = {{"Tube (Hollow)", "&Tube...", "hollow"}, {"Cylinder (Solid)", "&Cylinder...", "solid"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The command is found from the tool bar's label, so the label, the menu text and the info
    // text are all checked against one and the same command.
    ccmd_s* command = Ccmd_FindCmd(MakeCommandName(c.button));
    ASSERT_NE(command, nullptr);
    EXPECT_STREQ(command->menu_text, c.menu_text);
    // strstr is case-sensitive, so the info text must contain the word in lower case.
    EXPECT_NE(strstr(command->info_text, c.built), nullptr) << command->info_text;
  }
}

TEST_F(InstallTest, KeyboardBindsKnownCommandsAndNoKeyTwice) {
  Registries r;
  KBSettings kb;
  kb.LoadFromDisk("settings/keyboard.cfg");
  EXPECT_EQ(Log(), "");
  int entries = 0;
  // Counts the command names in the raw file, independently of the keyboard reader; rfind from
  // position 0 is a test for the prefix. The sum is compared with the length of the list that the
  // reader built.
  for (auto& [word, line] : Tokens("settings/keyboard.cfg")) entries += (word.rfind("CM_", 0) == 0);
  int bound = 0;
  std::set<std::pair<int, int>> keys;
  for (auto* n = kb.head; n; n = n->next, bound++) {
    // The mask drops flags that don't tell keys apart. FVIRTKEY stays because the same number
    // means different keys with and without it: 0x2E is Delete as a virtual key but a full stop as
    // a character.
    int mods = n->accel.fVirt & (FSHIFT | FCONTROL | FALT | FVIRTKEY);
    EXPECT_TRUE(keys.insert({mods, n->accel.key}).second) << n->accel.key;
  }
  EXPECT_EQ(bound, entries) << "a later line took the key of an earlier one";
  std::map<std::string, int> expect = {{"Ctrl+N", 0}, {"Ctrl+O", 0}, {"Ctrl+S", 0}, {"Ctrl+Z", 0},
                                       {"Ctrl+C", 0}, {"Ctrl+V", 0}, {"Delete", 0}, {"Escape", 0},
                                       {"[", 0}, {"]", 0}, {"Numpad4", 0}, {"Numpad8", 0}};
  for (auto* n = kb.head; n; n = n->next) {
    char text[KB_TEXT_SIZE];
    auto it = expect.find(KBSettings::AccelToText(n->accel, text));
    if (it != expect.end()) it->second++;
  }
  // 0 means that the usual key is not bound, 2 that two entries read as the same key text.
  for (auto& [key, seen] : expect) EXPECT_EQ(seen, 1) << key;
}

TEST_F(InstallTest, MenuNamesOnlyCommandsAndDefinesTheMenuBar) {
  Registries r;
  // These words and the places below may stand in the menu file without being commands. Every
  // other word must be a registered command, apart from the arguments of SUBMENU and GAME.
  static const std::set<std::string> flags = {"SOFT", "GL", "BMP"};
  static const std::set<std::string> places = {"-", "recent_files", "exporters", "{", "}"};
  auto tokens = Tokens("settings/menu.cfg");
  ASSERT_GE(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].first, "MENU");
  EXPECT_EQ(tokens[1].first, "zekmenu");
  int depth = 0, items = 0;
  std::set<std::string> top;
  for (size_t i = 2; i < tokens.size(); i++) {
    const std::string& w = tokens[i].first;
    if (w == "{") depth++;
    if (w == "}") depth--;
    if (w == "SUBMENU") {
      // Depth 1 is directly inside the menu bar's braces, so only the top menus are collected and
      // not their submenus.
      if (depth == 1) top.insert(tokens[i + 1].first);
      // Steps over the title, which would otherwise be tested as a command on the next round. GAME
      // below skips its argument for the same reason.
      i++;
    } else if (w == "GAME") {
      i++;
    } else if (!flags.count(w) && !places.count(w)) {
      EXPECT_TRUE(IsCommand(w)) << w << " on line " << tokens[i].second;
      items++;
    }
  }
  EXPECT_EQ(depth, 0);
  // A lower bound, so that a nearly empty menu can't pass merely because it contains no wrong
  // word.
  EXPECT_GT(items, 250);
  std::set<std::string> usual = {"&File", "&Edit", "&View", "&Selection", "&Brush", "&Texture",
                                 "E&ntity", "&Map", "&Window", "&Help"};
  // Comparing the sets catches both an absent and an additional top menu; their order is not
  // checked.
  EXPECT_EQ(top, usual);
}

TEST_F(InstallTest, ToolBarsNameCommandsThatHavePictures) {
  Registries r;
  auto bars = Tokens("settings/zekbars.cfg");
  ASSERT_GE(bars.size(), 2u);
  EXPECT_EQ(bars[0].first, "bars");
  int count = atoi(bars[1].first.c_str());
  EXPECT_EQ(count, 2);
  std::vector<std::string> buttons;
  // After the two header tokens the file consists of triples: the word bar, the bar's number and
  // the control's name. The assertion also keeps bars[i + 2] in range.
  ASSERT_EQ((bars.size() - 2) % 3, 0u);
  for (size_t i = 2; i < bars.size(); i += 3) {
    EXPECT_EQ(bars[i].first, "bar");
    EXPECT_EQ(bars[i].second, bars[i + 2].second) << "a control on its own line";
    int bar = atoi(bars[i + 1].first.c_str());
    // Bars are numbered from 1. atoi gives 0 for a word that is no number, which fails here as
    // well.
    EXPECT_TRUE(bar >= 1 && bar <= count) << bars[i].second;
    const std::string& name = bars[i + 2].first;
    if (name == "Separator" || name == "TextureList") continue;
    ASSERT_TRUE(IsCommand(name)) << name;
    // The picture of CM_MAKE lies in the misc folder, not with the tool bar's pictures, and gets
    // its own check at the end.
    if (name != "CM_MAKE") buttons.push_back(name);
  }
  auto group = Tokens("settings/groupbar.cfg");
  // Here a control is a pair without a bar number, which is why this loop steps by 2.
  ASSERT_EQ(group.size() % 2, 0u);
  std::vector<std::string> small;
  for (size_t i = 0; i < group.size(); i += 2) {
    EXPECT_EQ(group[i].first, "bar");
    if (group[i + 1].first == "Separator") continue;
    ASSERT_TRUE(IsCommand(group[i + 1].first)) << group[i + 1].first;
    small.push_back(group[i + 1].first);
  }
  // BitmapSize answers 0 x 0 for contents that are no bitmap, so this one comparison covers both
  // the format and the size. The group bar's pictures below are smaller, 16 x 15.
  for (auto& name : buttons)
    EXPECT_EQ(BitmapSize(Read(("settings/gfx/toolbar/" + name + ".bmp").c_str())),
              std::make_pair(20, 20)) << name;
  for (auto& name : small)
    EXPECT_EQ(BitmapSize(Read(("settings/gfx/toolbar/" + name + ".bmp").c_str())),
              std::make_pair(16, 15)) << name;
  EXPECT_EQ(BitmapSize(Read("settings/gfx/misc/mapgadgets.bmp")), std::make_pair(160, 16));
  // Only a non-zero width is required, so this picture may have any size.
  EXPECT_NE(BitmapSize(Read("settings/gfx/misc/CM_MAKE.bmp")).first, 0);
}

TEST_F(InstallTest, MouseSetupsUseOnlyKnownActionsAndButtons) {
  static const std::set<std::string> plan = {
      "CAMERADIRECTION", "NEWBRUSH", "ROTATE", "SELECT", "CAMERADRAG", "ADDCLIPPOINT",
      "TEXTUREBRUSH", "TEXTUREFACE", "FACEDRAG", "BRUSHDRAG", "CURFACEDRAG", "SHEAR", "VERTEXDRAG",
      "ENTITYCONNECT", "CLIPPOINTDRAG", "CLIPPLANEDRAG", "MOVECAMERA", "SELECTTOTAL",
      "MULTIFACEDRAG", "MULTIFACEDRAGSTRICT", "EDGEDRAG"};
  static const std::set<std::string> view3d = {
      "SHIFT_TEXTURE", "STRETCH_TEXTURE", "ROTATE_TEXTURE", "SELECT", "APPLYCURTEXTOBRUSH",
      "APPLYCURTEXTOFACE", "SELECTONE", "LIFTTEX", "LIFT&APPLY", "CLICKFACEDRAG", "CLICKFACESHEAR",
      "DRAGBRUSHES", "DRAGBRUSHESSIDE", "SETCLIPPER", "SETCLIPPERINV", "NAVIGATE", "EDGEDRAG",
      "NAVIGATE_STRAFE", "MLOOK"};
  static const std::set<std::string> buttons = {"LEFT", "MIDDLE", "RIGHT", "X1", "X2"};
  static const std::set<std::string> mods = {"SHIFT", "CTRL", "ALT"};
  // Each file is paired with the action names valid for it. The sets differ: ROTATE is known only
  // to the first file, MLOOK only to the second.
  for (auto [file, actions] : {std::make_pair("settings/zekmouse.cfg", &plan),
                               std::make_pair("settings/zekmou3d.cfg", &view3d)}) {
    auto t = Tokens(file);
    ASSERT_GE(t.size(), 2u) << file;
    int setups = atoi(t[0].first.c_str()), current = atoi(t[1].first.c_str());
    // The current set-up counts from 1 and must be one of those the file announces.
    EXPECT_TRUE(setups >= 1 && setups <= 10 && current >= 1 && current <= setups) << file;
    size_t i = 2;
    for (int s = 0; s < setups; s++) {
      ASSERT_EQ(t.at(i).first, "{") << file;
      i += 2;  // the opening brace and the name
      std::set<std::pair<std::string, int>> seen;  // button and modifiers: a second one is never reached
      // One round for each binding, written as brace, action list, button, modifiers, brace. The
      // at() calls throw when the file ends too soon, which the test framework reports as a
      // failure.
      while (t.at(i).first == "{") {
        int line = t[i].second;
        std::string list = t.at(i + 1).first;
        size_t count = 0;
        // Splits at the semicolons. For SELECT;ROTATE, 13 characters, a and b run 0 and 6, then 7
        // and 13, and a = 14 ends the loop with count 2. Because of the <=, an empty list or a
        // trailing semicolon yields an empty name, which fails the lookup.
        for (size_t a = 0, b; a <= list.size(); a = b + 1, count++) {
          b = list.find(';', a);
          if (b == std::string::npos) b = list.size();
          EXPECT_TRUE(actions->count(list.substr(a, b - a))) << file << " line " << line;
        }
        EXPECT_LE(count, 9u);
        std::string button = t.at(i + 2).first;
        EXPECT_TRUE(buttons.count(button)) << file << " line " << line;
        int bits = 0;
        // The start value steps over the brace, the list and the button; what remains before the
        // closing brace are modifiers, possibly none.
        for (i += 3; t.at(i).first != "}"; i++) {
          EXPECT_EQ(t[i].second, line) << "a binding lies on one line";
          EXPECT_TRUE(mods.count(t[i].first)) << file << " line " << line;
          // As bits the modifiers lose their order: CTRL SHIFT and SHIFT CTRL both give 3 and
          // count as the same binding.
          bits |= t[i].first == "SHIFT" ? 1 : t[i].first == "CTRL" ? 2 : 4;
        }
        EXPECT_TRUE(seen.insert({button, bits}).second) << file << " line " << line;
        i++;
      }
      EXPECT_EQ(t.at(i).first, "}") << file;
      i++;
    }
    // Nothing may follow the last announced set-up, so a count at the head of the file that is too
    // small is caught here.
    EXPECT_EQ(i, t.size()) << file;
  }
}

TEST_F(InstallTest, SampleGameUsesOnlyItsOwnTexturesAndClasses) {
  // The wad: WAD2, every lump a texture whose four mip levels lie inside the file.
  std::string wad = Read("sample/textures/sample.wad");
  ASSERT_GE(wad.size(), 12u);
  ASSERT_EQ(wad.substr(0, 4), "WAD2");
  int32_t count, dir;
  memcpy(&count, &wad[4], 4);
  memcpy(&dir, &wad[8], 4);
  // The directory, 32 bytes for each lump, must end exactly where the file ends. This also keeps
  // the reads of the entries below inside the buffer.
  ASSERT_EQ((size_t)dir + 32u * count, wad.size());
  std::set<std::string> textures;
  for (int i = 0; i < count; i++) {
    const char* e = &wad[dir + 32 * i];
    int32_t pos, size;
    memcpy(&pos, e, 4);
    memcpy(&size, e + 4, 4);
    EXPECT_EQ(e[12], 'D');
    // A name that fills all 16 bytes has no terminating zero, so the length is limited to the
    // field.
    std::string name(e + 16, strnlen(e + 16, 16));
    uint32_t w, h, mip[4];
    // The lump begins with a 16-byte name, followed by the width, the height and the four level
    // offsets, which count from the start of the lump.
    memcpy(&w, &wad[pos + 16], 4);
    memcpy(&h, &wad[pos + 20], 4);
    memcpy(mip, &wad[pos + 24], 16);
    EXPECT_TRUE(w % 16 == 0 && h % 16 == 0 && w <= 4096 && h <= 4096) << name;
    // The last level is an eighth as wide and as high, so it has w * h / 64 bytes and must end
    // with the lump. A 64 x 64 texture with its levels packed behind the 40-byte header has mip[3]
    // = 5416, and 5416 + 64 = 5480 is its size.
    EXPECT_EQ(mip[3] + w * h / 64, (uint32_t)size) << name;
    textures.insert(name);
  }
  for (const char* needed : {"SKY1", "*WATER1", "*LAVA1", "*SLIME1", "TRIGGER", "CLIP", "BRICK1"})
    EXPECT_TRUE(textures.count(needed)) << needed;

  // The entity classes of the definitions, by the header of each "QUAKED" comment.
  std::string qc = Read("sample/entities/entities.qc");
  std::set<std::string> classes;
  for (size_t at = qc.find("/*QUAKED "); at != std::string::npos; at = qc.find("/*QUAKED ", at + 1))
    classes.insert(qc.substr(at + 9, qc.find(' ', at + 9) - at - 9));
  EXPECT_GE(classes.size(), 40u);

  // Every face of both maps names a texture of the wad; every entity a class of the definitions.
  for (const char* file : {"sample/maps/hall.map", "sample/maps/yard.map"}) {
    auto t = Tokens(file);
    int faces = 0;
    // Stops one token early because both checks look at the token that follows.
    for (size_t i = 0; i + 1 < t.size(); i++) {
      if (t[i].first == "classname") {
        EXPECT_TRUE(classes.count(t[i + 1].first)) << file << ": " << t[i + 1].first;
      }
      // A face line has three points in brackets and then the texture. A bracket followed by
      // another opening one lies between two points, so only the third closing bracket of a line
      // matches and each face is counted once.
      if (t[i].first == ")" && t[i + 1].first != "(" && t[i + 1].second == t[i].second) {
        faces++;
        EXPECT_TRUE(textures.count(t[i + 1].first)) << file << " line " << t[i].second;
      }
    }
    // Makes sure that the pattern above matched at all; otherwise a map without recognised faces
    // would pass.
    EXPECT_GT(faces, 60) << file;
  }

  // The palette: the JASC form with 256 entries.
  auto pal = Tokens("sample/zek.pal");
  // Three header tokens and three numbers for each colour: 3 + 768 = 771.
  ASSERT_EQ(pal.size(), 3u + 3 * 256);
  EXPECT_EQ(pal[0].first, "JASC-PAL");
  EXPECT_EQ(pal[2].first, "256");
}

// The manual's pages also lie beside the help file as plain HTML, for a system without a viewer
// of compiled help: the same pages as in the compiled file, and every link and picture of them
// found in that folder.
TEST_F(InstallTest, HelpPagesArePlainHtmlBesideTheHelpFile) {
  fs::path html = InstallDir() / "help" / "html";
  ASSERT_TRUE(fs::exists(html / "index.html"));
  std::string chm = ReadFileBytes((InstallDir() / "help" / "zek.chm").string());
  int pages = 0;
  for (const auto& entry : fs::directory_iterator(html)) {
    if (entry.path().extension() != ".html") continue;
    std::string name = entry.path().filename().string();
    pages++;
    // A compiled help file lists its page names uncompressed, so a plain byte search finds them
    // without unpacking anything.
    EXPECT_NE(chm.find("/" + name), std::string::npos) << name << " is not in the compiled manual";
    std::string text = ReadFileBytes(entry.path().string());
    for (const char* attribute : {"href=\"", "src=\""}) {
      for (size_t at = text.find(attribute); at != std::string::npos; at = text.find(attribute, at + 1)) {
        size_t from = at + strlen(attribute);
        std::string target = text.substr(from, text.find('"', from) - from);
        // The part after # is a place within the page: keys.html#move is checked as keys.html.
        // Without a #, find returns npos and the whole target is kept.
        target = target.substr(0, target.find('#'));
        // A link such as #top points into the same page and leaves nothing to look up.
        if (target.empty()) continue;
        // The target is taken relative to the folder, so a link to a web address would fail as
        // well.
        EXPECT_TRUE(fs::exists(html / target)) << name << " links to " << target;
      }
    }
  }
  // Without a minimum, a folder holding hardly any pages would pass the loop.
  EXPECT_GE(pages, 9);
}

TEST_F(InstallTest, HelpFileIsACompiledManual) {
  std::string chm = ReadFileBytes((InstallDir() / "help" / "zek.chm").string());
  ASSERT_GT(chm.size(), 1000u);
  // ITSF is the signature at the start of a compiled HTML help file.
  EXPECT_EQ(chm.substr(0, 4), "ITSF");
  for (const char* page : {"/index.html", "/start.html", "/views.html", "/keys.html", "/menus.html",
                           "/textures.html", "/entities.html", "/compiling.html", "/settings.html"})
    EXPECT_NE(chm.find(page), std::string::npos) << page;
}
