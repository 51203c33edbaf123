// constructdlg.cpp -- the simple construction and transform dialogs: each a table of the controls
// that show its transfer buffer's fields.
#include "ui/constructdlg.h"
#include "ui/construct_res.h"
#include "ui/dlgfields.h"
#include "core/settings.h"
#include "toolkit/util.h"
#include "toolkit/wcontrol.h"
#include <cstddef>
#include <cstdio>

void InitMergeTransfer(TMergeTransferBuffer* b) {
  // Bounded: a tolerance typed as 1e30 into zek.cfg must not run past the 20 characters.
  snprintf(b->faceGap, sizeof(b->faceGap), "%f", set.max_face_gap);
  snprintf(b->normalDelta, sizeof(b->normalDelta), "%f", set.max_normal_delta);
  snprintf(b->pointDistance, sizeof(b->pointDistance), "%f", set.max_point_distance);
  snprintf(b->wallThickness, sizeof(b->wallThickness), "%f", set.on_plane_epsilon);
}

// ==========================================================================
// The field dialog
// ==========================================================================

TFieldDialog::TFieldDialog(HWND owner_, int id, void* buffer, const dlgfield_t* fields, int count)
    : WDialog(owner_, id), buffer_((char*)buffer), fields_(fields), count_(count) {}

TFieldDialog::~TFieldDialog() {
  for (WControl* c : controls_) delete c;
}

