// texmenu.cpp -- the texture browser's context menu and the command table of its window.
#include "texwindow.h"
#include "model/maplist.h"
#include "core/settings.h"
#include "model/map.h"
#include <cstdio>

// When an item of the context menu is offered, and when it is checked.
enum { SHOW_ALWAYS, SHOW_GL, SHOW_NO_GL, SHOW_Q2, SHOW_RIGHT_CLICKED, SHOW_CLIPBOARD, SEPARATOR };
// Each value except CHECK_NONE stands for a state that Checked reads when the menu is built, so
// the marks follow the settings without being stored in the table.
enum { CHECK_NONE, CHECK_SMALLS, CHECK_ANIMATE, CHECK_SKY, CHECK_FAV, CHECK_FRQ, CHECK_STRETCH,
       CHECK_NAMES, CHECK_ON_TOP };

// One row of the menu as data: TexMenu_Items turns the rows into entries, and the id links a row
// to its function in the commands table.
struct menu_item_t {
  // Null in a SEPARATOR row. The text of id 1994 is a printf format that takes the name of the
  // right-clicked texture.
  const char* text;
  int id;
  int shown;
  int checked;
  // This separator and the one after come and go with their item, unlike a SEPARATOR row, which is
  // put in regardless of the items around it.
  bool separator_before;
  bool separator_after;
};

// The order of the rows is the order in the menu. A new row needs its id in the commands table as
// well, or choosing it does nothing.
static const menu_item_t menu_items[] = {
  {"Reset", 337, SHOW_ALWAYS, CHECK_NONE, false, false},
  {"Set Shift Step...", 10407, SHOW_ALWAYS, CHECK_NONE, false, false},
  {"Set Scale Step...", 10405, SHOW_ALWAYS, CHECK_NONE, false, false},
  {"Set Rotate Step...", 10408, SHOW_ALWAYS, CHECK_NONE, false, false},
  {"Recalculate Frequents", 342, SHOW_ALWAYS, CHECK_NONE, false, false},
  {nullptr, 0, SEPARATOR, CHECK_NONE, false, false},
  {"Set Thumbnail Size", 10404, SHOW_ALWAYS, CHECK_NONE, false, false},
  {"Smaller Thumbnails", 339, SHOW_ALWAYS, CHECK_NONE, false, false},
  {"Bigger Thumbnails", 340, SHOW_ALWAYS, CHECK_NONE, false, false},
  {"Small Thumbnails", 10402, SHOW_ALWAYS, CHECK_SMALLS, false, false},
  {"Animate", 10400, SHOW_ALWAYS, CHECK_ANIMATE, false, false},
  {"Animate Sky", 10403, SHOW_ALWAYS, CHECK_SKY, false, false},
  {nullptr, 0, SEPARATOR, CHECK_NONE, false, false},
  {"OpenGL Settings...", 1983, SHOW_GL, CHECK_NONE, false, true},
  {"Favorites", 343, SHOW_ALWAYS, CHECK_FAV, false, false},
  {"Frequents", 344, SHOW_ALWAYS, CHECK_FRQ, false, false},
  {"Stretch", 338, SHOW_ALWAYS, CHECK_STRETCH, false, false},
  {"Names", 346, SHOW_ALWAYS, CHECK_NAMES, false, false},
  {nullptr, 0, SEPARATOR, CHECK_NONE, false, false},
  {"List Used Textures", 349, SHOW_ALWAYS, CHECK_NONE, false, false},
  {"Save 3d Window Area to MipMap...", 1999, SHOW_NO_GL, CHECK_NONE, true, false},
  {nullptr, 0, SEPARATOR, CHECK_NONE, false, false},
  {"Select All", 1998, SHOW_ALWAYS, CHECK_NONE, false, false},
  {"Deselect All", 1997, SHOW_ALWAYS, CHECK_NONE, false, false},
  {"Select Used", 1996, SHOW_ALWAYS, CHECK_NONE, false, false},
  {"Save Selected to Wad...", 1995, SHOW_ALWAYS, CHECK_NONE, false, false},
  {nullptr, 0, SEPARATOR, CHECK_NONE, false, false},
  {"Unload Wad/Subdirectory/Used...\tBackSpace", 1990, SHOW_ALWAYS, CHECK_NONE, false, false},
  {"Load texture Wad file...\tW", 1991, SHOW_ALWAYS, CHECK_NONE, false, false},
  {"Load texture directory...\tL", 1987, SHOW_Q2, CHECK_NONE, false, false},
  {"Load textures from default (Q2) .pak...\tP", 1985, SHOW_Q2, CHECK_NONE, false, false},
  {"Load textures from selected .pak...", 1984, SHOW_Q2, CHECK_NONE, false, false},
  {"Load textures used in current .map...\tU", 1988, SHOW_Q2, CHECK_NONE, false, false},
  {"Load a texture from a .wal file...", 1989, SHOW_Q2, CHECK_NONE, false, false},
  {"Convert a Wad file to .wal Textures...", 1986, SHOW_Q2, CHECK_NONE, false, false},
  {"Copy 3d Window Area to Clipboard...", 1992, SHOW_NO_GL, CHECK_NONE, true, false},
  {"Copy [%s] To Clipboard...", 1994, SHOW_RIGHT_CLICKED, CHECK_NONE, false, false},
  {"Paste from Clipboard...", 1993, SHOW_CLIPBOARD, CHECK_NONE, false, false},
  {nullptr, 0, SEPARATOR, CHECK_NONE, false, false},
  {"Keep On Top", 10406, SHOW_ALWAYS, CHECK_ON_TOP, false, false},
};

