// toolbars.cpp -- building the rebar and the tool bars of settings\zekbars.cfg: command buttons,
// separators, the texture list and the make button with its list; showing and hiding the bars.
#include "toolbars.h"
#include "barscfg.h"
#include "client.h"
#include "frame.h"
#include "imagelist.h"
#include "core/path.h"
#include "core/report.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include "textures/texcombo.h"
#include "toolkit/tcwindow.h"
#include "toolkit/wcontrol.h"
#include "toolkit/wprofile.h"
#include "views/editwin.h"
#include "views/xyview.h"
#include <cstdio>

// Builds the frame's tool bars from the configuration text, keeps each bar's visibility in the
// profile and passes command states on to the buttons. ConstructControlBars reads a plan, creates
// the bars, has ParseControl fill them and then gives each a band in the rebar. The later calls
// walk the same array, bounded by the frame's barCount, until Bars_Destroy takes everything down.
WRebar* rebar = nullptr;
WToolbar** cbars = nullptr;
static WNDPROC old_tbWndProc = nullptr;
static DockWindow* hacktest = nullptr;

enum { TEXTURE_LIST_ID = 347, MAKE_LIST_ID = 356, MAKE_BUTTON_WIDTH = 38, BAR_BUTTON = 20 };

// PopulateMake adds these in this order, so the position here is the position in the list. The
// array must hold exactly MAKE_ENTRIES strings: one more does not compile, and one fewer leaves a
// null pointer at the end.
const char* const make_entries[MAKE_ENTRIES] = {
    "Tall Brush", "Short Brush",   "Brush of Specified Height", "Brush from Values", "Lights",
    "Stairs",     "Room",          "Extruded Room",             "Arch",              "Tube (Hollow)",
    "Cylinder (Solid)", "Pyramid", "Wedge",
};

// The list is a child of the bar, so Windows sends its owner-draw and command messages to the bar.
// Draw and measure messages name the control in wParam; WM_COMMAND has the id in its low word and
// the control's handle in lParam, and both must match.
LRESULT CALLBACK tbWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND list = frame && frame->textureList ? frame->textureList->hwnd : nullptr;
  if (list && (message == WM_DRAWITEM || message == WM_MEASUREITEM) && wParam == TEXTURE_LIST_ID)
    return SendMessageA(list, message, wParam, lParam);
  if (list && message == WM_COMMAND && LOWORD(wParam) == TEXTURE_LIST_ID && (HWND)lParam == list)
    return SendMessageA(list, message, wParam, lParam);
  return CallWindowProcA(old_tbWndProc, hwnd, message, wParam, lParam);
}

// A combo box is created with the height of its opened list included: a screen_half_cy of 540
// gives 945 pixels.
static int DropHeight() { return (int)(1.75 * set.screen_half_cy); }

void TZEKApp::ParseControl(const bar_control_t& c) {
  // Bars are numbered from 1 in the plan and from 0 in cbars; a control for a bar that does not
  // exist is ignored.
  if (c.bar < 1 || c.bar > barCount || !cbars || !cbars[c.bar - 1]) return;
  WToolbar* tb = cbars[c.bar - 1];
  switch (c.kind) {
    case BARCTL_SEPARATOR:
      tb->AddSeparator();
      break;
    case BARCTL_BUTTON:
      tb->AddButton(c.command->image, c.command->id);
      break;
    case BARCTL_TEXTURELIST: {
      textureList = new TTextureComboBox(tb->hwnd, TEXTURE_LIST_ID, 0, 0, set.texture_list_width, DropHeight(), 40);
      textureList->Create();
      textureList->LimitText(40);
      if (set.hFontView) textureList->SetFont(set.hFontView, 0);
      // The old procedure is kept because tbWndProc passes on to it whatever is not meant for the
      // list.
      old_tbWndProc = (WNDPROC)SetWindowLongPtrA(tb->hwnd, GWLP_WNDPROC, (LONG_PTR)tbWndProc);
      tb->AddControl(textureList->hwnd);
      break;
    }
    case BARCTL_MAKE: {
      int id = Ccmd_GetId("CM_MAKE");
      makeButton = new WButton(tb->hwnd, (unsigned short)id, "", 0, 0, MAKE_BUTTON_WIDTH, BAR_BUTTON);
      // The style bits are set before Create, which makes the window with them; BS_BITMAP lets the
      // button show the image sent below.
      makeButton->style |= BS_PUSHBUTTON | BS_BITMAP;
      makeButton->Create();
      HBITMAP picture = (HBITMAP)LoadImageA(nullptr, Path("settings/gfx/misc/CM_MAKE.bmp"), IMAGE_BITMAP, 0, 0,
                                            LR_LOADFROMFILE | LR_LOADMAP3DCOLORS);
      if (picture) makeButton->SendMessageA(BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)picture);
      tb->AddControl(makeButton->hwnd);
      makeList = new WCombo(tb->hwnd, MAKE_LIST_ID, 0, 0, set.texture_list_width, DropHeight(), 40);
      makeList->style |= CBS_DROPDOWNLIST;
      makeList->Create();
      makeList->LimitText(40);
      if (set.hFont) makeList->SetFont(set.hFont, 0);
      tb->AddControl(makeList->hwnd);
      break;
    }
  }
}

