// mapsolids.cpp -- the single selected brush replaced by a hollow sphere, a tube, an N-sided prism
// or a pyramid, built in the world.
#include "model/construct.h"
#include <algorithm>
#include <cmath>
#include <vector>

static const float TWO_PI = 6.2831855f;

// The seed of a solid: the map's single selected brush, or null.
static SetBrush* SolidSeed(map* m) {
  // Each maker returns 0 when this gives null, so nothing is built with no brush or several
  // selected. The world must exist because the makers pass it to Construction.
  if (m->numSelected() != 1 || !m->world) return nullptr;
  return m->selectedBrush();
}

static int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

// ==========================================================================
// Sphere
// ==========================================================================

// The sphere's points: each full ring holds one point per longitude, a pole one point for all.
struct SphereRing {
  bool pole;
  int first;  // index of its first point
};

// Cuts the shell between two radii into cells, one brush for each pair of neighbouring longitudes
// between two neighbouring rings. The seed's box gives the centre, and with boundsFromSeed the
// radii as well.
int map::makeSphere(int horizontalStrips, int verticalStrips, int innerRadius, int outerRadius, int boundsFromSeed,
                    int innerPercent) {
  SetBrush* seed = SolidSeed(this);
  if (!seed) return 0;
  Construction c(world, seed);
  const float* m = c.mins;
  const float* M = c.maxs;
  float C[3] = {Trunc((m[0] + M[0]) * 0.5f), Trunc((m[1] + M[1]) * 0.5f), Trunc((m[2] + M[2]) * 0.5f)};

  float ri = (float)innerRadius, ro = (float)outerRadius;
  if (boundsFromSeed) {
    // The smallest extent decides, so the ball fits the box before the widening by cw: a 128 x 128
    // x 64 box gives ro 32, and an innerPercent of 50 then gives ri 16.
    ro = 0.5f * std::min({9999.0f, Trunc(M[0] - m[0]), Trunc(M[1] - m[1]), Trunc(M[2] - m[2])});
    ri = ro * innerPercent / 100;
  }
  float cw = std::cos(TWO_PI / (2 * std::max(verticalStrips, 1)));
  float Ri = std::max(1.0f, ri / cw), Ro = ro / cw;
  // Keeps the outer radius above the inner one; with equal radii the cells would have no
  // thickness.
  if (Ri >= Ro) Ro = Ri + 1;

  int Hc = Clamp(horizontalStrips, 2, 100);
  // Vc counts rings, not strips: 8 strips need 9 rings, both ends included. The lower limit of 2
  // also keeps the step CONSTRUCT_PI / (Vc - 1) from dividing by zero.
  int Vc = Clamp(verticalStrips + 1, 2, 100);
  std::vector<float> lonCos(Hc), lonSin(Hc);
  float theta = 0;
  for (int j = 0; j < Hc; j++, theta += TWO_PI / Hc) lonCos[j] = std::cos(theta), lonSin[j] = std::sin(theta);

  // Unit points ring by ring from the south pole; the table holds whatever the counts need.
  std::vector<SphereRing> rings(Vc);
  std::vector<float> unit;
  unit.reserve((size_t)Vc * Hc * 3);
  float phi = -1.5707964f;
  for (int r = 0; r < Vc; r++, phi += CONSTRUCT_PI / (Vc - 1)) {
    float cp = std::cos(phi), sp = std::sin(phi);
    rings[r].first = (int)(unit.size() / 3);
    // A tolerance, since the summed phi does not land exactly on a quarter turn. From 32 strips
    // on, the ring next to each end passes the test too (sin(pi/32) is about 0.098) and shrinks to
    // one point on the axis.
    rings[r].pole = std::fabs(cp) < 0.1f;
    if (rings[r].pole) {
      unit.insert(unit.end(), {0, sp, 0});
      continue;
    }
    // The sine goes into y, so the axis through the poles runs along y and the longitudes turn in
    // the x-z plane.
    for (int j = 0; j < Hc; j++) unit.insert(unit.end(), {cp * lonCos[j], sp, -cp * lonSin[j]});
  }

  // Rounding depends only on the index and the radius, so cells that share a corner get exactly
  // the same coordinates for it.
  auto point = [&](int index, float R, float* out) {
    for (int k = 0; k < 3; k++) out[k] = RintF(unit[(size_t)index * 3 + k] * R + C[k]);
  };
  // The modulo joins the last cell to the first: with Hc 8, j + 1 = 8 gives point 0 again. A pole
  // answers every j with its single point.
  auto index = [&](const SphereRing& ring, int j) { return ring.pole ? ring.first : ring.first + j % Hc; };

  for (int r = 0; r + 1 < Vc; r++) {
    const SphereRing& A = rings[r];
    const SphereRing& B = rings[r + 1];
    // Two rings that are both single points enclose no volume.
    if (A.pole && B.pole) continue;
    for (int j = 0; j < Hc; j++) {
      // Names read as inner or outer radius, ring A or B, longitude j or j + 1.
      float iA0[3], iA1[3], iB0[3], iB1[3], oA0[3], oA1[3], oB0[3], oB1[3];
      point(index(A, j), Ri, iA0), point(index(A, j + 1), Ri, iA1);
      point(index(B, j), Ri, iB0), point(index(B, j + 1), Ri, iB1);
      point(index(A, j), Ro, oA0), point(index(A, j + 1), Ro, oA1);
      point(index(B, j), Ro, oB0), point(index(B, j + 1), Ro, oB1);
      c.BeginFaceted();
      if (!A.pole && !B.pole) {
        c.Face(iA1, iB1, iB0);
        c.Face(oB1, oA1, oB0);
        // The four sides are planes through the centre C. The next full cell uses the same three
        // points with two of them swapped, so both lie on one plane and face opposite ways.
        c.Face(iB1, iB0, C);
        c.Face(iB0, iA0, C);
        c.Face(iA0, iA1, C);
        c.Face(iA1, iB1, C);
      } else if (B.pole) {  // iB0 and oB0 are the pole's points
        c.Face(iA1, iB0, iA0);
        c.Face(oB0, oA1, oA0);
        c.Face(iA0, iB0, oB0);
        c.Face(iB0, iA1, oA1);
        c.Face(iA1, iA0, oA0);
      } else {  // iA0 and oA0 are the pole's points
        c.Face(iB1, iB0, iA0);
        c.Face(oB0, oB1, oA0);
        c.Face(iA0, iB0, oB0);
        c.Face(iB0, iB1, oB1);
        c.Face(iB1, iA0, oA0);
      }
      c.EndFaceted();
    }
  }
  return c.Finish(this, true);
}

