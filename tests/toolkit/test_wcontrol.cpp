// test_wcontrol.cpp -- child controls: creation and subclassing, text limits, typed reads and writes, bounded
// entry texts, dialog items.
#include "toolkit/wcontrol.h"
#include "toolkit/wdialog.h"
#include "toolkit/wdialog_res.h"
#include "toolkit_fixture.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Checks the control wrappers against real windows: a control is created under the fixture's owner
// window, or taken over from an item of a modeless input dialog, then driven by its own methods or
// by raw messages. Results are mostly read back from the system with Text, so that a wrapper is
// not checked only against itself. Type goes through WM_CHAR because an edit control's length
// limit holds for typing, not for text set by the program. The parent window or dialog must exist
// before the control object is made, since its handle goes into the constructor.
std::string Text(HWND hwnd) {
  char buf[512] = "";
  GetWindowTextA(hwnd, buf, sizeof buf);
  return buf;
}

// The cast keeps a character above 127 from being sign-extended into a huge wParam, and the lParam
// of 1 is a repeat count of one. Sending is synchronous, so the text can be read as soon as this
// returns.
void Type(HWND hwnd, const char* keys) {
  for (const char* k = keys; *k; k++) SendMessageA(hwnd, WM_CHAR, (unsigned char)*k, 1);
}

class Controls : public ::testing::Test {
protected:
  // A fatal failure here keeps the test body from running with a null parent handle.
  void SetUp() override { ASSERT_TRUE(owner.Create(true)); }
  // As a fixture member the owner outlives the controls, which are locals of the test bodies and
  // go first.
  TestWindow owner{"controls"};
};

TEST_F(Controls, CreatedOnceAndSubclassed) {
  WEdit edit(owner.hwnd, 300, "start", 10, 10, 200, 24, 32, false);
  EXPECT_TRUE(edit.Create());
  EXPECT_FALSE(edit.Create());
  EXPECT_EQ(owner.hwnd, GetParent(edit.hwnd));
  EXPECT_EQ(300, GetDlgCtrlID(edit.hwnd));
  EXPECT_EQ("start", Text(edit.hwnd));
  EXPECT_TRUE(GetWindowLongPtrA(edit.hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_TRUE(GetWindowLongPtrA(edit.hwnd, GWL_STYLE) & ES_AUTOHSCROLL);
  EXPECT_EQ((LONG_PTR)&edit, GetWindowLongPtrA(edit.hwnd, GWLP_USERDATA));
  // Subclassing needs both halves: the router as window procedure, and the object pointer in the
  // user data. The procedure it displaced is kept in prevProc.
  EXPECT_EQ((LONG_PTR)WControl::MsgRouter, GetWindowLongPtrA(edit.hwnd, GWLP_WNDPROC));
  EXPECT_NE(nullptr, edit.prevProc);
}

TEST_F(Controls, ADestroyedControlForgetsItsHandle) {
  WEdit edit(owner.hwnd, 301, "", 10, 10, 200, 24, 32, false);
  ASSERT_TRUE(edit.Create());
  // The destroy messages are handled before DestroyWindow returns, so the handle must already be
  // null on the next line.
  DestroyWindow(edit.hwnd);
  EXPECT_EQ(nullptr, edit.hwnd);
}

// Counts the characters typed into it, then lets the edit control handle them.
class CountingEdit : public WEdit {
public:
  using WEdit::WEdit;
  // Counting comes before the base class sees the character, so characters the edit refuses at its
  // limit are counted too.
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CHAR) chars++;
    return WEdit::WndProc(message, wParam, lParam);
  }
  int chars = 0;
};

