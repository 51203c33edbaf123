// texcombo.h -- `TTextureComboBox`, the tool-bar texture list: the current map's textures, each
// drawn as its thumbnail, name and size; choosing one makes it current.
#pragma once
#include "toolkit/wcontrol.h"

struct texInfo_t;

// One entry's record: the list keeps no strings, only these as item data.
struct texlist_item_t {
  char name[64];              // "folder/name" where another folder has a texture of that name
  texInfo_t* texture;
};

class TTextureComboBox : public WCombo {
public:
  TTextureComboBox(HWND parent, int id, int x, int y, int w, int h, unsigned limit);
  ~TTextureComboBox() override;
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

  // Works on the frame's list and on `texWindow`.
  static void EvCBNSelChange();
  void EvDrawItem(unsigned id, DRAWITEMSTRUCT* d);
  void EvDrawEdit(unsigned id, DRAWITEMSTRUCT* d);

  // The list emptied and given `count` zeroed records (one when count is below 1).
  void ResetItems(int count);
  // Record i := the texture and its name, with its folder when asked, inserted as entry i.
  void InsertItem(int i, texInfo_t* t, bool withFolder = false);

  texlist_item_t* items;
  int itemCount;
};

// The frame's texture list; null while the tool bars hold none.
// lifetime: the list's own: its constructor sets it, its destructor empties it.
// threads: the main thread.
struct texcombo_toolbar_s {
  TTextureComboBox* toolbarTextureList = nullptr;
};
extern texcombo_toolbar_s texcombo;
