// group.h -- the group window `groupWindow`: one owner-drawn row per group of the current map,
// the current-group frame, its tool bar, and the list box whose selection every group operation
// acts on.
#pragma once
#include "toolwindow.h"
#include "toolkit/wcontrol.h"

class WToolbar;

// The list of rows. Each row's item data points at the group-table entry it shows: row i always
// shows entry i of the current map's table.
class TZEKGroupListBox : public WList {
public:
  enum { ID = 111 };
  TZEKGroupListBox(HWND parent, int x, int y, int w, int h);
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

  // Selects the row under a point of the list; true when it names a group or spacer.
  bool SetTempValues(POINT* point);
  void EvRButtonDown(POINT point);
  // The context-menu ids; false for an id that is not one.
  bool Command(int id);

  // The operations on the row `group_sel_index` (groupops.cpp).
  void MenuNew();
  void MenuNewSpacer();
  void MenuVisible();
  void MenuColor();
  void MenuRename();
  void MenuDelete();
  void MenuMoveto();
  void MenuSelectAll();
  void MenuGotoGroup();
  void MenuAllVisible();
  void MenuHideAll();
  void MenuUngroupedOnly();
  void MenuExportCurrent();
  void MenuExportVisible();
  void MenuMoveGroupUp();
  void MenuMoveGroupDown();
  // Row i deleted and inserted again (so it repaints), then selected.
  void RefreshRow(int i);

  char tempName[64];
  bool tempValid;
  bool tempSpacer;

private:
  // Row i selected and made the current row, and every view redrawn.
  void ShowRow(int i);
  // The rows again from the table, then row `row` shown.
  void Reload(int row);
  void AskNew(const char* title, const char* label, bool spacer);
  void SetAllVisible(int only);
};

class TGroupWindow : public StandingToolWindow {
public:
  TGroupWindow(HWND parent, const char* caption);
  ~TGroupWindow() override;
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

  // One row per entry of the current map's table; none while no map is open.
  void LoadData();
  // After the table was replaced or renumbered: the rows again, row 0 current.
  void RedrawReload();
  // The current-group frame drawn, and every view redrawn.
  void RedrawAll();
  // The whole window repainted (after colour or font changes).
  void Invalidate();
  void Resize();
  // The current group: the list's selected row, -1 while none is chosen.
  int CurrentGroup();
  // Shows or hides the tool bar after `group_toolbar`.
  void ShowToolbar();

  TZEKGroupListBox* listBox = nullptr;
  WToolbar* toolBar = nullptr;
  int curRow = 0;
  HFONT listFont;
  HBRUSH bgBrush;

private:
  void SetupWindow();
  void LoadToolbar();
  void EvDrawItem(const DRAWITEMSTRUCT* item);
  void EvSelDouble();
  void PaintFrame(HDC dc);
  LRESULT Notify(NMHDR* header);
};

// Null until the MDI client creates it.
extern TGroupWindow* groupWindow;

// The row of the last selection the list got (-1 before any); the operations act on it.
extern int group_sel_index;
// Its copy and the current map's group count, taken for the enablers.
extern int group_ce_idx, group_ce_cnt;

// Takes the copies, then runs every enabler.
void UpdateGroupEnablers();

// Colour contrast of a row: white on a dark entry colour, black otherwise.
unsigned long Group_ContrastColor(unsigned long rgb);

// ---------------------------------------------------------------- settings\groupbar.cfg

// The tool bar's buttons read from the text of settings\groupbar.cfg: command ids in order, 0
// for a separator. Names of no command are skipped and any line that is not a "bar" line ends
// the reading; each is reported with its line.
int GroupBar_Parse(const char* text, int* buttons, int max);
