// glbatch.cpp -- the 3D view's vertex batch: indexed triangles a texture, and lines, drawn from
// client arrays.
#include "views/glbatch.h"
#include "views/glutil.h"
#include "model/winding.h"
#include <windows.h>
#include <GL/gl.h>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace {

struct batch_vertex_t {
  float xyz[3];
  float st[2];
  float normal[3];
  unsigned char rgba[4];
};

struct batch_run_t {
  int texture = 0;
  std::vector<batch_vertex_t> vertices;
  std::vector<GLuint> indices;
};

// The runs keep their memory from frame to frame; a frame of a big map reuses it.
// lifetime: per frame: the runs are emptied when the batch is drawn, keeping their memory and
// each texture's run for the next frame; the colour stays until set again.
// threads: main thread only (the thread of the GL context).
struct batch_state_t {
  std::vector<batch_run_t> faceRuns;
  std::unordered_map<int, size_t> runOfTexture;
  batch_run_t lineRun;
  unsigned char colour[4] = {255, 255, 255, 255};
};
batch_state_t batch;

batch_run_t& FaceRun(int texture) {
  auto found = batch.runOfTexture.find(texture);
  if (found != batch.runOfTexture.end()) return batch.faceRuns[found->second];
  batch.runOfTexture[texture] = batch.faceRuns.size();
  batch.faceRuns.emplace_back();
  batch.faceRuns.back().texture = texture;
  return batch.faceRuns.back();
}

GLuint Append(batch_run_t& run, const float* point, const float* normal, int width, int height) {
  batch_vertex_t v;
  for (int k = 0; k < 3; k++) v.xyz[k] = point[k], v.normal[k] = normal ? normal[k] : 0;
  v.st[0] = width > 0 ? point[3] / width : 0;
  v.st[1] = height > 0 ? point[4] / height : 0;
  for (int k = 0; k < 4; k++) v.rgba[k] = batch.colour[k];
  run.vertices.push_back(v);
  return (GLuint)run.vertices.size() - 1;
}

void Draw(const batch_run_t& run, GLenum mode, bool lit, bool textured) {
  const batch_vertex_t* base = run.vertices.data();
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, sizeof(batch_vertex_t), base->xyz);
  glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(batch_vertex_t), base->rgba);
  if (lit) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, sizeof(batch_vertex_t), base->normal);
  }
  if (textured) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, sizeof(batch_vertex_t), base->st);
  }
  glDrawElements(mode, (GLsizei)run.indices.size(), GL_UNSIGNED_INT, run.indices.data());
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

void Clear(batch_run_t& run) {
  run.vertices.clear();
  run.indices.clear();
}

}  // namespace

void glBatchColor(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
  batch.colour[0] = r, batch.colour[1] = g, batch.colour[2] = b, batch.colour[3] = a;
}

void glBatchFace(const winding_s* w, const float* normal, int texture, int width, int height, int points) {
  int n = points > 0 && points < w->numpoints ? points : w->numpoints;
  if (n < 3) return;
  batch_run_t& run = FaceRun(texture);
  GLuint first = Append(run, w->points[0], normal, width, height);
  for (int i = 1; i < n; i++) Append(run, w->points[i], normal, width, height);
  // The polygon is convex: a fan from its first corner.
  for (int i = 2; i < n; i++) {
    run.indices.push_back(first);
    run.indices.push_back(first + i - 1);
    run.indices.push_back(first + i);
  }
}

void glBatchOutline(const winding_s* w, uint64_t edges) {
  int n = w->numpoints;
  if (n < 2 || !edges) return;
  GLuint first = (GLuint)batch.lineRun.vertices.size();
  for (int i = 0; i < n; i++) Append(batch.lineRun, w->points[i], nullptr, 0, 0);
  for (int i = 0; i < n; i++) {
    if (!(edges >> i & 1)) continue;
    batch.lineRun.indices.push_back(first + i);
    batch.lineRun.indices.push_back(first + (i + 1) % n);
  }
}

void glBatchFlush() {
  for (batch_run_t& run : batch.faceRuns) {
    if (run.indices.empty()) continue;
    if (run.texture > 0) glBindTexture(GL_TEXTURE_2D, (GLuint)run.texture);
    Draw(run, GL_TRIANGLES, true, run.texture > 0);
    Clear(run);
  }
  if (!batch.lineRun.indices.empty()) {
    glShadingOff();
    Draw(batch.lineRun, GL_LINES, false, false);
    glShadingOn();
    Clear(batch.lineRun);
  }
}
