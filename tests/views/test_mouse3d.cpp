// test_mouse3d.cpp -- the 3D view's mouse set-up file: what is read, what is reported with which
// line, the action vocabulary, exact modifier matching and the help text.
#include "views/mouse3d.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The set-ups read from a text, with what the reader reported.
struct Read {
  // Parses the text directly, so no settings file is needed, then copies the log while the
  // temporary directory still exists. A log that was never created counts as "", so an empty
  // expected log means nothing was reported.
  explicit Read(const char* text) {
    Mouse3d_ReadSetups(text);
    log = FileExists(home.file("zek.log")) ? ReadFileBytes(home.file("zek.log")) : "";
  }
  // The set-ups live in globals, so each case must release them or its bindings would show up in
  // the next one.
  ~Read() { Mouse3d_FreeSetups(); }
  // Each binding of a set-up as "actions button modifiers".
  static std::vector<std::string> bindings(int setup) {
    // Static because it walks the global list and not this object. A set-up with a null head gives
    // an empty vector, which is how the cases express "nothing read".
    std::vector<std::string> out;
    for (const mouseEventType* b = head3d[setup]; b; b = b->next) {
      std::string s;
      // Joins the actions with ";" only between them, so two actions on the left button with Shift
      // come out as "SELECT;NAVIGATE 0 1".
      for (int i = 0; i < b->numActions; i++) s += (i ? ";" : "") + std::string(b->actions[i]);
      s += " " + std::to_string(b->button) + " " + std::to_string(b->modifiers);
      out.push_back(s);
    }
    return out;
  }
  // Must be a member: it is constructed before the constructor body runs, so the parser's log
  // lands in this directory, and it outlives the destructor body.
  TempProgramDir home;
  std::string log;
};

// One whole log entry, with its prefix and CRLF ending. Comparing the full log against it also
// catches extra messages.
std::string Err(const std::string& message) { return "*** " + message + "\r\n"; }

}  // namespace

