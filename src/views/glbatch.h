// glbatch.h -- the faces and outlines of a 3D-view pass gathered in client memory and drawn a
// texture at a time. Under Wine every OpenGL call crosses into the host's library, and one call a
// vertex cost more than the drawing; a pass of a big map is a few calls this way.
#pragma once
#include <cstdint>

struct winding_s;

// The colour (RGBA) of the vertices appended next.
void glBatchColor(unsigned char r, unsigned char g, unsigned char b, unsigned char a = 255);
// A face's first `points` corners (all for 0) as a filled polygon with the plane's normal, in
// the bound texture `texture` whose size maps the corners' s and t (0: untextured).
void glBatchFace(const winding_s* w, const float* normal, int texture = 0, int width = 0, int height = 0,
                 int points = 0);
// A winding's edges as lines, drawn unlit: those whose bit is set in `edges`, bit i for the edge
// from point i to the next.
void glBatchOutline(const winding_s* w, uint64_t edges = ~0ull);
// Draws what was gathered, with the state that is current now, and empties the batch. Anything
// that changes that state or draws by itself between two appends flushes first.
void glBatchFlush();
