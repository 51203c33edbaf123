// client.h -- the MDI client `client`: the map slots' windows and the standing tool windows.
#pragma once
#include "toolkit/window.h"
#include "ui/constructdlg.h"
#include "ui/exportdlg.h"
#include "ui/previewdlg.h"

// The placement slot of the layout the program was left in: saved at exit, restored at the next
// start; the user's numbered arrangements come before it.
enum { LAST_LAYOUT_SLOT = 4 };

class TZEKWindow : public MDIClient {
public:
  explicit TZEKWindow(HWND frame);
  ~TZEKWindow() override;
  // Make the entity class list and the standing tool windows; closes the splash at its end.
  void SetupWindow();
  // Show the windows a map is edited in; hide every tool window but the help window.
  void ShowAllWindows();
  void HideAllWindows();
  // Restore the tool windows' placement from the current arrangement slot.
  void SetWindowPositions();
  // The tool windows' placement as the program was left, else the current arrangement slot's.
  void RestoreLastLayout();
  // The idle action of the frame's timer.
  void IdleAction(int reason);
  // The make list's entries afresh, the first selected.
  void PopulateMake();

  // The dialogs' transfer buffers: each dialog opens with the values of its last OK in this run.
  TCopyTransferBuffer copyxfer;
  TRotateTransferBuffer rotatexfer;
  TStairTransferBuffer stairxfer;
  TArchTransferBuffer archxfer;
  TWedgeTransferBuffer wedgexfer;
  TLightTransferBuffer lightxfer;
  TSphereTransferBuffer spherexfer;
  TCylTransferBuffer cylxfer;
  TNTransferBuffer nsidedxfer;
  TScaleTransferBuffer scalexfer;
  TPyramidTransferBuffer pyramidxfer;
  TCreateTransferBuffer createxfer;
  TMergeTransferBuffer mergexfer;
  TSelectTransferBuffer selectxfer;
  TSetHeightsTransferBuffer heightsxfer;
  TExportTransferBuffer exportxfer;
};

// Open a map file in the next free slot; false when it could not be read (the slot is closed
// again) or was not opened.
bool OpenMapFile(const char* path);
// CaptionHeight from the system caption height and the caption_percent setting.
void SetCaptionHeight();
