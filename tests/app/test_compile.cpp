// test_compile.cpp -- the compile pipeline: the exporter menu from bat_directory, the question, a
// failed save that spawns nothing, map names the command processor would act on, the base name
// handed to the batch file, and an exporter that does not start.
#include "app/client.h"
#include "app/compile.h"
#include "app/frame.h"
#include "app/handlers.h"
#include "app/mapslots.h"
#include "app/zekresp_catalogue.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include "model/map.h"
#include "toolkit/wstatus.h"
#include "statusbartest.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>

// Runs the export commands against small batch files in a temporary folder and checks what they
// leave behind: menu entries, prompt texts, status bar messages and files the batch files write
// themselves. Each test points the global settings at its own folder, opens or makes a map, and
// answers the prompts from a script. Started batch files run on their own, so the tests wait
// before they look for output, and maps are closed with a scripted No.
TEST(Compile, ExporterMenuListsBatchFilesOnly) {
  TempProgramDir home;
  Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
  WriteFileBytes(home.file("bat/Fast.BAT"), "@echo off\r\n");
  WriteFileBytes(home.file("bat/old.bat/x"), "");
  snprintf(set.bat_directory, sizeof set.bat_directory, "%s", home.file("bat").c_str());
  HMENU menu = CreatePopupMenu();
  EXPECT_EQ(BuildExporterMenu(menu), 1);
  char text[300];
  GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
  // The name is listed in lower case behind its number key, so Fast.BAT becomes "&1 fast.bat". The
  // folder old.bat has the right ending but is no file, so the count stays 1.
  EXPECT_STREQ(text, "&1 fast.bat");
  EXPECT_EQ(GetMenuItemID(menu, 0), (UINT)Ccmd_GetId("CM_EXPORTER0"));
  DestroyMenu(menu);

  set.bat_directory[0] = 0;
  menu = CreatePopupMenu();
  // With no directory set the count is 0, yet the menu still holds one grayed line in place of the
  // list.
  EXPECT_EQ(BuildExporterMenu(menu), 0);
  GetMenuStringA(menu, 0, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "Exporter list empty");
  EXPECT_TRUE(GetMenuState(menu, 0, MF_BYPOSITION) & MF_GRAYED);
  DestroyMenu(menu);
  RemoveExportNames();
}

TEST(Compile, NothingIsSpawnedWithoutAYesOrASavedMap) {
  TempProgramDir home;
  // %~dp0 is the batch file's own folder, so ran.txt appears beside super.bat if it ever runs,
  // whatever the working folder is.
  WriteFileBytes(home.file("bat/super.bat"), "@echo %~1> \"%~dp0ran.txt\"\r\n");
  snprintf(set.bat_directory, sizeof set.bat_directory, "%s", home.file("bat").c_str());
  snprintf(set.map_directory, sizeof set.map_directory, "%s", home.dir().c_str());
  strcpy(set.default_mapfile, "unnamed.map");
  CmNew();
  {
    ScriptedPrompts no({PROMPT_IDNO});
    CmExportQZEK();
    ASSERT_EQ(no.boxes.size(), 1u);
    EXPECT_EQ(no.boxes[0].text, "Okay to save map ? ");
    EXPECT_EQ(no.boxes[0].caption, "ZEK - Export");
  }
  {
    // Yes, then the save chooser is cancelled: the map is not saved, so nothing runs.
    ScriptedPrompts yes({PROMPT_IDYES});
    ScriptedFiles cancel({""});
    CmExportQZEK();
    // One recorded title shows that the chooser did open, so it was the cancel and not the
    // question that ended the export.
    EXPECT_EQ(cancel.titles.size(), 1u);
  }
  // A batch file started by mistake needs a moment to write ran.txt; checked at once, its absence
  // would prove nothing.
  Sleep(300);
  EXPECT_FALSE(FileExists(home.file("bat/ran.txt")));
  ScriptedPrompts no({PROMPT_IDNO});
  CmClose();
  set.default_mapfile[0] = 0;
}

