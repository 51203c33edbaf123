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

// Moves values between a transfer buffer and a dialog's controls by walking a table whose rows
// hold a control id, a kind and a byte offset into the buffer. The base dialog makes one control
// per row at WM_INITDIALOG and walks the same rows on OK to write the contents back. Each concrete
// dialog adds its template id and its static table. The buffer arrives as untyped bytes, so a
// table must be built from the very struct its constructor takes. The merge tolerances are printed
// into their buffer by a separate function, which has to run before the dialog opens.
void InitMergeTransfer(TMergeTransferBuffer* b) {
  // Bounded: a tolerance typed as 1e30 into zek.cfg must not run past the 20 characters.
  snprintf(b->faceGap, sizeof(b->faceGap), "%f", set.max_face_gap);
  snprintf(b->normalDelta, sizeof(b->normalDelta), "%f", set.max_normal_delta);
  snprintf(b->pointDistance, sizeof(b->pointDistance), "%f", set.max_point_distance);
  // The wall thickness shown is the on_plane_epsilon setting. %f prints six decimals, so 0.01
  // becomes 0.010000 and 0.0000001 becomes 0.000000.
  snprintf(b->wallThickness, sizeof(b->wallThickness), "%f", set.on_plane_epsilon);
}

// ==========================================================================
// The field dialog
// ==========================================================================

TFieldDialog::TFieldDialog(HWND owner_, int id, void* buffer, const dlgfield_t* fields, int count)
    : WDialog(owner_, id), buffer_((char*)buffer), fields_(fields), count_(count) {}

// Frees the control objects made at WM_INITDIALOG, none if that message never came. The buffer and
// the table are the caller's and must outlive the dialog, which holds bare pointers to them.
TFieldDialog::~TFieldDialog() {
  for (WControl* c : controls_) delete c;
}

INT_PTR TFieldDialog::DialogProc(unsigned message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    CenterWindow(hwnd);
    // One control is pushed per row, in table order, so controls_[i] belongs to fields_[i]. The
    // read-back casts by the row's kind and depends on this pairing.
    for (int i = 0; i < count_; i++) {
      const dlgfield_t& f = fields_[i];
      char* field = buffer_ + f.offset;
      if (f.kind == dlgfield_t::EDIT) {
        // f.size is the whole array with its terminator: 40 for a char[40], which leaves 39
        // characters to type.
        controls_.push_back(new WEdit(hwnd, f.id, field, f.size, false));
      } else if (f.kind == dlgfield_t::CHECK) {
        // A CHECK row has size 0 and its field must be an int, because it is read and written here
        // through an int pointer.
        controls_.push_back(new WCheck(hwnd, f.id, *(int*)field, false));
      } else {
        // A combo row uses two fields: offset leads to the ListData that supplies the choices,
        // while size and textOffset describe the text that receives the choice on OK. That text is
        // not read when the combo is filled.
        WCombo* combo = new WCombo(hwnd, f.id, f.size, false);
        ((ListData*)field)->FillCombo(combo->hwnd);
        controls_.push_back(combo);
      }
    }
    // TRUE lets Windows give the keyboard focus to the dialog's default control.
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  return EndOnOkCancel(LOWORD(wParam), [this] {
    // The second bound keeps the loop inside controls_ if it holds fewer entries than the table.
    // The fields of the remaining rows then keep their values.
    for (int i = 0; i < count_ && i < (int)controls_.size(); i++) {
      const dlgfield_t& f = fields_[i];
      char* field = buffer_ + f.offset;
      if (f.kind == dlgfield_t::EDIT) ((WEdit*)controls_[i])->GetText(field, f.size);
      else if (f.kind == dlgfield_t::CHECK) *(int*)field = ((WCheck*)controls_[i])->GetCheck() ? 1 : 0;
      else ((WCombo*)controls_[i])->GetText(buffer_ + f.textOffset, f.size);
    }
  }) ? TRUE : FALSE;
}

// ==========================================================================
// The dialogs, their controls in the order of their buffers' fields
// ==========================================================================

static const dlgfield_t rotate_fields[] = {EDIT(TRotateTransferBuffer, IDC_ROTATE_ROLL, roll),
                                           EDIT(TRotateTransferBuffer, IDC_ROTATE_PITCH, pitch),
                                           EDIT(TRotateTransferBuffer, IDC_ROTATE_YAW, yaw)};
