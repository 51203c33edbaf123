// mapconstruct.cpp -- stairs, wedges and arches made from the box of one seed brush; the dialogs
// preview them into a scratch entity, the commands build them in the map.
#include "model/construct.h"
#include <algorithm>
#include <cmath>

// ==========================================================================
// Stairs
// ==========================================================================

enum { STAIRS_REGULAR = 0, STAIRS_SPIRAL = 1, STAIRS_BLOCK = 2 };

// A plan point (x, y) at height z.
static void At(const float* plan, float z, float* out) {
  out[0] = plan[0], out[1] = plan[1], out[2] = z;
}

// Step i of a spiral at angle theta: a rectangle 2 hw wide from radius d to radius r in plan.
static void SpiralStep(Construction& c, float cx, float cy, float d, float r, float hw, float theta,
                       float bottom, float top) {
  // Angles are measured from +y towards +x, hence sine for x and cosine for y. At theta 0 the step
  // runs along +y, with its left side at -hw and its right side at +hw in x.
  const float quarter = CONSTRUCT_PI / 2;
  double s = std::sin(theta), co = std::cos(theta);
  float inner[2] = {RoundEven(cx + d * s), RoundEven(cy + d * co)};
  float outer[2] = {RoundEven(cx + r * s), RoundEven(cy + r * co)};
  float left[2] = {hw * std::sin(theta - quarter), hw * std::cos(theta - quarter)};
  float right[2] = {hw * std::sin(theta + quarter), hw * std::cos(theta + quarter)};
  float il[2], ir[2], ol[2], orr[2];
  for (int k = 0; k < 2; k++) {
    il[k] = RoundEven((double)inner[k] + left[k]);
    ir[k] = RoundEven((double)inner[k] + right[k]);
    ol[k] = RoundEven((double)outer[k] + left[k]);
    orr[k] = RoundEven((double)outer[k] + right[k]);
  }
  float ilT[3], irT[3], olT[3], orT[3], ilB[3], irB[3], olB[3], orB[3];
  At(il, top, ilT), At(ir, top, irT), At(ol, top, olT), At(orr, top, orT);
  At(il, bottom, ilB), At(ir, bottom, irB), At(ol, bottom, olB), At(orr, bottom, orB);
  // The three points of each face run clockwise seen from outside the step. Swapping two of them
  // would turn that plane round and put the step's volume on its wrong side.
  c.BeginFaceted();
  c.Face(ilT, irT, ilB);  // inner side
  c.Face(orT, olT, orB);  // outer side
  c.Face(olT, ilT, olB);  // left side
  c.Face(irT, orT, irB);  // right side
  c.Face(ilT, olT, irT);  // top
  c.Face(irB, orB, ilB);  // bottom
  c.EndFaceted();
}