// ==========================================================================
// Cylinder, prism and pyramid
// ==========================================================================

// A plan point on radius R at angle theta about (cx, cy).
static void OnCircle(float cx, float cy, float R, float theta, float* out) {
  // Angle 0 lies on +y and grows towards +x.
  out[0] = RoundEven(cx + (double)R * std::sin(theta));
  out[1] = RoundEven(cy + (double)R * std::cos(theta));
}

static void Lift(const float* plan, float z, float* out) { out[0] = plan[0], out[1] = plan[1], out[2] = z; }

// The S + 1 corner angles of a ring, from half a side (0 with changeAlignment) on, added up in
// single precision; the last closes the ring.
static std::vector<float> RingAngles(int S, int changeAlignment) {
  std::vector<float> angles(S + 1);
  // With S = 4 the half side start puts the corners at 45, 135, ... degrees, giving a square along
  // the axes; starting at 0 gives a diamond.
  float theta = changeAlignment ? 0 : CONSTRUCT_PI / S;
  for (int k = 0; k <= S; k++, theta += TWO_PI / S) angles[k] = theta;
  return angles;
}

// Builds S * T brushes, one for each side of each strip, standing along z.
int map::makeCylinder(int sides, int strips, int innerRadius, int outerRadius, int boundsFromSeed, int innerPercent,
                      int changeAlignment) {
  SetBrush* seed = SolidSeed(this);
  if (!seed) return 0;
  Construction c(world, seed);
  const float* m = c.mins;
  const float* M = c.maxs;
  int S = Clamp(sides, 3, 32), T = std::max(strips, 1);
  if (boundsFromSeed) {
    float e = std::min(RintF(M[0] - m[0]), RintF(M[1] - m[1]));
    outerRadius = (int)Trunc(e * 0.5f);
    innerRadius = (int)Trunc(outerRadius * innerPercent / 100.0f);
  }
  float Ri0 = (float)std::max(innerRadius, 2);
  float Ro0 = outerRadius > innerRadius + 1 ? (float)outerRadius : (float)(innerRadius + 2);
  float cw = std::cos(TWO_PI / (2 * S));
  // Moves the corners out so that the middles of the sides lie at the asked radius: with S = 4 and
  // Ro0 = 48, Ro is about 67.9, and a corner at 45 degrees is 48 away on both x and y. S is at
  // least 3, so cw is never below about 0.5.
  float Ri = Ri0 / cw, Ro = Ro0 / cw;
  float z0 = (float)snapToGrid(m[2]);
  // Strips get a whole height: 100 units in 3 strips gives 33 each, so the tube is 99 high.
  float dz = RintF((M[2] - m[2]) / T);
  float cx = RoundEven((M[0] + m[0]) * 0.5f), cy = RoundEven((M[1] + m[1]) * 0.5f);

  std::vector<float> angle = RingAngles(S, changeAlignment);
  for (int s = 0; s < T; s++) {
    // Both heights are worked out from z0, so the top of one strip is exactly the bottom of the
    // next.
    float zb = z0 + s * dz, zt = z0 + (s + 1) * dz;
    for (int k = 0; k < S; k++) {
      float i0[2], o0[2], i1[2], o1[2];
      OnCircle(cx, cy, Ri, angle[k], i0), OnCircle(cx, cy, Ro, angle[k], o0);
      OnCircle(cx, cy, Ri, angle[k + 1], i1), OnCircle(cx, cy, Ro, angle[k + 1], o1);
      float I0t[3], I1t[3], O0t[3], O1t[3], I0b[3], I1b[3], O0b[3], O1b[3];
      Lift(i0, zt, I0t), Lift(i1, zt, I1t), Lift(o0, zt, O0t), Lift(o1, zt, O1t);
      Lift(i0, zb, I0b), Lift(i1, zb, I1b), Lift(o0, zb, O0b), Lift(o1, zb, O1b);
      c.BeginFaceted();
      c.Face(I0t, I1t, I1b);  // inner
      c.Face(O1t, O0t, O0b);  // outer
      c.Face(I0t, O0t, O1t);  // top
      c.Face(O1b, O0b, I0b);  // bottom
      c.Face(O0t, I0t, I0b);  // side at the start angle
      c.Face(I1t, O1t, O1b);  // side at the end angle
      c.EndFaceted();
    }
  }
  return c.Finish(this, true);
}