TEST(Mouse3dFile, ProblemsReportedWithTheirMessagesAndLines) {
  struct Case {
    const char* name;
    const char* text;
    // The current set-up is counted from 1 in the text but from 0 here: "2" as the second number
    // gives 1. It stays 0 when reading stops early.
    int setups, current;
    std::vector<std::string> first, second;  // bindings of set-ups 0 and 1
    std::string log;
  };
  const Case cases[] = {
      {"no first token", "// only a comment\n", 0, 0, {}, {},
       Err("Parsing zekmou3d.cfg: Number of Setups not found (Line 2)")},
      {"zero set-ups", "0\n1\n", 0, 0, {}, {},
       Err("Parsing zekmou3d.cfg: Number of Setups (1 min - 10 max)invalid (Line 1)")},
      {"eleven set-ups", "11\n", 0, 0, {}, {},
       Err("Parsing zekmou3d.cfg: Number of Setups (1 min - 10 max)invalid (Line 1)")},
      {"no current", "2\n", 2, 0, {}, {}, Err("Parsing zekmou3d.cfg: Current Setup not found (Line 2)")},
      {"current beyond the number", "2\n\n3\n{ \"A\" { SELECT LEFT } }\n", 2, 0, {}, {},
       Err("Parsing zekmou3d.cfg: Current Setup invalid (Line 3)")},
      {"second set-up missing keeps the first", "2\n2\n{ \"A\"\n { SELECT LEFT }\n}\n", 1, 0,
       {"SELECT 0 0"}, {}, Err("Parsing zekmou3d.cfg: '{' not found (Line 6)")},
      {"name missing", "1\n1\n{\n", 0, 0, {}, {},
       Err("Parsing zekmou3d.cfg: Current Setup Name not found (Line 4)")},
      {"ten actions drop the rest of the file, earlier bindings stay",
       "2\n1\n{ \"A\"\n { MLOOK RIGHT }\n { A;B;C;D;E;F;G;H;I;J LEFT }\n { SELECT MIDDLE }\n}\n"
       "{ \"B\" { NAVIGATE RIGHT } }\n",
       1, 0, {"MLOOK 2 0"}, {},
       Err("Parse zekmou3d.cfg:  Invalid number of mouse options [10] (must be 1-9) (Line 5)")},
      {"bad button word keeps the binding on the left button with its modifiers",
       "2\n2\n{ \"A\"\n { SELECT WHEEL CTRL }\n { MLOOK RIGHT }\n}\n{ \"B\" { NAVIGATE X1 } }\n", 2, 1,
       {"SELECT 0 2", "MLOOK 2 0"}, {"NAVIGATE 3 0"},
       Err("Mouse zekmou3d.cfg:  Bad mouse type \"WHEEL\" (should be one of: left, middle, right, x1, x2)"
           " (Line 4)")},
      {"a binding without a button keeps the left button and the set-up goes on",
       "2\n1\n{ \"A\"\n { SELECTONE\n}\n{ \"B\" { NAVIGATE X2 ALT } }\n", 2, 0, {"SELECTONE 0 0"},
       {"NAVIGATE 4 4"}, ""},
      {"a line that ends before the closing brace keeps the rest of the file",
       "2\n1\n{ \"A\"\n { SELECT;NAVIGATE LEFT SHIFT\n { MLOOK RIGHT }\n}\n{ \"B\" { LIFTTEX MIDDLE } }\n", 2, 0,
       {"SELECT;NAVIGATE 0 1", "MLOOK 2 0"}, {"LIFTTEX 1 0"}, ""},
      {"words without case, other words ignored, nine actions allowed",
       "1\n1\n{ \"A\"\n { a;b;c;d;e;f;g;h;i Right ctrl Alt shift extra }\n}\n", 1, 0,
       {"a;b;c;d;e;f;g;h;i 2 7"}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read r(c.text);
    // Holds for failed reads too: the flag says that reading was attempted, not that it succeeded.
    EXPECT_TRUE(MouseParsed3D);
    EXPECT_EQ(numEventTypes3d, c.setups);
    EXPECT_EQ(curEventType3d, c.current);
    EXPECT_EQ(Read::bindings(0), c.first);
    // Checked even when only one set-up was read, so the unused slot has to be null.
    EXPECT_EQ(Read::bindings(1), c.second);
    EXPECT_EQ(r.log, c.log);
  }
}

TEST(Mouse3dFile, NamesAreCutAt31Characters) {
  Read r("1\n1\n{ \"A set-up name much longer than thirty-one\"\n"
         " { SHIFT_TEXTURE_AND_THEN_SOME_MORE_WORDS_T;MLOOK LEFT }\n}\n");
  EXPECT_EQ(r.log, "");
  // The 31 characters kept include the trailing space after "than".
  EXPECT_STREQ(EventTypes3d[0], "A set-up name much longer than ");
  ASSERT_NE(head3d[0], nullptr);
  EXPECT_STREQ(head3d[0]->actions[0], "SHIFT_TEXTURE_AND_THEN_SOME_MOR");
  // Cutting the first action must not swallow the one after the semicolon.
  EXPECT_STREQ(head3d[0]->actions[1], "MLOOK");
}

TEST(Mouse3dFile, MissingOrEmptyFileReportedAndReadOncePerRun) {
  // Null leaves the file absent, "" creates it empty; both must give the same message. The cast
  // lets the list deduce one element type.
  for (const char* content : {(const char*)nullptr, ""}) {
    TempProgramDir home;
    if (content) WriteFileBytes(home.file("settings/zekmou3d.cfg"), content);
    // Freeing also allows the next parse to read again; without it the second round would log
    // nothing.
    Mouse3d_FreeSetups();
    Mouse3d_ParseMouse();
    // The repeated call must add no second message, as the log is compared whole.
    Mouse3d_ParseMouse();
    EXPECT_EQ(ReadFileBytes(home.file("zek.log")), Err("Error opening settings\\zekmou3d.cfg"));
    EXPECT_EQ(numEventTypes3d, 0);
    EXPECT_EQ(Mouse3d_FindBinding(MOUSE_LEFT, 0), nullptr);
  }
  TempProgramDir home;
  WriteFileBytes(home.file("settings/zekmou3d.cfg"), "1\n1\n{ \"A\" { MLOOK LEFT } }\n");
  Mouse3d_FreeSetups();
  Mouse3d_ParseMouse();
  EXPECT_EQ(numEventTypes3d, 1);
  // The file now declares two set-ups, so a count still at 1 proves that the second call did not
  // read it.
  WriteFileBytes(home.file("settings/zekmou3d.cfg"), "2\n1\n{ \"A\" }\n{ \"B\" }\n");
  Mouse3d_ParseMouse();
  EXPECT_EQ(numEventTypes3d, 1) << "read once";
  // No Read object cleans up here, so the globals are released by hand for later tests.
  Mouse3d_FreeSetups();
}

TEST(Mouse3dVocabulary, EveryActionNameHasItsCode) {
  // Code 0 means "not a 3D action". Case is ignored, but the whole word must match: a prefix such
  // as "SHIFT" or a trailing space fails.
  const struct {
    const char* name;
    int code;
  } cases[] = {
      {"SHIFT_TEXTURE", 1}, {"STRETCH_TEXTURE", 2}, {"ROTATE_TEXTURE", 3}, {"SELECT", 4},
      {"APPLYCURTEXTOBRUSH", 7}, {"APPLYCURTEXTOFACE", 8}, {"SELECTONE", 22}, {"LIFTTEX", 24},
      {"lift&apply", 25}, {"CLICKFACEDRAG", 26}, {"ClickFaceShear", 27}, {"DRAGBRUSHES", 28},
      {"DRAGBRUSHESSIDE", 29}, {"SETCLIPPER", 30}, {"SETCLIPPERINV", 31}, {"NAVIGATE", 32},
      {"EDGEDRAG", 33}, {"NAVIGATE_STRAFE", 34}, {"mlook", 40},
      // Plan-view words and near misses are not 3D actions.
      {"NEWBRUSH", 0}, {"SELECTTOTAL", 0}, {"SHIFT", 0}, {"", 0}, {"MLOOK ", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Mouse3d_TranslateCommand(c.name), c.code) << c.name;
}

TEST(Mouse3dMatching, ExactModifiersOnlyAndFirstBindingWins) {
  // The first two bindings share left+Shift+Ctrl, so finding SELECT shows that file order decides.
  // Fewer or more modifiers than a binding names find nothing.
  Read r("2\n1\n{ \"A\"\n { SELECT LEFT SHIFT CTRL }\n { MLOOK LEFT SHIFT CTRL }\n { NAVIGATE LEFT }\n}\n"
         "{ \"B\" { LIFTTEX RIGHT ALT } }\n");
  const struct {
    int button;
    unsigned modifiers;
    const char* first;  // first action of the binding found, or null
  } cases[] = {
      {MOUSE_LEFT, MOUSE_SHIFT | MOUSE_CTRL, "SELECT"},
      {MOUSE_LEFT, MOUSE_SHIFT, nullptr},
      {MOUSE_LEFT, MOUSE_SHIFT | MOUSE_CTRL | MOUSE_ALT, nullptr},
      {MOUSE_LEFT, 0, "NAVIGATE"},
      {MOUSE_RIGHT, 0, nullptr},
  };
  for (const auto& c : cases) {
    const mouseEventType* b = Mouse3d_FindBinding(c.button, c.modifiers);
    if (!c.first) {
      EXPECT_EQ(b, nullptr) << c.button << " " << c.modifiers;
    } else {
      ASSERT_NE(b, nullptr) << c.button << " " << c.modifiers;
      EXPECT_STREQ(b->actions[0], c.first);
    }
  }
  // With two set-ups the valid indexes are 0 and 1; a refused index leaves the current one
  // unchanged.
  EXPECT_FALSE(Mouse3d_SetCurrent(2));
  EXPECT_FALSE(Mouse3d_SetCurrent(-1));
  EXPECT_EQ(curEventType3d, 0);
  EXPECT_TRUE(Mouse3d_SetCurrent(1));
  ASSERT_NE(Mouse3d_FindBinding(MOUSE_RIGHT, MOUSE_ALT), nullptr);
  // The plain left button found NAVIGATE in the first set-up, so null here shows that only the
  // current set-up is searched.
  EXPECT_EQ(Mouse3d_FindBinding(MOUSE_LEFT, 0), nullptr);
}

TEST(Mouse3dHelp, CurrentSetupListedWithModifiersAndActions) {
  Read r("2\n2\n{ \"A\" { MLOOK LEFT } }\n{ \"Texturing\"\n { SHIFT_TEXTURE;SELECT LEFT ALT CTRL SHIFT }\n"
         " { NAVIGATE RIGHT }\n { LIFTTEX MIDDLE SHIFT ALT }\n}\n");
  // Modifier order in the help depends on the combination, not on the file: all three read
  // Ctrl+Alt+Shift, while Shift with Alt reads Shift+Alt. Bindings are numbered from 1 in file
  // order.
  EXPECT_EQ(Mouse3d_HelpText(), "Current 3d Window Mouse Settings\r\nTexturing\r\n" + std::string(62, '-') +
                                    "\r\n"
                                    "1\tCtrl+Alt+Shift Left Click:\r\n\tSHIFT_TEXTURE\r\n\tSELECT\r\n\r\n"
                                    "2\tRight Click:\r\n\tNAVIGATE\r\n\r\n"
                                    "3\tShift+Alt Middle Click:\r\n\tLIFTTEX\r\n\r\n");
  // The destructor of r frees again afterwards, so freeing twice has to be harmless.
  Mouse3d_FreeSetups();
  EXPECT_EQ(Mouse3d_HelpText(), "");
}
