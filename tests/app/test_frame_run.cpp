// test_frame_run.cpp -- zekedit started for real under Wine with the shipped installation: the
// start-up log, the frame's menu from menu.cfg with its enablers, a clean exit through CM_EXIT,
// and the map's modified flag through the close and exit questions.
#include "app/enablers.h"
#include "app/frame.h"
#include "app/zekresp_catalogue.h"
#include "core/report.h"
#include "core/settings.h"
#include "toolkit/wstatus.h"
#include "app/client.h"
#include "app/mapslots.h"
#include "app/menu.h"
#include "textures/texwindow.h"
#include "ui/group.h"
#include "ui/about_res.h"
#include "ui/console.h"
#include "ui/helpwindow.h"
#include "ui/keypair.h"
#include "ui/surface.h"
#include "views/editwin.h"
#include "views/xyview.h"
#include "app/zek.h"
#include "core/prompt.h"
#include "model/map.h"
#include "model/setbrush.h"
#include "core/zekresp.h"
#include "picktest.h"
#include "programtest.h"
#include "testsupport.h"
#include "windowtext.h"
#include "toolkit_fixture.h"
#include "imagefixtures.h"
#include <shlobj.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <cctype>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// zekedit started in this process from a copy of the installation in `home`.
void StartInThisProcess(const TempProgramDir& home) {
  CopyInstallation(home.dir());
  char program[] = "zekedit.exe", option[] = "-nosplash";
  char* argv[] = {program, option};
  ZEK_Startup(2, argv);
}

// The start-up lines of the log, in their order; from the frame on they go into the console.
void ExpectStartupLog(const std::string& log) {
  const char* lines[] = {"cZEK 1.0e (1.0)\r\n",    "Started: ",           "Registering settings\r\n",
                         "Loading setinfo.cfg\r\n", "Loading zek.cfg\r\n", "Loading game.cfg\r\n",
                         "Registering commands\r\n", "Loading cmdstr.cfg\r\n", "Loading keyboard.cfg\r\n"};
  size_t at = 0;
  for (const char* line : lines) {
    size_t found = log.find(line, at);
    EXPECT_NE(found, std::string::npos) << line << " in\n" << log;
    if (found != std::string::npos) at = found;
  }
  EXPECT_EQ(log.find("*** "), std::string::npos) << log;
}

std::string ItemText(HMENU menu, int index) {
  char text[128] = "";
  GetMenuStringA(menu, index, text, sizeof text, MF_BYPOSITION);
  return text;
}

}  // namespace

