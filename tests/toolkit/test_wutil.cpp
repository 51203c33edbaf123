// test_wutil.cpp -- tool bars and the rebar, the tool-bar image lists, popup menus, scroll steps and string lists.
#include "toolkit/wutil.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <string>

namespace {

// A 24-bit .bmp of one grey.
std::string Bmp(int w, int h, uint8_t grey) {
  // The multiplication copies one byte into all three colour channels, so 100 (0x64) becomes
  // 0x646464 and the channel order cannot matter.
  return MakeBmp24(w, h, [grey](int, int) { return grey * 0x010101u; });
}

// ---------------------------------------------------------------- image lists

TEST(ImageList, ImagesGoToTheListOfTheirSize) {
  TempProgramDir dir;
  WriteFileBytes(dir.file("bitmaps/32800.bmp"), Bmp(20, 20, 100));
  WriteFileBytes(dir.file("bitmaps/32801.bmp"), Bmp(16, 15, 100));
  WriteFileBytes(dir.file("bitmaps/32802.bmp"), Bmp(20, 20, 192));
  WriteFileBytes(dir.file("bitmaps/32803.bmp"), Bmp(32, 32, 100));

  WImageList images;
  // Add returns the index inside the list the image went to, not a running total: 32800 gets 0 in
  // list20, 32801 gets 0 in list16, and 32802 gets 1 as the second image of list20.
  EXPECT_EQ(0, images.Add("bitmaps/%d.bmp", 32800));
  EXPECT_EQ(0, images.Add("bitmaps/%d.bmp", 32801));
  EXPECT_EQ(1, images.Add("bitmaps/%d.bmp", 32802));
  EXPECT_EQ(2, ImageList_GetImageCount(images.list20));
  EXPECT_EQ(1, ImageList_GetImageCount(images.list16));
  ASSERT_NE(nullptr, images.Find(32801));
  EXPECT_EQ(images.list16, images.Find(32801)->list);
  EXPECT_EQ(images.list20, images.Find(32802)->list);
  EXPECT_EQ(1, images.Find(32802)->index);

  // A repeated id is refused with -1 and must not append a second copy, which the unchanged count
  // of 2 confirms.
  EXPECT_EQ(-1, images.Add("bitmaps/%d.bmp", 32800));   // the id already has its image
  EXPECT_EQ(2, ImageList_GetImageCount(images.list20));
  EXPECT_EQ(-1, images.Add("bitmaps/%d.bmp", 32803));   // neither size
  // The log holds the name pattern as it was passed in, with %d not filled in, so the search text
  // has to keep it too.
  EXPECT_NE(std::string::npos, ReadFileBytes(dir.file("zek.log")).find("image dimensions are invalid: bitmaps/%d.bmp"));
  EXPECT_EQ(nullptr, images.Find(32803));
  EXPECT_EQ(-1, images.Add("bitmaps/%d.bmp", 40000));   // no file
  // Ids that share a bucket stay apart.
  WriteFileBytes(dir.file("bitmaps/33100.bmp"), Bmp(20, 20, 50));
  EXPECT_EQ(2, images.Add("bitmaps/%d.bmp", 33100));
  // The older id is looked up again after the add, because a new entry in a shared bucket could
  // otherwise hide or replace it.
  EXPECT_EQ(0, images.Find(32800)->index);
  EXPECT_EQ(2, images.Find(33100)->index);
}

// ---------------------------------------------------------------- tool bars

TEST(Toolbar, ButtonsSendTheirCommandIdsAndControlsGetSlots) {
  TempProgramDir dir;
  WriteFileBytes(dir.file("b.bmp"), Bmp(20, 20, 100));
  WImageList images;
  // This name has no %d, so the id picks no file here and serves only as the key of the image.
  ASSERT_EQ(0, images.Add("b.bmp", 33000));

  TestWindow owner("bars", 700, 300);
  ASSERT_TRUE(owner.Create(true));
  WRebar rebar(owner.hwnd);
  ASSERT_NE(nullptr, rebar.hwnd);
  EXPECT_EQ(REBAR_ID, GetDlgCtrlID(rebar.hwnd));
  WToolbar bar(owner.hwnd, 20, 20, 27, 26);
  ASSERT_NE(nullptr, bar.hwnd);
  EXPECT_EQ(-1, bar.band);
  EXPECT_TRUE(bar.shown);
  // A tool bar control only refers to its image list and does not own it. The list has to live as
  // long as the bar draws, which holds here because images is declared first and so is destroyed
  // last.
  SendMessageA(bar.hwnd, TB_SETIMAGELIST, 0, (LPARAM)images.list20);
  bar.AddButton(0, 33000);
  bar.AddSeparator();
  HWND combo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 0, 120, 200, bar.hwnd,
                               (HMENU)347, GetModuleHandleA(nullptr), nullptr);
  bar.AddControl(combo);
  ASSERT_EQ(3, (int)SendMessageA(bar.hwnd, TB_BUTTONCOUNT, 0, 0));
  TBBUTTON b;
  SendMessageA(bar.hwnd, TB_GETBUTTON, 0, (LPARAM)&b);
  EXPECT_EQ(33000, b.idCommand);
  EXPECT_TRUE(b.fsState & TBSTATE_ENABLED);
  SendMessageA(bar.hwnd, TB_GETBUTTON, 1, (LPARAM)&b);
  EXPECT_TRUE(b.fsStyle & BTNS_SEP);
  RECT slot, placed, size;
  // TB_GETRECT finds an item by command id, so this works only if AddControl gave the slot the
  // control's own id, 347. The slot is 128 wide for a combo box of 120: 4 pixels on each side,
  // which is why the box starts at slot.left + 4.
  SendMessageA(bar.hwnd, TB_GETRECT, 347, (LPARAM)&slot);
  EXPECT_EQ(128, slot.right - slot.left);
  GetWindowRect(combo, &placed);
  // GetWindowRect answers in screen coordinates. The rectangle is passed as two points to bring it
  // into the tool bar's client coordinates, the ones slot uses.
  MapWindowPoints(nullptr, bar.hwnd, (POINT*)&placed, 2);
  EXPECT_EQ(slot.left + 4, placed.left);
  EXPECT_EQ(slot.top, placed.top);
  GetClientRect(combo, &size);
  EXPECT_EQ(120, size.right);