INT_PTR TFieldDialog::DialogProc(unsigned message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    CenterWindow(hwnd);
    for (int i = 0; i < count_; i++) {
      const dlgfield_t& f = fields_[i];
      char* field = buffer_ + f.offset;
      if (f.kind == dlgfield_t::EDIT) {
        controls_.push_back(new WEdit(hwnd, f.id, field, f.size, false));
      } else if (f.kind == dlgfield_t::CHECK) {
        controls_.push_back(new WCheck(hwnd, f.id, *(int*)field, false));
      } else {
        WCombo* combo = new WCombo(hwnd, f.id, f.size, false);
        ((ListData*)field)->FillCombo(combo->hwnd);
        controls_.push_back(combo);
      }
    }
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  if (LOWORD(wParam) == IDOK) {
    for (int i = 0; i < count_ && i < (int)controls_.size(); i++) {
      const dlgfield_t& f = fields_[i];
      char* field = buffer_ + f.offset;
      if (f.kind == dlgfield_t::EDIT) ((WEdit*)controls_[i])->GetText(field, f.size);
      else if (f.kind == dlgfield_t::CHECK) *(int*)field = ((WCheck*)controls_[i])->GetCheck() ? 1 : 0;
      else ((WCombo*)controls_[i])->GetText(buffer_ + f.textOffset, f.size);
    }
    EndDialog(hwnd, IDOK);
    return TRUE;
  }
  if (LOWORD(wParam) == IDCANCEL) {
    EndDialog(hwnd, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

// ==========================================================================
// The dialogs, their controls in the order of their buffers' fields
// ==========================================================================

static const dlgfield_t rotate_fields[] = {
    EDIT(TRotateTransferBuffer, 230, roll), EDIT(TRotateTransferBuffer, 231, pitch),
    EDIT(TRotateTransferBuffer, 232, yaw)};
TRotateDlg::TRotateDlg(HWND o, TRotateTransferBuffer* b) : TFieldDialog(o, IDD_ROTATE, b, FIELDS(rotate_fields)) {}

static const dlgfield_t scale_fields[] = {
    EDIT(TScaleTransferBuffer, 101, xScale), EDIT(TScaleTransferBuffer, 102, yScale),
    EDIT(TScaleTransferBuffer, 103, zScale)};
TScaleDlg::TScaleDlg(HWND o, TScaleTransferBuffer* b) : TFieldDialog(o, IDD_SCALE, b, FIELDS(scale_fields)) {}

static const dlgfield_t create_fields[] = {
    EDIT(TCreateTransferBuffer, 101, originX), EDIT(TCreateTransferBuffer, 102, originY),
    EDIT(TCreateTransferBuffer, 103, originZ), EDIT(TCreateTransferBuffer, 104, widthX),
    EDIT(TCreateTransferBuffer, 105, widthY),  EDIT(TCreateTransferBuffer, 106, widthZ)};
TCreateDlg::TCreateDlg(HWND o, TCreateTransferBuffer* b) : TFieldDialog(o, IDD_CREATE, b, FIELDS(create_fields)) {}

static const dlgfield_t heights_fields[] = {
    EDIT(TSetHeightsTransferBuffer, 101, baseLevel), EDIT(TSetHeightsTransferBuffer, 102, height)};
TSetHeightsDlg::TSetHeightsDlg(HWND o, TSetHeightsTransferBuffer* b)
    : TFieldDialog(o, IDD_SETHEIGHTS, b, FIELDS(heights_fields)) {}

static const dlgfield_t copy_fields[] = {
    CHECK(TCopyTransferBuffer, 104, moveOnly), EDIT(TCopyTransferBuffer, 101, xOffset),
    EDIT(TCopyTransferBuffer, 102, yOffset), EDIT(TCopyTransferBuffer, 103, zOffset),
    EDIT(TCopyTransferBuffer, 106, copies)};
TCopyDlg::TCopyDlg(HWND o, TCopyTransferBuffer* b) : TFieldDialog(o, IDD_COPY, b, FIELDS(copy_fields)) {}

static const dlgfield_t sphere_fields[] = {
    EDIT(TSphereTransferBuffer, 233, hStrips),     EDIT(TSphereTransferBuffer, 234, vStrips),
    EDIT(TSphereTransferBuffer, 235, innerRadius), EDIT(TSphereTransferBuffer, 236, outerRadius),
    EDIT(TSphereTransferBuffer, 102, innerPercent), CHECK(TSphereTransferBuffer, 101, fromSeed)};
TSphereDlg::TSphereDlg(HWND o, TSphereTransferBuffer* b) : TFieldDialog(o, IDD_SPHERE, b, FIELDS(sphere_fields)) {}

static const dlgfield_t cyl_fields[] = {
    EDIT(TCylTransferBuffer, 101, sides),       EDIT(TCylTransferBuffer, 102, strips),
    EDIT(TCylTransferBuffer, 103, innerRadius), EDIT(TCylTransferBuffer, 104, outerRadius),
    CHECK(TCylTransferBuffer, 105, fromSeed),   EDIT(TCylTransferBuffer, 106, innerPercent),
    CHECK(TCylTransferBuffer, 108, changeAxis)};
TCylDlg::TCylDlg(HWND o, TCylTransferBuffer* b) : TFieldDialog(o, IDD_CYLINDER, b, FIELDS(cyl_fields)) {}

static const dlgfield_t n_fields[] = {
    EDIT(TNTransferBuffer, 101, sides), EDIT(TNTransferBuffer, 102, radius),
    CHECK(TNTransferBuffer, 103, changeAxis), CHECK(TNTransferBuffer, 104, fromSeed)};
TNDlg::TNDlg(HWND o, TNTransferBuffer* b) : TFieldDialog(o, IDD_NSIDED, b, FIELDS(n_fields)) {}

static const dlgfield_t merge_fields[] = {
    CHECK(TMergeTransferBuffer, IDC_MERGE_SAVE_FIRST, saveFirst),
    CHECK(TMergeTransferBuffer, IDC_MERGE_SELECTED_ONLY, selectedOnly),
    CHECK(TMergeTransferBuffer, IDC_MERGE_SAME_TEXTURE, sameTexture),
    CHECK(TMergeTransferBuffer, IDC_MERGE_SAME_FLAGS, sameFlags),
    EDIT(TMergeTransferBuffer, IDC_MERGE_FACE_GAP, faceGap),
    EDIT(TMergeTransferBuffer, IDC_MERGE_NORMAL_DELTA, normalDelta),
    EDIT(TMergeTransferBuffer, IDC_MERGE_POINT_DISTANCE, pointDistance),
    EDIT(TMergeTransferBuffer, IDC_MERGE_WALL_THICKNESS, wallThickness),
};
TMergeDlg::TMergeDlg(HWND o, TMergeTransferBuffer* b) : TFieldDialog(o, IDD_MERGE, b, FIELDS(merge_fields)) {}

static const dlgfield_t pyramid_fields[] = {
    EDIT(TPyramidTransferBuffer, 101, sides), EDIT(TPyramidTransferBuffer, 102, radius),
    EDIT(TPyramidTransferBuffer, 103, height), CHECK(TPyramidTransferBuffer, 104, changeAxis),
    CHECK(TPyramidTransferBuffer, 105, fromSeed)};
TPyramidDlg::TPyramidDlg(HWND o, TPyramidTransferBuffer* b)
    : TFieldDialog(o, IDD_PYRAMID, b, FIELDS(pyramid_fields)) {}

static const dlgfield_t light_fields[] = {
    EDIT(TLightTransferBuffer, 101, xLights), EDIT(TLightTransferBuffer, 102, yLights),
    EDIT(TLightTransferBuffer, 103, zLights), EDIT(TLightTransferBuffer, 104, lightValue),
    COMBO(TLightTransferBuffer, 106, lightTypes, lightType)};
TLightDlg::TLightDlg(HWND o, TLightTransferBuffer* b) : TFieldDialog(o, IDD_LIGHTS, b, FIELDS(light_fields)) {}

static const dlgfield_t select_fields[] = {
    COMBO(TSelectTransferBuffer, 101, classes, className), EDIT(TSelectTransferBuffer, 102, selKey),
    EDIT(TSelectTransferBuffer, 103, selValue),           CHECK(TSelectTransferBuffer, 104, byEntity),
    CHECK(TSelectTransferBuffer, 105, byKey),             CHECK(TSelectTransferBuffer, 106, byValue)};
TSelectDlg::TSelectDlg(HWND o, TSelectTransferBuffer* b) : TFieldDialog(o, IDD_SELECT, b, FIELDS(select_fields)) {}