// In this process: the frame's menu bar is "zekmenu" of the shipped menu.cfg, and with no map
// open the map commands are greyed while the file commands are not.
TEST(FrameRun, MenuFromMenuCfgAndEnablers) {
  TempProgramDir home;
  StartInThisProcess(home);
  ASSERT_NE(frame, nullptr);
  HMENU shown = GetMenu(frame->hwnd);
  menu_s* zekmenu = Menu_Find("zekmenu");
  ASSERT_NE(zekmenu, nullptr);
  EXPECT_EQ(shown, zekmenu->handle);
  int count = GetMenuItemCount(shown);
  EXPECT_GE(count, 5);
  EXPECT_EQ(ItemText(shown, 0), "&File");

  SendMessageA(frame->hwnd, WM_INITMENU, (WPARAM)shown, 0);
  struct Case {
    const char* command;
    bool grey;
  } cases[] = {{"CM_FILEOPEN", false}, {"CM_FILENEW", false}, {"CM_SELECT_ALL", true},
               {"CM_EDITCOPY", true},  {"CM_EDITPASTE", true}, {"CM_UNDO", true}};
  for (const Case& c : cases) {
    UINT state = GetMenuState(shown, (UINT)(unsigned short)Ccmd_GetId(c.command), MF_BYCOMMAND);
    if (state == (UINT)-1) continue;  // not on the shipped menu
    EXPECT_EQ((state & MF_GRAYED) != 0, c.grey) << c.command;
  }
  // Scale checks compare within 0.0001; the grid style renames its item.
  set.map_open = 1;
  set.scale = 0.01566f;
  Ccmd_UpdateEnablers();
  UINT scale_state = GetMenuState(shown, (UINT)(unsigned short)Ccmd_GetId("CM_SCALE1_64"), MF_BYCOMMAND);
  if (scale_state != (UINT)-1) {
    EXPECT_TRUE(scale_state & MF_CHECKED);
  }
  set.scale = 0.0158f;
  Ccmd_UpdateEnablers();
  scale_state = GetMenuState(shown, (UINT)(unsigned short)Ccmd_GetId("CM_SCALE1_64"), MF_BYCOMMAND);
  if (scale_state != (UINT)-1) {
    EXPECT_FALSE(scale_state & MF_CHECKED);
  }
  set.map_open = 0;
  set.scale = 1;

  // The status bar: eight parts, "Map" in the last, the resize message in the first; a
  // Show_Frame without an open map leaves the redraw flags raised.
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->count, STATUS_PARTS);
  EXPECT_STREQ(status->parts[STATUS_MAP].text, "Map");
  EXPECT_STREQ(status->parts[STATUS_MESSAGE].text, "Resized...");
  set.redraw_xy = set.redraw_3d = 1;
  Show_Frame("Ready", true);
  EXPECT_STREQ(status->parts[STATUS_MESSAGE].text, "Ready");
  EXPECT_EQ(set.redraw_xy, 1);
  EXPECT_EQ(set.redraw_3d, 1);
  RECT part;
  status->GetPartRect(STATUS_MAP, &part);
  RECT client_area;
  GetClientRect(frame->hwnd, &client_area);
  EXPECT_EQ(part.bottom, client_area.bottom);
  EXPECT_LE(part.right, client_area.right);

  // The plan views and the 3D view are made hidden, shown with the first map and hidden again
  // when the last one closes.
  ASSERT_NE(xyWindow, nullptr);
  ASSERT_EQ(set.xy_count, 3);
  ASSERT_NE(editWindow, nullptr);
  ASSERT_NE(texWindow, nullptr);
  ASSERT_NE(kpWindow, nullptr);
  ASSERT_NE(groupWindow, nullptr);
  ASSERT_NE(surfaceWindow, nullptr);
  HWND views[7] = {xyWindow[0]->hwnd, xyWindow[1]->hwnd, xyWindow[2]->hwnd, editWindow->hwnd,
                   texWindow->hwnd,   kpWindow->hwnd,    groupWindow->hwnd};
  for (HWND v : views) {
    ASSERT_TRUE(IsWindow(v));
    EXPECT_FALSE(IsWindowVisible(v));
    EXPECT_EQ(GetParent(v), (HWND)Frame_ClientWindow());
    EXPECT_NE(SendMessageA(v, WM_GETICON, ICON_BIG, 0), 0) << "no icon";
  }
  EXPECT_NE(SendMessageA(frame->hwnd, WM_GETICON, ICON_BIG, 0), 0) << "no frame icon";
  SendMessageA(frame->hwnd, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId("CM_FILENEW"), 0);
  EXPECT_EQ(set.map_count, 1);
  for (HWND v : views) EXPECT_TRUE(IsWindowVisible(v));
  char title[300];
  GetWindowTextA(frame->hwnd, title, sizeof title);
  EXPECT_NE(std::string(title).find("- ["), std::string::npos) << title;
  SendMessageA(frame->hwnd, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId("CM_FILECLOSE"), 0);
  EXPECT_EQ(set.map_count, 0);
  EXPECT_STREQ(status->parts[STATUS_MAP].text, "N/A");
  for (HWND v : views) EXPECT_FALSE(IsWindowVisible(v));
  EXPECT_FALSE(IsWindowVisible(surfaceWindow->hwnd));

  // The surface window is toggled by its command.
  int brush_window = Ccmd_GetId("CM_BRUSHWINDOW");
  SendMessageA(frame->hwnd, WM_COMMAND, (WPARAM)(unsigned short)brush_window, 0);
  EXPECT_TRUE(IsWindowVisible(surfaceWindow->hwnd));
  EXPECT_STREQ(status->parts[STATUS_MESSAGE].text, "Surface Window Shown...");
  SendMessageA(frame->hwnd, WM_COMMAND, (WPARAM)(unsigned short)brush_window, 0);
  EXPECT_FALSE(IsWindowVisible(surfaceWindow->hwnd));
  EXPECT_STREQ(status->parts[STATUS_MESSAGE].text, "Surface Window Hidden...");

  // The console is made hidden with everything logged so far; from then on the reports go into
  // it; its command shows it, and closing the last map hides it again.
  ASSERT_NE(wconsole, nullptr);
  EXPECT_EQ(GetParent(wconsole->hwnd), (HWND)Frame_ClientWindow());
  EXPECT_FALSE(IsWindowVisible(wconsole->hwnd));
  char pane[8192] = "";
  GetWindowTextA(wconsole->display->hwnd, pane, sizeof pane);
  EXPECT_NE(std::string(pane).find("cZEK 1.0e (1.0)\r\n"), std::string::npos) << pane;
  EXPECT_NE(std::string(pane).find("Loading menu config\r\n"), std::string::npos) << pane;
  sysprintf("into the console\r\n");
  GetWindowTextA(wconsole->display->hwnd, pane, sizeof pane);
  EXPECT_NE(std::string(pane).find("into the console\r\n"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(home.file("zek.log")).find("into the console"), std::string::npos);
  int toggle_console = Ccmd_GetId("CM_TOGGLE_CONSOLE");
  SendMessageA(frame->hwnd, WM_COMMAND, (WPARAM)(unsigned short)toggle_console, 0);
  EXPECT_TRUE(wconsole->IsVisible());
  EXPECT_EQ(GetFocus(), wconsole->input->hwnd);
  SendMessageA(frame->hwnd, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId("CM_FILENEW"), 0);
  SendMessageA(frame->hwnd, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId("CM_FILECLOSE"), 0);
  EXPECT_FALSE(IsWindowVisible(wconsole->hwnd));

  // The help window is made hidden; the key list shows in it.
  ASSERT_NE(helpWindow, nullptr);
  EXPECT_EQ(GetParent(helpWindow->hwnd), (HWND)Frame_ClientWindow());
  EXPECT_FALSE(IsWindowVisible(helpWindow->hwnd));
  SendMessageA(frame->hwnd, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId("CM_SHOWKEYMAPPINGS"), 0);
  EXPECT_TRUE(helpWindow->IsVisible());
  char help_caption[64] = "";
  GetWindowTextA(helpWindow->hwnd, help_caption, sizeof help_caption);
  EXPECT_STREQ(help_caption, "Key Mappings");
  EXPECT_GT(GetWindowTextLengthA(helpWindow->edit->hwnd), 0);
  EXPECT_STREQ(status->parts[STATUS_MESSAGE].text, "Keyboard mappings displayed...");

  // The About box opens owned by the MDI client and shows the shipped about.txt.
  std::string about;
  HWND about_owner = nullptr;
  WhenDialogShows([&](HWND d) {
    char text[2048] = "";
    GetDlgItemTextA(d, IDC_ABOUT_ABOUTTEXT, text, sizeof text);
    about = text;
    about_owner = GetWindow(d, GW_OWNER);
    PostMessageA(d, WM_COMMAND, IDOK, 0);
  });
  SendMessageA(frame->hwnd, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId("CM_ABOUT"), 0);
  EXPECT_EQ(about, ReadFileBytes(home.file("about.txt")));
  EXPECT_EQ(about_owner, frame->hwnd);  // the system gives a child's box to its top-level window

  PostMessageA(frame->hwnd, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId("CM_EXIT"), 0);
  EXPECT_EQ(ZEK_Run(), 0);
  EXPECT_EQ(frame, nullptr);
  EXPECT_EQ(helpWindow, nullptr);
  EXPECT_EQ(wconsole, nullptr);
  ExpectStartupLog(ReadFileBytes(home.file("zek.log")));
}

