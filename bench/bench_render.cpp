// bench_render.cpp -- frames of a map:
//   bench_render <quake|hexen2|quake2> <in.map> <width> <height> [soft|gl] [wire|flat|textured]
// The camera stands at the first info_player_start (else the centre of the world's bounds) and
// turns 12 degrees a frame, as the 3D view's frame timing does; prints the face count and the
// median frame time. `soft` (the default) times the 3D view's software frame of brushes on its
// buffers, `gl` the OpenGL 3D view's frame in a window of that size; the drawing mode is textured
// unless named.
#include "app/mapslots.h"
#include "benchmaps.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "model/ent.h"
#include "model/map.h"
#include "textures/texcolor.h"
#include "textures/texwindow.h"
#include "views/editwin.h"
#include "views/glscene.h"
#include "views/render.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <windows.h>
#include <GL/gl.h>

static const int FRAMES = 30;

static int GameType(const char* name) {
  const char* names[] = {"quake", "hexen2", "quake2"};
  for (int i = 0; i < 3; i++)
    if (!strcmp(name, names[i])) return i;
  return -1;
}

// A frame with an MDI client, as the editor's, holding the OpenGL 3D view at the size.
static TEditWindow* MakeGLView(int w, int h) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "bench_render";
  RegisterClassA(&wc);
  HWND frame = CreateWindowA("bench_render", "bench_render", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, w + 100,
                             h + 100, nullptr, nullptr, wc.hInstance, nullptr);
  CLIENTCREATESTRUCT ccs = {nullptr, 1};
  HWND client = CreateWindowA("MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, w + 80, h + 80,
                              frame, nullptr, wc.hInstance, &ccs);
  if (!client) return nullptr;
  TEditWindow* view = new TEditWindow(client, "bench");
  view->x = 0, view->y = 0, view->width = w, view->height = h;
  if (!view->Create(true) || !view->glRC) return nullptr;
  // The client area is the frame's size: the window's less its border and caption.
  RECT r;
  GetClientRect(view->hwnd, &r);
  SetWindowPos(view->hwnd, nullptr, 0, 0, 2 * w - r.right, 2 * h - r.bottom, SWP_NOMOVE | SWP_NOZORDER);
  editWindow = view;
  return view;
}

// The drawing mode's number as the settings hold it (0 wire, 1 flat, 2 textured), or -1.
static int DrawMode(const char* name) {
  const char* names[] = {"wire", "flat", "textured"};
  for (int i = 0; i < 3; i++)
    if (!strcmp(name, names[i])) return i;
  return -1;
}

int main(int argc, char** argv) {
  bool args = argc >= 5 && argc <= 7;
  int game = args ? GameType(argv[1]) : -1;
  int w = args ? atoi(argv[3]) : 0, h = args ? atoi(argv[4]) : 0;
  const char* path = argc >= 6 ? argv[5] : "soft";
  bool gl = !strcmp(path, "gl");
  int mode = DrawMode(argc == 7 ? argv[6] : "textured");
  if (game < 0 || w < 1 || h < 1 || w > RENDER_MAX_WIDTH || h > RENDER_MAX_HEIGHT || (!gl && strcmp(path, "soft")) ||
      mode < 0) {
    fprintf(stderr,
            "usage: bench_render <quake|hexen2|quake2> <in.map> <width 1-%d> <height 1-%d> [soft|gl] "
            "[wire|flat|textured]\n",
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
  set.drawmode = mode;
  r_drawwire = mode == 0, r_drawflat = mode == 1;
  set.gl_mode = gl;
  for (int k = 0; k < 256; k++) set.palette[k * 3] = set.palette[k * 3 + 1] = set.palette[k * 3 + 2] = (unsigned char)k;
  texWindow = new TTextureWindow;
  texColorMap = new TColorMap(set.palette);
  map* m = new map;
  map_i[0] = m;
  set.map_current = 0, set.map_count = 1, set.map_open = 1;
  // The view first: the map's textures are uploaded into its context as the map is read.
  TEditWindow* view = gl ? MakeGLView(w, h) : nullptr;
  if (gl && !view) {
    fprintf(stderr, "bench_render: no OpenGL context\n");
    return 1;
  }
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
  renCamera.colormap = texColorMap->table;
  float eye[3];
  StartPoint(m, eye);
  VectorCopy(eye, r_origin);
  VectorCopy(eye, m->cameras[0]);
  m->current_camera = 0;
  std::vector<double> times;
  float yaw = 0;
  for (int frame = 0; frame < FRAMES; frame++, yaw += 0.2094395f) {
    auto start = std::chrono::steady_clock::now();
    if (gl) {
      m->camera_angles[0][1] = 0, m->camera_angles[0][2] = yaw;
      view->drawScene();
      glFinish();
    } else {
      float M[4][4], P[4][4];
      findQ(M, P, vec3_origin, 0, 0, yaw);
      for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) r_matrix[i][j] = M[i][j];
      renCamera.lightyaw = yaw;
      REN_BeginCamera();
      REN_ClearBuffers();
      TEditWindow::DrawBrushes(m, false);
      TEditWindow::DrawBrushes(m, true);
    }
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  printf("faces %d\n", faces);
  printf("frame_ms %.3f\n", times[times.size() / 2]);
  return 0;
}