// Decides from the state at the time of the call, so the menu must be built anew each time it
// opens.
static bool Shown(const TTextureWindow* w, int shown) {
  switch (shown) {
  case SHOW_GL: return set.gl_mode != 0;
  case SHOW_NO_GL: return !set.gl_mode;
  case SHOW_Q2: return Settings_Game() == GAME_QUAKE2;
  // This test also protects TexMenu_Items, which reads the name of the right-clicked texture for
  // the item shown under this condition.
  case SHOW_RIGHT_CLICKED: return w->right_clicked != nullptr;
  // Paste is offered only while the clipboard can supply a device-independent bitmap.
  case SHOW_CLIPBOARD: return IsClipboardFormatAvailable(CF_DIB) != 0;
  default: return true;
  }
}

static bool Checked(const TTextureWindow* w, int checked) {
  switch (checked) {
  case CHECK_SMALLS: return w->small_thumbs != 0;
  case CHECK_ANIMATE: return set.tex_animate != 0;
  case CHECK_SKY: return set.tex_animatesky != 0;
  case CHECK_FAV: return set.show_favorites != 0;
  case CHECK_FRQ: return set.show_frequent != 0;
  case CHECK_STRETCH: return set.stretch_textures != 0;
  case CHECK_NAMES: return set.show_tex_names != 0;
  // The window handle is tested first because, with no window and nothing topmost, two null
  // handles would compare equal.
  case CHECK_ON_TOP: return w->hwnd && TCWindow::topmost == w->hwnd;
  default: return false;
  }
}

// The items of the menu as they would be offered now, in order: a null text is a separator.
int TexMenu_Items(const TTextureWindow* w, texmenu_entry_t* out, int max) {
  int n = 0;
  auto add = [&](const char* text, int id, bool checked) {
    // Entries beyond the caller's array are dropped, so the returned count never exceeds max.
    if (n >= max) return;
    out[n].id = id;
    out[n].checked = checked;
    // Only this item's text is used as a format. The others go through "%s", so a percent sign in
    // them would be shown as it stands.
    if (text && id == 1994)
      snprintf(out[n].text, sizeof(out[n].text), text, w->right_clicked->name);
    else
      snprintf(out[n].text, sizeof(out[n].text), "%s", text ? text : "");
    // The flag is taken from the null pointer and not from the copied text, which is merely empty
    // for a separator.
    out[n].separator = text == nullptr;
    n++;
  };
  for (const menu_item_t& item : menu_items) {
    if (item.shown == SEPARATOR) {
      add(nullptr, 0, false);
      continue;
    }
    // Leaving here skips the item's own separators too, so a hidden item leaves no stray line
    // behind.
    if (!Shown(w, item.shown)) continue;
    if (item.separator_before) add(nullptr, 0, false);
    add(item.text, item.id, Checked(w, item.checked));
    if (item.separator_after) add(nullptr, 0, false);
  }
  return n;
}

void TTextureWindow::ShowContextMenu() {
  // The table has 40 rows, and the separators tied to items add at most two more, so 64 entries
  // hold the whole menu.
  texmenu_entry_t entries[64];
  int n = TexMenu_Items(this, entries, 64);
  Popup popup;
  for (int i = 0; i < n; i++) {
    if (entries[i].separator) {
      popup.Separator();
      continue;
    }
    popup.Add(entries[i].text, entries[i].id, entries[i].checked);
  }
  popup.Show(hwnd);
}

