// mergedlg.cpp -- the Merge Brushes dialog.
#include "mergedlg.h"
#include "mergedlg_res.h"
#include "core/settings.h"
#include "core/util.h"
#include <cstdio>

// Carries the merge's choices between a transfer buffer and the dialog's controls.
// InitMergeTransferBuffer fills the buffer from the settings, WM_INITDIALOG copies it into the
// controls, and OK reads them back. Two tables pair control ids with buffer members, so loading
// and reading walk the same pairs.
void InitMergeTransferBuffer(TMergeTransferBuffer* b) {
  b->saveFirst = b->selectedOnly = b->sameTexture = b->sameFlags = 1;
  snprintf(b->faceGap, sizeof b->faceGap, "%f", set.max_face_gap);
  snprintf(b->normalDelta, sizeof b->normalDelta, "%f", set.max_normal_delta);
  snprintf(b->pointDistance, sizeof b->pointDistance, "%f", set.max_point_distance);
  snprintf(b->wallThickness, sizeof b->wallThickness, "%f", set.on_plane_epsilon);
}

TMergeDlg::TMergeDlg(HWND owner, TMergeTransferBuffer* buffer) : WDialog(owner, IDD_MERGE), buffer(buffer) {}

namespace {
struct check_field_t {
  int id;
  int TMergeTransferBuffer::*field;
};
// The member pointer keeps the array size in its type, so sizeof on the field gives 20 and not the
// size of a pointer.
struct text_field_t {
  int id;
  char (TMergeTransferBuffer::*field)[20];
};
// A new check box needs only a row here: the loops for loading and for OK both run over the table.
const check_field_t checks[] = {{IDC_MERGE_SAVE_FIRST, &TMergeTransferBuffer::saveFirst},
                                {IDC_MERGE_SELECTED_ONLY, &TMergeTransferBuffer::selectedOnly},
                                {IDC_MERGE_SAME_TEXTURE, &TMergeTransferBuffer::sameTexture},
                                {IDC_MERGE_SAME_FLAGS, &TMergeTransferBuffer::sameFlags}};
const text_field_t texts[] = {{IDC_MERGE_FACE_GAP, &TMergeTransferBuffer::faceGap},
                              {IDC_MERGE_NORMAL_DELTA, &TMergeTransferBuffer::normalDelta},
                              {IDC_MERGE_POINT_DISTANCE, &TMergeTransferBuffer::pointDistance},
                              {IDC_MERGE_WALL_THICKNESS, &TMergeTransferBuffer::wallThickness}};
}  // namespace

INT_PTR TMergeDlg::DialogProc(unsigned message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    CenterWindow(hwnd);
    for (const check_field_t& c : checks)
      CheckDlgButton(hwnd, c.id, buffer->*c.field ? BST_CHECKED : BST_UNCHECKED);
    for (const text_field_t& t : texts) {
      // The field's size holds the terminator too.
      SendDlgItemMessageA(hwnd, t.id, EM_LIMITTEXT, sizeof(buffer->*t.field) - 1, 0);
      SetDlgItemTextA(hwnd, t.id, buffer->*t.field);
    }
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
  case IDOK:
    // Any state other than BST_CHECKED is stored as 0, which keeps the fields at 0 or 1.
    for (const check_field_t& c : checks) buffer->*c.field = IsDlgButtonChecked(hwnd, c.id) == BST_CHECKED ? 1 : 0;
    // The text is taken as typed, without a check that it is a number.
    for (const text_field_t& t : texts) GetDlgItemTextA(hwnd, t.id, buffer->*t.field, sizeof(buffer->*t.field));
    EndDialog(hwnd, IDOK);
    return TRUE;
  case IDCANCEL:
    EndDialog(hwnd, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}
