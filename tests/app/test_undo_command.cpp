// test_undo_command.cpp -- the Undo command and its menu item: a whole-map record takes the slot, the item names the record.
#include "app/enablers.h"
#include "app/handlers.h"
#include "app/mapslots.h"
#include "app/menu.h"
#include "app/zekresp_catalogue.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include "model/map.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>

static std::string ItemText(HMENU menu, int id) {
  char text[128] = {};
  GetMenuStringA(menu, (UINT)(unsigned short)id, text, sizeof text, MF_BYCOMMAND);
  return text;
}

TEST(UndoCommand, WholeMapRecordTakesTheSlotAndTheItemNamesIt) {
  TempProgramDir home;
  Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
  int id = Ccmd_GetId("CM_UNDO");
  HMENU saved = hMenu;
  hMenu = CreatePopupMenu();
  AppendMenuA(hMenu, MF_STRING, (UINT)(unsigned short)id, "Undo...");

  CmNew();
  map* before = CurrentMap();
  ASSERT_NE(before, nullptr);
  std::string longer(80, 'y');
  before->saveForUndo(longer.c_str(), 4);
  CeUndo(id);
  EXPECT_EQ(ItemText(hMenu, id), "Undo " + longer.substr(0, 63) + "...");

  int count = before->numentities;
  Entity* e = new Entity;
  e->setKey("classname", "info_null");
  before->addObject(e);
  CmUndo();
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
  CurrentMap()->saveForUndo("Move", 4);
  struct Case {
    void (*enabler)(int);
    int id;
    const char* text;
  } cases[] = {{CeUndo, undo, "Undo Move...\tCtrl+Z"},
               {CeToggleGridStyle, grid, set.grid_style ? "Use Grid Lines...\tShift+G" : "Use Grid Dots...\tShift+G"}};
  for (const Case& c : cases) {
    c.enabler(c.id);
    c.enabler(c.id);
    EXPECT_EQ(ItemText(hMenu, c.id), c.text);
  }
  ScriptedPrompts no({PROMPT_IDNO});
  CmClose();
  DestroyMenu(hMenu);
  hMenu = saved;
}