// As a program: it starts, CM_EXIT ends it with exit code 0 and nothing of it keeps running.
TEST(FrameRun, ProgramExitsCleanlyOnExitCommand) {
  TempProgramDir home;
  CopyInstallation(home.dir());
  ProgramProcess child;
  ASSERT_TRUE(StartProgram(home.dir(), &child));
  ASSERT_NE(child.frame, nullptr);
  Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
  PostMessageA(child.frame, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId("CM_EXIT"), 0);
  ASSERT_EQ(WaitForSingleObject(child.pi.hProcess, 20000), WAIT_OBJECT_0);
  DWORD code = 99;
  GetExitCodeProcess(child.pi.hProcess, &code);
  EXPECT_EQ(code, 0u);
  ExpectStartupLog(ReadFileBytes(home.file("zek.log")));
}

namespace {

// Two cubes whose wad the game does not have.
const char kMissingWadLevel[] = R"({
"classname" "worldspawn"
"wad" "missing.wad"
{
( 0 0 0 ) ( 0 64 0 ) ( 0 0 64 ) base_floor 0 0 0 1 1
( 0 0 64 ) ( 64 0 64 ) ( 0 0 0 ) base_floor 0 0 0 1 1
( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) base_floor 0 0 0 1 1
( 0 64 64 ) ( 64 64 64 ) ( 0 0 64 ) base_floor 0 0 0 1 1
( 0 64 0 ) ( 64 64 0 ) ( 0 64 64 ) base_floor 0 0 0 1 1
( 64 0 0 ) ( 64 0 64 ) ( 64 64 0 ) base_floor 0 0 0 1 1
}
{
( 128 0 0 ) ( 128 64 0 ) ( 128 0 64 ) base_floor 0 0 0 1 1
( 128 0 64 ) ( 192 0 64 ) ( 128 0 0 ) base_floor 0 0 0 1 1
( 128 0 0 ) ( 192 0 0 ) ( 128 64 0 ) base_floor 0 0 0 1 1
( 128 64 64 ) ( 192 64 64 ) ( 128 0 64 ) base_floor 0 0 0 1 1
( 128 64 0 ) ( 192 64 0 ) ( 128 64 64 ) base_floor 0 0 0 1 1
( 192 0 0 ) ( 192 0 64 ) ( 192 64 0 ) base_floor 0 0 0 1 1
}
}
)";

