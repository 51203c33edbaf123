// handlers_faceattr.h -- texture attributes of the selection: the apply commands of the surface
// window and its flag and contents buttons.
#pragma once

// The texture window's current definition on the selected brush's current face, or on every face
// of each selected brush.
void CmFaceTexture();
void CmBrushTexture();
// Quake 2 contents or surface flags of every face of the selected brushes: mode -1 clears the
// bits, 0 sets the field to them, 1 adds them; any other mode does nothing.
void CmBrushContents(int bits, int mode);
void CmBrushFlags(int bits, int mode);