// Each compile command names the batch file it started.
TEST(Compile, StartedBatchIsNamedInTheStatusBar) {
  TempProgramDir home;
  StatusBar bar;
  // The six planes bound one cube from (16 16 0) to (80 80 64) in the world entity.
  WriteFileBytes(home.file("room.map"),
                 "{\n\"classname\" \"worldspawn\"\n{\n( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) b 0 0 0 1 1\n"
                 "( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) b 0 0 0 1 1\n( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) b 0 0 0 1 1\n"
                 "( 16 80 64 ) ( 80 80 64 ) ( 16 16 64 ) b 0 0 0 1 1\n( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) b 0 0 0 1 1\n"
                 "( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 ) b 0 0 0 1 1\n}\n}\n");
  snprintf(set.bat_directory, sizeof set.bat_directory, "%s", home.file("bat").c_str());
  snprintf(set.map_directory, sizeof set.map_directory, "%s", home.dir().c_str());
  struct Case {
    void (*command)();
    const char* bat;
  } cases[] = {{CmExportQZEK, "super.bat"}, {CmExportFast, "fast.bat"}, {CmExportLeakTest, "leaktest.bat"}};
  // The batch files do nothing; they only have to exist so that each command has something to
  // start.
  for (const Case& c : cases) WriteFileBytes(home.file(std::string("bat/") + c.bat), "@echo off\r\n");
  {
    ScriptedPrompts answers;
    ASSERT_TRUE(OpenMapFile(home.file("room.map").c_str()));
  }
  for (const Case& c : cases) {
    ScriptedPrompts yes({PROMPT_IDYES});
    c.command();
    EXPECT_EQ(StatusBar::Message(), std::string("Spawning ") + c.bat + " on current .map file...");
  }
  ScriptedPrompts no({PROMPT_IDNO});
  CmClose();
}

TEST(Compile, NamesTheCommandProcessorWouldActOnAreRefused) {
  struct Case {
    const char* name;
    // A space is accepted, as in "my map", while an empty name is refused along with the special
    // characters.
    bool unsafe;
  } cases[] = {{"e1m1", false}, {"my map", false}, {"a&b", true},  {"a|b", true}, {"a>b", true},
               {"a<b", true},   {"a^b", true},     {"100%", true}, {"a\"b", true}, {"", true}};
  for (const Case& c : cases) EXPECT_EQ(UnsafeBatchArgument(c.name), c.unsafe) << c.name;
}

