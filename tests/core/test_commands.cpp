// test_commands.cpp -- the command registry: the catalogue's ids, groups and lookups, execution,
// the enabler pass, completion and the command texts of cmdstr.cfg.
#include "app/zekresp_catalogue.h"
#include "core/path.h"
#include "core/zekresp.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each test registers the catalogue afresh, so its ids start again at 32768.
class Commands : public testing::Test {
protected:
  // There is no TearDown, so a test that registers extra commands or installs a table of its own
  // leaves the registry changed. The next SetUp puts the full catalogue back.
  void SetUp() override { Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count); }
};
class CommandTexts : public Commands {};

// Frees both texts of each command, so they must be null or come from new[]. The loader fills only
// fields that are still empty, so a test that skipped this could see texts left by an earlier
// load.
void ClearTexts() {
  for (ccmd_s* c = cmd_head; c; c = c->next) {
    delete[] c->menu_text;
    delete[] c->info_text;
    // The pointers must become null as well: the tests call ClearTexts both before loading and at
    // their end, and a stale pointer would be deleted twice.
    c->menu_text = c->info_text = nullptr;
  }
}

// A std::string can't be built from a null pointer, so a missing text becomes "(null)" and a
// failed comparison still prints something readable.
std::string Text(const char* s) { return s ? s : "(null)"; }

