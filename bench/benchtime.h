// benchtime.h -- what every benchmark shares: the game named on its command line, the timing of
// a piece of work and the median of several.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

// The game type of "quake", "hexen2" or "quake2"; -1 for any other name.
inline int GameType(const char* name) {
  const char* names[] = {"quake", "hexen2", "quake2"};
  for (int i = 0; i < 3; i++)
    if (!strcmp(name, names[i])) return i;
  return -1;
}

inline double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

inline double Milliseconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