TEST_F(Controls, DeletedObjectUnhooksFromALiveControl) {
  auto* edit = new CountingEdit(owner.hwnd, 302, "", 10, 10, 200, 24, 32, false);
  ASSERT_TRUE(edit->Create());
  // Copied because the object is gone when the handle is used again; the control itself lives on
  // as a child of the owner.
  HWND hwnd = edit->hwnd;
  Type(hwnd, "ab");
  EXPECT_EQ(2, edit->chars);
  delete edit;
  // With the router or the pointer left behind, the next message would reach a deleted object. The
  // "cd" typed below lands after "ab", which shows that the control works on its own again.
  EXPECT_EQ(0, GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  EXPECT_NE((LONG_PTR)WControl::MsgRouter, GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
  Type(hwnd, "cd");
  EXPECT_EQ("abcd", Text(hwnd));
}

TEST_F(Controls, EditTextLimits) {
  WEdit edit(owner.hwnd, 303, "", 10, 10, 200, 24, 0, false);
  ASSERT_TRUE(edit.Create());
  struct {
    int n;
    const char* typed;
    const char* kept;
  } const cases[] = {
      {5, "abcdefgh", "abcd"},    // five counts the terminator
      {2, "xyz", "x"},
      {1, "xyz", ""},             // no character at all, not the system maximum
      {0, "lifted", "lifted"},
      {-3, "free", "free"},
  };
  for (const auto& c : cases) {
    edit.SetText("");
    // A limit of n leaves n - 1 characters. For 1 that is 0, which EM_SETLIMITTEXT would take as
    // the largest possible limit, so this case can't simply be passed on. Zero and negative values
    // lift the limit.
    edit.SetMaxText(c.n);
    EXPECT_EQ(c.n, edit.maxLength);
    Type(edit.hwnd, c.typed);
    EXPECT_EQ(c.kept, Text(edit.hwnd)) << "limit " << c.n;
  }
}

TEST_F(Controls, EditGetTextUsesTheKeptLength) {
  WEdit edit(owner.hwnd, 304, "abcdefgh", 10, 10, 200, 24, 5, false);
  ASSERT_TRUE(edit.Create());
  char buf[64];
  // A size of -1 stands for the kept length: 5 gives four characters and the terminator. The
  // control still holds all eight characters, as the read with the real buffer size shows.
  EXPECT_EQ(4, edit.GetText(buf, -1));
  EXPECT_STREQ("abcd", buf);
  EXPECT_EQ(8, edit.GetText(buf, sizeof buf));
  EXPECT_STREQ("abcdefgh", buf);
  // A smaller limit does not shorten the text already there; it only changes what a read with -1
  // brings back, here 3 - 1 = 2 characters.
  edit.SetMaxText(3);
  EXPECT_EQ(2, edit.GetText(buf, -1));
  EXPECT_STREQ("ab", buf);
}

TEST_F(Controls, EditNumbers) {
  WEdit edit(owner.hwnd, 305, "", 10, 10, 200, 24, 40, false);
  ASSERT_TRUE(edit.Create());
  edit.SetText("123abc");
  EXPECT_EQ(123, edit.GetInt());
  edit.SetInt(-42);
  EXPECT_EQ("-42", Text(edit.hwnd));
  struct {
    float value;
    // Trailing zeros are dropped, but one decimal always stays in these cases, as in "2.0". All
    // four values are exact in binary, so no rounding shows in the text.
    const char* shown;
  } const floats[] = {{1.5f, "1.5"}, {2.0f, "2.0"}, {-0.25f, "-0.25"}, {100.125f, "100.125"}};
  for (const auto& f : floats) {
    edit.SetFloat(f.value);
    EXPECT_EQ(f.shown, Text(edit.hwnd));
    EXPECT_FLOAT_EQ(f.value, edit.GetFloat());
  }
  edit.SetText("0.5 units");
  EXPECT_FLOAT_EQ(0.5f, edit.GetFloat());
}

TEST_F(Controls, CheckBoxAndStatic) {
  WCheck check(owner.hwnd, 306, "option", 10, 40, 120, 20);
  ASSERT_TRUE(check.Create());
  // The low four bits hold the button type as a number, not as separate flags, so they are
  // compared as a whole.
  EXPECT_TRUE((GetWindowLongPtrA(check.hwnd, GWL_STYLE) & 0xF) == BS_AUTOCHECKBOX);
  EXPECT_EQ(BST_UNCHECKED, check.GetCheck());
  check.SetCheck(BST_CHECKED);
  EXPECT_EQ(BST_CHECKED, check.GetCheck());
  WStatic label(owner.hwnd, 307, "label", 10, 70, 120, 20);
  ASSERT_TRUE(label.Create());
  label.SetText("changed");
  EXPECT_EQ("changed", Text(label.hwnd));
  label.SetCaption("caption");
  EXPECT_EQ("caption", Text(label.hwnd));
}

TEST_F(Controls, ListEntriesItemDataAndBoundedTexts) {
  WList list(owner.hwnd, 308, 10, 100, 200, 120);
  ASSERT_TRUE(list.Create());
  EXPECT_TRUE(GetWindowLongPtrA(list.hwnd, GWL_STYLE) & LBS_NOTIFY);
  EXPECT_EQ(0, list.AddString("first"));
  EXPECT_EQ(1, list.AddString("a rather long second entry"));
  // Inserting at 0 moves the others down and -1 appends, which leaves the order zeroth, first, the
  // long entry, last. The indexes below rely on it.
  EXPECT_EQ(0, list.InsertString("zeroth", 0));
  EXPECT_EQ(3, list.InsertString("last", -1));
  EXPECT_EQ(4, list.GetCount());

  // LB_GETTEXT takes no buffer size, so the wrapper has to do the cutting: six bytes take "a rat"
  // and the terminator.
  char small[6];
  EXPECT_EQ(5, list.GetString(small, 2));
  EXPECT_STREQ("a rat", small);
  char big[64];
  EXPECT_EQ(6, list.GetString(big, sizeof big, 0));
  EXPECT_STREQ("zeroth", big);
  EXPECT_EQ(LB_ERR, list.GetString(big, sizeof big, 9));

  // Item data is pointer-sized.
  LPARAM wide = (LPARAM)0x123456789ABCLL;
  EXPECT_TRUE(list.SetItemData(1, wide));
  EXPECT_EQ(wide, list.GetItemData(1));
  EXPECT_FALSE(list.SetItemData(17, 1));

  list.SetSelIndex(2);
  EXPECT_EQ(2, list.GetSelIndex());
  // The answer is the number of entries left, not an index.
  EXPECT_EQ(3, list.DeleteString(0));
  EXPECT_EQ(0, list.GetTopIndex());
  EXPECT_GT(list.GetItemHeight(0), 0);
  list.ClearList();
  EXPECT_EQ(0, list.GetCount());
}

TEST_F(Controls, ComboPrefixSelectionIgnoresCase) {
  WCombo combo(owner.hwnd, 309, 10, 240, 200, 200, 16);
  // Has to be set before Create, as the kind of combo box is fixed when the window is made. This
  // kind has an edit field, which the free texts below need.
  combo.style |= CBS_DROPDOWN;
  ASSERT_TRUE(combo.Create());
  for (const char* s : {"Brick", "stone", "Stonewall", "wood"}) combo.AddString(s);
  EXPECT_EQ(4, combo.GetCount());

  // Picks the first entry that begins with the text: "stone" at 1 comes before "Stonewall" at 2.
  // The field then shows the entry's own spelling, not "STO".
  combo.SetText("STO");
  EXPECT_EQ(1, combo.GetSelIndex());
  char buf[64];
  EXPECT_EQ(5, combo.GetText(buf, sizeof buf));
  EXPECT_STREQ("stone", buf);

  // No entry begins with this, so the text itself goes into the field and is selected whole, from
  // 0 to 5.
  combo.SetText("metal");
  EXPECT_EQ("metal", Text(combo.hwnd));
  DWORD start = 0, end = 0;
  SendMessageA(combo.hwnd, CB_GETEDITSEL, (WPARAM)&start, (LPARAM)&end);
  EXPECT_EQ(0u, start);
  EXPECT_EQ(5u, end);

  EXPECT_EQ(2, combo.FindString("stonew", -1));
  // The search starts after the given index, so from 1 it passes over "stone" and finds
  // "Stonewall"; -1 starts at the top.
  EXPECT_EQ(2, combo.FindString("STONE", 1));
  EXPECT_EQ(1, combo.FindStringExact("Stone", -1));
  EXPECT_EQ(CB_ERR, combo.FindStringExact("ston", -1));

  char small[4];
  EXPECT_EQ(3, combo.GetString(small, 2));
  EXPECT_STREQ("Sto", small);
  EXPECT_EQ(CB_ERR, combo.GetString(small, 8));

  combo.SetText("abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(15, combo.GetText(buf, -1));   // the kept length of 16
  combo.ClearList();
  EXPECT_EQ(0, combo.GetCount());
}

// The input dialog, made modeless, stands in for any dialog with items.
class ModelessInput : public ::testing::Test {
protected:
  void SetUp() override {
    dialog = std::make_unique<InputDialog>(nullptr, "Items", "prompt", buffer, sizeof buffer);
    ASSERT_NE(nullptr, dialog->CreateModeless());
  }
  void TearDown() override {
    // A dialog that is already gone has a null handle and needs no second destroy.
    if (dialog->hwnd) DestroyWindow(dialog->hwnd);
  }
  char buffer[32] = "initial";
  std::unique_ptr<InputDialog> dialog;
};

TEST_F(ModelessInput, DialogItemsAreTakenOverNotCreated) {
  // This constructor attaches to the existing item at once, so the handle is there without Create,
  // and a later Create is refused. The limit of 6 counts the terminator and leaves five
  // characters.
  CountingEdit edit(dialog->hwnd, IDC_INPUT_EDIT, "item text", 6, true);
  ASSERT_NE(nullptr, edit.hwnd);
  EXPECT_TRUE(edit.created);
  EXPECT_FALSE(edit.Create());
  EXPECT_EQ("item text", Text(edit.hwnd));
  EXPECT_EQ(5, (int)SendMessageA(edit.hwnd, EM_GETLIMITTEXT, 0, 0));
  SendMessageA(edit.hwnd, WM_SETTEXT, 0, (LPARAM)"");
  Type(edit.hwnd, "abcdefg");
  EXPECT_EQ(7, edit.chars);
  EXPECT_EQ("abcde", Text(edit.hwnd));

  // Two objects now share one item. Locals are destroyed in reverse order, so this one lets go
  // before the edit above does.
  WEdit keep(dialog->hwnd, IDC_INPUT_EDIT, nullptr, 0, false);
  EXPECT_EQ("abcde", Text(keep.hwnd));   // a null text leaves the text

  // No item has this number, so the object stays without a handle and its calls report failure.
  WStatic missing(dialog->hwnd, 9999, true);
  EXPECT_EQ(nullptr, missing.hwnd);
  EXPECT_FALSE(missing.SetText("nothing"));
}

}  // namespace
