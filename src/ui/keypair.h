// keypair.h -- the entity window `kpWindow`: the class to make, the current entity's key/value
// pairs, its spawn flags, angle and colour; and the key/value list with its one-pair clipboard.
#pragma once
#include "core/game.h"
#include "toolkit/wcontrol.h"
#include "toolwindow.h"

class EntityClass;
class Entity;
class map;

// The control ids of the entity window.
enum {
  KP_ID_CURRENT = 325,
  KP_ID_CLASSES = 413,
  KP_ID_COMMENT = 414,
  KP_ID_ADD = 417,
  KP_ID_DELETE = 418,
  KP_ID_PAIRS = 419,
  KP_ID_MAKE = 420,
  KP_ID_ANGLE_0 = 422,  // 422 .. 431: 0, 45, ..., 315, Up, Dn
  KP_ID_HELP = 432,
  KP_ID_COLOR = 433,
  KP_ID_FLAG_1 = 450,   // 450 .. 467: spawnflag bits 0 .. 17
};
// The key/value list's context menu commands.
enum { KPL_CUT = 100, KPL_COPY, KPL_PASTE, KPL_CLEAR, KPL_LAST, KPL_EDIT, KPL_ADD };

const int KP_KEY_SIZE = 64;
const int KP_VALUE_SIZE = 1024;
const int KP_MAX_FLAGS = 18;

// The key pair dialog's buffer.
struct TKPTransferBuffer {
  char kpKey[KP_KEY_SIZE];
  char kpValue[KP_VALUE_SIZE];
  int applyToAll;
};
extern TKPTransferBuffer kpxfer;
// The pair under the cursor at the last right click, and the last pair the dialog gave.
extern char tempKey[KP_KEY_SIZE], tempValue[KP_VALUE_SIZE];
extern char lastKey[KP_KEY_SIZE], lastValue[KP_VALUE_SIZE];

// One context-menu line of the key/value list: its text, command and state.
struct kpmenu_item_t {
  char text[128];
  int id;         // 0 for a separator
  bool grey;
};
// The lines of the menu: the hit pair (null key for none), the clipboard pair and the last pair.
int KPList_MenuItems(const char* hitKey, const char* hitValue, const char* clipKey, const char* clipValue,
                     const char* last, const char* lastV, kpmenu_item_t* out, int max);

class TZEKListBox : public WList {
public:
  TZEKListBox(HWND parent, int id, int x, int y, int w, int h);
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  // The line under a client y: selected, its pair into tempKey and tempValue; true on a pair.
  bool SetTempValues(int y);
  void Cut();
  void Copy();
  void Paste();
  void Clear();
  void Last();
  void Edit();
  void Add();

  char clipKey[KP_KEY_SIZE];
  char clipValue[KP_VALUE_SIZE];
};

// The class list: letters typed within a second of each other pick the first class that begins
// with them all; while the list is open Escape closes it on the class it had when it opened; Tab
// closes it on the class picked and moves the keyboard on to `next`.
class TClassCombo : public WCombo {
public:
  enum { TYPED_SIZE = 64, TYPING_MS = 1000 };
  TClassCombo(HWND parent, int id, int x, int y, int w, int h);
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  // The list opens: the pick that Escape goes back to, and a new word to type.
  void Opened() {
    openedAt = GetSelIndex();
    typed[0] = 0;
  }

  HWND next = nullptr;

private:
  void Picked(int index);
  int openedAt = -1;
  char typed[TYPED_SIZE] = "";
  DWORD typedAt = 0;
};

class EntityView : public StandingToolWindow {
public:
  EntityView(HWND parent, const char* caption);
  ~EntityView() override;
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

  void SetupWindow();
  // Rebuilds the spawnflag grid for a game type (0 Quake, 1 Hexen II, 2 Quake 2).
  void SwitchMode(game_id_t mode);
  // Shows the current map's current entity: its class, spawn flags and key/value list.
  void newCurrentEntity(bool force);
  void reloadEntityClasses();
  // The class "Make Entity" creates; empty when the list has no class at the selected index.
  const char* spawnName();
  void drawSelf();
  void addPair();
  void delPair();
  void EvKPListDoubleClick();
  void selectClass(const char* name);
  void loadEntityComment(EntityClass* ec);
  // The click on the box of a spawnflag bit.
  void setFlag(int bit);
  void setAngle(int angle);
  void ClickColor();
  void clickHelp();
  void EvCBNSelChange();
  void fillMatrix();
  void RemoveFlags();
  void ReloadPropertyView();
  // The dialog's pair accepted: quotes turned into apostrophes, set on the current entity (and on
  // the selected ones when asked); false when key or value is empty.
  bool acceptPair();
  // Double quotes become apostrophes.
  static void FixString(const char* in, char* out, int size);
  // The pair at a list index of the current entity, or null.
  static struct keypair_s* PairAt(int index);

  game_id_t mode;  // whose spawnflag labels the grid shows: the current map's game
  int flagX, flagY;
  WButton* makeButton;
  TClassCombo* classCombo;
  WEdit* comment;
  WButton* helpButton;
  TZEKListBox* pairList;
  WStatic* current;
  WCheck** flags;
  int flagCount;
  WButton* addButton;
  WButton* deleteButton;
  HFONT fontA, fontB;
  WButton* colorButton;
  WButton* angleButtons[10];
  int clientWidth, clientHeight;
  int selectedClass;

private:
  void buildFlags();
  void showFlags(Entity* e);
};

// Made at start-up; null before.
extern EntityView* kpWindow;