TEST(Compile, BatchFileGetsTheBaseNameAndRunsInTheMapFolder) {
  SKIP_WITHOUT_REALDATA();
  TempProgramDir home;
  // The batch file records its argument and its working folder, then the test waits for it.
  WriteFileBytes(home.file("bat/super.bat"), "@echo %~1> \"%~dp0arg.txt\"\r\n@cd> \"%~dp0dir.txt\"\r\n");
  // The file x is not read by the test; it puts something in the maps folder, which map_directory
  // names.
  WriteFileBytes(home.file("maps/x"), "");
  snprintf(set.bat_directory, sizeof set.bat_directory, "%s", home.file("bat").c_str());
  snprintf(set.map_directory, sizeof set.map_directory, "%s", home.file("maps").c_str());
  strcpy(set.default_mapfile, "unnamed.map");
  {
    ScriptedPrompts answers;
    ASSERT_TRUE(OpenMapFile(RealDataPath("maps/alignment.map").c_str()));
  }
  // Only the last extension goes.
  struct Case {
    const char* file;
    const char* argument;
  } cases[] = {{"e1m1.map", "e1m1"}, {"castle.v2.map", "castle.v2"}};
  for (const Case& c : cases) {
    // Records left from the round before would end the wait below at once and let the old argument
    // be compared.
    std::remove(home.file("bat/arg.txt").c_str());
    std::remove(home.file("bat/dir.txt").c_str());
    // Renaming the open map sends the save to the temporary folder, and the argument is derived
    // from this name: castle.v2.map must give castle.v2, not castle.
    snprintf(CurrentMap()->name, sizeof CurrentMap()->name, "%s", home.file(c.file).c_str());
    {
      ScriptedPrompts yes({PROMPT_IDYES});
      CmExportQZEK();
    }
    // The batch file writes dir.txt after arg.txt, so once it exists the argument is already
    // written. The wait lasts 10 seconds at most, and the further 200 ms let the last line reach
    // dir.txt.
    for (int i = 0; i < 100 && !FileExists(home.file("bat/dir.txt")); i++) Sleep(100);
    Sleep(200);
    EXPECT_TRUE(FileExists(home.file(c.file)));
    std::string arg = ReadFileBytes(home.file("bat/arg.txt"));
    // echo ends its line with a line break, which is cut off before comparing.
    EXPECT_EQ(arg.substr(0, arg.find_first_of("\r\n")), c.argument) << c.file;
    std::string dir = ReadFileBytes(home.file("bat/dir.txt"));
    EXPECT_NE(dir.find("maps"), std::string::npos) << dir;
  }

  // A name the command processor would act on runs nothing.
  std::remove(home.file("bat/arg.txt").c_str());
  snprintf(CurrentMap()->name, sizeof CurrentMap()->name, "%s", home.file("a&b.map").c_str());
  {
    ScriptedPrompts yes({PROMPT_IDYES}, PROMPT_IDOK);
    CmExportQZEK();
    // The first box is the question about saving, the second the refusal that names the map.
    ASSERT_EQ(yes.boxes.size(), 2u);
    EXPECT_NE(yes.boxes[1].text.find("a&b"), std::string::npos);
  }
  Sleep(500);
  EXPECT_FALSE(FileExists(home.file("bat/arg.txt")));
  ScriptedPrompts no({PROMPT_IDNO});
  CmClose();
  set.default_mapfile[0] = 0;
}

// An exporter that does not start says so in the status bar, and the message stays; a No to the
// question empties it.
TEST(Compile, ExporterThatDoesNotStartKeepsItsMessage) {
  TempProgramDir home;
  HWND owner = CreateWindowA("STATIC", "status owner", WS_POPUP, 0, 0, 400, 40, nullptr, nullptr, nullptr, nullptr);
  status = new WStatus(owner, STATUS_PARTS);
  Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
  WriteFileBytes(home.file("bat/gone.bat"), "@echo off\r\n");
  snprintf(set.bat_directory, sizeof set.bat_directory, "%s", home.file("bat").c_str());
  HMENU menu = CreatePopupMenu();
  ASSERT_EQ(BuildExporterMenu(menu), 1);
  DestroyMenu(menu);
  // The menu was built while gone.bat existed, so entry 0 still names it; deleting the file now is
  // what makes the start fail.
  std::remove(home.file("bat/gone.bat").c_str());
  {
    ScriptedPrompts answers;
    ASSERT_TRUE(OpenMapFile(RealDataPath("maps/alignment.map").c_str()));
  }
  // The new name keeps the save away from the shared test map, which was only opened for its
  // contents.
  snprintf(CurrentMap()->name, sizeof CurrentMap()->name, "%s", home.file("e1m1.map").c_str());
  {
    ScriptedPrompts yes({PROMPT_IDYES});
    Exporter(0);
  }
  std::string message = status->parts[STATUS_MESSAGE].text;
  // The message gives the full path, made of bat_directory, a backslash and the listed name.
  EXPECT_EQ(message, "Could not start [" + std::string(set.bat_directory) + "\\gone.bat]...");
  {
    ScriptedPrompts no({PROMPT_IDNO});
    Exporter(0);
  }
  EXPECT_STREQ(status->parts[STATUS_MESSAGE].text, "");
  ScriptedPrompts no({PROMPT_IDNO});
  CmClose();
  RemoveExportNames();
  // The status bar was made on the owner window, so it goes first, and the global pointer is
  // cleared for the tests that follow.
  delete status;
  status = nullptr;
  DestroyWindow(owner);
}