// Half the smaller plan extent of the seed.
static float HalfPlan(const float* m, const float* M) { return std::min(M[0] - m[0], M[1] - m[1]) / 2; }

// One solid brush of S + 2 faces. The height is the seed's even when the radius is typed.
int map::makeNSided(int sides, int radius, int changeAlignment, int boundsFromSeed) {
  SetBrush* seed = SolidSeed(this);
  if (!seed) return 0;
  Construction c(world, seed);
  const float* m = c.mins;
  const float* M = c.maxs;
  int S = Clamp(sides, 3, 32);
  float cw = std::cos(TWO_PI / (2 * S));
  float R0 = boundsFromSeed ? HalfPlan(m, M) : (float)radius;
  // The minimum of 4 applies to the corner distance here; makePyramid applies it before the
  // division, to the distance of the sides.
  float R = std::max(4.0f, R0 / cw);
  float cx = RintF((M[0] + m[0]) * 0.5f), cy = RintF((M[1] + m[1]) * 0.5f);

  c.BeginFaceted();
  // The three points only fix the plane of the top, and the sides bound it, so 16 need not match
  // the radius. The bottom takes its points in the opposite order to face down.
  float t0[3] = {cx, cy, M[2]}, t1[3] = {cx, cy + 16, M[2]}, t2[3] = {cx + 16, cy, M[2]};
  c.Face(t0, t1, t2);
  float b0[3] = {cx, cy, m[2]}, b1[3] = {cx + 16, cy, m[2]}, b2[3] = {cx, cy + 16, m[2]};
  c.Face(b0, b1, b2);
  std::vector<float> angle = RingAngles(S, changeAlignment);
  for (int k = 0; k < S; k++) {
    float p0[2], p1[2];
    OnCircle(cx, cy, R, angle[k], p0), OnCircle(cx, cy, R, angle[k + 1], p1);
    float a[3], b[3], d[3];
    Lift(p1, M[2], a), Lift(p0, M[2], b), Lift(p0, m[2], d);
    c.Face(a, b, d);
  }
  c.EndFaceted();
  return c.Finish(this, true);
}

// One brush of a base and S sloping sides, standing on the seed's bottom; boundsFromSeed replaces
// both radius and height.
int map::makePyramid(int sides, int radius, int height, int changeAlignment, int boundsFromSeed) {
  SetBrush* seed = SolidSeed(this);
  if (!seed) return 0;
  Construction c(world, seed);
  const float* m = c.mins;
  const float* M = c.maxs;
  int S = Clamp(sides, 3, 32);
  float cw = std::cos(TWO_PI / (2 * S));
  float R0 = (float)radius, hgt = (float)height;
  if (boundsFromSeed) R0 = HalfPlan(m, M), hgt = Trunc(M[2] - m[2]);
  float R = std::max(4.0f, R0) / cw;
  // A height below 4 counts as 4: with the bottom at 0 and height 2, the apex is at 4.
  float za = Trunc(m[2] + std::max(4.0f, hgt));
  float cx = RoundEven((m[0] + M[0]) * 0.5f), cy = RoundEven((m[1] + M[1]) * 0.5f);

  c.BeginFaceted();
  float b0[3] = {cx, cy, m[2]}, b1[3] = {cx + 16, cy, m[2]}, b2[3] = {cx, cy + 16, m[2]};
  c.Face(b0, b1, b2);
  float apex[3] = {cx, cy, za};
  std::vector<float> angle = RingAngles(S, changeAlignment);
  for (int k = 0; k < S; k++) {
    float p0[2], p1[2];
    OnCircle(cx, cy, R, angle[k], p0), OnCircle(cx, cy, R, angle[k + 1], p1);
    float a[3], b[3];
    Lift(p0, m[2], a), Lift(p1, m[2], b);
    // Each side runs through one base edge and the common apex, so no top face is needed.
    c.Face(a, b, apex);
  }
  c.EndFaceted();
  return c.Finish(this, true);
}