// FIELDS expands to two arguments, the table and its row count, here 3. It needs the array itself,
// since sizeof on a pointer would give a wrong count.
TRotateDlg::TRotateDlg(HWND o, TRotateTransferBuffer* b) : TFieldDialog(o, IDD_ROTATE, b, FIELDS(rotate_fields)) {}

// EDIT takes offset and size from the struct: the three char[40] fields lie at 0, 40 and 80, each
// with size 40.
static const dlgfield_t scale_fields[] = {EDIT(TScaleTransferBuffer, IDC_SCALE_X, xScale),
                                          EDIT(TScaleTransferBuffer, IDC_SCALE_Y, yScale),
                                          EDIT(TScaleTransferBuffer, IDC_SCALE_Z, zScale)};
// The compiler checks the buffer's type here for the last time; the base class receives it as
// void*.
TScaleDlg::TScaleDlg(HWND o, TScaleTransferBuffer* b) : TFieldDialog(o, IDD_SCALE, b, FIELDS(scale_fields)) {}

static const dlgfield_t create_fields[] = {
    EDIT(TCreateTransferBuffer, IDC_CREATE_X, originX),      EDIT(TCreateTransferBuffer, IDC_CREATE_Y, originY),
    EDIT(TCreateTransferBuffer, IDC_CREATE_Z, originZ),      EDIT(TCreateTransferBuffer, IDC_CREATE_WIDTH_X, widthX),
    EDIT(TCreateTransferBuffer, IDC_CREATE_WIDTH_Y, widthY), EDIT(TCreateTransferBuffer, IDC_CREATE_WIDTH_Z, widthZ)};
TCreateDlg::TCreateDlg(HWND o, TCreateTransferBuffer* b) : TFieldDialog(o, IDD_CREATE, b, FIELDS(create_fields)) {}

static const dlgfield_t heights_fields[] = {EDIT(TSetHeightsTransferBuffer, IDC_HEIGHTS_BASE, baseLevel),
                                            EDIT(TSetHeightsTransferBuffer, IDC_HEIGHTS_HEIGHT, height)};
TSetHeightsDlg::TSetHeightsDlg(HWND o, TSetHeightsTransferBuffer* b)
    : TFieldDialog(o, IDD_SETHEIGHTS, b, FIELDS(heights_fields)) {}

// Field kinds may be mixed: moveOnly is an int at offset 0, so with a 4-byte int the texts start
// at 4, 44, 84 and 124.
static const dlgfield_t copy_fields[] = {
    CHECK(TCopyTransferBuffer, IDC_COPY_MOVE_ONLY, moveOnly), EDIT(TCopyTransferBuffer, IDC_COPY_X, xOffset),
    EDIT(TCopyTransferBuffer, IDC_COPY_Y, yOffset), EDIT(TCopyTransferBuffer, IDC_COPY_Z, zOffset),
    EDIT(TCopyTransferBuffer, IDC_COPY_COUNT, copies)};
TCopyDlg::TCopyDlg(HWND o, TCopyTransferBuffer* b) : TFieldDialog(o, IDD_COPY, b, FIELDS(copy_fields)) {}

static const dlgfield_t sphere_fields[] = {EDIT(TSphereTransferBuffer, IDC_SPHERE_HSTRIPS, hStrips),
                                           EDIT(TSphereTransferBuffer, IDC_SPHERE_VSTRIPS, vStrips),
                                           EDIT(TSphereTransferBuffer, IDC_SPHERE_INNER, innerRadius),
                                           EDIT(TSphereTransferBuffer, IDC_SPHERE_OUTER, outerRadius),
                                           EDIT(TSphereTransferBuffer, IDC_SPHERE_INNER_PERCENT, innerPercent),
                                           CHECK(TSphereTransferBuffer, IDC_SPHERE_FROM_SEED, fromSeed)};
TSphereDlg::TSphereDlg(HWND o, TSphereTransferBuffer* b) : TFieldDialog(o, IDD_SPHERE, b, FIELDS(sphere_fields)) {}

