// test_undo_command.cpp -- the Undo command and its menu item: a whole-map record takes the slot, the item names the
// record; sequences of commands, clicks and group edits, each undone to the step the user meant.
#include "app/enablers.h"
#include "app/handlers.h"
#include "app/mapslots.h"
#include "app/menu.h"
#include "app/zekresp_catalogue.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include "model/group.h"
#include "model/map.h"
#include "picktest.h"
#include "planviewtest.h"
#include "statusbartest.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include "toolkit/wdialog_res.h"
#include "ui/group.h"
#include "ui/groupcmds.h"
#include "views/xymousecfg.h"
#include "views/xyview.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

static std::string ItemText(HMENU menu, int id) {
  // The buffer is zeroed so that an id the menu does not hold gives an empty string. The id is cut
  // to 16 bits here exactly as it was when the item was appended, or the lookup would miss it.
  char text[128] = {};
  GetMenuStringA(menu, (UINT)(unsigned short)id, text, sizeof text, MF_BYCOMMAND);
  return text;
}

TEST(UndoCommand, WholeMapRecordTakesTheSlotAndTheItemNamesIt) {
  TempProgramDir home;
  Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
  int id = Ccmd_GetId("CM_UNDO");
  HMENU saved = hMenu;
  // The enablers write to the global hMenu, so a small menu stands in for the program's own until
  // the test ends.
  hMenu = CreatePopupMenu();
  AppendMenuA(hMenu, MF_STRING, (UINT)(unsigned short)id, "Undo...");

  CmNew();
  map* before = CurrentMap();
  ASSERT_NE(before, nullptr);
  // The label is longer than the item can show: of its 80 characters the first 63 appear, between
  // "Undo " and the three dots.
  std::string longer(80, 'y');
  before->saveForUndo(longer.c_str(), UNDO_MODE_WHOLE_MAP);
  CeUndo(id);
  EXPECT_EQ(ItemText(hMenu, id), "Undo " + longer.substr(0, 63) + "...");

  // The count is taken after the record and before the new entity, so it is what the undo has to
  // bring back.
  int count = before->numentities;
  Entity* e = new Entity;
  e->setKey("classname", "info_null");
  before->addObject(e);
  CmUndo();
  // The map is fetched again because the undo puts the recorded map in the slot; the old pointer
  // is no longer the current map.
  map* after = CurrentMap();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->numentities, count);
  EXPECT_EQ(after->undo, nullptr);
  CeUndo(id);
  EXPECT_EQ(ItemText(hMenu, id), "Undo...");
  CmUndo();  // no record: the map stays
  EXPECT_EQ(CurrentMap(), after);

  ScriptedPrompts no({PROMPT_IDNO});
  CmClose();
  DestroyMenu(hMenu);
  hMenu = saved;
}

namespace {

// A new map in a slot of its own under a top view over (-210 .. 210, -170 .. 170) whose left
// button drags brushes or, beside them, the nearest faces of the selection; a group window; the
// status bar. Closed without saving at the end.
class UndoDesk {
public:
  // The three scopes hold a grid of 8, no question about the wall width and unlocked cameras for
  // as long as the desk lives. They are members, so they end only after the destructor's body has
  // closed the maps.
  UndoDesk() : grid(set.gridsize, 8), ask(set.query_wall_width, 0), lockCameras(set.lock_cameras, 0) {
    // The file must be written before ParseMouse reads it, and the setups loaded earlier are freed
    // first so that this left button binding is the one in force.
    WriteFileBytes(home.file("settings/zekmouse.cfg"), "1\n1\n{ \"Drag\" { BRUSHDRAG;MULTIFACEDRAG LEFT } }\n");
    Mouse_FreeSetups();
    ParseMouse();
    UseCaptionMetrics();
    frame = std::make_unique<TestFrame>();
    set.scale = 1;
    CmNew();
    m = CurrentMap();
    for (auto& camera : m->cameras) camera[0] = camera[1] = 4000;  // no camera under the pointer
    xy_eye[0] = xy_eye[1] = xy_eye[2] = 0;
    MakeTopView(view, frame->clientHwnd(), slots);
    groupWindow = new TGroupWindow(frame->clientHwnd(), "Groups");
    groupWindow->Create(true);
    PumpMessages();
  }
  ~UndoDesk() {
    {
      // The list of answers is empty, so every question falls to the default No, however many maps
      // are open. The inner block ends the scripted answers before the windows are taken down.
      ScriptedPrompts no({}, PROMPT_IDNO);
      while (set.map_count) CmClose();
    }
    delete groupWindow;
    groupWindow = nullptr;
    group_sel_index = -1;
    xyWindow = nullptr;
    // The view is a child of the frame's client window, so it goes first.
    view.reset();
    frame.reset();
    Mouse_FreeSetups();
  }
  SetBrush* Box(float x0, float y0, float x1, float y1) {
    // Boxes are 64 high and added to the map that is current at the call. They are selected at
    // once because the commands under test work on the selection.
    float lo[3] = {x0, y0, 0}, hi[3] = {x1, y1, 64};
    SetBrush* b = AddBox(CurrentMap()->world, lo, hi);
    b->setSelected(true);
    return b;
  }
  // A mouse message at a world point of the top view, handled.
  void Mouse(unsigned message, WPARAM keys, float u, float v) {
    float uv[2] = {u, v};
    POINT p;
    // The world point becomes a client pixel of the view. The message is posted and then pumped,
    // so its effects are in place when this returns and the next line can check them.
    view->ConvertPoint(uv, &p);
    PostMessageA(view->hwnd, message, keys, MAKELPARAM(p.x, p.y));
    PumpMessages();
  }
  // The groups and every world brush (group, selection, plane points), brushes sorted.
  std::string Text() const {
    // The current map is asked for on each call and the member m is not used, since an undo may
    // have put another map in the slot.
    map* c = CurrentMap();
    std::string text;
    for (int i = 0; i < c->groups->count; i++) text += std::string(c->groups->GetName(i)) + ";";
    std::vector<std::string> brushes;
    // The list is a ring whose head, objects, is not a brush itself, so the walk ends when it
    // comes back to the head. The faces below are linked in the same way.
    for (SetBrush* b = c->world->objects.next; b != &c->world->objects; b = b->next) {
      char line[64];
      snprintf(line, sizeof line, "\ng%d s%d", b->group, b->IsSelected() ? 1 : 0);
      std::string one = line;
      for (face_s* f = b->faces.next; f != &b->faces; f = f->next)
        for (double* p : f->planepts) {
          snprintf(line, sizeof line, " %g,%g,%g", p[0], p[1], p[2]);
          one += line;
        }
      brushes.push_back(one);
    }
    // Sorting makes the text independent of the order of brushes in the list, so an undo that puts
    // them back in another order still compares equal.
    std::sort(brushes.begin(), brushes.end());
    for (const std::string& b : brushes) text += b;
    return text;
  }
  // A map without a record gives an empty label, which lets a row report a failed comparison
  // instead of reading through a null pointer.
  std::string Label() const { return CurrentMap()->undo ? CurrentMap()->undo->label : ""; }

