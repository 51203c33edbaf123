// test_eclass.cpp -- entity classes: "/*QUAKED" headers, definition files found by pattern, sorting, lookup and the
// reports of bad definitions.
#include "core/prompt.h"
#include "core/settings.h"
#include "model/eclass.h"
#include "modeltest.h"
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>

// A class list read from definition files written into a private program directory.
class ClassFiles {
public:
  void write(const std::string& name, const std::string& text) { WriteFileBytes(home.file(name), text); }
  // The settings must be filled before initForSourceDirectory, which takes the file patterns and
  // the sort order from them. The caller owns the list.
  std::unique_ptr<EntityClassList> load(const char* entity_file, int sort = 0) {
    snprintf(set.entity_file, sizeof(set.entity_file), "%s", entity_file);
    snprintf(set.entity_directory, sizeof(set.entity_directory), "%s", home.dir().c_str());
    set.sort_entities = sort;
    std::unique_ptr<EntityClassList> list(new EntityClassList);
    list->initForSourceDirectory(set.entity_directory);
    return list;
  }
  // Without a log file this gives an empty string, so a search in it simply finds nothing.
  std::string log() const { return FileExists(home.file("zek.log")) ? ReadFileBytes(home.file("zek.log")) : ""; }
  // The settings are cleared before the member home is destroyed, so they do not go on naming its
  // directory.
  ~ClassFiles() { set.entity_file[0] = set.entity_directory[0] = 0; }
  TempProgramDir home;
};

TEST(EntityClass, HeaderTable) {
  struct Case {
    const char* text;
    const char* name;
    // 1 means that the header gives bounds, 0 that the size is left to the brushes.
    int esize;
    float mins0, maxs2;
    // Red is the low byte and fractions are cut: .8 gives 204 = CC, .5 gives 127.5 and so 7F, .3
    // gives 76.5 and so 4C. (0 .5 .8) is therefore 0xCC7F00.
    COLORREF color;
    // item_health has neither bounds nor a question mark. The word in that place, ROTTEN, is used
    // up, and MEGA becomes flag 0.
    const char* flags[3];
    // The comment begins on the line after the header, and its line ends become carriage return
    // and line feed, whichever the source used.
    const char* comments;
  } cases[] = {
      {"/*QUAKED light (0 1 0) (-8 -8 -8) (8 8 8) START_OFF\nNon-displayed light.\n*/", "light", 1,
       -8, 8, 0x00FF00, {"START_OFF", "", ""}, "Non-displayed light.\r\n"},
      {"/*QUAKED func_door (0 .5 .8) ? START_OPEN x DOOR_DONT_LINK\r\nA door.\r\n*/", "func_door",
       0, 0, 0, 0xCC7F00, {"START_OPEN", "x", "DOOR_DONT_LINK"}, "A door.\r\n"},
      {"/*QUAKED item_health (.3 .3 1) ROTTEN MEGA\n*/", "item_health", 0, 0, 0, 0xFF4C4C,
       {"MEGA", "", ""}, ""},
      {"/*QUAKED monster_army (1 0 0) (-16 -16 -24) (16 16 40) a b c d e f g h i", "monster_army", 1,
       -16, 40, 0x0000FF, {"a", "b", "c"}, ""},
  };
  for (const Case& c : cases) {
    EntityClass ec;
    EXPECT_TRUE(ec.initFromText(c.text, "test.qc", 1)) << c.text;
    EXPECT_STREQ(ec.getclassname(), c.name);
    EXPECT_EQ(ec.getesize(), c.esize) << c.name;
    EXPECT_EQ(ec.getmins()[0], c.mins0) << c.name;
    EXPECT_EQ(ec.getmaxs()[2], c.maxs2) << c.name;
    EXPECT_EQ(ec.drawColor(), c.color) << c.name;
    // Flags that the header does not name are empty strings, not null.
    for (int i = 0; i < 3; i++) EXPECT_STREQ(ec.getflagName(i), c.flags[i]) << c.name << " " << i;
    EXPECT_STREQ(ec.getcomments(), c.comments) << c.name;
  }
  EntityClass nine;
  nine.initFromText(cases[3].text, "test.qc", 1);
  // The header lists nine flags but eight are kept: index 7 is h, and i is dropped.
  EXPECT_STREQ(nine.getflagName(7), "h");
  ModelLog log;
  EXPECT_EQ(nine.getflagName(8), nullptr);
  EXPECT_TRUE(log.has("EntityClass flagName: bad number"));
}

