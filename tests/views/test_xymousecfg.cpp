// test_xymousecfg.cpp -- the plan views' mouse set-up file: what is read, what is reported, exact
// modifier matching and the mouse help text.
#include "views/xydrag.h"
#include "views/xymousecfg.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The set-ups read from a text, with what the reader reported.
struct Read {
  // The home member is built before this body runs, so the reader's messages land in a fresh
  // program folder. The text goes straight to Mouse_ReadSetups, without a set-up file on disk.
  explicit Read(const char* text) {
    Mouse_ReadSetups(text);
    // A reading without problems may leave no zek.log at all; that counts as an empty log, so the
    // clean cases can compare with "".
    log = FileExists(home.file("zek.log")) ? ReadFileBytes(home.file("zek.log")) : "";
  }
  // The set-ups live in globals, not in this object. Freeing them here keeps one case's bindings
  // out of the next, so two Read objects must not be alive together.
  ~Read() { Mouse_FreeSetups(); }
  // Each binding of a set-up as "actions button modifiers".
  std::vector<std::string> bindings(int setup) const {
    std::vector<std::string> out;
    // The list is walked in link order, which the expected vectors rely on. A set-up without
    // bindings has a null head and gives an empty vector.
    for (const mouseEventType* b = mouse_events[setup]; b; b = b->next) {
      std::string s;
      // The separator goes before each action but the first, which rebuilds the file's own form:
      // SELECT;BRUSHDRAG with button 0 and modifiers 1 becomes "SELECT;BRUSHDRAG 0 1".
      for (int i = 0; i < b->numActions; i++) s += (i ? ";" : "") + std::string(b->actions[i]);
      s += " " + std::to_string(b->button) + " " + std::to_string(b->modifiers);
      out.push_back(s);
    }
    return out;
  }
  TempProgramDir home;
  std::string log;
};

// Tests compare the whole log with this one line, so a second message or a different line end
// fails them as well.
std::string Err(const std::string& message) { return "*** " + message + "\r\n"; }

}  // namespace