// zekedit started in this process with the two-cube level written and opened, its wad not looked
// for; the level's file and the file choosers' titles.
void StartWithLevel(const TempProgramDir& home, std::string* level, std::vector<std::string>* asked) {
  StartInThisProcess(home);
  ASSERT_NE(frame, nullptr);
  *level = home.file("sample/maps/level.map");
  WriteFileBytes(*level, kMissingWadLevel);
  ScriptedPrompts oks;
  ScriptedFiles cancel({""});
  ASSERT_TRUE(OpenMapFile(level->c_str()));
  *asked = cancel.titles;
}

void Command(const char* name) {
  SendMessageA(frame->hwnd, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId(name), 0);
}

std::string StatusMessage() { return status->parts[STATUS_MESSAGE].text; }
// A message as the status bar keeps it: cut to its part's room.
std::string AsShown(const std::string& message) { return message.substr(0, STATUS_TEXT_SIZE - 1); }

std::string Lower(std::string text) {
  for (char& c : text) c = (char)tolower((unsigned char)c);
  return text;
}

}  // namespace

// Opening with a missing wad and selecting change nothing; an edit marks the map, and writing
// the selection out keeps the mark, so the close and exit questions still come and the map's
// own file is left as it was.
TEST(FrameRun, ModifiedFlagThroughCloseAndExit) {
  TempProgramDir home;
  std::string level;
  std::vector<std::string> asked;
  ASSERT_NO_FATAL_FAILURE(StartWithLevel(home, &level, &asked));
  EXPECT_EQ(asked, std::vector<std::string>{"Where is texture .wad file: missing.wad?"});
  map* m = CurrentMap();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->modified, 0) << "a missing wad is no change";
  Command("CM_SELECT_ALL");
  EXPECT_TRUE(m->world->objects.next->IsSelected());
  EXPECT_EQ(m->modified, 0) << "select all";
  Command("CM_DESELECT_ALL");
  EXPECT_FALSE(m->world->objects.next->IsSelected());
  EXPECT_EQ(m->modified, 0) << "deselect";

  m->world->objects.next->setSelected(true);
  Command("CM_KP_6");
  ASSERT_EQ(m->modified, 1);
  std::string mrg = home.file("p.mrg");
  {
    ScriptedFiles name({mrg});
    Command("CM_MERGE_OUT");
  }
  EXPECT_NE(Lower(ReadFileBytes(mrg)).find("base_floor"), std::string::npos);
  EXPECT_EQ(StatusMessage(), AsShown("Merge file [" + mrg + "] saved..."));
  EXPECT_EQ(m->modified, 1) << "a merge file is not the map's own";
  {
    // A merge file that cannot be written, and no other name chosen: not reported as saved.
    std::string bad = home.file("no/p.mrg");
    ScriptedPrompts oks;
    ScriptedFiles names({bad, ""});
    Command("CM_MERGE_OUT");
    EXPECT_EQ(StatusMessage(), AsShown("Merge file [" + bad + "] was not saved..."));
  }
  {
    ScriptedPrompts cancel({PROMPT_IDCANCEL});
    Command("CM_FILECLOSE");
    ASSERT_EQ(cancel.boxes.size(), 1u);
    EXPECT_EQ(cancel.boxes[0].text, "Save changes to map " + level + "?");
    EXPECT_EQ(set.map_count, 1);
  }
  ScriptedPrompts no({PROMPT_IDNO});
  PostMessageA(frame->hwnd, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId("CM_EXIT"), 0);
  EXPECT_EQ(ZEK_Run(), 0);
  ASSERT_EQ(no.boxes.size(), 1u);
  EXPECT_EQ(no.boxes[0].text, "Save changes to map " + level + "?");
  EXPECT_EQ(ReadFileBytes(level), kMissingWadLevel);
}

