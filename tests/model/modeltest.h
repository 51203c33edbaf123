// modeltest.h -- helpers the model tests share: the log of a private program directory, windings
// and faces made from literal points; the box brushes come from the test support.
#pragma once
#include "model/ent.h"
#include "model/face.h"
#include "model/winding.h"
#include <cstdio>
#include "brushfixtures.h"
#include "testsupport.h"
#include <initializer_list>
#include <string>

// A program directory whose log the test reads; every report of the model lands there.
class ModelLog {
public:
  std::string text() const { return ReadFileBytes(home_.file("zek.log")); }
  bool has(const std::string& line) const { return text().find("*** " + line + "\r\n") != std::string::npos; }
  bool empty() const { return !FileExists(home_.file("zek.log")) || text().empty(); }

private:
  TempProgramDir home_;
};

struct Point5 {
  Point5(float x_, float y_, float z_, float s_ = 0, float t_ = 0) : x(x_), y(y_), z(z_), s(s_), t(t_) {}
  float x, y, z, s, t;
};

inline winding_s* MakeWinding(std::initializer_list<Point5> points) {
  winding_s* w = NewWinding((int)points.size());
  int i = 0;
  for (const Point5& p : points) {
    float* q = w->points[i++];
    q[0] = p.x, q[1] = p.y, q[2] = p.z, q[3] = p.s, q[4] = p.t;
  }
  return w;
}

inline plane_s MakePlane(float nx, float ny, float nz, float dist) {
  plane_s p = {{nx, ny, nz}, dist};
  return p;
}
