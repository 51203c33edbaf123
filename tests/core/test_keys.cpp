// test_keys.cpp -- key bindings: key names, the text forms, matching and replacing, keyboard.cfg
// read and written, and the accelerator table they become.
#include "app/zekresp_catalogue.h"
#include "core/keys.h"
#include "core/zekresp.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// Bindings name their commands by id: each test registers the catalogue.
class KeyBindings : public testing::Test {
protected:
  // Accel and the parser both turn command names into ids, so the catalogue has to be registered
  // before a test builds its first binding.
  void SetUp() override { Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count); }
};
class KeyNames : public KeyBindings {};
class KeyboardFile : public KeyBindings {};

// Builds a binding straight from its parts, without the text parser, so a test can also make forms
// that no file line gives. The id is looked up when this is called, so call it from a test's body,
// after SetUp, and not from a static initializer.
kbaccel_t Accel(BYTE fVirt, WORD key, const char* command) {
  kbaccel_t a;
  a.fVirt = fVirt;
  a.key = key;
  a.cmd = (WORD)Ccmd_GetId(command);
  return a;
}

// Gives the bindings as file lines in list order, head first, so one comparison checks content and
// order together. The buffer is shared by all rows; push_back copies the text into a string before
// the next row overwrites it.
std::vector<std::string> CfgLines(const KBSettings& set) {
  std::vector<std::string> lines;
  char text[KB_TEXT_SIZE];
  for (auto* n = set.head; n; n = n->next) lines.push_back(KBSettings::AccelToCfgText(n->accel, text));
  return lines;
}

TEST_F(KeyNames, TableAndLookup) {
  // The table ends at a row whose code is 0, so that value can't serve as a key's code.
  int rows = 0;
  while (vkeys[rows].code) rows++;
  // Pins the table's size: adding or removing a key name means changing this number too.
  EXPECT_EQ(rows, 160);
  EXPECT_STREQ(GetVKeyName(0x21), "PageUp");
  EXPECT_STREQ(GetVKeyName(0x15), "Kana");  // the first of several names
  EXPECT_STREQ(GetVKeyName(0x87), "F24");
  EXPECT_STREQ(GetVKeyName(0x69), "Numpad9");
  // Letters have no row in the table, so the name lookup gives null here and the code lookup below
  // gives 0.
  EXPECT_EQ(GetVKeyName('A'), nullptr);
  EXPECT_EQ(GetVKey("pageup"), 0x21);
  EXPECT_EQ(GetVKey("OEM_1(;)"), 0xBA);
  // Each of several names for one code is found, in either case, though the reverse lookup gives
  // only the first: hangul and Kana are both 0x15.
  EXPECT_EQ(GetVKey("hangul"), 0x15);
  EXPECT_EQ(GetVKey("A"), 0);
}

