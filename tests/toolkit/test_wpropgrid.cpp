// test_wpropgrid.cpp -- the property grid: its layout arithmetic as tables, and a grid of a few
// rows under a real parent driven by messages: the row under a click, edits applied, refused
// and case-only changes, keys, the splitter and a colour swatch's pixels.
#include "toolkit/wpropgrid.h"
#include "toolkit_fixture.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(PropGridLayout, RowUnderAY) {
  static const struct {
    int first, y, rowHeight, count, row;
  } cases[] = {
      {0, 0, 16, 5, 0},      // the top pixel of the first row
      {0, 16, 16, 5, 0},     // its line below
      {0, 17, 16, 5, 1},     // the top pixel of the second row is the second row's
      {0, 33, 16, 5, 1},
      {0, 34, 16, 5, 2},
      {2, 17, 16, 5, 3},     // scrolled
      {0, 1000, 16, 5, 4},   // below the last row: the last row, never past it
      {3, 200, 16, 5, 4},
      {0, -3, 16, 5, 0},     // above the grid while the mouse is captured
      {0, 10, 16, 0, -1},    // no rows
      {0, 19, 18, 3, 1},     // another font's pitch
  };
  for (const auto& c : cases)
    EXPECT_EQ(PropGrid_RowAt(c.first, c.y, c.rowHeight, c.count), c.row) << c.first << " " << c.y << " " << c.count;
}

TEST(PropGridLayout, VisibleRowsScrollingAndSplitter) {
  EXPECT_EQ(PropGrid_VisibleRows(180, 16), 10);
  EXPECT_EQ(PropGrid_VisibleRows(0, 16), 0);
  static const struct {
    int selected, first, visible, count, wanted;
  } scrolls[] = {
      {12, 0, 10, 20, 3}, {2, 5, 10, 20, 2}, {5, 0, 10, 20, 0}, {9, 0, 10, 20, 0}, {10, 0, 10, 20, 1},
      {-1, 4, 10, 20, 4}, {25, 4, 10, 20, 4},
  };
  for (const auto& s : scrolls)
    EXPECT_EQ(PropGrid_ScrollIntoView(s.selected, s.first, s.visible, s.count), s.wanted) << s.selected;
  static const struct {
    int x, right, splitter;
  } splits[] = {{10, 300, 25}, {25, 300, 25}, {100, 300, 100}, {275, 300, 275}, {276, 300, 275},
                {290, 300, 275}, {5, 20, 0}};
  for (const auto& s : splits) EXPECT_EQ(PropGrid_SplitterAt(s.x, s.right), s.splitter) << s.x << " " << s.right;
}

TEST(PropGridLayout, EditAndButtonPlacement) {
  static const struct {
    int selected, first, part, kind, swatch;
    RECT cell, button;
  } cases[] = {
      {2, 0, PG_PART_VALUE, PG_EDIT_TEXT, 0, {100, 34, 300, 50}, {0, 0, 0, 0}},
      {1, 1, PG_PART_NAME, PG_EDIT_TEXT, 0, {0, 0, 97, 16}, {0, 0, 0, 0}},
      {0, 0, PG_PART_VALUE, PG_EDIT_LIST, 0, {100, 0, 287, 16}, {287, 0, 300, 16}},
      // A colour row: the edit covers only the swatch width, the button stays at the end.
      {2, 0, PG_PART_VALUE, PG_EDIT_BROWSE, 130, {100, 34, 230, 50}, {287, 34, 300, 50}},
      {2, 0, PG_PART_VALUE, PG_EDIT_BROWSE, 500, {100, 34, 287, 50}, {287, 34, 300, 50}},
  };
  for (const auto& c : cases) {
    propplace_s p = PropGrid_PlaceEdit(c.selected, c.first, 16, 300, 100, c.part, c.kind, c.swatch);
    EXPECT_RECT(c.cell.left, c.cell.top, c.cell.right, c.cell.bottom, p.cell);
    EXPECT_RECT(c.button.left, c.button.top, c.button.right, c.button.bottom, p.button);
  }
}

TEST(PropGridLayout, DropDownPlacement) {
  static const struct {
    RECT cell;
    int itemHeight, entries, extent;
    RECT wanted;
  } cases[] = {
      {{100, 500, 313, 516}, 13, 1, 0, {100, 516, 313, 548}},     // a short list gets 32 pixels
      {{100, 500, 313, 516}, 13, 10, 0, {100, 516, 313, 654}},    // 130 + 8
      {{100, 500, 313, 516}, 13, 30, 0, {100, 516, 313, 766}},    // more than 242: 250, scrolling
      {{100, 884, 313, 900}, 13, 30, 0, {100, 634, 313, 884}},    // no room below: opens above
      {{100, 500, 313, 516}, 13, 5, 400, {100, 516, 450, 589}},   // wide entries: at most 350
      {{1000, 500, 1213, 516}, 13, 5, 300, {913, 516, 1213, 589}}, // ... ending at the cell's right
      {{100, 500, 150, 516}, 13, 5, 0, {100, 516, 200, 589}},     // at least 100 wide
  };
  for (const auto& c : cases) {
    RECT r = PropGrid_PlaceDropDown(c.cell, c.itemHeight, c.entries, c.extent, 1280, 1024);
    EXPECT_RECT(c.wanted.left, c.wanted.top, c.wanted.right, c.wanted.bottom, r);
  }
}