  rebar.AddBand(bar.hwnd);
  EXPECT_EQ(1, (int)SendMessageA(rebar.hwnd, RB_GETBANDCOUNT, 0, 0));
  // Adding the band makes the rebar the parent of the tool bar, so the click test further down has
  // to hand the bar back to owner first.
  EXPECT_EQ(rebar.hwnd, GetParent(bar.hwnd));
  REBARBANDINFOA info = {};
  info.cbSize = sizeof info;
  // Only the style is asked for, so fStyle is the one field that the later queries fill in.
  info.fMask = RBBIM_STYLE;
  rebar.Hide(0);
  SendMessageA(rebar.hwnd, RB_GETBANDINFOA, 0, (LPARAM)&info);
  EXPECT_TRUE(info.fStyle & RBBS_HIDDEN);
  rebar.Show(0);
  SendMessageA(rebar.hwnd, RB_GETBANDINFOA, 0, (LPARAM)&info);
  EXPECT_FALSE(info.fStyle & RBBS_HIDDEN);
  // Showing the band again must clear the hidden bit alone; the break bit, which starts the band
  // on a new row, has to survive.
  EXPECT_TRUE(info.fStyle & RBBS_BREAK);

  // A click on the button reaches the tool bar's parent as the command id, unsigned.
  SetParent(bar.hwnd, owner.hwnd);
  SendMessageA(bar.hwnd, TB_GETITEMRECT, 0, (LPARAM)&slot);
  LPARAM at = MAKELPARAM((slot.left + slot.right) / 2, (slot.top + slot.bottom) / 2);
  // The button sends its command on release, and only if the press also hit it, so both messages
  // carry the same point at the middle of the button.
  SendMessageA(bar.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(bar.hwnd, WM_LBUTTONUP, 0, at);
  PumpMessages();
  ASSERT_FALSE(owner.commands.empty());
  // 33000 does not fit a signed 16-bit number and would come out as -32536 if the id were
  // sign-extended on its way.
  EXPECT_EQ(33000u, owner.commands.back());
}

// ---------------------------------------------------------------- popup menus

TEST(Popup, PendingFlagsApplyToTheNextItemOnly) {
  Popup p;
  p.Gray();
  p.Add("grey", 33001, false);
  p.Add("plain", 33002, false);
  p.Check();
  p.Add("checked", 33003, false);
  p.Separator();
  // Passing true checks the item without a call to Check. The id is above 0x7FFF as well, so sign
  // extension would turn it into 0xFFFFF100.
  p.Add("checked too", 0xF100, true);
  EXPECT_EQ(5, GetMenuItemCount(p.menu));
  EXPECT_TRUE(GetMenuState(p.menu, 33001, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_EQ(0u, GetMenuState(p.menu, 33002, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED));
  // A separator has no useful command id, so it is found by its position, counted from 0.
  EXPECT_TRUE(GetMenuState(p.menu, 33003, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(GetMenuState(p.menu, 3, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_TRUE(GetMenuState(p.menu, 0xF100, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_EQ(0xF100u, GetMenuItemID(p.menu, 4));
}

// Adding a Popup to another one moves the menu handle: sub.menu becomes null, and from then on the
// outer menu alone destroys the inner one. The nested scopes end the two builders one after the
// other to show this.
TEST(Popup, ASubmenuHasOneOwner) {
  HMENU other = nullptr;
  {
    Popup sub;
    sub.Add("inner", 33010, false);
    // The handle is copied now because Add clears sub.menu, and the checks below still need its
    // value.
    HMENU inner = sub.menu;
    {
      Popup outer;
      outer.Gray();
      outer.Add("more", sub);
      EXPECT_EQ(nullptr, sub.menu);
      EXPECT_EQ(inner, GetSubMenu(outer.menu, 0));
      EXPECT_TRUE(GetMenuState(outer.menu, 0, MF_BYPOSITION) & MF_GRAYED);
    }
    EXPECT_FALSE(IsMenu(inner));   // went with its owner
    // If sub had kept its old handle and Windows gave the same value to this new menu, the
    // destructor of sub would destroy the wrong menu at the next brace.
    other = CreatePopupMenu();     // may get the handle the submenu had
  }
  EXPECT_TRUE(IsMenu(other));      // the builder of the submenu destroyed nothing
  DestroyMenu(other);
}

TEST(Popup, ShowSendsTheChosenCommand) {
  TestWindow owner("menu owner", 300, 200);
  ASSERT_TRUE(owner.Create(true));
  Popup p;
  p.Add("first", 0x8123, false);
  p.Add("second", 33002, false);
  // Inside the menu's own loop, which reads this thread's keys: the first item, chosen.
  static HWND target;
  // A lambda with captures cannot become a plain timer callback, so the window reaches it through
  // a static variable.
  target = owner.hwnd;
  // The timer has to be set before Show, which does not return until the menu closes. Without a
  // window the system picks the timer id, and the callback uses that id to stop the timer, so the
  // keys are posted once.
  SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    // Nothing is highlighted when the menu opens, so one press of Down lands on the first item and
    // Return chooses it.
    PostMessageA(target, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageA(target, WM_KEYDOWN, VK_RETURN, 1);
  });
  p.Show(owner.hwnd);
  PumpMessages();
  ASSERT_EQ(1u, owner.commands.size());
  EXPECT_EQ(0x8123u, owner.commands[0]);
}

// ---------------------------------------------------------------- scrolling

TEST(Scroll, VerticalSteps) {
  // The last position is maximum - pageSize + 1, here 10 - 3 + 1 = 8. A page down from 6 would
  // reach 9 and stops at 8, and a page up from 2 would reach -1 and stops at 0. Thumb positions
  // are held to the upper end only, so -1 passes through. Codes that are not handled return false
  // and leave the position alone.
  struct {
    WPARAM code;
    int page, maximum, pageSize, from, to;
    bool handled;
  } const cases[] = {
      {SB_LINEDOWN, 3, 10, 3, 8, 8, true},       // limit 7: one past it is the end
      {SB_LINEDOWN, 3, 10, 3, 2, 3, true},
      {SB_LINEUP, 3, 10, 3, 0, 0, true},
      {SB_LINEUP, 3, 10, 3, 5, 4, true},
      {SB_PAGEDOWN, 3, 10, 3, 2, 5, true},
      {SB_PAGEDOWN, 3, 10, 3, 6, 8, true},
      {SB_PAGEUP, 3, 10, 3, 2, 0, true},
      {SB_PAGEUP, 3, 10, 3, 7, 4, true},
      {MAKEWPARAM(SB_THUMBTRACK, 4), 3, 10, 3, 0, 4, true},
      {MAKEWPARAM(SB_THUMBPOSITION, 9), 3, 10, 3, 0, 8, true},
      {MAKEWPARAM(SB_THUMBTRACK, 0xFFFF), 3, 10, 3, 5, -1, true},   // a signed 16-bit position
      {SB_LINEDOWN, 3, 2, 8, 0, 0, true},        // page larger than the range: back to 0
      {SB_TOP, 3, 10, 3, 5, 5, false},
      {SB_ENDSCROLL, 3, 10, 3, 5, 5, false},
  };
  for (const auto& c : cases) {
    int pos = c.from;
    EXPECT_EQ(c.handled, Scroll_VStep(c.code, c.page, c.maximum, c.pageSize, &pos)) << c.code;
    EXPECT_EQ(c.to, pos) << "code " << LOWORD(c.code) << " from " << c.from;
  }
}

TEST(Scroll, UpdateAppliesBothBars) {
  TestWindow owner("scroll", 300, 200);
  // The scroll bar styles must be in place before Create, since the window is made with them.
  owner.style |= WS_VSCROLL | WS_HSCROLL;
  ASSERT_TRUE(owner.Create(true));
  WScroll scroll(owner.hwnd);
  scroll.v.nMin = 0, scroll.v.nMax = 10, scroll.v.nPage = 3, scroll.v.nPos = 8;
  scroll.Update();
  // Position 8 is already the end (10 - 3 + 1), so the step counts as handled but moves nothing.
  // The page up then gives 8 - 3 = 5, the value read back from the window after Update.
  EXPECT_TRUE(scroll.VScroll(SB_LINEDOWN, 3));
  EXPECT_EQ(8, scroll.v.nPos);
  EXPECT_TRUE(scroll.VScroll(SB_PAGEUP, 3));
  scroll.Update();
  SCROLLINFO v = {};
  v.cbSize = sizeof v;
  v.fMask = SIF_ALL;
  GetScrollInfo(owner.hwnd, SB_VERT, &v);
  EXPECT_EQ(10, v.nMax);
  EXPECT_EQ(3u, v.nPage);
  EXPECT_EQ(5, v.nPos);
}

// ---------------------------------------------------------------- string lists

TEST(ListData, FillsListAndComboBoxes) {
  TestWindow owner("lists", 300, 300);
  ASSERT_TRUE(owner.Create(true));
  HWND list = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, owner.hwnd, (HMENU)1,
                              GetModuleHandleA(nullptr), nullptr);
  HWND combo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 120, 0, 100, 200,
                               owner.hwnd, (HMENU)2, GetModuleHandleA(nullptr), nullptr);
  ListData data;
  data.FillCombo(combo);
  EXPECT_EQ(0, (int)SendMessageA(combo, CB_GETCOUNT, 0, 0));
  // An empty list leaves nothing to select, so the combo box reports CB_ERR rather than row 0.
  EXPECT_EQ(CB_ERR, (int)SendMessageA(combo, CB_GETCURSEL, 0, 0));

  data.Add("sky1", false);
  data.Add("sky2", false);
  data.FillCombo(combo);
  EXPECT_EQ(2, (int)SendMessageA(combo, CB_GETCOUNT, 0, 0));
  EXPECT_EQ(0, (int)SendMessageA(combo, CB_GETCURSEL, 0, 0));   // the first without a chosen one

  data.Add("sky3", true);
  EXPECT_EQ(3, data.count);
  data.FillCombo(combo);
  // Filling replaces the old rows: the box held 2 and now holds 3, where appending would have made
  // 5.
  EXPECT_EQ(3, (int)SendMessageA(combo, CB_GETCOUNT, 0, 0));
  EXPECT_EQ(2, (int)SendMessageA(combo, CB_GETCURSEL, 0, 0));
  data.FillList(list);
  EXPECT_EQ(3, (int)SendMessageA(list, LB_GETCOUNT, 0, 0));
  EXPECT_EQ(2, (int)SendMessageA(list, LB_GETCURSEL, 0, 0));

  std::string order;
  // The nodes are walked from first to check that they keep the order of the Add calls. Each text
  // is followed by a space, hence the one at the end of the expected string.
  for (ListData::node_t* n = data.first; n; n = n->next) order += n->text, order += ' ';
  EXPECT_EQ("sky1 sky2 sky3 ", order);
  data.Clear();
  EXPECT_EQ(0, data.count);
  EXPECT_EQ(nullptr, data.first);
  // The list must be usable again after Clear, with the new node as its first and no trace of the
  // earlier chosen entry.
  data.Add("again", false);
  EXPECT_STREQ("again", data.first->text);
  data.FillList(list);
  EXPECT_EQ(1, (int)SendMessageA(list, LB_GETCOUNT, 0, 0));
  // Unlike the combo box, a list box without a chosen entry gets no selection at all.
  EXPECT_EQ(LB_ERR, (int)SendMessageA(list, LB_GETCURSEL, 0, 0));
}

}  // namespace
