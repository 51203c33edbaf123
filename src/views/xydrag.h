// xydrag.h -- the operations behind the plan views' mouse actions: start, move step and release
// of each action code, called by the mouse dispatch.
#pragma once

class TXYViewWindow;

// The action codes of the mouse set-ups.
enum {
  XYA_NONE = 0,
  XYA_CAMERADIRECTION = 1,
  XYA_NEWBRUSH = 2,
  XYA_ROTATE = 3,
  XYA_SELECT = 4,
  XYA_CAMERADRAG = 5,
  XYA_ADDCLIPPOINT = 6,
  XYA_TEXTUREBRUSH = 7,
  XYA_TEXTUREFACE = 8,
  XYA_FACEDRAG = 9,
  XYA_BRUSHDRAG = 10,
  XYA_CURFACEDRAG = 11,
  XYA_SHEAR = 12,
  XYA_VERTEXDRAG = 13,
  XYA_ENTITYCONNECT = 14,
  XYA_CLIPPOINTDRAG = 15,
  XYA_CLIPPLANEDRAG = 16,
  XYA_MOVECAMERA = 17,
  XYA_SELECTTOTAL = 18,
  XYA_MULTIFACEDRAG = 19,
  XYA_MULTIFACEDRAGSTRICT = 20,
  XYA_EDGEDRAG = 21,
  XYA_KNOB = 72,
  XYA_OBJECTTOOL = 73,
};

// What a start operation answers.
enum xystart_t { XYS_DECLINE, XYS_DONE, XYS_DRAG };

// Starts action `code` on the view: `work` is the working point (u, v), p and q the picking
// ray. A drag start sets the view's dragSnap when its points snap to the grid; the caller then
// snaps dragStart, sets dragAction and captures the mouse.
xystart_t XYActionStart(TXYViewWindow* v, int code, float work[2], float* p, float* q,
                        bool doubleClick);
// The move step and redraw of the running action (the view's dragStep and dragTotal are set).
// True when the action ended the move itself (the caller's finishing steps are skipped).
bool XYActionMove(TXYViewWindow* v, int code);
// The release step of the running action.
void XYActionRelease(TXYViewWindow* v, int code);
// Escape during the running action: the map as it was before the press, the undo record from
// before it in place; the caller then ends the drag with its release step.
void XYActionCancel(TXYViewWindow* v, int code);

// The rotation of a running rotate drag in whole degrees at the view's dragCurrent, stepped by
// `rotate_step`; the status read-out and the move step share it.
int XYRotateDegrees(TXYViewWindow* v);

// ==========================================================================
// The operations behind the action codes
// ==========================================================================

class map;
class SetBrush;

// The drag that runs (one at a time: the mouse is captured by one view).
extern SetBrush* selBrush;       // the selection box of a box selection; not in any entity
extern SetBrush* newbrush;       // the brush being drawn
extern float neworg[3];          // the fixed corner of either box
extern float newdrag[3];         // its moving corner
extern map* rotateMap;           // a copy of the selection that previews a rotation
extern float rpy[3];             // the rotation in degrees about x, y and z
extern int eyetomove;            // the camera being dragged
extern float xydrag_eye[3];      // the eye point at the start of a pan
extern float xydrag_offset_U, xydrag_offset_V;
// Forgets what the drag under way kept at its press, as at start-up.
void XYDrag_ResetPress();

// Start operations: whether the action accepts. `work` is the working point (u, v).
bool selBrushDragFrom(TXYViewWindow* v, const float work[2], float* p, float* q, bool doubleClick);
bool newBrushDragFrom(TXYViewWindow* v, const float work[2]);
bool vertexRotate(TXYViewWindow* v, const float work[2]);
bool cameraDragFrom(TXYViewWindow* v, const float work[2]);
bool planeDragFrom(TXYViewWindow* v, const float work[2]);
bool currentFaceDragFrom(TXYViewWindow* v);
bool shearDragFrom(TXYViewWindow* v, const float work[2]);
bool vertexDragFrom(TXYViewWindow* v, const float work[2]);
bool edgeDragFrom(TXYViewWindow* v, const float work[2]);
bool planeDragFromMulti(TXYViewWindow* v, const float work[2], int code);

// Move steps on the step (u, v); each answers whether the current camera turned toward the
// selection. SelCallback selects by touching (4) or containing (18) box.
bool SelCallback(TXYViewWindow* v, int code, const float step[2]);
bool NewCallback(TXYViewWindow* v, const float step[2]);
bool RotateCallback(TXYViewWindow* v, float radians);
bool DragCallback(TXYViewWindow* v, const float step[2]);
bool ControlCallback(TXYViewWindow* v, const float step[2]);
bool MultiControlCallback(TXYViewWindow* v, const float step[2]);

// A rotation angle in whole degrees, stepped toward 0 by `rotate_step` when that lies in 2..359.
int XY_RotateStep(float radians);