// Each row is parsed into a binding, and the binding is then written back in both text forms.
// Input may be loosely typed, but the output has one spelling: "shift+alt+ctrl" comes back as
// "Ctrl+Alt+Shift".
TEST_F(KeyBindings, TextForms) {
  const BYTE V = FVIRTKEY, N = FNOINVERT;
  // Rows that fail to parse leave the last four fields zero or null; the loop must move on before
  // it reads them.
  struct {
    const char *mods, *key, *command;
    int result;
    BYTE fVirt;
    WORD key_code;
    const char *cfg, *display;
  } const cases[] = {
      {"Ctrl", "Z", "CM_UNDO", KB_ENTRY_OK, N | V | FCONTROL, 0x5A, "Ctrl Z CM_UNDO", "Ctrl+Z"},
      {"none", "^A", "CM_SELECT_ALL", KB_ENTRY_OK, N, 1, "none ^A CM_SELECT_ALL", "Ctrl+A"},
      {"none", "^a", "CM_SELECT_ALL", KB_ENTRY_OK, N, 1, "none ^A CM_SELECT_ALL", "Ctrl+A"},
      {"NONE", "^[", "CM_HELP", KB_ENTRY_OK, N, 27, "none ^[ CM_HELP", "Ctrl+["},
      {"none", "^@", "CM_HELP", KB_ENTRY_OK, N, 0, "none ^@ CM_HELP", "Ctrl+@"},
      {"none", "pageup", "CM_NEXT_MAP", KB_ENTRY_OK, N | V, 0x21, "none PageUp CM_NEXT_MAP", "PageUp"},
      {"alt", "[", "CM_GRID_UP", KB_ENTRY_OK, N | FALT, '[', "Alt [ CM_GRID_UP", "Alt+["},
      {"Ctrl+Shift", "Left", "CM_ROT15", KB_ENTRY_OK, N | V | FCONTROL | FSHIFT, 0x25,
       "Ctrl+Shift Left CM_ROT15", "Ctrl+Shift+Left"},
      {"shift+alt+ctrl", "1", "CM_HIT1", KB_ENTRY_OK, N | V | FCONTROL | FALT | FSHIFT, '1',
       "Ctrl+Alt+Shift 1 CM_HIT1", "Ctrl+Alt+Shift+1"},
      {"none", "F5", "cm_filesave", KB_ENTRY_OK, N | V, 0x74, "none F5 CM_FILESAVE", "F5"},
      {"none", "f5", "CM_FILESAVE", KB_ENTRY_OK, N | V, 0x74, "none F5 CM_FILESAVE", "F5"},
      {"none", "quirky", "CM_FILESAVE", KB_ENTRY_OK, N | V, 'Q', "none Q CM_FILESAVE", "Q"},
      {"none", ";", "CM_NOOP", KB_ENTRY_OK, N, ';', "none \";\" CM_NOOP", ";"},
      {"ctrl", "/", "CM_NOOP", KB_ENTRY_OK, N | FCONTROL, '/', "Ctrl / CM_NOOP", "Ctrl+/"},
      {"none", "^", "CM_NOOP", KB_ENTRY_BAD_KEY, 0, 0, nullptr, nullptr},
      {"none", "^!", "CM_NOOP", KB_ENTRY_BAD_KEY, 0, 0, nullptr, nullptr},
      {"none", "^AB", "CM_NOOP", KB_ENTRY_BAD_KEY, 0, 0, nullptr, nullptr},
      {"none", "^a", "CM_NO_SUCH", KB_ENTRY_UNKNOWN_COMMAND, 0, 0, nullptr, nullptr},
      {"Ctrl", "Z", "CM_NO_SUCH", KB_ENTRY_UNKNOWN_COMMAND, 0, 0, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mods) + " " + c.key + " " + c.command);
    kbaccel_t a = {};
    // A failed match ends the test here, since the checks below would read a binding that was not
    // filled in.
    ASSERT_EQ(KBSettings::ParseCfgEntry(c.mods, c.key, c.command, &a), c.result);
    // The second parser gives just success or failure and must agree with the detailed result on
    // every row.
    EXPECT_EQ(KBSettings::ParseCfgText(c.mods, c.key, c.command, &a), c.result == KB_ENTRY_OK);
    if (c.result != KB_ENTRY_OK) continue;
    // A named key, letter or digit sets FVIRTKEY; punctuation and the ^ forms are characters and
    // do not. FNOINVERT is set in every binding that parses.
    EXPECT_EQ(a.fVirt, c.fVirt);
    // A ^ form holds the control character, the letter's code less 64: ^A is 65 - 64 = 1, ^[ is 91
    // - 64 = 27 and ^@ is 0. Zero is therefore a valid key code here and no sign of failure.
    EXPECT_EQ(a.key, c.key_code);
    EXPECT_EQ(a.cmd, Ccmd_GetId(c.command));
    char text[KB_TEXT_SIZE];
    EXPECT_STREQ(KBSettings::AccelToCfgText(a, text), c.cfg);
    EXPECT_STREQ(KBSettings::AccelToText(a, text), c.display);
  }
  char text[KB_TEXT_SIZE];
  // A binding whose command is not registered has no file form, so the text is empty instead of a
  // line that could not be read back.
  EXPECT_STREQ(KBSettings::AccelToCfgText(Accel(FVIRTKEY, 'Z', "CM_NO_SUCH"), text), "");
  EXPECT_EQ(KBSettings::AccelToText(Accel(FVIRTKEY, 'Z', "CM_UNDO"), nullptr), nullptr);
}

