// xydragops.h -- what the plan views' drag operations share between their files: the 3D
// refresh rule, status texts, undo records and the face-drag redraws.
#pragma once

class map;
class TXYViewWindow;

// The undo mode that takes the whole map.
const int XY_UNDO_WHOLE_MAP = 4;

// The 3D view after a move: with `trackxyin3d` its selection, or all of it when the camera turned;
// without, all of it only when the camera turned and the software renderer draws it.
void XYDrag_Refresh3D(bool turned);
// Text into a status-bar part, without redrawing the bar.
void XYDrag_Status(int part, const char* text);
// "Size (%i %i %i)" of the first selected brush in the size part.
void XYDrag_ShowSize(map* m);
// The current camera turns toward the selection when the settings ask; whether it turned.
bool XYDrag_TurnCamera(map* m);
// The whole map as it is now, kept as the undo record `label` once the change is known to happen.
map* XYDrag_TakeCopy(map* m);
void XYDrag_KeepCopy(map* m, map* before, const char* label);

// Face, current-face, shear and vertex drags: the first selected brush over the base layer.
bool XYFace_Redraw(TXYViewWindow* v, bool turned);
void XYFace_Release(TXYViewWindow* v);
// Multi-face and edge drags: the selection layer into the window.
bool XYMulti_Redraw(TXYViewWindow* v, bool turned);
void XYMulti_Release();
