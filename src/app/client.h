// client.h -- the MDI client `client`: the map slots' windows and the standing tool windows.
#pragma once
#include "toolkit/window.h"
#include "ui/mergedlg.h"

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
  // The idle action of the frame's timer.
  void IdleAction(int reason);

  // The Merge Brushes dialog's entries, kept from one merge to the next during the run.
  TMergeTransferBuffer mergexfer;
};

// Open a map file in the next free slot; false when it could not be read (the slot is closed
// again) or was not opened.
bool OpenMapFile(const char* path);
// CaptionHeight from the system caption height and the caption_percent setting.
void SetCaptionHeight();