TEST(EntityClass, FilesSortingLookupAndErrors) {
  ClassFiles files;
  files.write("a.qc", "// quake\n/*QUAKED Light (1 1 1) (-8 -8 -8) (8 8 8)\n*/\n"
                      "void() light = {};\n/*QUAKED item_armor (0 .5 .8) (-16 -16 0) (16 16 32)\n*/\n");
  // The second header stands inside a quoted string and still counts, because the text is searched
  // without regard to the language around it.
  files.write("b.qc", "/*QUAKED ammo (0 0 1) ?\nx\n*/ \"/*QUAKED inside_string (1 0 0) ?\"");
  files.write("bad.def", "\n\n/*QUAKED broken (1 x)\n*/\n/*QUAKED also_broken (1 1 1) (0 0\n");
  // No pattern matches this name, so its class must stay out of the count.
  files.write("skip.txt", "/*QUAKED not_read (1 1 1) ?");
  ScriptedPrompts prompts;
  // This shared flag limits the warning box to the first error, so it has to be clear before
  // loading.
  anyErrors = false;
  // Patterns are separated by semicolons. The last one names a folder, yet the file is found in
  // the directory itself.
  std::unique_ptr<EntityClassList> list = files.load("*.qc;defs\\bad.def", 1);
  // Two classes from each of the three files, the bad ones included.
  ASSERT_EQ(list->count, 6);
  // Sorting ignores case: by character code the capital L would put Light first.
  const char* order[] = {"also_broken", "ammo", "broken", "inside_string", "item_armor", "Light"};
  for (int i = 0; i < 6; i++) EXPECT_STREQ(list->objectAt(i)->getclassname(), order[i]) << i;
  EXPECT_EQ(list->objectAt(6), nullptr);
  EXPECT_EQ(list->indexOf(list->objectAt(2)), 2);

  EXPECT_STREQ(list->classForName("Light")->getclassname(), "Light");
  // Lookup, unlike sorting, respects case. A miss gives the default class and not null, so callers
  // compare with default_class.
  EntityClass* unknown = list->classForName("LIGHT");
  EXPECT_EQ(unknown, list->default_class);
  EXPECT_STREQ(unknown->getclassname(), "UNKNOWN_CLASS");
  EXPECT_EQ(unknown->getesize(), 0);
  EXPECT_EQ(unknown->drawColor(), 0x00FFFFu);

  // Both bad definitions are logged with file and line; only the first shows a box.
  EXPECT_NE(files.log().find("bad.def, line 3: Couldn't read colors for entity: broken"), std::string::npos);
  EXPECT_NE(files.log().find("bad.def, line 5: Couldn't read bounds for entity: also_broken"), std::string::npos);
  ASSERT_EQ(prompts.boxes.size(), 1u);
  EXPECT_EQ(prompts.boxes[0].caption, "Load Models");
  EXPECT_EQ(prompts.boxes[0].style, (unsigned)(PROMPT_OK | PROMPT_ICONWARNING));
  EntityClass* broken = list->classForName("broken");
  // A bad definition stays in the list with stand-by values: a fixed size and white.
  EXPECT_EQ(broken->getesize(), 1);
  EXPECT_EQ(broken->drawColor(), 0xFFFFFFu);
}