int map::makeStairs(Entity* owner, SetBrush* seed, int apply, int type, int steps, int width, int gap,
                    int goingDown, int onXAxis, float turns, int centreDistance) {
  if (!seed || !owner) return 0;
  Construction c(owner, seed);
  const float* m = c.mins;
  const float* M = c.maxs;
  // At least two steps, because the spacing s divides by n - 1.
  int n = std::max(steps, 2);
  float h = (M[2] - m[2]) / n;
  // The gap comes off the top of each step and is capped to leave it some height: a box 64 high
  // with 4 steps has h 16, so a gap of 20 becomes 15. The next line catches negative gaps and
  // rises below 1.
  float g = gap > h - 1 ? Trunc(h - 1) : (float)gap;
  if (g < 0) g = 0;
  // r is the axis the stairs run along, cr the one they fill from side to side.
  int r = onXAxis ? 0 : 1, cr = 1 - r;
  float L = M[r] - m[r];
  // The width leaves at least one unit of advance per step. With L 128, 4 steps and width 32, s is
  // 32 and the steps meet end to end; width 48 gives s 26.67 and overlapping steps; width 200 is
  // cut to 125, with s 1.
  float w = std::max(1.0f, Trunc(std::min((float)width, L - (n - 1))));
  float s = (L - w) / (n - 1);

  float cx = Trunc((M[0] + m[0]) * 0.5f), cy = Trunc((M[1] + m[1]) * 0.5f);
  float hx = Trunc((M[0] - m[0]) * 0.5f), hy = Trunc((M[1] - m[1]) * 0.5f);
  float d = (float)centreDistance;
  // The outer radius fits the smaller half side of the box but stays at least 1 beyond the centre
  // distance: half side 64 gives 64 for distance 16, but 81 for distance 80, which reaches outside
  // the box.
  float radius = std::max(1.0f, std::min(hx, hy) - d) + d;
  float hw = (float)(width / 2);
  float delta = 2 * CONSTRUCT_PI * std::max(turns, 0.1f) / n;
  float theta = 0;

  for (int i = 0; i < n; i++) {
    // i sets the place or angle in plan and k the height level, so going down reverses the heights
    // alone.
    int k = goingDown ? n - 1 - i : i;
    float bottom = Trunc(m[2] + k * h), top = Trunc(m[2] + (k + 1) * h - g);
    float lo[3], hi[3];
    lo[cr] = Trunc(m[cr]), hi[cr] = Trunc(M[cr]);
    lo[2] = bottom, hi[2] = top;
    if (type == STAIRS_REGULAR) {
      float p = m[r] + i * s;
      lo[r] = Trunc(p), hi[r] = Trunc(p + w);
      c.Box(lo, hi);
    } else if (type == STAIRS_BLOCK) {
      // Block steps reach back to one end of the box, so each lies under all the higher ones. The
      // lowest has the full length L and the highest just w.
      if (goingDown) lo[r] = Trunc(m[r]), hi[r] = Trunc(m[r] + i * s + w);
      else lo[r] = Trunc(M[r] - ((n - 1 - i) * s + w)), hi[r] = Trunc(M[r]);
      c.Box(lo, hi);
    } else if (type == STAIRS_SPIRAL) {
      SpiralStep(c, cx, cy, d, radius, hw, theta, bottom, top);
      theta += delta;
    }
  }
  c.Finish(this, apply);
  // The rise per step before the gap is taken off, given for a preview as well as for a build.
  return (int)Trunc(h);
}

// ==========================================================================
// Wedge
// ==========================================================================

int map::makeWedge(Entity* owner, SetBrush* seed, int apply, int axis, bool flip) {
  if (numSelected() != 1 || !seed || !owner) return 2;
  Construction c(owner, seed);
  const float* m = c.mins;
  const float* M = c.maxs;
  // The wedge is the seed's box cut by one diagonal plane through its opposite corners p0 and p2.
  // p1 makes that plane parallel to y (axis 0), x (axis 1) or z (axis 2); for a box from 0 to 64,
  // axis 0 gives the plane x = z.
  float p0[3] = {m[0], m[1], m[2]}, p2[3] = {M[0], M[1], M[2]};
  float p1[3] = {M[0], m[1], M[2]};
  if (axis == 1) p1[0] = m[0], p1[1] = M[1], p1[2] = M[2];
  else if (axis == 2) p1[0] = M[0], p1[1] = M[1], p1[2] = m[2];
  // Exchanging two points reverses the plane's facing, so the other half of the box is kept.
  if (flip) std::swap(p0, p1);

  SetBrush* b = new SetBrush;
  b->initOwner(owner, m, M, &c.td);
  face_s* f = NewFace();
  VectorCopy(p0, f->planepts[0]);
  VectorCopy(p1, f->planepts[1]);
  VectorCopy(p2, f->planepts[2]);
  b->addObject(f);
  b->setTexturedef(&c.td);
  c.Take(b);
  return c.Finish(this, apply) ? 0 : 1;
}

// ==========================================================================
// Arch
// ==========================================================================

// A point (a, b, z) of the arch's frame into world coordinates.
struct ArchFrame {
  int a, b;
  bool swap;  // spanning Y: the first two points of every face trade places
  void Point(float va, float vb, float vz, float* out) const {
    out[a] = va, out[b] = vb, out[2] = vz;
  }
  void Face(Construction& c, const float (&p)[3][3]) const {
    // Exchanging the roles of x and y mirrors the frame, which would turn every face inside out;
    // trading two points restores the facing.
    if (swap) c.Face(p[1], p[0], p[2]);
    else c.Face(p[0], p[1], p[2]);
  }
};