// A parent that records the grid's messages and answers them; a change to "bad" is refused.
class GridParent : public Window {
public:
  struct Got {
    unsigned message;
    std::string item;  // the row's name, "" for none
    LPARAM code;
    std::string text;  // the proposed text of an accept
  };
  GridParent() : Window(nullptr, "grid parent") {
    wc.lpszClassName = "ZEK_TEST_GRID_PARENT";
    x = y = 0;
    width = 420, height = 320;
    Create(true);
  }
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override {
    if (message < PG_ACTIVATE || message > PG_DESCRIBE) return DefWindowProcA(hwnd, message, wParam, lParam);
    Got g{message, "", lParam, ""};
    bool withItem = message != PG_TAB && message != PG_DESCRIBE;
    if (withItem && wParam && ((WPropItem*)wParam)->name) g.item = ((WPropItem*)wParam)->name;
    if (message == PG_ACCEPT) g.text = (const char*)lParam;
    got.push_back(g);
    if (message == PG_ACCEPT) return g.text != "bad";
    if (message == PG_DESCRIBE) return 2;
    return 0;
  }
  std::vector<Got> Of(unsigned message) const {
    std::vector<Got> out;
    for (const Got& g : got)
      if (g.message == message) out.push_back(g);
    return out;
  }
  std::vector<Got> got;
};

