// xydragops.h -- what the plan views' drag operations share between their files: the 3D
// refresh rule, status texts, the camera turn and the face-drag redraws.
#pragma once

class map;
class SetBrush;
class TXYViewWindow;

// A world point at (u, v) on the view's axes and `depth` on its depth axis.
void XYDrag_ViewPoint(const TXYViewWindow* v, const float uv[2], float depth, float* out);
// "Size (x y z)": the truncated extents of a brush's bounds.
void XYDrag_SizeText(char* out, int size, const SetBrush* b);

// The 3D view after a move: with `trackxyin3d` its selection, or all of it when the camera turned;
// without, all of it only when the camera turned and the software renderer draws it.
void XYDrag_Refresh3D(bool turned);
// Text into a status-bar part, without redrawing the bar.
void XYDrag_Status(int part, const char* text);
// The current camera turns toward the selection when the settings ask; whether it turned.
bool XYDrag_TurnCamera(map* m);

// Face, current-face, shear and vertex drags: the first selected brush over the base layer.
bool XYFace_Redraw(TXYViewWindow* v, bool turned);
void XYFace_Release(TXYViewWindow* v);
// Multi-face and edge drags: the selection layer into the window.
bool XYMulti_Redraw(TXYViewWindow* v, bool turned);
void XYMulti_Release();