// An id is 32768 plus the row's position in the catalogue. SelectMap1 and SelectMap10 are nine
// rows apart, hence 33005 and 33014. Lookup ignores case, and an unknown or empty name gives -1.
TEST_F(Commands, IdsFollowTheCatalogueOrder) {
  struct {
    const char* name;
    int id;
  } const cases[] = {
      {"CM_HACK", 32768}, {"CM_GROUP_NEW_GROUP", 32769}, {"CM_RUNMODE", 32795},
      {"SelectMap1", 33005}, {"SelectMap10", 33014}, {"CM_UNDO", 33045},
      {"cm_undo", 33045}, {"CM_CLIP_MOVE_DOWN", 33103}, {"CM_LIST_SKYBOX", 33104},
      {"CM_NO_SUCH_COMMAND", -1}, {"", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(Ccmd_GetId(c.name), c.id) << c.name;
  // With 337 rows the last id is 32768 + 336 = 33104, which is CM_LIST_SKYBOX above. A row
  // inserted in the middle moves the ids of the rows after it.
  EXPECT_EQ(ccmd_catalogue_count, 337);
}

TEST_F(Commands, EveryCommandIsFoundByNameAndById) {
  for (int i = 0; i < ccmd_catalogue_count; i++) {
    const ccmd_entry_t& e = ccmd_catalogue[i];
    ccmd_s* byName = Ccmd_FindCmd(e.name);
    ASSERT_NE(byName, nullptr) << e.name;
    EXPECT_EQ(byName->id, CCMD_FIRST_ID + i) << e.name;
    // Both lookups must return the same object, not just equal data.
    EXPECT_EQ(Ccmd_FindCmd(CCMD_FIRST_ID + i), byName) << e.name;
    EXPECT_STREQ(byName->group->name, e.group);
    EXPECT_EQ(byName->handler, e.handler) << e.name;
    EXPECT_EQ(byName->enabler, e.enabler) << e.name;
    // -1 means no tool-bar image. An image is assigned only once a command text file has been
    // loaded, as ToolBarBitmapsOfTheTwoSizes shows.
    EXPECT_EQ(byName->image, -1);
  }
  // Ids just below the range, negative ids and ids far above it must all give null instead of
  // indexing outside the table.
  EXPECT_EQ(Ccmd_FindCmd(CCMD_FIRST_ID - 1), nullptr);
  EXPECT_EQ(Ccmd_FindCmd(-5), nullptr);
  EXPECT_EQ(Ccmd_FindCmd(40000), nullptr);
}

// The callback receives one stream of lines in which a banner opens each group and the command
// names follow. It splits the stream into group names and the number of names under each.
TEST_F(Commands, GroupsAndNamesInNaturalOrder) {
  std::vector<std::string> banners;
  std::vector<int> sizes;
  std::string previous;
  Ccmd_ForComboLines([&](const char* line) {
    if (strncmp(line, "=======  ", 9) == 0) {
      EXPECT_LE(strlen(line), 63u);
      // The banner prefix is nine characters long, and the group name runs up to the next double
      // space. Looking for two spaces keeps "Group Window" in one piece.
      std::string rest = line + 9;
      banners.push_back(rest.substr(0, rest.find("  ")));
      sizes.push_back(0);
      // Names are ordered only within their group here, so the first name after a banner must not
      // be compared with the last name of the group before.
      previous.clear();
      return;
    }
    if (!previous.empty()) {
      EXPECT_LT(compare_strings_int_parts(previous.c_str(), line), 0) << line;
    }
    previous = line;
    // Counts towards the latest banner, so this relies on a banner arriving before the first name.
    sizes.back()++;
  });
  const std::vector<std::string> groups = {"Application", "Clippers", "Display", "Editing",
                                           "Group Window", "HACKING", "Map", "Miscellaneous",
                                           "Navigation", "OpenGL", "Physics", "Texture"};
  EXPECT_EQ(banners, groups);
  // These add up to 337, the size of the catalogue, so no command is left out of the list or shown
  // twice.
  const std::vector<int> counts = {52, 13, 41, 147, 12, 1, 41, 3, 14, 1, 1, 11};
  EXPECT_EQ(sizes, counts);
  // The linked list itself runs in natural name order across all groups, unlike the ids, which
  // follow the catalogue.
  for (ccmd_s* c = cmd_head; c && c->next; c = c->next)
    EXPECT_LT(compare_strings_int_parts(c->name, c->next->name), 0) << c->name;
}

// Handlers and enablers are plain functions without a context argument, so they report through
// these globals. A test has to reset them before it counts.
int executed = 0;
std::vector<int> enabled;
void CountRun() { executed++; }
void RecordEnabler(int id) { enabled.push_back(id); }

TEST_F(Commands, ExecuteAndTheEnablerPass) {
  executed = 0;
  Ccmd_SetCurrentGroup("test group");
  ASSERT_EQ(Ccmd_Register("TEST_EXECUTE", CountRun, RecordEnabler), 1);
  EXPECT_EQ(Ccmd_Register("test_execute", CountRun, nullptr), 0);  // a name is registered once
  int id = Ccmd_GetId("TEST_EXECUTE");
  // A command registered later gets an id past the catalogue's last one, 33104.
  EXPECT_GT(id, 33104);
  Ccmd_Execute(id);
  // Ids that belong to no command are ignored, so the count stays at the single run made above.
  Ccmd_Execute(40000);
  Ccmd_Execute(-1);
  EXPECT_EQ(executed, 1);

  enabled.clear();
  Ccmd_UpdateEnablers();
  ASSERT_EQ(enabled.size(), 1u);  // the catalogue's own enablers are other functions
  EXPECT_EQ(enabled[0], id);
  // Starting at id + 1 lets the first node, the command just registered, pass the same strictly
  // descending check as the rest.
  int previous = id + 1, count = 0;
  for (ccmd_s* c = cmd_ce_head; c; c = c->next_enabler, count++) {
    EXPECT_LT(c->id, previous);  // newest first
    previous = c->id;
  }
  // Starts at one for TEST_EXECUTE. A catalogue row counts when it has either kind of enabler,
  // since both kinds share the one list.
  int withEnabler = 1;
  for (int i = 0; i < ccmd_catalogue_count; i++)
    withEnabler += ccmd_catalogue[i].enabler != nullptr || ccmd_catalogue[i].enabler_n != nullptr;
  EXPECT_EQ(count, withEnabler);
  // Group names ignore case too: selecting "Test Group" returns the existing group and doesn't
  // create a second one.
  EXPECT_EQ(Ccmd_GroupFind("TEST GROUP"), Ccmd_SetCurrentGroup("Test Group"));
}

// Each pass over the enablers has its own number, which they see while it runs; outside a pass it
// is 0, so nothing worked out in one pass is taken for the next.
std::vector<unsigned> passes;
void RecordPass(int) { passes.push_back(Ccmd_EnablerPass()); }

TEST_F(Commands, EachEnablerPassHasItsOwnNumber) {
  Ccmd_SetCurrentGroup("test group");
  ASSERT_EQ(Ccmd_Register("TEST_PASS_A", CountRun, RecordPass), 1);
  ASSERT_EQ(Ccmd_Register("TEST_PASS_B", CountRun, RecordPass), 1);
  passes.clear();
  EXPECT_EQ(Ccmd_EnablerPass(), 0u);
  Ccmd_UpdateEnablers();
  Ccmd_UpdateEnablers();
  EXPECT_EQ(Ccmd_EnablerPass(), 0u);
  // Two enablers over two passes give four records: entries 0 and 1 come from the first pass, 2
  // and 3 from the second. The numbers must match within a pass and differ between passes.
  ASSERT_EQ(passes.size(), 4u);
  EXPECT_NE(passes[0], 0u);
  EXPECT_EQ(passes[0], passes[1]);
  EXPECT_NE(passes[2], 0u);
  EXPECT_NE(passes[1], passes[2]);
  EXPECT_EQ(passes[2], passes[3]);
}

// A numbered family shares one handler and one enabler: each row hands over its own number, and
// a row may pair a plain handler with a numbered enabler.
int numbered = -1;
std::vector<std::pair<int, int>> numberedEnabled;
void RecordNumber(int n) { numbered = n; }
void RecordNumberedEnabler(int id, int n) { numberedEnabled.push_back({id, n}); }

TEST_F(Commands, NumberedRowsHandOverTheirNumber) {
  const ccmd_entry_t table[] = {
      Ccmd_Numbered("Family", "FAMILY_SEVEN", RecordNumber, RecordNumberedEnabler, 7),
      Ccmd_Numbered("Family", "FAMILY_ZERO", RecordNumber, nullptr, 0),
      {"Family", "FAMILY_PLAIN", CountRun, nullptr, nullptr, RecordNumberedEnabler, 3},
  };
  // Replaces the catalogue registered by SetUp, so the three rows get the ids CCMD_FIRST_ID, + 1
  // and + 2.
  Ccmd_Initialize(table, 3);
  int seven = Ccmd_GetId("FAMILY_SEVEN");
  EXPECT_EQ(seven, CCMD_FIRST_ID);
  Ccmd_Execute("FAMILY_SEVEN");
  EXPECT_EQ(numbered, 7);
  Ccmd_Execute(seven + 1);
  // Zero is a real number to hand over, not a sign that the row has none: the value changes from 7
  // to 0 only if the handler ran with it.
  EXPECT_EQ(numbered, 0);
  executed = 0;
  Ccmd_Execute("FAMILY_PLAIN");
  EXPECT_EQ(executed, 1);
  // The 3 in the FAMILY_PLAIN row belongs to its enabler alone. The plain handler runs without it,
  // so this value stays as it was.
  EXPECT_EQ(numbered, 0);
  numberedEnabled.clear();
  Ccmd_UpdateEnablers();
  // The newest comes first, so FAMILY_PLAIN precedes FAMILY_SEVEN. FAMILY_ZERO has no enabler and
  // doesn't appear.
  const std::vector<std::pair<int, int>> expected = {{seven + 2, 3}, {seven, 7}};
  EXPECT_EQ(numberedEnabled, expected);
}

TEST_F(Commands, CompletionInNaturalOrder) {
  char out[64];
  // The result is the number of matches, and the buffer receives the longest beginning they share.
  // The list of matches is optional.
  EXPECT_EQ(Ccmd_Complete("CM_GRID1", out, sizeof out, nullptr), 3);
  EXPECT_STREQ(out, "CM_GRID1");

  list<char*> matches;
  EXPECT_EQ(Ccmd_Complete("cm_grid1", out, sizeof out, &matches), 3);
  // The completed text takes the registered spelling, even though the prefix was typed in lower
  // case.
  EXPECT_STREQ(out, "CM_GRID1");
  std::vector<std::string> names;
  for (auto* n = matches.head; n; n = n->next) names.push_back(n->item);
  // Natural order compares the digits as numbers, so 16 comes before 128; a plain character
  // comparison would put 128 first.
  EXPECT_EQ(names, (std::vector<std::string>{"CM_GRID1", "CM_GRID16", "CM_GRID128"}));
  matches.reset();

  EXPECT_EQ(Ccmd_Complete("cm_clipper_m", out, sizeof out, nullptr), 2);
  // Both matches share more than was typed, so the text is extended up to the point where they
  // part.
  EXPECT_STREQ(out, "CM_CLIPPER_MODE_");
  EXPECT_EQ(Ccmd_Complete("zz", out, sizeof out, nullptr), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(Ccmd_Complete("CM_GRID1", out, 4, nullptr), 0);  // prefix longer than the room
  EXPECT_EQ(Ccmd_Complete(nullptr, out, sizeof out, nullptr), 0);
  EXPECT_EQ(Ccmd_Complete("CM", nullptr, 64, nullptr), 0);
}

// ---------------------------------------------------------------- cmdstr.cfg

TEST_F(CommandTexts, FirstEntryWinsAndEmptyTextsLeaveRoom) {
  TempProgramDir home;
  ClearTexts();
  WriteFileBytes(home.file("settings/cmdstr.cfg"), R"(// command texts
CM_UNDO "" "Undo the last change"
CM_UNDO "&Undo" "second info"   trailing words are ignored
CM_REDO_NOTHING "x" "y"
/* texts may span
   lines */ CM_FILESAVE
  "&Save"   # a comment between the tokens
  "Save the map"
CM_UNDO "third" "third info"
)");
  EXPECT_EQ(Ccmd_LoadCommandDef("settings/cmdstr.cfg"), 1);
  ccmd_s* undo = Ccmd_FindCmd("CM_UNDO");
  // Menu and info text are filled independently. The first entry leaves the menu text empty, so
  // the second supplies it, while its info text comes too late. The third entry changes nothing.
  EXPECT_EQ(Text(undo->menu_text), "&Undo");
  EXPECT_EQ(Text(undo->info_text), "Undo the last change");
  EXPECT_EQ(Text(Ccmd_GetInfoText(undo->id)), "Undo the last change");
  ccmd_s* save = Ccmd_FindCmd("CM_FILESAVE");
  EXPECT_EQ(Text(save->menu_text), "&Save");
  EXPECT_EQ(Text(save->info_text), "Save the map");
  EXPECT_EQ(Ccmd_GetInfoText(Ccmd_GetId("CM_HACK")), nullptr);
  EXPECT_EQ(Ccmd_GetInfoText(40000), nullptr);
  std::string log = ReadFileBytes(home.file("zek.log"));
  EXPECT_NE(log.find("*** Warning: unknown command \"CM_REDO_NOTHING\" in file "
                     "settings/cmdstr.cfg (Line 4)\r\n"),
            std::string::npos)
      << log;
  ClearTexts();
}

TEST_F(CommandTexts, LongTextsAreCutToTheirFields) {
  TempProgramDir home;
  ClearTexts();
  std::string menu(60, 'm'), info(200, 'i');
  WriteFileBytes(home.file("cmdstr.cfg"),
                 "CM_EXIT \"" + menu + "\" \"" + info + "\"\n" + std::string(40, 'N') + " a b\n");
  EXPECT_EQ(Ccmd_LoadCommandDef("cmdstr.cfg"), 1);
  ccmd_s* exit = Ccmd_FindCmd("CM_EXIT");
  // The menu text keeps 47 characters and the info text 127. The unknown name below is cut to 31
  // before it is reported.
  EXPECT_EQ(Text(exit->menu_text), menu.substr(0, 47));
  EXPECT_EQ(Text(exit->info_text), info.substr(0, 127));
  std::string log = ReadFileBytes(home.file("zek.log"));
  EXPECT_NE(log.find("unknown command \"" + std::string(31, 'N') + "\" in file cmdstr.cfg (Line 2)"),
            std::string::npos)
      << log;
  ClearTexts();
}

TEST_F(CommandTexts, MissingEmptyOrIncompleteFiles) {
  TempProgramDir home;
  ClearTexts();
  // A missing file and an empty one both return 0, and neither is logged.
  EXPECT_EQ(Ccmd_LoadCommandDef("settings/cmdstr.cfg"), 0);
  WriteFileBytes(home.file("empty.cfg"), "");
  EXPECT_EQ(Ccmd_LoadCommandDef("empty.cfg"), 0);
  WriteFileBytes(home.file("short.cfg"), "CM_HELP \"&Help\"\n");
  EXPECT_EQ(Ccmd_LoadCommandDef("short.cfg"), 1);
  EXPECT_EQ(Ccmd_FindCmd("CM_HELP")->menu_text, nullptr);  // an incomplete entry ends the file
  EXPECT_FALSE(FileExists(home.file("zek.log")));
}

// A 24-bit bottom-up BMP file of one colour.
std::string Bitmap(int w, int h) {
  // Rows are padded to a multiple of four bytes: a width of 20 gives (60 + 3) & ~3 = 60. Adding
  // the 54 header bytes, a 20 by 20 image takes 54 + 60 * 20 = 1254 bytes.
  int row = (w * 3 + 3) & ~3, size = 54 + row * h;
  std::string b(size, '\0');
  // Writes the low n bytes of v, lowest byte first, as the BMP header fields require.
  auto put = [&](int at, int v, int n) {
    for (int i = 0; i < n; i++) b[at + i] = (char)(v >> (8 * i));
  };
  b[0] = 'B', b[1] = 'M';
  put(2, size, 4), put(10, 54, 4), put(14, 40, 4), put(18, w, 4), put(22, h, 4);
  put(26, 1, 2), put(28, 24, 2);
  for (int i = 54; i < size; i++) b[i] = (char)0x80;
  return b;
}

// A bitmap is found through the command's name. Sizes 20 by 20 and 16 by 15 are accepted, while
// the 32 by 32 one is reported in the log and gives no image.
TEST_F(CommandTexts, ToolBarBitmapsOfTheTwoSizes) {
  TempProgramDir home;
  ClearTexts();
  WriteFileBytes(home.file("settings/gfx/toolbar/CM_FILEOPEN.bmp"), Bitmap(20, 20));
  WriteFileBytes(home.file("settings/gfx/toolbar/CM_FILENEW.bmp"), Bitmap(16, 15));
  WriteFileBytes(home.file("settings/gfx/toolbar/CM_FILECLOSE.bmp"), Bitmap(32, 32));
  WriteFileBytes(home.file("settings/cmdstr.cfg"),
                 "CM_FILEOPEN \"&Open\" \"\"\nCM_FILENEW \"&New\" \"\"\n"
                 "CM_FILECLOSE \"&Close\" \"\"\nCM_FILEOPEN \"\" \"\"\nCM_ABOUT a b\n");
  EXPECT_EQ(Ccmd_LoadCommandDef("settings/cmdstr.cfg"), 1);
  EXPECT_GE(Ccmd_FindCmd("CM_FILEOPEN")->image, 0);
  EXPECT_GE(Ccmd_FindCmd("CM_FILENEW")->image, 0);
  EXPECT_EQ(Ccmd_FindCmd("CM_FILECLOSE")->image, -1);  // neither tool-bar size
  EXPECT_EQ(Ccmd_FindCmd("CM_ABOUT")->image, -1);      // no bitmap
  std::string log = ReadFileBytes(home.file("zek.log"));
  EXPECT_NE(log.find("CM_FILECLOSE.bmp"), std::string::npos) << log;
  ClearTexts();
}

}  // namespace
