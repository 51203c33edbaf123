// texanim.cpp -- the texture browser's animation: chains step frame by frame, Quake skies
// scroll and liquids ripple, drawn straight onto the window on a timer.
#include "texwindow.h"
#include "core/sysui.h"
#include "model/maplist.h"
#include "core/settings.h"
#include "model/map.h"

// Animation runs on a window timer: StartAnimation arms it, ticks arrive at EvTimer, and
// RedrawAnimated moves the visible animated textures on by one step and paints them over the grid
// already on the window. Chain frames, sky offsets and anim_tick keep their values between ticks,
// so the speed follows the timer's delay. Clearing set.tex_animate is enough to stop it, as a
// later tick then kills the timer.
enum { ANIMATION_TIMER = 2 };

void TTextureWindow::StartAnimation() {
  if (hwnd) SetTimer(hwnd, ANIMATION_TIMER, (UINT)set.tex_timerdelay, nullptr);
  set.tex_animate = 1;
}

void TTextureWindow::StopAnimation() {
  if (hwnd) KillTimer(hwnd, ANIMATION_TIMER);
  set.tex_animate = 0;
}

void TTextureWindow::EvTimer(unsigned id) {
  // Ticks are dropped here with the timer still running, so the animation goes on from the same
  // step once a map is open and the program active again.
  if (!set.map_open || !SysUI_AppActive()) return;
  if (!set.tex_animate) {
    KillTimer(hwnd, ANIMATION_TIMER);
    return;
  }
  if (id == ANIMATION_TIMER) RedrawAnimated();
}

static void FillDot(HDC dc, const texrect_t& r, HBRUSH brush) {
  RECT box = {r.left, r.top, r.right, r.bottom};
  FillRect(dc, &box, brush);
}

void TTextureWindow::RedrawAnimated() {
  if (!hwnd || !IsVisible() || !set.map_open) return;
  map* m = set.map_current >= 0 && set.map_current < MAX_MAPS ? map_i[set.map_current] : nullptr;
  if (!m || !m->texture_list) return;
  // Leaving here, before anim_tick is raised, holds the frames and the water still as well as the
  // drawing.
  if (!grid_dc || !grid_bitmap || !strip_dc || !strip_bitmap || mouse_mode != 0) return;

  // The water phase is the tick modulo 16, which the lowering by 2048 keeps.
  if (++anim_tick > 16384) anim_tick -= 2048;
  HDC dc = GetDC(hwnd);
  SetStretchBltMode(dc, COLORONCOLOR);
  HBRUSH selected = CreateSolidBrush(set.color_selectedtexture);
  HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  top_row = scroll.v.nPos;
  int n = set.show_tex_names;
  int k = 0;
  for (int r = 0; r <= row_count && k < m->texture_count; r++) {
    for (int c = 0; c < columns && k < m->texture_count; c++, k++) {
      // The row cut off at the bottom stays still.
      if (r < top_row || r >= top_row + visible_rows) continue;
      texInfo_t* t = m->texture_list[k];
      if (!t || (t->anim_kind == TEX_ANIM_NONE && !t->isSkyQ1() && !t->isWarp())) continue;
      texInfo_t* p = t;
      // The frame counter stays on the listed texture t while p becomes the picture drawn: with
      // three frames it runs 0, 1, 2, 0.
      if (!t->isSkyQ1() && t->anim_kind == TEX_ANIM_CHAIN && t->anim_frames && t->frame_count > 0) {
        if (++t->current_frame >= t->frame_count) t->current_frame = 0;
        p = t->anim_frames[t->current_frame];
        if (!p) continue;
      }
      if (!p->bitmap) continue;
      // The new sky or water image is written into p->pixels, the buffer StretchDIBits then
      // paints.
      if (set.tex_animatesky && p->isSkyQ1()) CreateSkyBits(p->width, p->height, p->sky, p->pixels);
      if ((t->isWarp() || t->anim_kind == TEX_ANIM_WARP) && p->sky)
        CreateWaterBits(p->width, p->height, p->sky, p->pixels);

      int x = c * cell_width + 5 * n, y = grid_top + (r - top_row) * cell_height;
      RECT src = {0, 0, 0, 0}, dst;
      GetTextureDisplayRects(x, y, &src, &dst, p, set.texture_width, set.texture_height);
      if (p->pixels)
        StretchDIBits(dc, dst.left, dst.top, dst.right - dst.left, dst.bottom - dst.top, 0, 0, src.right,
                      src.bottom, p->pixels, (const BITMAPINFO*)p->bitmap, DIB_RGB_COLORS, SRCCOPY);
      if (t->selected && !n) {
        RECT dot = {x + 1, y + 1, x + 4, y + 4};
        FillRect(dc, &dot, selected);
      }
      // Dots show the place in the chain: the current frame's is yellow, the others red, with room
      // for 64.
      if (t->frame_count > 0) {
        texrect_t dots[64];
        int count = TexLayout_FrameDots(x, y, set.texture_width, set.texture_height, t->frame_count, dots, 64);
        for (int j = 0; j < count; j++) FillDot(dc, dots[j], j == t->current_frame ? yellow : red);
      }
    }
  }
  ReleaseDC(hwnd, dc);
  DeleteObject(selected);
  DeleteObject(yellow);
  DeleteObject(red);
}
