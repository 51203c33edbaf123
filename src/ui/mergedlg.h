// mergedlg.h -- the Merge Brushes dialog: the merge's choices and its four tolerances as typed.
#pragma once
#include "toolkit/wdialog.h"

// Check boxes as 0 or 1; the tolerances as the user typed them (the merge converts and clamps).
struct TMergeTransferBuffer {
  int saveFirst;
  int selectedOnly;
  int sameTexture;
  int sameFlags;
  char faceGap[20];
  char normalDelta[20];
  char pointDistance[20];
  char wallThickness[20];
};

// All four boxes checked, the tolerances from the settings printed with "%f".
void InitMergeTransferBuffer(TMergeTransferBuffer* buffer);

class TMergeDlg : public WDialog {
public:
  TMergeDlg(HWND owner, TMergeTransferBuffer* buffer);
  // OK writes every control back into the buffer; Cancel leaves it as it was.
  INT_PTR DialogProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

  TMergeTransferBuffer* buffer;
};