// The window's own commands that take no argument.
static void Cmd_Frequents(TTextureWindow* w) {
  // The frequents are counted again before the redraw, so that the strip shows the new result.
  w->CalcFrequents();
  w->RedrawContents();
}
static void Cmd_UsedSet(TTextureWindow* w) { w->ScanInUseCommand(); }
static void Cmd_DeselectAll(TTextureWindow* w) {
  // Without an open map the command is still taken as handled but does nothing.
  if (set.map_open) w->DeselectAll();
}
// Only flips the setting; the window argument is there to fit the table and is not used.
static void Cmd_AnimateSky(TTextureWindow*) { set.tex_animatesky = !set.tex_animatesky; }
// The scan takes an argument the table cannot supply, so this and the next function each fix one
// value of it: true asks for the pak file, false takes the configured one.
static void Cmd_PakChosen(TTextureWindow* w) { w->ScanNewWalFromPak(true); }
static void Cmd_PakDefault(TTextureWindow* w) { w->ScanNewWalFromPak(false); }
static void Cmd_OnTop(TTextureWindow* w) { w->ToggleAlwaysOnTop(); }

// Makes a plain function out of a member function named at compile time, so both kinds fit the
// table's run pointer. The parameter type also selects the overload: for UnloadWad it is the one
// without arguments that asks the user.
template <void (TTextureWindow::*F)()> static void Member(TTextureWindow* w) { (w->*F)(); }

// Searched from the top by id, so an id should occur once. It may hold commands the context menu
// does not list, such as 10401, which stops the animation.
static const struct {
  int id;
  void (*run)(TTextureWindow*);
} commands[] = {
  {337, Member<&TTextureWindow::ResetButton>},
  {338, Member<&TTextureWindow::ToggleStretch>},
  {339, Member<&TTextureWindow::TDButton>},
  {340, Member<&TTextureWindow::TUButton>},
  {342, Cmd_Frequents},
  {343, Member<&TTextureWindow::ToggleFav>},
  {344, Member<&TTextureWindow::ToggleFrq>},
  {346, Member<&TTextureWindow::ToggleNames>},
  {349, Member<&TTextureWindow::CalcUsage>},
  {1983, Member<&TTextureWindow::ClickglZekSettings>},
  {1984, Cmd_PakChosen},
  {1985, Cmd_PakDefault},
  {1986, Member<&TTextureWindow::WadToWal>},
  {1987, Member<&TTextureWindow::ScanNewWalDirectory>},
  {1988, Cmd_UsedSet},
  {1989, Member<&TTextureWindow::ScanNewTexture>},
  {1990, Member<&TTextureWindow::UnloadWad>},
  {1991, Member<&TTextureWindow::ScanNewWad>},
  {1992, Member<&TTextureWindow::CopyImageClipboard>},
  {1993, Member<&TTextureWindow::PasteFromClipboard>},
  {1994, Member<&TTextureWindow::CopyToClipboard>},
  {1995, Member<&TTextureWindow::SaveSelected>},
  {1996, Member<&TTextureWindow::SelectUsed>},
  {1997, Cmd_DeselectAll},
  {1998, Member<&TTextureWindow::SelectAll>},
  {1999, Member<&TTextureWindow::FakeSave>},
  {10400, Member<&TTextureWindow::StartAnimation>},
  {10401, Member<&TTextureWindow::StopAnimation>},
  {10402, Member<&TTextureWindow::ToggleSmalls>},
  {10403, Cmd_AnimateSky},
  {10404, Member<&TTextureWindow::SetWH>},
  {10405, Member<&TTextureWindow::SetScaleStep>},
  {10406, Cmd_OnTop},
  {10407, Member<&TTextureWindow::SetShiftStep>},
  {10408, Member<&TTextureWindow::SetRotateStep>},
};

// Returns true when the command was recognised, even if its function then found nothing to do, and
// false to leave it to the caller.
bool TTextureWindow::Command(int id, int notify) {
  // The name list is handled before the table because its meaning depends on the notification: a
  // new selection and the loss of focus are acted on, and others are reported as not handled. For
  // the table's commands the notification is ignored.
  if (id == NAME_LIST_ID) {
    if (notify == CBN_SELCHANGE) EvCBNSelChange();
    else if (notify == CBN_KILLFOCUS) ChangeTexture();
    else return false;
    return true;
  }
  for (const auto& c : commands)
    if (c.id == id) {
      c.run(this);
      return true;
    }
  return false;
}