  TempProgramDir home;
  StatusBar bar;
  SettingScope<int> grid, ask, lockCameras;
  std::unique_ptr<TestFrame> frame;
  std::unique_ptr<TXYViewWindow> view;
  TXYViewWindow* slots[3] = {};
  map* m;
};

void Brushes190(UndoDesk& desk) {
  // The brushes are 8 x 8 squares set 16 apart, in 10 rows of 19. Number 20 is column 1 of row 1,
  // from (-144, -64) to (-136, -56); the last ends at (136, 72), so all lie inside the view.
  for (int i = 0; i < 190; i++) desk.Box((float)(i % 19) * 16 - 160, (float)(i / 19) * 16 - 80, (float)(i % 19) * 16 - 152,
                                         (float)(i / 19) * 16 - 72);
}

void TwoBrushes(UndoDesk& desk) {
  desk.Box(0, 0, 64, 64);
  desk.Box(128, 0, 160, 32);
}

void OneBrush(UndoDesk& desk) { desk.Box(0, 0, 64, 64); }

}  // namespace

// Each row builds its map, runs its commands, clicks and edits, and checks the record they left;
// the Undo command must then give back the map as it was built.
TEST(UndoCommand, SequencesUndoTheStepTheUserMeant) {
  // The nothreshold value goes into set.nothresholdundo for the length of the row. With 190
  // brushes selected, 0 lets the move take its record, and 1 makes it go without one.
  struct Row {
    const char* name;
    void (*build)(UndoDesk&);
    int nothreshold;
    void (*run)(UndoDesk&);
  } rows[] = {
      {"190 brushes nudged", Brushes190, 0,
       [](UndoDesk& d) {
         XYZMove(0, 8);
         EXPECT_EQ(d.Label(), "Move");
         EXPECT_EQ(CurrentMap()->undo->kind, UNDO_MAP);
       }},
      {"a checkpoint, then a large edit", Brushes190, 0,
       [](UndoDesk& d) {
         // The move's record replaces the checkpoint. Both were taken before anything moved, so
         // one undo still leads back to the map as built.
         CmUndoSave();
         XYZMove(1, 8);
         EXPECT_EQ(d.Label(), "Move");
       }},
      {"a checkpoint kept across a large edit that takes no record", Brushes190, 1,
       [](UndoDesk& d) {
         // Here the move takes no record, so the checkpoint must survive as the step to undo, and
         // the status bar has to tell the user that the move has none of its own.
         CmUndoSave();
         XYZMove(1, 8);
         EXPECT_EQ(d.Label(), "Saving for undo...");
         EXPECT_NE(StatusBar::Message().find("No undo step for 190 selected brushes"), std::string::npos)
             << StatusBar::Message();
       }},
      {"mirror, then a click without movement", TwoBrushes, 0,
       [](UndoDesk& d) {
         CmFlipX();
         ASSERT_EQ(d.Label(), "Mirror X");
         // Press and release fall on the same point. The drag starts, as dragAction shows, but
         // since nothing moves it must not replace the mirror's record.
         d.Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 128, 32);
         ASSERT_EQ(d.view->dragAction, 10) << "brush drag";
         d.Mouse(WM_LBUTTONUP, 0, 128, 32);
         EXPECT_EQ(d.Label(), "Mirror X");
       }},
      {"mirror, then a double click beside", TwoBrushes, 0,
       [](UndoDesk& d) {
         CmFlipX();
         // These are the four messages Windows sends for a double click: down, up, double click,
         // up. The point at x 176 is to the right of both brushes, whose built extent ends at 160,
         // so the press takes faces and not a brush.
         d.Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 176, 32);
         d.Mouse(WM_LBUTTONUP, 0, 176, 32);
         d.Mouse(WM_LBUTTONDBLCLK, MK_LBUTTON, 176, 32);
         EXPECT_EQ(d.view->dragAction, 19) << "multi face drag";
         d.Mouse(WM_LBUTTONUP, 0, 176, 32);
         EXPECT_EQ(d.Label(), "Mirror X");
       }},
      {"make room", OneBrush, 0,
       [](UndoDesk& d) {
         CmMakeRoom();
         EXPECT_EQ(d.Label(), "Make Room");
         Entity* world = CurrentMap()->world;
         // The single box is replaced by six walls, so the undo has to remove all six and bring
         // the box back selected.
         EXPECT_EQ(world->numobjects, 6);
         for (SetBrush* b = world->objects.next; b != &world->objects; b = b->next)
           EXPECT_FALSE(b->IsSelected()) << "a wall left selected";
       }},
      {"tall brush", OneBrush, 0,
       [](UndoDesk& d) {
         CmTallBrush();
         EXPECT_EQ(d.Label(), "Tall Brush");
         EXPECT_EQ(CurrentMap()->world->objects.next->maxs[2], 4032);
       }},
      {"new group", OneBrush, 0,
       [](UndoDesk& d) {
         // Both answers are arranged before the command runs, because it does not return until its
         // name box and its colour question have been dealt with.
         WhenDialogShows([](HWND box) {
           SetDlgItemTextA(box, IDC_INPUT_EDIT, "Doors");
           PostMessageA(box, WM_COMMAND, IDOK, 0);
         });
         Prompt_SetColorResponder([](const char*, unsigned long, unsigned long*, unsigned long* chosen) {
           *chosen = RGB(1, 2, 3);
           return true;
         });
         CmGroupNewGroup();
         // The responder is global and would otherwise answer colour questions in later rows and
         // tests.
         Prompt_SetColorResponder(nullptr);
         // Index 1 means that the new map already had a group at 0; the selected brush has moved
         // into the new one.
         EXPECT_EQ(CurrentMap()->groups->GetIndex("Doors"), 1);
         EXPECT_EQ(CurrentMap()->world->objects.next->group, 1);
         EXPECT_EQ(d.Label(), "New Group");
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    SettingScope<int> none(set.nothresholdundo, r.nothreshold);
    // Each row gets a desk of its own, so no record, brush or group carries over from the row
    // before.
    UndoDesk desk;
    r.build(desk);
    std::string marked = desk.Text();
    r.run(desk);
    // Without this check a sequence that did nothing would pass, since the map would match its
    // starting text with or without a working undo.
    ASSERT_TRUE(desk.Text() != marked) << "the sequence changed nothing";
    CmUndo();
    EXPECT_TRUE(desk.Text() == marked) << "the map is not as it was built";
  }
}

