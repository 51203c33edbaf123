// glscene.h -- the OpenGL 3D view: the command-line choices of its pixel format, the camera
// matrix and the state shared by the passes of one frame.
#pragma once

class map;
class SetBrush;
struct face_s;
struct qtexture_s;

// Set from the command line.
extern int singleBuffer;    // "-single": one buffer, frames end with glFinish
extern int cColorBits;      // "-colorbits"
extern int cDepthBits;      // "-depthbits"

// While set, every pass skips selected brushes (the rotation preview draws the rest first).
extern int glUnselectedOnly;
// True while the flat and wire passes leave the selection's edge knobs to a pass of their own, so
// that what they draw does not depend on the selection. Not while the clipper previews its cut:
// the knobs of the cut copies are drawn with them.
bool glEdgeKnobsApart();
// True when a face's plane turns its back to the frame's eye by a clear margin: the face culling
// would drop all of it, so the passes leave it out before it costs a vertex.
bool glFacesAway(const face_s* f);
// True when the fill pass draws every face of a brush opaque and none is cut by the near plane:
// an edge between two of its faces turned away then lies behind its faces towards the eye.
bool glBackEdgesHidden(SetBrush* b);
// Raised by the textured pass when it left out a sky face for the sky box.
extern int glSkyboxNotEmpty;

// The modelview matrix of the map's current camera: rows right, up and minus the view direction,
// then minus the camera position.
void b_glSetMatrix(map* m);
// The camera's basis as the matrix uses it: view direction, right and up.
void glCameraBasis(float pitch, float yaw, float* view, float* right, float* up);
// The texture record of a face, fetched from the texture store and cached on it when missing.
qtexture_s* glFaceTexture(face_s* f);
// The current camera position of a map.
const float* glCameraPosition(map* m);
