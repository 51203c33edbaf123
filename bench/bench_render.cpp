// bench_render.cpp -- textured software frames of a map: bench_render <quake|hexen2|quake2> <in.map> <width> <height>.
// The camera stands at the first info_player_start (else the centre of the world's bounds) and
// turns 12 degrees a frame, as the 3D view's frame timing does; prints the face count and the
// median frame time.
#include "app/mapslots.h"
#include "benchmaps.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "model/ent.h"
#include "model/map.h"
#include "textures/texcolor.h"
#include "textures/texwindow.h"
#include "views/editwin.h"
#include "views/render.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

static const int FRAMES = 30;

static int GameType(const char* name) {
  const char* names[] = {"quake", "hexen2", "quake2"};
  for (int i = 0; i < 3; i++)
    if (!strcmp(name, names[i])) return i;
  return -1;
}

int main(int argc, char** argv) {
  int game = argc == 5 ? GameType(argv[1]) : -1;
  int w = argc == 5 ? atoi(argv[3]) : 0, h = argc == 5 ? atoi(argv[4]) : 0;
  if (game < 0 || w < 1 || h < 1 || w > RENDER_MAX_WIDTH || h > RENDER_MAX_HEIGHT) {
    fprintf(stderr, "usage: bench_render <quake|hexen2|quake2> <in.map> <width 1-%d> <height 1-%d>\n",
            RENDER_MAX_WIDTH, RENDER_MAX_HEIGHT);
    return 2;
  }
  // Nobody answers a benchmark: a missing wad or any question takes its default, so the map
  // loads with placeholder textures instead of waiting for a chooser.
  Prompt_SetFileResponder([](prompt_file_t&, char*, int) { return false; });
  Prompt_SetResponder([](const char*, const char*, unsigned style) {
    return (style & 0xF) == PROMPT_YESNO || (style & 0xF) == PROMPT_YESNOCANCEL ? PROMPT_IDNO : PROMPT_IDOK;
  });
  set.game = set.game_type = game;
  set.drawmode = 2;
  for (int k = 0; k < 256; k++) set.palette[k * 3] = set.palette[k * 3 + 1] = set.palette[k * 3 + 2] = (unsigned char)k;
  texWindow = new TTextureWindow;
  texColorMap = new TColorMap(set.palette);
  map* m = new map;
  map_i[0] = m;
  set.map_current = 0, set.map_count = 1, set.map_open = 1;
  if (!m->readMapFile(argv[2])) {
    fprintf(stderr, "bench_render: cannot read %s\n", argv[2]);
    return 1;
  }
  int faces = 0;
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
      b->setDrawable();
      for (face_s* f = b->faces.next; f != &b->faces; f = f->next) faces += f->w != nullptr;
    }

  std::vector<unsigned char> colour((size_t)REN_RowBytes(w, set.sin_mode) * (h + 1) + 3);
  std::vector<float> depth((size_t)w * (h + 1) + 1);
  r_picbuffer = colour.data();
  r_zbuffer = depth.data();
  r_width = w, r_height = h;
  EditSize = {w, h};
  r_colormap = texColorMap->table;
  float eye[3];
  StartPoint(m, eye);
  VectorCopy(eye, r_origin);
  std::vector<double> times;
  float yaw = 0;
  for (int frame = 0; frame < FRAMES; frame++, yaw += 0.2094395f) {
    auto start = std::chrono::steady_clock::now();
    float M[4][4], P[4][4];
    findQ(M, P, vec3_origin, 0, 0, yaw);
    for (int i = 0; i < 3; i++)
      for (int j = 0; j < 3; j++) r_matrix[i][j] = M[i][j];
    r_lightyaw = yaw;
    REN_BeginCamera();
    REN_ClearBuffers();
    for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
      for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
        if (b->IsDrawable()) b->CameraRenderSelf();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  printf("faces %d\n", faces);
  printf("frame_ms %.3f\n", times[times.size() / 2]);
  return 0;
}
