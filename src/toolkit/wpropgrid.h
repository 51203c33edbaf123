// wpropgrid.h -- the property grid: a two-column list of named values with in-place editing, a
// drop-down list of choices and a chooser button, every decision asked of its parent.
#pragma once
#include "toolkit/wcontrol.h"
#include "toolkit/window.h"
#include "toolkit/wutil.h"
#include "core/str.h"
#include <windows.h>

// ---------------------------------------------------------------- the parent protocol

// Messages from the grid to its parent (and one from the drop-down to the grid). They lie in
// the program's own range: numbers just above WM_USER mean DM_SETDEFID and DM_REPOSITION to a
// dialog parent. The parent answers with its message result (a dialog: DWLP_MSGRESULT).
enum {
  PG_FIRST = WM_APP + 0x125,
  PG_ACTIVATE = PG_FIRST,   // left release or Enter: wParam item, lParam 1 name, 2 value, 5 Enter
  PG_RCLICK,                // right release: wParam item, lParam part
  PG_DBLCLICK,              // double click: wParam item, lParam part
  PG_ACCEPT,                // accept a change? wParam item, lParam new text (a buffer of PG_TEXT_SIZE the
                            // parent may correct) or list data; 0 refuses
  PG_FILLLIST,              // fill the drop-down: wParam item, lParam WList*; 0 when none
  PG_BROWSE,                // the "..." button: wParam item
  PG_LISTPICK,              // drop-down to grid: wParam the double-clicked index
  PG_TAB,                   // Tab: wParam 1 with Shift
  PG_DESCRIBE,              // the selection changed, or a refused edit closed unchanged; above 0 lets
                            // the edit button follow it
};
enum { PG_TEXT_SIZE = 1024 };

// Parts of a row and the kinds of edit button.
enum { PG_PART_NAME = 1, PG_PART_VALUE = 2, PG_PART_ENTER = 5 };
enum { PG_EDIT_TEXT = 0, PG_EDIT_UP = 1, PG_EDIT_LIST = 2, PG_EDIT_BROWSE = 3 };
enum { PG_EDIT_ID = 100, PG_BUTTON_ID = 101, PG_BUTTON_WIDTH = 13 };

// ---------------------------------------------------------------- layout arithmetic

// Rows that fit above `bottom`, as the scroll page counts them.
int PropGrid_VisibleRows(int bottom, int rowHeight);
// The row under y: rows stand rowHeight + 1 pixels apart; clamped to the rows there are, -1
// when there are none.
int PropGrid_RowAt(int first, int y, int rowHeight, int count);
// The first visible row that brings `selected` into view.
int PropGrid_ScrollIntoView(int selected, int first, int visible, int count);
// The splitter dragged to x: at least 25 pixels from either side (0 in a narrower client).
int PropGrid_SplitterAt(int x, int clientRight);
// Where the in-place edit and the edit button of the selected row go.
struct propplace_s {
  RECT cell;     // the edit's cell (the edit itself starts 3 pixels into it)
  RECT button;   // empty without a button
};
propplace_s PropGrid_PlaceEdit(int selected, int first, int rowHeight, int clientRight, int splitter, int part,
                               int buttonKind, int swatchWidth);
// The drop-down's screen rectangle for the cell `r` (button included), its entries and the
// widest entry, on a screen of the given full-screen size.
RECT PropGrid_PlaceDropDown(RECT r, int itemHeight, int entries, int extent, int screenWidth, int screenHeight);

// ---------------------------------------------------------------- rows, button, edit, drop-down

// One row; the grid owns it.
struct WPropItem {
  WPropItem(const char* name, const char* value, LPARAM data);
  ~WPropItem();
  WPropItem(const WPropItem&) = delete;
  WPropItem& operator=(const WPropItem&) = delete;
  void set_name(const char* text);
  void set_value(const char* text);

  bool header = false;     // a group heading across the whole row, never edited
  bool readOnly = false;
  bool modified = false;   // changed by the grid: drawn and edited bold
  int bkColor = -1;        // COLORREF of the value part, -1 none
  int textColor = -1;
  char* name = nullptr;
  char* value = nullptr;
  LPARAM data;             // the parent's, never read by the grid
  LPARAM valueData = 0;    // data of the drop-down entry last chosen for the value
  int editKind = PG_EDIT_TEXT;
  int swatchWidth = 0;     // above 0: the value text takes at most this, the rest shows bkColor
};

// The edit button drawn at the right end of the row being edited.
struct DrawButton {
  DrawButton(HWND owner, int id);
  void Draw(HDC dc, HFONT font) const;
  // Each answers whether the button took the mouse.
  bool MouseDown(int x, int y);
  bool MouseMove(int x, int y);
  bool MouseUp(int x, int y);

  HWND owner;
  int id;
  int kind = 0;    // 0: none, neither drawn nor pressed
  RECT rect = {};
  bool tracking = false, pushed = false;
};

class WPropertyGrid;

class WPropEdit : public WEdit {
public:
  WPropEdit(WPropertyGrid* grid, HWND parent);
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  WPropertyGrid* grid;
};

// The drop-down: a list box in a sizeable popup with a grip strip along its bottom.
class WFloatingList : public Window {
public:
  explicit WFloatingList(HWND grid);
  ~WFloatingList() override;
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

  WList* list = nullptr;
  bool dragging = false;
  int dragMode = 0;      // 0 left grip, 1 move, 2 right grip
  POINT dragStart = {};
  RECT startRect = {};

private:
  void PaintGrip(HDC dc);
};

// ---------------------------------------------------------------- the grid

class WPropertyGrid : public WControl {
public:
  WPropertyGrid(HWND parent, int id, int x, int y, int w, int h);
  ~WPropertyGrid() override;
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

  // Appends a row holding copies of the texts; the caller may then set its flags and kinds.
  WPropItem* Add(const char* name, const char* value, LPARAM data);
  // The node of row `index` (-1: the selected row); null when out of range.
  list<WPropItem*>::node* GetItem(int index);
  WPropItem* SelectedItem();
  void Clear();
  void Redraw();
  void ShowEdit(int part);
  // Closes the edit, applying its text when asked; false when the parent refused the change
  // (the edit stays open) or the selection is invalid.
  bool HideEdit(bool apply);
  void MoveSelUp();
  void MoveSelDown();
  void ScrollUp();
  void ScrollDown();
  void ClickEditButton();
  // Selects a row (clamped) and brings it into view.
  void Select(int index);

  list<WPropItem*> items;
  WFloatingList* dropDown = nullptr;
  WPropEdit* edit = nullptr;
  WScroll scroll;
  RECT client = {};
  DrawButton* button = nullptr;
  bool editing = false;
  int editPart = 0;
  bool modified = false;
  int splitter;
  int rowHeight = 16;
  int selected = -1;
  int described = -1;
  bool refused = false;    // the open edit's last text was refused
  bool mouseDown = false;
  bool draggingSplitter = false;
  bool overSplitter = false;

private:
  friend class WPropEdit;  // its Tab and Escape are the grid's
  LRESULT Notify(unsigned message, WPARAM wParam, LPARAM lParam);
  int FirstRow() const { return scroll.v.nPos; }
  void PlaceEdit();
  void UpdateScrollRange();
  void DropDown();
  void ListChoice(int index);
  int PartAt(int x) const;
  void MouseDownAt(int x, int y, bool left, bool doubleClick);
  void MouseUpAt(int x, bool left);
  void MouseMoveAt(int x, int y);
  void KeyDown(WPARAM key);
  void DrawRow(HDC dc, int index, WPropItem* item, int y, HPEN pen, bool buttonFollows);
};