// An item whose text follows the state keeps the key shown after its tab.
TEST(UndoCommand, ChangingItemsKeepTheirKeys) {
  TempProgramDir home;
  Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
  HMENU saved = hMenu;
  hMenu = CreatePopupMenu();
  int undo = Ccmd_GetId("CM_UNDO"), grid = Ccmd_GetId("CM_SET_GRID");
  AppendMenuA(hMenu, MF_STRING, (UINT)(unsigned short)undo, "Undo...\tCtrl+Z");
  AppendMenuA(hMenu, MF_STRING, (UINT)(unsigned short)grid, "Use Grid Dots...\tShift+G");
  CmNew();
  CurrentMap()->saveForUndo("Move", UNDO_MODE_WHOLE_MAP);
  struct Case {
    void (*enabler)(int);
    int id;
    const char* text;
  } cases[] = {{CeUndo, undo, "Undo Move...\tCtrl+Z"},
               {CeToggleGridStyle, grid, set.grid_style ? "Use Grid Lines...\tShift+G" : "Use Grid Dots...\tShift+G"}};
  for (const Case& c : cases) {
    // The second call works on the text the first one wrote. It would show a key that is lost or
    // appended twice when an item is rewritten, which a single call could miss.
    c.enabler(c.id);
    c.enabler(c.id);
    EXPECT_EQ(ItemText(hMenu, c.id), c.text);
  }
  ScriptedPrompts no({PROMPT_IDNO});
  CmClose();
  DestroyMenu(hMenu);
  hMenu = saved;
}