namespace {

// Files dropped on the frame as the shell drops them: a DROPFILES block of NUL-ended names.
void DropOnFrame(const std::vector<std::string>& files) {
  std::string names;
  for (const std::string& f : files) names += f + '\0';
  names += '\0';
  HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size());
  DROPFILES* drop = (DROPFILES*)GlobalLock(block);
  drop->pFiles = sizeof(DROPFILES);
  memcpy((char*)drop + sizeof(DROPFILES), names.data(), names.size());
  GlobalUnlock(block);
  SendMessageA(frame->hwnd, WM_DROPFILES, (WPARAM)block, 0);
}

}  // namespace

// A dropped PCX image opens in an image view as the other images do; a file that shows as
// nothing is named in the status bar; the frame's title stays the current map's.
TEST(FrameRun, DroppedFilesOpenOrAreNamedAndLeaveTheTitle) {
  TempProgramDir home;
  std::string level;
  std::vector<std::string> asked;
  ASSERT_NO_FATAL_FAILURE(StartWithLevel(home, &level, &asked));
  const std::string title = WindowText(frame->hwnd);
  std::string skin = home.file("skin.pcx"), notes = home.file("notes.txt");
  WriteFileBytes(skin, MakePCX(40, 30));
  WriteFileBytes(notes, "not an image");
  HWND client = (HWND)Frame_ClientWindow();
  DropOnFrame({skin});
  HWND view = FindWindowExA(client, nullptr, nullptr, skin.c_str());
  EXPECT_NE(view, nullptr) << "an image view captioned with the file";
  EXPECT_EQ(WindowText(frame->hwnd), title);
  EXPECT_EQ(CurrentMap()->name, level);

  DropOnFrame({notes});
  EXPECT_EQ(StatusMessage(), AsShown("Dropped file [" + notes + "] is neither a map nor an image that can be shown..."));
  EXPECT_EQ(WindowText(frame->hwnd), title);
  if (view) SendMessageA(client, WM_MDIDESTROY, (WPARAM)view, 0);

  PostMessageA(frame->hwnd, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId("CM_EXIT"), 0);
  EXPECT_EQ(ZEK_Run(), 0);
}

namespace {

// The recent part of the File menu as shown: the texts of the items between the two separators
// that stand around it.
std::vector<std::string> RecentItems() {
  HMENU file = GetSubMenu(GetMenu(frame->hwnd), 0);
  std::vector<std::string> items;
  int first = GetMenuItemCount(file) - 2;  // the separator before Exit
  while (first > 0 && GetMenuItemID(file, first - 1) != 0) first--;
  for (int i = first; i < GetMenuItemCount(file) - 2; i++) items.push_back(ItemText(file, i));
  return items;
}

}  // namespace

// The File menu lists the recent maps kept on disk from the start, and each open and save puts
// its map at the head at once.
TEST(FrameRun, RecentMapsInTheFileMenuFromTheStartAndAfterEachOpenAndSave) {
  TempProgramDir home;
  std::string kept = home.file("maps\\kept.map"), saved = home.file("maps\\saved.map");
  WriteFileBytes(kept, "{ \"classname\" \"worldspawn\" }\n");
  std::string other = home.file("maps\\other.map");
  WriteFileBytes(home.file("settings/zek.ini"), "[Recent]\r\nr_0_0=" + other + "\r\nr_0_1=" + kept + "\r\n");
  StartInThisProcess(home);
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(Settings_Game(), GAME_QUAKE);
  EXPECT_EQ(RecentItems(), (std::vector<std::string>{"&1 " + other, "&2 " + kept}));

  {
    ScriptedPrompts answers;
    ASSERT_TRUE(OpenMapFile(kept.c_str()));
  }
  float lo[3] = {0, 0, 0}, hi[3] = {64, 64, 64};
  AddBox(CurrentMap()->world, lo, hi);  // a map must hold a world brush to be saved
  EXPECT_EQ(RecentItems(), (std::vector<std::string>{"&1 " + kept, "&2 " + other}));
  {
    ScriptedFiles name({saved});
    ScriptedPrompts answers;
    SendMessageA(frame->hwnd, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId("CM_FILESAVEAS"), 0);
  }
  ASSERT_TRUE(FileExists(saved)) << status->parts[STATUS_MESSAGE].text;
  EXPECT_EQ(RecentItems(), (std::vector<std::string>{"&1 " + saved, "&2 " + kept, "&3 " + other}));

  for (map* m : map_i)
    if (m) m->modified = 0;
  PostMessageA(frame->hwnd, WM_COMMAND, (WPARAM)(unsigned short)Ccmd_GetId("CM_EXIT"), 0);
  EXPECT_EQ(ZEK_Run(), 0);
}