class PropGrid : public ::testing::Test {
protected:
  void SetUp() override {
    grid = new WPropertyGrid(parent.hwnd, 100, 0, 0, 300, 200);
    ASSERT_TRUE(grid->Create());
    grid->Add("Group", nullptr, 0)->header = true;
    grid->Add("alpha", "one", 1);
    grid->Add("beta", "two", 2);
    WPropItem* colour = grid->Add("colour", "#FF0000", 3);
    colour->bkColor = RGB(255, 0, 0);
    colour->swatchWidth = 40;
    colour->editKind = PG_EDIT_BROWSE;
    grid->Redraw();
    PumpMessages();
    pitch = grid->rowHeight + 1;
  }
  void TearDown() override { delete grid; }
  // A left click at (x, y) of the grid's client area.
  void Click(int x, int y) {
    grid->SendMessageA(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    grid->SendMessageA(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    grid->SendMessageA(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }
  void Key(WPARAM key) { grid->SendMessageA(WM_KEYDOWN, key, 0); }
  std::string Value(int row) { return grid->GetItem(row)->item->value; }

  GridParent parent;
  WPropertyGrid* grid = nullptr;
  int pitch = 0;
};

TEST_F(PropGrid, AClickSelectsTheRowUnderIt) {
  const int valueX = grid->splitter + 40, nameX = grid->splitter - 40;
  static const struct {
    int row;     // clicked
    int offset;  // pixels into it; -1 its last pixel (the line under it)
  } cases[] = {{1, 0}, {2, 0}, {2, 1}, {1, -1}, {3, 0}, {3, -1}};
  for (const auto& c : cases) {
    parent.got.clear();
    bool moved = grid->selected != c.row;
    Click(valueX, c.row * pitch + (c.offset < 0 ? pitch - 1 : c.offset));
    EXPECT_EQ(grid->selected, c.row) << c.row << "+" << c.offset;
    // A new selection is described to the parent once.
    EXPECT_EQ(parent.Of(PG_DESCRIBE).size(), moved ? 1u : 0u);
    std::vector<GridParent::Got> act = parent.Of(PG_ACTIVATE);
    ASSERT_EQ(act.size(), 1u);
    EXPECT_EQ(act[0].item, grid->GetItem(c.row)->item->name);
    EXPECT_EQ(act[0].code, PG_PART_VALUE);
  }
  // Below the last row the last row is selected and named, never a null item.
  parent.got.clear();
  Click(nameX, 190);
  EXPECT_EQ(grid->selected, 3);
  ASSERT_EQ(parent.Of(PG_ACTIVATE).size(), 1u);
  EXPECT_EQ(parent.Of(PG_ACTIVATE)[0].item, "colour");
  EXPECT_EQ(parent.Of(PG_ACTIVATE)[0].code, PG_PART_NAME);
}

TEST_F(PropGrid, EditsAppliedRefusedAndCaseOnly) {
  static const struct {
    int row;
    const char* typed;
    bool asked;        // the parent was asked to accept
    bool closed;       // HideEdit's answer
    const char* value; // the row's value afterwards
    bool modified;
  } cases[] = {
      {1, "uno", true, true, "uno", true},
      {2, "TWO", false, true, "two", false},   // letter case only: neither asked nor stored
      {2, "two", false, true, "two", false},
      {2, "bad", true, false, "two", false},   // refused: the edit stays open, nothing stored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    parent.got.clear();
    grid->Select(c.row);
    grid->ShowEdit(PG_PART_VALUE);
    ASSERT_TRUE(grid->editing);
    EXPECT_TRUE(IsWindowVisible(grid->edit->hwnd));
    grid->edit->SetText(c.typed);
    EXPECT_EQ(grid->HideEdit(true), c.closed);
    EXPECT_EQ(parent.Of(PG_ACCEPT).size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(parent.Of(PG_ACCEPT)[0].text, c.typed);
    }
    EXPECT_EQ(grid->editing, !c.closed);
    EXPECT_EQ(IsWindowVisible(grid->edit->hwnd) != 0, !c.closed);
    EXPECT_EQ(Value(c.row), c.value);
    EXPECT_EQ(grid->GetItem(c.row)->item->modified, c.modified);
    if (!c.closed) {
      // Opening again keeps the refused text for the user to mend.
      grid->ShowEdit(PG_PART_VALUE);
      char text[64];
      grid->edit->GetText(text, sizeof text);
      EXPECT_STREQ(text, c.typed);
    }
    grid->HideEdit(false);
  }
  EXPECT_TRUE(grid->modified);
  grid->Clear();
  EXPECT_FALSE(grid->modified);
  EXPECT_EQ(grid->GetItem(0), nullptr);
}

// Enter with the edit open in the edit itself applies it; Escape throws the text away.
TEST_F(PropGrid, KeysOfTheGridAndOfTheEdit) {
  grid->Select(1);
  grid->ShowEdit(PG_PART_VALUE);
  grid->edit->SetText("first");
  grid->edit->SendMessageA(WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(Value(1), "first");
  grid->ShowEdit(PG_PART_VALUE);
  grid->edit->SetText("dropped");
  grid->edit->SendMessageA(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(Value(1), "first");
  EXPECT_FALSE(grid->editing);

  // The Down key stops at the last row; MoveSelDown wraps to the first.
  grid->Select(3);
  Key(VK_DOWN);
  EXPECT_EQ(grid->selected, 3);
  grid->MoveSelDown();
  EXPECT_EQ(grid->selected, 0);
  Key(VK_UP);
  EXPECT_EQ(grid->selected, 0);
  grid->MoveSelUp();
  EXPECT_EQ(grid->selected, 3);

  parent.got.clear();
  Key(VK_RETURN);
  ASSERT_EQ(parent.Of(PG_ACTIVATE).size(), 1u);
  EXPECT_EQ(parent.Of(PG_ACTIVATE)[0].code, PG_PART_ENTER);
  Key(VK_TAB);
  EXPECT_EQ(parent.Of(PG_TAB).size(), 1u);

  // A header row never opens.
  grid->Select(0);
  grid->ShowEdit(PG_PART_VALUE);
  EXPECT_FALSE(grid->editing);

  // The "..." button of the colour row asks the parent for its chooser.
  grid->Select(3);
  grid->ShowEdit(PG_PART_VALUE);
  parent.got.clear();
  grid->ClickEditButton();
  ASSERT_EQ(parent.Of(PG_BROWSE).size(), 1u);
  EXPECT_EQ(parent.Of(PG_BROWSE)[0].item, "colour");
}

TEST_F(PropGrid, EmptyGridTakesKeysAndClicksQuietly) {
  grid->Clear();
  parent.got.clear();
  Key(VK_RETURN);
  Key(VK_DOWN);
  Key(VK_UP);
  Click(grid->splitter + 40, 5);
  EXPECT_EQ(grid->selected, -1);
  EXPECT_TRUE(parent.got.empty());
}

TEST_F(PropGrid, TheSplitterDragStopsShortOfEitherSide) {
  const int y = pitch + 3;
  static const struct {
    int to, splitter;
  } cases[] = {{5, 25}, {150, 150}, {1000, 0}};
  for (const auto& c : cases) {
    int from = grid->splitter + 1;  // within the splitter zone
    grid->SendMessageA(WM_MOUSEMOVE, 0, MAKELPARAM(from, y));
    grid->SendMessageA(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from, y));
    grid->SendMessageA(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.to, y));
    parent.got.clear();
    grid->SendMessageA(WM_LBUTTONUP, 0, MAKELPARAM(c.to, y));
    int wanted = c.splitter ? c.splitter : grid->client.right - 25;
    EXPECT_EQ(grid->splitter, wanted) << c.to;
    EXPECT_TRUE(parent.Of(PG_ACTIVATE).empty());  // a drag is no click
  }
}

// A colour row shows its own colour behind the text and across the rest of the cell.
TEST_F(PropGrid, ColourRowShowsItsSwatch) {
  grid->Redraw();
  HDC dc = GetDC(grid->hwnd);
  int y = 3 * pitch + pitch / 2;
  EXPECT_EQ(GetPixel(dc, grid->splitter + 80, y), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, grid->client.right - 2, y), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, grid->splitter + 80, pitch + pitch / 2), GetSysColor(COLOR_WINDOW));
  ReleaseDC(grid->hwnd, dc);
}

}  // namespace
