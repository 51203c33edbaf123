// wutil.h -- small wrappers: rebar and tool bars, the tool-bar image lists, popup menus,
// scroll bookkeeping and string lists for list and combo boxes.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <vector>

// ---------------------------------------------------------------- WRebar, WToolbar

enum { REBAR_ID = 102223 };

class WRebar {
public:
  explicit WRebar(HWND parent);
  ~WRebar();
  WRebar(const WRebar&) = delete;
  WRebar& operator=(const WRebar&) = delete;
  void AddBand(HWND child);
  void Show(int band);
  void Hide(int band);

  HWND hwnd;
};

class WToolbar {
public:
  WToolbar(HWND parent, int bitmapWidth, int bitmapHeight, int buttonWidth, int buttonHeight);
  ~WToolbar();
  WToolbar(const WToolbar&) = delete;
  WToolbar& operator=(const WToolbar&) = delete;
  void AddSeparator();
  // A button showing image `image` of the attached image list that sends command `command`.
  void AddButton(int image, int command);
  // A slot for a control that is already a child of the tool bar, 8 pixels wider than it.
  void AddControl(HWND control);
  // Whether a button or a control slot of the bar has command id `command`: the state of a
  // command's items is set after every command, and most bars hold none of them.
  bool Holds(int command) const;

  HWND hwnd;
  int band;      // rebar band, -1 until the owner adds the tool bar to a rebar
  bool shown;

private:
  std::vector<int> commands;
};

// ---------------------------------------------------------------- WImageList

// The tool-bar images of the commands, by command id: one list of 20 x 20 and one of 16 x 15.
class WImageList {
public:
  enum { BUCKETS = 300 };
  WImageList();
  ~WImageList();
  WImageList(const WImageList&) = delete;
  WImageList& operator=(const WImageList&) = delete;
  // Loads the bitmap named by `file` (a format taking the id) into the list of its size; its
  // index there, or -1 (no bitmap, the id already has one, or a size of neither list).
  int Add(const char* file, int id);

  struct entry_t {
    HIMAGELIST list;
    int index;
    int id;
    entry_t* nextInBucket;
    entry_t* next;
  };
  const entry_t* Find(int id) const;

  HIMAGELIST list20;
  HIMAGELIST list16;
  entry_t* all;
  entry_t* buckets[BUCKETS];
};

// ---------------------------------------------------------------- Popup

// A context menu built item by item, shown where the cursor was when it was made. Each menu
// handle has one owner: a submenu added to a popup belongs to that popup from then on.
class Popup {
public:
  Popup();
  ~Popup();
  Popup(const Popup&) = delete;
  Popup& operator=(const Popup&) = delete;
  // The next item added is checked, or grey.
  void Check();
  void Gray();
  void Add(const char* text, int id, bool checked);
  // Hands the submenu's menu over to this popup; `submenu` is left empty.
  void Add(const char* text, Popup& submenu);
  void Separator();
  // Tracks the menu for the owner; a chosen item reaches it as WM_COMMAND.
  void Show(HWND owner);

  HMENU menu;
  POINT at;
  int pending;
};

// ---------------------------------------------------------------- WScroll

// The new vertical position for a scroll code; false (nothing changes) for codes other than
// line, page and thumb. `code` carries the thumb position in its high word.
bool Scroll_VStep(WPARAM code, int page, int maximum, int pageSize, int* position);

class WScroll {
public:
  explicit WScroll(HWND window);
  void Update();
  bool VScroll(WPARAM code, int page);

  SCROLLINFO h, v;
  HWND hwnd;
};

// ---------------------------------------------------------------- ListData

// Strings with a selected flag each, the contents of a dialog's list or combo box.
class ListData {
public:
  ListData();
  ~ListData();
  ListData(const ListData&) = delete;
  ListData& operator=(const ListData&) = delete;
  void Add(const char* text, bool selected);
  void Clear();
  void FillList(HWND listBox);
  // The first entry is selected unless a later selected one moves the selection.
  void FillCombo(HWND comboBox);

  struct node_t {
    char* text;
    bool selected;
    node_t* next;
  };
  int count;
  node_t* first;
  node_t** tail;
};