TEST(EntityClass, FileOrderAndAMissingFileAsksWhereItIs) {
  ClassFiles files;
  files.write("a.qc", "/*QUAKED zed (1 1 1) ?\n*/ /*QUAKED alpha (1 1 1) ?\n*/");
  std::string asked;
  // The responder takes the place of the file dialog and keeps the title for the checks after
  // loading.
  Prompt_SetFileResponder([&](const prompt_file_t& request, char* file, int size) {
    asked = request.title;
    EXPECT_STREQ(request.defext, "qc");
    EXPECT_TRUE(request.must_exist);
    // The answer names a different file from the one asked for, and that file is read.
    snprintf(file, (size_t)size, "%s", files.home.file("a.qc").c_str());
    return true;
  });
  std::unique_ptr<EntityClassList> list = files.load("missing.qc");
  // The responder refers to local variables, so it must be taken away before they go out of scope.
  Prompt_SetFileResponder(nullptr);
  EXPECT_NE(asked.find("Where are .qc files:  "), std::string::npos);
  EXPECT_NE(asked.find("missing.qc?"), std::string::npos);
  ASSERT_EQ(list->count, 2);
  // Sorting is off by default, so zed stays ahead of alpha as in the file.
  EXPECT_STREQ(list->objectAt(0)->getclassname(), "zed");
  EXPECT_STREQ(list->objectAt(1)->getclassname(), "alpha");
}

// The games' own sources often put "QUAKED" on the line after "/*": those definitions count too,
// with the line of their header in reports.
TEST(EntityClass, BlanksAndLineEndsMayStandBetweenTheCommentAndQuaked) {
  ClassFiles files;
  files.write("a.qc", "/*\nQUAKED monster_knight (1 0 0) (-16 -16 -24) (16 16 40) AMBUSH\nA knight.\n*/\n"
                      "/* \t\r\n  QUAKED trigger_changelevel (.5 .5 .5) ? NO_INTERMISSION\n*/\n"
                      "/*\n=====\nnot a definition, QUAKED later\n*/\n"
                      "/*\n\nQUAKED broken (x)\n*/\n");
  ScriptedPrompts prompts;
  anyErrors = false;
  std::unique_ptr<EntityClassList> list = files.load("a.qc");
  // The comment that starts with a row of equals signs is not a definition, so three remain, the
  // broken one among them.
  ASSERT_EQ(list->count, 3);
  EntityClass* knight = list->classForName("monster_knight");
  // A missed lookup would return the default class, so testing for null would not notice it.
  ASSERT_NE(knight, list->default_class);
  EXPECT_EQ(knight->getesize(), 1);
  EXPECT_EQ(knight->getmaxs()[2], 40);
  EXPECT_STREQ(knight->getflagName(0), "AMBUSH");
  EXPECT_STREQ(knight->getcomments(), "A knight.\r\n");
  EntityClass* changelevel = list->classForName("trigger_changelevel");
  ASSERT_NE(changelevel, list->default_class);
  EXPECT_EQ(changelevel->getesize(), 0);
  EXPECT_STREQ(changelevel->getflagName(0), "NO_INTERMISSION");
  EXPECT_NE(files.log().find("a.qc, line 14: Couldn't read colors for entity: broken"), std::string::npos)
      << files.log();
}

// misc.qc as the game ships it: 31 definitions, 13 of them with "QUAKED" on a line of its own.
TEST(EntityClass, EveryDefinitionOfTheReleasedSourcesIsRead) {
  snprintf(set.entity_file, sizeof(set.entity_file), "misc.qc");
  snprintf(set.entity_directory, sizeof(set.entity_directory), "%s", RealDataPath("defs").c_str());
  EntityClassList list;
  list.initForSourceDirectory(set.entity_directory);
  // The settings are cleared before the checks, because a failed ASSERT leaves the test at once
  // and would skip it.
  set.entity_file[0] = set.entity_directory[0] = 0;
  EXPECT_EQ(list.count, 31);
  struct Case {
    const char* name;
    int esize;
    COLORREF color;
  } const cases[] = {{"func_wall", 0, 0xCC7F00}, {"func_episodegate", 0, 0xCC7F00},
                     {"ambient_drone", 1, 0x99194C}, {"ambient_swamp2", 1, 0x99194C}, {"light", 1, 0x00FF00}};
  for (const Case& c : cases) {
    EntityClass* ec = list.classForName(c.name);
    ASSERT_NE(ec, list.default_class) << c.name;
    EXPECT_EQ(ec->getesize(), c.esize) << c.name;
    EXPECT_EQ(ec->drawColor(), c.color) << c.name;
  }
  // Flags count from 0, so index 3 is the fourth name in the header.
  EXPECT_STREQ(list.classForName("func_episodegate")->getflagName(3), "E4");
}