int map::makeArch(Entity* owner, SetBrush* seed, int apply, int stones, int onXAxis, int postWidthPercent,
                  int rectangularTop) {
  if (numSelected() != 1 || !seed || !owner) return 2;
  Construction c(owner, seed);
  const float* m = c.mins;
  const float* M = c.maxs;
  int n = std::max(stones, 3);
  int percent = std::min(std::max(postWidthPercent, 5), 45);
  // With onXAxis set the arch spans y and its depth runs along x; otherwise the reverse. a is the
  // axis of the span, b that of the depth.
  ArchFrame frame = {onXAxis ? 1 : 0, onXAxis ? 0 : 1, onXAxis != 0};
  int a = frame.a, b = frame.b;

  float La = M[a] - m[a];
  float ca = RoundEven((M[a] + m[a]) * 0.5f);
  // For a box 128 wide and 128 high at 25 percent, W is 32, Ri 32, Ro 64 and P 64: posts 64 high
  // with a half ring on top. A height less than half the span plus 1 leaves no room for posts.
  float W = RoundEven(percent / 100.0f * La);
  float Ri = (La - 2 * W) * 0.5f;
  float Ro = Ri + W;
  float P = (M[2] - m[2]) - Ro;
  if (P < 1) return 1;
  float z0 = m[2] + P;
  // A rectangular top pushes the outer curve far outside the box, leaving the template planes to
  // trim the stones. This must follow P, which needs the round radius.
  if (rectangularTop) Ro = 8 * std::max({W, M[0] - m[0], M[1] - m[1], M[2] - m[2]}) + Ri;

  float A0 = RintF(m[a]), A1 = RintF(M[a]), Zt = RintF(M[2]);
  float templates[3][3][3];
  // Three planes: the two ends of the span and the top. The 0 and 16 merely spread the points
  // within each plane; they are not sizes.
  frame.Point(A0, m[b], 16, templates[0][0]), frame.Point(A0, m[b], 0, templates[0][1]);
  frame.Point(A0, M[b], 0, templates[0][2]);
  frame.Point(A1, m[b], 0, templates[1][0]), frame.Point(A1, m[b], 16, templates[1][1]);
  frame.Point(A1, M[b], 0, templates[1][2]);
  frame.Point(16, m[b], Zt, templates[2][0]), frame.Point(0, m[b], Zt, templates[2][1]);
  frame.Point(0, M[b], Zt, templates[2][2]);

  float step = CONSTRUCT_PI / n;
  // Three quarters of a full turn: sine -1 and cosine 0, the low end of the span at height z0.
  // Half a turn in n steps then passes over the top to the other end.
  float t0 = 4.712389f;
  for (int k = 0; k < n; k++, t0 += step) {
    // The next stone starts from this same sum, so both stones round their shared joint to the
    // same corners and leave no crack.
    float t1 = t0 + step;
    auto on = [&](float radius, float theta, float* out) {
      out[0] = RoundEven(ca + (double)radius * std::sin(theta));
      out[1] = RoundEven(z0 + (double)radius * std::cos(theta));
    };
    float I0[2], I1[2], O0[2], O1[2];
    on(Ri, t0, I0), on(Ri, t1, I1), on(Ro, t0, O0), on(Ro, t1, O1);
    auto pt = [&](const float* q, float vb, float* out) { frame.Point(q[0], vb, q[1], out); };
    float f[6][3][3];
    pt(I1, M[b], f[0][0]), pt(I0, M[b], f[0][1]), pt(I0, m[b], f[0][2]);  // inner curve
    pt(O1, m[b], f[1][0]), pt(O0, m[b], f[1][1]), pt(O0, M[b], f[1][2]);  // outer curve
    pt(O1, M[b], f[2][0]), pt(O0, M[b], f[2][1]), pt(I0, M[b], f[2][2]);  // side at M[b]
    pt(I1, m[b], f[3][0]), pt(I0, m[b], f[3][1]), pt(O0, m[b], f[3][2]);  // side at m[b]
    pt(O1, M[b], f[4][0]), pt(I1, M[b], f[4][1]), pt(I1, m[b], f[4][2]);  // joint at t1
    pt(O0, m[b], f[5][0]), pt(I0, m[b], f[5][1]), pt(I0, M[b], f[5][2]);  // joint at t0
    c.BeginFaceted();
    for (auto& face : f) frame.Face(c, face);
    if (rectangularTop)
      for (auto& face : templates) frame.Face(c, face);
    c.EndFaceted();
  }

  float lo[3], hi[3];
  // The posts end at m[2] + P, the height z0 where the ring starts, and are as wide as the ring is
  // thick.
  lo[b] = m[b], hi[b] = M[b], lo[2] = m[2], hi[2] = m[2] + P;
  lo[a] = m[a], hi[a] = m[a] + W;
  c.Box(lo, hi);
  lo[a] = M[a] - W, hi[a] = M[a];
  c.Box(lo, hi);
  c.Finish(this, apply);
  return 0;
}