TEST_F(KeyBindings, MatchReplaceAndUnbind) {
  KBSettings set;
  // Ctrl+A in its character form: code 1 without FVIRTKEY or FCONTROL. The virtual form below
  // means the same keystroke with different fields, so comparing fields alone would miss the
  // match.
  kbaccel_t ctrlA_char = Accel(FNOINVERT, 1, "CM_SELECT_ALL");
  set.AddAccel(ctrlA_char);
  set.AddAccel(Accel(FNOINVERT | FVIRTKEY, 0x74, "CM_FILESAVE"));
  // Ctrl+A as a virtual key finds the control character, and the other way round.
  kbaccel_t ctrlA_virtual = Accel(FNOINVERT | FVIRTKEY | FCONTROL, 'A', "CM_UNDO");
  // The second argument asks for the key to match, the third for the command. Here only the key
  // counts, so the differing commands don't matter.
  ASSERT_NE(set.FindAccel(ctrlA_virtual, true, false), nullptr);
  EXPECT_EQ(set.FindAccel(ctrlA_virtual, true, false)->accel.key, 1);
  // With both asked for, the same key is not enough: the list has it for CM_SELECT_ALL, not
  // CM_UNDO.
  EXPECT_EQ(set.FindAccel(ctrlA_virtual, true, true), nullptr);
  EXPECT_EQ(set.FindAccel(Accel(0, 0, "CM_FILESAVE"), false, true)->accel.key, 0x74);
  // With neither asked for, any binding matches, so the first in the list comes back.
  EXPECT_EQ(set.FindAccel(Accel(0, 0, "CM_FILESAVE"), false, false), set.head);
  // A plain character never stands for a Ctrl key.
  KBSettings bang;
  bang.AddAccel(Accel(FNOINVERT, '!', "CM_NOOP"));
  EXPECT_EQ(bang.FindAccel(ctrlA_virtual, true, false), nullptr);

  set.AddReplaceAccel(&ctrlA_virtual);  // replaces the old binding of the key
  // AddAccel puts new bindings at the head, so F5 stands before the older Ctrl+A. Replacing Ctrl+A
  // leaves one binding for that key, now in its virtual form, and F5 stays where it was.
  EXPECT_EQ(CfgLines(set), (std::vector<std::string>{"none F5 CM_FILESAVE", "Ctrl A CM_UNDO"}));
  KBSettings live;
  kbaccel_t again = Accel(FNOINVERT, 1, "CM_HELP");
  set.AddReplaceAccel(&again);
  EXPECT_EQ(CfgLines(set), (std::vector<std::string>{"none F5 CM_FILESAVE", "none ^A CM_HELP"}));
  kbaccel_t unbind = Accel(FNOINVERT | FVIRTKEY, 0x74, "CM_FILESAVE");
  // Command 0 marks a request to unbind: the key's binding goes and nothing takes its place.
  unbind.cmd = 0;
  set.AddReplaceAccel(&unbind);
  EXPECT_EQ(CfgLines(set), (std::vector<std::string>{"none ^A CM_HELP"}));
  set.AddReplaceAccel(&unbind);  // unbinding a free key adds nothing
  kbaccel_t f6 = Accel(FNOINVERT | FVIRTKEY, 0x75, "CM_FILESAVE");
  set.AddReplaceAccel(&f6);
  EXPECT_EQ(CfgLines(set), (std::vector<std::string>{"none F6 CM_FILESAVE", "none ^A CM_HELP"}));
  // Removal goes by key alone: F6 is bound to CM_FILESAVE, yet a binding naming CM_NOOP removes
  // it. The result is the number removed, so a second try gives 0.
  EXPECT_EQ(set.RemoveAccel(Accel(FNOINVERT | FVIRTKEY, 0x75, "CM_NOOP")), 1);
  EXPECT_EQ(set.RemoveAccel(Accel(FNOINVERT | FVIRTKEY, 0x75, "CM_NOOP")), 0);

  KBSettings copy(set);
  EXPECT_EQ(CfgLines(copy), CfgLines(set));
}

TEST_F(KeyBindings, KeysOfOneCommand) {
  KBSettings set;
  set.AddAccel(Accel(FNOINVERT | FVIRTKEY, 0x74, "CM_FILESAVE"));
  set.AddAccel(Accel(FNOINVERT | FVIRTKEY, 'Z', "CM_UNDO"));
  set.AddAccel(Accel(FNOINVERT | FVIRTKEY | FCONTROL, 'S', "CM_FILESAVE"));
  char out[64];
  set.ShowAccelsForCommand(Ccmd_GetId("CM_FILESAVE"), out, sizeof out);
  // The list is walked from its head, so Ctrl+S, added last, is named first. Z belongs to another
  // command and is passed over.
  EXPECT_STREQ(out, "Ctrl+S, F5");
  // "Ctrl+S" needs 7 bytes with its terminator and "Ctrl+S, F5" needs 11. With 9, the second key
  // is left out whole, along with its comma, and not cut short.
  set.ShowAccelsForCommand(Ccmd_GetId("CM_FILESAVE"), out, 9);  // room for the first only
  EXPECT_STREQ(out, "Ctrl+S");
  // The buffer still holds the earlier text, so this also shows that a command without keys clears
  // it.
  set.ShowAccelsForCommand(Ccmd_GetId("CM_HELP"), out, sizeof out);
  EXPECT_STREQ(out, "");
}

