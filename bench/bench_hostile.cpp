// bench_hostile.cpp -- reads of files shaped to make a reader crawl: bench_hostile <folder>.
// Writes into the folder, for 10,000 and for 100,000 lines, one brush of that many face lines, a
// world of that many bad lines and a header of that many group lines, reads each once as a map
// and prints its time, then the growth from the small to the large file of each shape.
#include "core/prompt.h"
#include "core/settings.h"
#include "core/sys.h"
#include "model/map.h"
#include "benchtime.h"
#include <cstdio>
#include <string>

namespace {

const char* const FACE = "( 0 0 0 ) ( 0 64 0 ) ( 64 0 0 ) base 0 0 0 1 1\n";

// The text of one shape with n of its lines.
std::string Hostile(const std::string& shape, int n) {
  std::string text;
  if (shape == "groups") {
    text = "//ZEKGROUPS9999\n";
    for (int i = 0; i < n; i++) text += "//ZEKGROUPINFO\"g" + std::to_string(i) + "\" \"0 0 0\" \"1\"\n";
  }
  text += "{\n\"classname\" \"worldspawn\"\n";
  if (shape == "bad_lines")
    for (int i = 0; i < n; i++) text += "\"key\"\n";
  text += "{\n";
  int faces = shape == "face_lines" ? n : 6;
  for (int i = 0; i < faces; i++) text += FACE;
  return text + "}\n}\n";
}

bool WriteText(const std::string& path, const std::string& text) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(text.data(), 1, text.size(), f) == text.size();
  return fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  char folder[260];
  if (argc != 2 || !Sys_FullPath(argv[1], folder, sizeof(folder))) {
    fprintf(stderr, "usage: bench_hostile <folder>\n");
    return 2;
  }
  set.game_type = GAME_QUAKE;
  Prompt_SetResponder([](const char*, const char*, unsigned) { return (int)PROMPT_IDCANCEL; });
  Prompt_SetFileResponder([](const prompt_file_t&, char*, int) { return false; });
  const int sizes[2] = {10000, 100000};
  for (const char* shape : {"face_lines", "bad_lines", "groups"}) {
    double ms[2];
    for (int k = 0; k < 2; k++) {
      std::string path = std::string(folder) + "/" + shape + "_" + std::to_string(sizes[k]) + ".map";
      if (!WriteText(path, Hostile(shape, sizes[k]))) {
        fprintf(stderr, "bench_hostile: %s could not be written\n", path.c_str());
        return 1;
      }
      map m;
      bool read = false;
      ms[k] = Milliseconds([&] { read = m.readMapFile(path.c_str()); });
      if (!read) {
        fprintf(stderr, "bench_hostile: %s could not be read\n", path.c_str());
        return 1;
      }
      printf("%s_%d_ms %.3f\n", shape, sizes[k], ms[k]);
    }
    printf("%s_growth %.2f\n", shape, ms[1] / (ms[0] > 0 ? ms[0] : 1e-3));
  }
  return 0;
}