// A problem does not undo what was read before it: the set-up count and the earlier bindings stay,
// as the "setup missing" row shows with 2 set-ups and one binding.
TEST(MouseSetupFile, ProblemsReportedWithTheirMessages) {
  struct Case {
    const char* name;
    const char* text;
    int setups;             // numEventTypes after reading
    int current;            // curEventType
    std::vector<std::string> first;  // bindings of set-up 0
    std::vector<std::string> second; // bindings of set-up 1
    std::string log;
  };
  // The file counts the current set-up from 1 and curEventType from 0, so "2" becomes 1. Buttons
  // are numbered LEFT 0, MIDDLE 1, RIGHT 2, X1 3, X2 4. Modifiers add up: SHIFT alone is 1, CTRL
  // with ALT is 6. A bad button or a tenth action costs the rest of that set-up only, and the next
  // one is still read. A line end inside a binding keeps that binding but ends the whole reading.
  const Case cases[] = {
      {"no first token", "// only a comment\n", 0, 0, {}, {}, Err("XY mouse: Number of Setups not found")},
      {"zero set-ups", "0\n1\n{ \"A\" { SELECT LEFT } }\n", 0, 0, {}, {},
       Err("XY Mouse: Number of Setups [1 min/ 10 max] invalid")},
      {"eleven set-ups", "11\n1\n", 0, 0, {}, {}, Err("XY Mouse: Number of Setups [1 min/ 10 max] invalid")},
      {"no current", "2\n", 2, 0, {}, {}, Err("Parsing Mouse: Current Setup not found")},
      {"current beyond N", "2\n3\n{ \"A\" { SELECT LEFT } }\n", 2, 0, {}, {},
       Err("Parsing Mouse: Current Setup invalid")},
      {"setup missing", "2\n2\n{ \"A\" { SELECT LEFT } }\n", 2, 1, {"SELECT 0 0"}, {},
       Err("Parsing Mouse: '{' not found")},
      {"name missing", "1\n1\n{\n", 1, 0, {}, {}, Err("Parsing Mouse: Current Setup Name not found")},
      {"bad button skips the rest of its set-up",
       "2\n1\n{ \"A\"\n { SELECT LEFT }\n { ROTATE WHEEL ALT }\n { NEWBRUSH RIGHT }\n}\n{ \"B\"\n { SHEAR MIDDLE }\n}\n",
       2, 0, {"SELECT 0 0"}, {"SHEAR 1 0"}, Err("XY Mouse Parse:  Bad mouse type \"WHEEL\"")},
      {"ten actions dropped, nine kept",
       "2\n1\n{ \"A\"\n { A;B;C;D;E;F;G;H;I;J LEFT }\n { SELECT RIGHT }\n}\n"
       "{ \"B\" { A;B;C;D;E;F;G;H;I MIDDLE SHIFT } }\n",
       2, 0, {}, {"A;B;C;D;E;F;G;H;I 1 1"}, Err("Parse Mouse:  Too many mouse options [10]...")},
      {"line end inside a binding stops the reading",
       "2\n1\n{ \"A\"\n { SELECT;BRUSHDRAG LEFT SHIFT\n }\n { ROTATE RIGHT }\n}\n{ \"B\" { SHEAR MIDDLE } }\n",
       2, 0, {"SELECT;BRUSHDRAG 0 1"}, {}, Err("Parsing Mouse: '{' not found")},
      {"words without case, other words ignored",
       "1\n1\n{ \"A\"\n { select;Brushdrag Right ctrl Alt extra }\n { knob;OBJECTTOOL x2 }\n}\n", 1, 0,
       {"select;Brushdrag 2 6", "knob;OBJECTTOOL 4 0"}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each row and destroyed at the end of the pass, so each text starts without
    // set-ups from the row before.
    Read r(c.text);
    // Holds for the rejected texts too: reading counts as done whatever was reported.
    EXPECT_TRUE(MouseParsed);
    EXPECT_EQ(numEventTypes, c.setups);
    EXPECT_EQ(curEventType, c.current);
    EXPECT_EQ(r.bindings(0), c.first);
    EXPECT_EQ(r.bindings(1), c.second);
    EXPECT_EQ(r.log, c.log);
  }
}

// Comments before the first number and between bindings must not disturb the reading, and the log
// has to stay empty.
TEST(MouseSetupFile, ShippedLayoutReadsWholeWithNamesAndCurrent) {
  Read r(R"(// set-ups
3
2
{ "Standard"
  { CLIPPOINTDRAG;CAMERADRAG;BRUSHDRAG;MULTIFACEDRAG;NEWBRUSH LEFT }
  { SELECT LEFT SHIFT }
}
{ "A name longer than thirty-one characters"
  { SELECTTOTAL LEFT SHIFT CTRL }
}
{ "Clipper"
  # a comment line between bindings
  { CLIPPOINTDRAG;ADDCLIPPOINT X1 }
}
)");
  EXPECT_EQ(r.log, "");
  EXPECT_EQ(numEventTypes, 3);
  EXPECT_EQ(curEventType, 1);
  EXPECT_STREQ(EventTypes[0], "Standard");
  // Names are cut to 31 characters, so the text ends after the "c" of "characters".
  EXPECT_STREQ(EventTypes[1], "A name longer than thirty-one c");
  // The two LEFT bindings stay separate entries in file order, told apart by their modifiers, 0
  // and 1.
  EXPECT_EQ(r.bindings(0), (std::vector<std::string>{"CLIPPOINTDRAG;CAMERADRAG;BRUSHDRAG;MULTIFACEDRAG;NEWBRUSH 0 0",
                                                     "SELECT 0 1"}));
  EXPECT_EQ(r.bindings(2), (std::vector<std::string>{"CLIPPOINTDRAG;ADDCLIPPOINT 3 0"}));
}

TEST(MouseSetupFile, MissingFileReportedOnceAndReadOncePerRun) {
  TempProgramDir home;
  // Clears the read-once state an earlier test may have left; otherwise ParseMouse could return
  // without looking for the file.
  Mouse_FreeSetups();
  ParseMouse();
  ParseMouse();
  // Two calls but one message: the failed attempt already counts as the reading for this run.
  EXPECT_EQ(ReadFileBytes(home.file("zek.log")), Err("XY mouse: failed to open settings\\zekmouse.cfg"));
  EXPECT_EQ(numEventTypes, 0);
  // With no set-ups loaded the lookup must give null instead of reaching into an empty table.
  EXPECT_EQ(Mouse_FindBinding(MOUSE_LEFT, 0), nullptr);

  // The file appears only after the failed attempt, so the next ParseMouse shows whether a failure
  // is remembered.
  WriteFileBytes(home.file("settings/zekmouse.cfg"), "1\n1\n{ \"A\" { SELECT LEFT } }\n");
  ParseMouse();
  EXPECT_EQ(numEventTypes, 0) << "read once per run";
  // Freeing also resets the read-once state, which is why the same file is now read.
  Mouse_FreeSetups();
  ParseMouse();
  EXPECT_EQ(numEventTypes, 1);
  Mouse_FreeSetups();
}

// Codes are matched on the whole word: SELECTX gives 0 although it begins with SELECT, and 0 also
// stands for the empty name.
TEST(MouseSetupFile, VocabularyWithoutCase) {
  struct Case {
    const char* name;
    int code;
  } cases[] = {{"CAMERADIRECTION", 1}, {"newbrush", 2},       {"Rotate", 3},         {"SELECT", 4},
               {"CAMERADRAG", 5},      {"ADDCLIPPOINT", 6},   {"TEXTUREBRUSH", 7},   {"TEXTUREFACE", 8},
               {"FACEDRAG", 9},        {"BRUSHDRAG", 10},     {"CURFACEDRAG", 11},   {"SHEAR", 12},
               {"VERTEXDRAG", 13},     {"ENTITYCONNECT", 14}, {"CLIPPOINTDRAG", 15}, {"CLIPPLANEDRAG", 16},
               {"MOVECAMERA", 17},     {"SELECTTOTAL", 18},   {"MULTIFACEDRAG", 19}, {"MultiFaceDragStrict", 20},
               {"EDGEDRAG", 21},       {"knob", 72},          {"OBJECTTOOL", 73},    {"SELECTX", 0},
               {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(TranslateCommand(c.name), c.code) << c.name;
}

// Two bindings share LEFT with CTRL. FACEDRAG comes first in the file and must win, so ROTATE is
// never the answer here.
TEST(MouseSetupMatching, ExactModifiersFirstBindingWins) {
  Read r("1\n1\n{ \"A\"\n { SELECT;BRUSHDRAG LEFT }\n { FACEDRAG;SELECT LEFT CTRL }\n"
         " { ROTATE LEFT CTRL }\n { SHEAR LEFT SHIFT CTRL ALT }\n { MOVECAMERA RIGHT }\n}\n");
  // Modifiers must be equal, not merely contained: LEFT with CTRL and SHIFT finds nothing,
  // although LEFT CTRL and LEFT SHIFT CTRL ALT are both bound. A double click finds the plain LEFT
  // binding.
  struct Case {
    int button;
    unsigned modifiers;
    const char* first;  // first action of the binding found, null for none
  } cases[] = {
      {MOUSE_LEFT, 0, "SELECT"},
      {MOUSE_DOUBLECLICK, 0, "SELECT"},
      {MOUSE_LEFT, MOUSE_SHIFT, nullptr},
      {MOUSE_LEFT, MOUSE_ALT, nullptr},
      {MOUSE_LEFT, MOUSE_CTRL, "FACEDRAG"},
      {MOUSE_LEFT, MOUSE_CTRL | MOUSE_SHIFT, nullptr},
      {MOUSE_LEFT, MOUSE_SHIFT | MOUSE_CTRL | MOUSE_ALT, "SHEAR"},
      {MOUSE_RIGHT, 0, "MOVECAMERA"},
      {MOUSE_RIGHT, MOUSE_CTRL, nullptr},
      {MOUSE_MIDDLE, 0, nullptr},
  };
  for (const auto& c : cases) {
    const mouseEventType* b = Mouse_FindBinding(c.button, c.modifiers);
    SCOPED_TRACE(std::to_string(c.button) + " " + std::to_string(c.modifiers));
    if (!c.first) {
      EXPECT_EQ(b, nullptr);
      continue;
    }
    // ASSERT leaves the test here on null, before the next line would dereference it.
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(b->actions[0], c.first);
  }
}

// Mouse_SetCurrent takes an index from 0, so with two set-ups 1 is the last valid one. A refused
// index leaves the current set-up as it was.
TEST(MouseSetupMatching, SwitchingOnlyToExistingSetups) {
  Read r("2\n1\n{ \"A\" { SELECT LEFT } }\n{ \"B\" { ROTATE LEFT } }\n");
  EXPECT_TRUE(Mouse_SetCurrent(1));
  // The lookup searches the current set-up only; under set-up "A" the same click would give
  // SELECT.
  EXPECT_STREQ(Mouse_FindBinding(MOUSE_LEFT, 0)->actions[0], "ROTATE");
  EXPECT_FALSE(Mouse_SetCurrent(2));
  EXPECT_FALSE(Mouse_SetCurrent(-1));
  EXPECT_EQ(curEventType, 1);
}

// Only the current set-up, the second here, is listed. The order of the modifier words is not
// taken from the file: ALT CTRL SHIFT is shown as Ctrl+Alt+Shift, while SHIFT ALT without Ctrl is
// shown as Shift+Alt. Each action gets a line of its own under the numbered click.
TEST(MouseHelpText, CurrentSetupNumberedWithModifiersAndActions) {
  Read r("2\n2\n{ \"Other\" { SELECT LEFT } }\n{ \"Standard\"\n { SELECT;BRUSHDRAG LEFT }\n"
         " { SELECTTOTAL MIDDLE ALT CTRL SHIFT }\n { ROTATE RIGHT SHIFT ALT }\n { SHEAR X1 CTRL }\n}\n");
  EXPECT_EQ(Mouse_HelpText(), "\r\nStandard\r\n" + std::string(62, '-') +
                                  "\r\n"
                                  "1\tLeft Click:\r\n\tSELECT\r\n\tBRUSHDRAG\r\n\r\n"
                                  "2\tCtrl+Alt+Shift Middle Click:\r\n\tSELECTTOTAL\r\n\r\n"
                                  "3\tShift+Alt Right Click:\r\n\tROTATE\r\n\r\n"
                                  "4\tCtrl X1 Click:\r\n\tSHEAR\r\n\r\n");
}