// ---------------------------------------------------------------- keyboard.cfg

TEST_F(KeyboardFile, OneEntryPerLineWithProblemsReported) {
  // The relative paths given to the loader, and the log it writes, resolve inside this folder, so
  // it must exist before anything is loaded.
  TempProgramDir home;
  WriteFileBytes(home.file("settings/keyboard.cfg"), R"(// keys
none F5 CM_FILESAVE
Ctrl Z CM_UNDO extra
shift f1
CM_HELP
none ^! CM_NOOP
none pageup CM_NO_SUCH
ctrl+shift Left CM_ROT15   # comment
alt [ CM_GRID_UP
)");
  KBSettings set;
  set.LoadFromDisk("settings/keyboard.cfg");
  EXPECT_EQ(CfgLines(set), (std::vector<std::string>{"Alt [ CM_GRID_UP", "Ctrl+Shift Left CM_ROT15",
                                                     "none F5 CM_FILESAVE"}));
  std::string log = ReadFileBytes(home.file("zek.log"));
  for (const char* expected : {
           "*** Keyboard settings: expected modifiers, key and command in file settings/keyboard.cfg (Line 3)\r\n",
           "*** Keyboard settings: expected modifiers, key and command in file settings/keyboard.cfg (Line 4)\r\n",
           "*** Keyboard settings: expected modifiers, key and command in file settings/keyboard.cfg (Line 5)\r\n",
           "*** Keyboard settings: bad key \"^!\" in file settings/keyboard.cfg (Line 6)\r\n",
           "*** Keyboard settings: couldn't find command \"CM_NO_SUCH\" in file settings/keyboard.cfg (Line 7)\r\n",
       })
    EXPECT_NE(log.find(expected), std::string::npos) << expected << "\nlog:\n" << log;

  KBSettings missing;
  // A file that isn't there leaves the list empty.
  missing.LoadFromDisk("settings/none.cfg");
  EXPECT_EQ(missing.head, nullptr);
}

TEST_F(KeyboardFile, RoundTripThroughTheLiveTable) {
  TempProgramDir home;
  // The text begins with an empty line and mixes letter case and quoting, so the comparison after
  // saving would show any line that was rewritten.
  const std::string file = R"(
none F5 CM_FILESAVE
Ctrl Z CM_UNDO
Ctrl+Shift Left CM_ROT15
none ^A CM_SELECT_ALL
alt [ CM_GRID_UP
none ";" CM_NOOP
Alt+Shift Numpad7 CM_HIT7
)";
  WriteFileBytes(home.file("settings/keyboard.cfg"), file);
  KBSettings read;
  read.LoadFromDisk("settings/keyboard.cfg");
  read.AddAccel(Accel(FNOINVERT | FVIRTKEY, 0x76, "CM_HELP"));
  // Put straight into the list, since the parser would refuse it. It reaches the live table but
  // has to stay out of the saved file.
  kbaccel_t stray = {FNOINVERT | FVIRTKEY, 0x77, 40000};  // no command has this id
  read.AddAccel(stray);

  KBSettings live;
  // SaveToDisk takes no list; the bindings it saves come through this pointer.
  kbset = &live;
  read.OverwriteAndActivate(&live);
  ASSERT_NE(acceltable, nullptr);
  EXPECT_FALSE(KillAccels);
  EXPECT_EQ(CfgLines(live), CfgLines(read));

  // The live table holds the bindings in list order.
  ACCEL table[16];
  int count = CopyAcceleratorTableA(acceltable, table, 16);
  // Seven bindings from the file, F7 and the stray one make nine. The array has room for 16, so a
  // surplus would show in the count.
  ASSERT_EQ(count, 9);
  int i = 0;
  for (auto* n = live.head; n; n = n->next, i++) {
    EXPECT_EQ(table[i].fVirt, n->accel.fVirt) << i;
    EXPECT_EQ(table[i].key, n->accel.key) << i;
    EXPECT_EQ(table[i].cmd, n->accel.cmd) << i;
  }

  // The file keeps its lines as they were; the new binding follows them, the one without a
  // command is left out.
  KBSettings::SaveToDisk();
  EXPECT_EQ(ReadFileBytes(home.file("settings/keyboard.cfg")), file + "none F7 CM_HELP\n");
  // No file with the .new suffix may remain beside the finished one after a save.
  EXPECT_FALSE(FileExists(home.file("settings/keyboard.cfg.new")));

  KBSettings back;
  back.LoadFromDisk("settings/keyboard.cfg");
  std::vector<std::string> expected = CfgLines(read);
  // Both lists run newest first. The stray binding was added last and so heads this one; once it
  // is gone, F7 leads in both.
  expected.erase(expected.begin());  // the stray binding
  EXPECT_EQ(CfgLines(back), expected);
  EXPECT_FALSE(FileExists(home.file("zek.log")));

  KBSettings empty;
  empty.OverwriteAndActivate(&live);
  // An empty set leaves no accelerator table at all, so users of acceltable must allow for null.
  EXPECT_EQ(acceltable, nullptr);
  EXPECT_EQ(live.head, nullptr);
  // The pointer refers to a local list, so it is cleared before that list goes out of scope.
  kbset = nullptr;
}

// The rewrite of a file for a table: what it keeps, replaces, drops and adds, line by line.
TEST_F(KeyboardFile, RewriteKeepsCommentsOrderAndLineEnds) {
  const kbaccel_t undo = Accel(FNOINVERT | FVIRTKEY | FCONTROL, 'Z', "CM_UNDO");
  const kbaccel_t redo = Accel(FNOINVERT | FVIRTKEY | FCONTROL, 'Y', "CM_REDO");
  const kbaccel_t helpF1 = Accel(FNOINVERT | FVIRTKEY, VK_F1, "CM_HELP");
  // Written only when there is no old text. An existing file gets no heading, even if it has none.
  static const char* const heading =
      "// ZEK Keyboard Mappings\r\n"
      "// Line format: [none | ctrl+alt+shift] [keyname] [CM_command]\r\n"
      "// Refer to keyboard dialog for key names and command names\r\n"
      "//\r\n";
  struct Case {
    const char* name;
    const char* old;  // null for no file
    // The bindings the text must end up expressing. Their order matters only for lines that are
    // added; existing lines keep the file's order.
    std::vector<kbaccel_t> table;
    std::string written;
  } cases[] = {
      {"no file: the heading, then the table", nullptr, {undo, helpF1},
       std::string(heading) + "Ctrl Z CM_UNDO\r\nnone F1 CM_HELP\r\n"},
      {"unchanged lines stay as typed", "# mine\nctrl   z CM_UNDO // undo\n\nctrl y CM_REDO\n", {redo, undo},
       "# mine\nctrl   z CM_UNDO // undo\n\nctrl y CM_REDO\n"},
      {"a rebound key keeps its place", "ctrl z CM_UNDO\r\nctrl y CM_REDO\r\n",
       {Accel(FNOINVERT | FVIRTKEY | FCONTROL, 'Z', "CM_HELP"), redo}, "Ctrl Z CM_HELP\r\nctrl y CM_REDO\r\n"},
      {"an unbound key and a repeated one lose their lines", "ctrl z CM_UNDO\nctrl y CM_REDO\nctrl y CM_UNDO\n",
       {redo}, "ctrl y CM_REDO\n"},
      {"bad lines stay", "ctrl z CM_NOSUCH\nctrl\nctrl y CM_REDO\n", {redo}, "ctrl z CM_NOSUCH\nctrl\nctrl y CM_REDO\n"},
      {"new bindings follow a last line without its end", "ctrl y CM_REDO", {undo, redo},
       "ctrl y CM_REDO\nCtrl Z CM_UNDO\n"},
      {"a binding without a command is left out", "// keys\n", {{FNOINVERT | FVIRTKEY, VK_F8, 40000}}, "// keys\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Works on text and table alone, without touching the disk. For the repeated key, Ctrl Z is
    // missing from the table and its line goes, the first Ctrl Y line matches and stays, and the
    // second is dropped. Added lines end in CRLF under the new heading, but in LF after a last
    // line that had no end.
    EXPECT_EQ(KB_RewriteCfgText(c.old, c.table.data(), (int)c.table.size()), c.written);
  }
}

TEST_F(KeyboardFile, UnwritableFileIsReported) {
  TempProgramDir home;  // no settings folder
  ScriptedPrompts prompts;
  KBSettings::SaveToDisk();
  // Checked before the box is read, as indexing an empty list would be undefined.
  ASSERT_EQ(prompts.boxes.size(), 1u);
  EXPECT_EQ(prompts.boxes[0].text,
            "Error! Couldn't open '" + home.file("settings") + "\\keyboard.cfg' for writing...");
}

}  // namespace