// Whether each bar is shown is kept in the profile, so a bar hidden stays hidden at the next start.
static const char BARS_PROFILE[] = "settings/zek.ini";

// The key counts from 1, like the bar's title: index 0 gives "bar1_shown".
static void BarKeyName(int index, char* key, size_t size) { snprintf(key, size, "bar%i_shown", index + 1); }

static bool BarKept(int index) {
  char key[32];
  BarKeyName(index, key, sizeof key);
  // A bar without a stored key reads as 1 and is shown.
  return WProfile("Bars", BARS_PROFILE).GetInt(key, 1) != 0;
}

void TZEKApp::ConstructControlBars() {
  char* text = file_get_contents(Path("settings\\zekbars.cfg"), nullptr);
  if (!text) {
    syserror("Parsing Button Bars: Error opening settings\\zekbars.cfg");
    return;
  }
  bars_plan_t plan;
  bool ok = Bars_Read(text, &plan);
  delete[] text;
  if (!ok) return;
  barCount = plan.count;
  // The parentheses set every entry to null, so an entry not yet filled can be told from a bar.
  cbars = new WToolbar*[barCount]();
  rebar = new WRebar(hwnd);
  for (int i = 0; i < barCount; i++) {
    cbars[i] = new WToolbar(hwnd, BAR_BUTTON, BAR_BUTTON, BAR_BUTTON, BAR_BUTTON);
    ::SendMessageA(cbars[i]->hwnd, TB_SETIMAGELIST, 0, (LPARAM)imagelist.list20);
    char name[32];
    snprintf(name, sizeof name, "ZEK Bar %i", i + 1);
    SetWindowTextA(cbars[i]->hwnd, name);
  }
  // The bars are filled before they become bands, so each one enters the rebar with its controls
  // in place.
  for (const bar_control_t& c : plan.controls) ParseControl(c);
  for (int i = 0; i < barCount; i++) {
    cbars[i]->band = i;
    rebar->AddBand(cbars[i]->hwnd);
    if (!BarKept(i)) {
      cbars[i]->shown = false;
      // Hiding works on a band number, so it has to follow AddBand.
      rebar->Hide(i);
    }
  }
}

// Goes from the inside out: controls, then the bars that hold them, then the rebar. The number of
// bars is kept in the frame, so the frame pointer must still be set when this runs.
void Bars_Destroy() {
  if (frame) {
    delete frame->makeList;
    delete frame->makeButton;
    delete frame->textureList;
    frame->makeList = nullptr;
    frame->makeButton = nullptr;
    frame->textureList = nullptr;
  }
  for (int i = 0; cbars && frame && i < frame->barCount; i++) delete cbars[i];
  delete[] cbars;
  cbars = nullptr;
  delete rebar;
  rebar = nullptr;
  // Cleared only after the bars are gone, since a bar still passes its messages through tbWndProc
  // while it is being destroyed.
  old_tbWndProc = nullptr;
  if (frame) frame->barCount = 0;
}

bool Frame_BarShown(int index) {
  return frame && cbars && index >= 0 && index < frame->barCount && cbars[index] && cbars[index]->shown;
}

void CmToggleBar(int index) {
  if (!rebar || !frame || index < 0 || index >= frame->barCount) return;
  WToolbar* bar = cbars[index];
  bar->shown = !bar->shown;
  if (bar->shown) rebar->Show(bar->band);
  else rebar->Hide(bar->band);
  char key[32];
  BarKeyName(index, key, sizeof key);
  // Written at every toggle, so the choice does not depend on an orderly exit.
  WProfile("Bars", BARS_PROFILE).WriteInt(key, bar->shown ? 1 : 0);
}

// The loop does not stop at the first match, so a command placed on two bars changes on both; bars
// without the button get no message.
void Bars_EnableButton(int id, bool enable) {
  for (int i = 0; cbars && frame && i < frame->barCount; i++)
    if (cbars[i]->Holds(id))
      SendMessageA(cbars[i]->hwnd, TB_ENABLEBUTTON, (WPARAM)(unsigned short)id, MAKELONG(enable ? TRUE : FALSE, 0));
}

void Bars_CheckButton(int id, bool check) {
  for (int i = 0; cbars && frame && i < frame->barCount; i++)
    if (cbars[i]->Holds(id))
      SendMessageA(cbars[i]->hwnd, TB_CHECKBUTTON, (WPARAM)(unsigned short)id, MAKELONG(check ? TRUE : FALSE, 0));
}

void TZEKWindow::PopulateMake() {
  WCombo* list = frame ? frame->makeList : nullptr;
  if (!list) return;
  list->ClearList();
  for (const char* entry : make_entries) list->AddString(entry);
  list->SetSelIndex(0);
}

void CmHack() {
  if (!client) return;
  hacktest = new DockWindow(client->hwnd, "HACKING TEST");
  hacktest->Create(true);
  for (int i = 0; xyWindow && i < set.xy_count; i++)
    if (xyWindow[i]) hacktest->Dock(xyWindow[i]);
  if (editWindow) hacktest->Dock(editWindow);
  // Placed once, after all the views are docked, so the layout takes in the whole set.
  hacktest->PositionWindows();
}
