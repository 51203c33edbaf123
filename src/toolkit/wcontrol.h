// wcontrol.h -- child controls: `WControl` (created, or taken over from a dialog) and the typed
// wrappers of the standard controls.
#pragma once
#include <windows.h>

// One child control. A subclassed control's messages reach the object's `WndProc` first; what
// it does not handle goes on to the control's previous window procedure.
class WControl {
public:
  // A new control, made by `Create`.
  WControl(HWND parent, int id, const char* caption, int x, int y, int w, int h);
  // The existing item `id` of a dialog; never created.
  WControl(HWND dialog, int id, bool subclass);
  // Leaves the window alone, but unhooks the object from it.
  virtual ~WControl();
  WControl(const WControl&) = delete;
  WControl& operator=(const WControl&) = delete;

  virtual LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam);

  bool Create();
  static LRESULT CALLBACK MsgRouter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  LRESULT SendMessageA(unsigned message, WPARAM wParam, LPARAM lParam);
  void SetCaption(const char* text);
  void SetFont(HFONT font, int redraw);

  HWND hwnd;
  WNDCLASSEXA wc;
  HWND parent;
  int width, height, x, y;
  DWORD exstyle;
  DWORD style;
  int id;
  void* createParam;
  char caption[256];
  bool created;
  WNDPROC prevProc;

protected:
  void Subclass();
};

class WEdit : public WControl {
public:
  WEdit(HWND parent, int id, const char* caption, int x, int y, int w, int h, int maxLength, bool multiline);
  WEdit(HWND dialog, int id, const char* text, int maxLength, bool subclass);

  // At most max - 1 characters into buf; a negative max means the kept maximum length.
  int GetText(char* buf, int max);
  BOOL SetText(const char* text);
  // n counts the terminator, as a buffer size does: n - 1 characters fit; n <= 0 lifts the
  // limit. n = 1 allows no character, so the box takes no typing.
  void SetMaxText(int n);
  void SetInt(int value);
  int GetInt();
  void SetFloat(float value);
  float GetFloat();

  int maxLength;
  bool lockedByLimit;   // read-only because of a limit of no character
};

class WStatic : public WControl {
public:
  WStatic(HWND parent, int id, const char* caption, int x, int y, int w, int h);
  WStatic(HWND dialog, int id, bool subclass);
  BOOL SetText(const char* text);
};

class WButton : public WControl {
public:
  WButton(HWND parent, int id, const char* caption, int x, int y, int w, int h);
  WButton(HWND dialog, int id, bool subclass);
};

class WCheck : public WButton {
public:
  WCheck(HWND parent, int id, const char* caption, int x, int y, int w, int h);
  WCheck(HWND dialog, int id, int check, bool subclass);
  int GetCheck();
  void SetCheck(int check);
};

class WRadio : public WCheck {
public:
  WRadio(HWND dialog, int id, int check, bool subclass);
};

class WList : public WControl {
public:
  WList(HWND parent, int id, int x, int y, int w, int h);
  WList(HWND dialog, int id, bool subclass);

  int AddString(const char* text);
  int InsertString(const char* text, int index);
  // The entry's text, cut to size - 1 characters; its length, or LB_ERR.
  int GetString(char* buf, int size, int index);
  template <int N> int GetString(char (&buf)[N], int index) { return GetString(buf, N, index); }
  int DeleteString(int index);
  void ClearList();
  int GetSelIndex();
  int SetSelIndex(int index);
  int GetCount();
  int GetTopIndex();
  int GetItemHeight(int index);
  LRESULT GetItemData(int index);
  bool SetItemData(int index, LPARAM data);
};

class WCombo : public WControl {
public:
  WCombo(HWND parent, int id, int x, int y, int w, int h, int maxLength);
  WCombo(HWND dialog, int id, int maxLength, bool subclass);

  void LimitText(int n);
  void SetEditSel(int start, int end);
  // Selects the first entry that begins with the text (any letter case); else the text becomes
  // the edit text, all of it selected.
  void SetText(const char* text);
  int GetText(char* buf, int max);
  int AddString(const char* text);
  int InsertString(const char* text, int index);
  // The entry's text, cut to size - 1 characters; its length, or CB_ERR.
  int GetString(char* buf, int size, int index);
  template <int N> int GetString(char (&buf)[N], int index) { return GetString(buf, N, index); }
  void ClearList();
  int FindString(const char* text, int after);
  int FindStringExact(const char* text, int after);
  int GetSelIndex();
  int SetSelIndex(int index);
  int GetCount();
  LRESULT GetItemData(int index);

  int maxLength;
};
