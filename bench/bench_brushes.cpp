// bench_brushes.cpp -- windings for many random convex brushes: bench_brushes <count>.
// Each brush is a box cut by random planes tangent to a sphere inside it (fixed seed).
#include "model/setbrush.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

static SetBrush* RandomBrush(std::mt19937& rng) {
  std::uniform_real_distribution<float> unit(-1, 1), place(-4096, 4096), size(16, 512);
  std::uniform_int_distribution<int> cuts(2, 14);
  float c[3] = {place(rng), place(rng), place(rng)};
  float r = size(rng);
  float mins[3] = {c[0] - r, c[1] - r, c[2] - r}, maxs[3] = {c[0] + r, c[1] + r, c[2] + r};
  SetBrush* b = new SetBrush;
  b->setMins(mins, maxs);
  for (int k = cuts(rng); k > 0; k--) {
    float n[3] = {unit(rng), unit(rng), unit(rng)};
    if (VectorLength(n) < 0.1f) continue;
    VectorNormalize(n);
    // u and v span the plane with u x v = n, so the points run clockwise seen from the front.
    float helper[3] = {0, 0, 1};
    if (std::fabs(n[2]) > 0.9f) helper[0] = 1, helper[2] = 0;
    float u[3], v[3];
    CrossProduct(helper, n, u);
    VectorNormalize(u);
    CrossProduct(n, u, v);
    face_s* f = NewFace();
    double* p1 = f->planepts[1];
    for (int i = 0; i < 3; i++) {
      p1[i] = c[i] + n[i] * r * 0.8f;
      f->planepts[0][i] = p1[i] + u[i] * 64;
      f->planepts[2][i] = p1[i] + v[i] * 64;
    }
    b->addObject(f);
  }
  return b;
}

int main(int argc, char** argv) {
  int count = argc > 1 ? atoi(argv[1]) : 0;
  if (count <= 0) {
    fprintf(stderr, "usage: bench_brushes <count>\n");
    return 2;
  }
  std::mt19937 rng(20240601);
  std::vector<SetBrush*> brushes;
  for (int i = 0; i < count; i++) brushes.push_back(RandomBrush(rng));
  std::vector<double> times;
  int invalid = 0;
  for (int run = 0; run < 5; run++) {
    auto start = std::chrono::steady_clock::now();
    for (SetBrush* b : brushes) b->calcWindings();
    auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  for (SetBrush* b : brushes) invalid += b->IsInvalid();
  std::sort(times.begin(), times.end());
  printf("brushes %d\n", count);
  printf("invalid %d\n", invalid);
  printf("ms %.3f\n", times[times.size() / 2]);
  for (SetBrush* b : brushes) delete b;
  return 0;
}