// Four texts fill bytes 0 to 159, so fromSeed is at 160, innerPercent at 164 and changeAxis at
// 204. A field inserted in the struct moves these offsets without a change to the table.
static const dlgfield_t cyl_fields[] = {EDIT(TCylTransferBuffer, IDC_CYL_SIDES, sides),
                                        EDIT(TCylTransferBuffer, IDC_CYL_STRIPS, strips),
                                        EDIT(TCylTransferBuffer, IDC_CYL_INNER, innerRadius),
                                        EDIT(TCylTransferBuffer, IDC_CYL_OUTER, outerRadius),
                                        CHECK(TCylTransferBuffer, IDC_CYL_FROM_SEED, fromSeed),
                                        EDIT(TCylTransferBuffer, IDC_CYL_INNER_PERCENT, innerPercent),
                                        CHECK(TCylTransferBuffer, IDC_CYL_CHANGE_AXIS, changeAxis)};
TCylDlg::TCylDlg(HWND o, TCylTransferBuffer* b) : TFieldDialog(o, IDD_CYLINDER, b, FIELDS(cyl_fields)) {}

// Row order decides the order of creating and reading the controls, not which field a control
// shows, as each row carries its own offset.
static const dlgfield_t n_fields[] = {EDIT(TNTransferBuffer, IDC_NSIDED_SIDES, sides),
                                      EDIT(TNTransferBuffer, IDC_NSIDED_RADIUS, radius),
                                      CHECK(TNTransferBuffer, IDC_NSIDED_CHANGE_AXIS, changeAxis),
                                      CHECK(TNTransferBuffer, IDC_NSIDED_FROM_SEED, fromSeed)};
TNDlg::TNDlg(HWND o, TNTransferBuffer* b) : TFieldDialog(o, IDD_NSIDED, b, FIELDS(n_fields)) {}

// The four tolerance fields are char[20], half the size of the texts in most other buffers. The
// edit limit follows through sizeof, so up to 19 characters come back.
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

static const dlgfield_t pyramid_fields[] = {EDIT(TPyramidTransferBuffer, IDC_PYRAMID_SIDES, sides),
                                            EDIT(TPyramidTransferBuffer, IDC_PYRAMID_RADIUS, radius),
                                            EDIT(TPyramidTransferBuffer, IDC_PYRAMID_HEIGHT, height),
                                            CHECK(TPyramidTransferBuffer, IDC_PYRAMID_CHANGE_AXIS, changeAxis),
                                            CHECK(TPyramidTransferBuffer, IDC_PYRAMID_FROM_SEED, fromSeed)};
TPyramidDlg::TPyramidDlg(HWND o, TPyramidTransferBuffer* b) : TFieldDialog(o, IDD_PYRAMID, b, FIELDS(pyramid_fields)) {}

// The last row pairs lightTypes, the list of choices, with lightType, the char[64] that holds the
// chosen text after OK.
static const dlgfield_t light_fields[] = {
    EDIT(TLightTransferBuffer, IDC_LIGHTS_X, xLights), EDIT(TLightTransferBuffer, IDC_LIGHTS_Y, yLights),
    EDIT(TLightTransferBuffer, IDC_LIGHTS_Z, zLights), EDIT(TLightTransferBuffer, IDC_LIGHTS_VALUE, lightValue),
    COMBO(TLightTransferBuffer, IDC_LIGHTS_TYPE, lightTypes, lightType)};
TLightDlg::TLightDlg(HWND o, TLightTransferBuffer* b) : TFieldDialog(o, IDD_LIGHTS, b, FIELDS(light_fields)) {}

// Sizes differ from row to row: selKey and className hold 63 characters, selValue 1023.
static const dlgfield_t select_fields[] = {COMBO(TSelectTransferBuffer, IDC_SELECT_CLASS, classes, className),
                                           EDIT(TSelectTransferBuffer, IDC_SELECT_KEY, selKey),
                                           EDIT(TSelectTransferBuffer, IDC_SELECT_VALUE, selValue),
                                           CHECK(TSelectTransferBuffer, IDC_SELECT_BY_ENTITY, byEntity),
                                           CHECK(TSelectTransferBuffer, IDC_SELECT_BY_KEY, byKey),
                                           CHECK(TSelectTransferBuffer, IDC_SELECT_BY_VALUE, byValue)};
TSelectDlg::TSelectDlg(HWND o, TSelectTransferBuffer* b) : TFieldDialog(o, IDD_SELECT, b, FIELDS(select_fields)) {}
