// fuzz_mapfile.cpp -- the map parse over arbitrary text in each game's face syntax, read from a file
// in pieces, each map it reads written out again. The first byte chooses the game, whether the
// editor's header is written, and how long the pieces are.
#include "core/filepieces.h"
#include "core/path.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "model/map.h"
#include "model/mapfile.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

static char in_name[Path::SIZE], out_name[Path::SIZE];

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A private program directory, so the log and the files stay out of the build tree.
  char dir[] = "/tmp/zek-fuzz-mapfile-XXXXXX";
  if (!mkdtemp(dir)) abort();
  snprintf(set.homedir, sizeof set.homedir, "%s", dir);
  Path::ChangeDir(Path("%s", dir));
  snprintf(in_name, sizeof in_name, "%s/input.map", dir);
  snprintf(out_name, sizeof out_name, "%s/output.map", dir);
  // The writer's refusal of a map without a world brush is a box.
  Prompt_SetResponder([](const char*, const char*, unsigned) { return PROMPT_IDNO; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  FILE* in = fopen(in_name, "wb");
  if (!in) abort();
  fwrite(data + 1, 1, size - 1, in);
  fclose(in);
  LogFileReset(Path("zek.log"));
  game_id_t game = Game_FromNumber(data[0] % GAME_COUNT);
  // The writer follows the run's game.
  set.game_type = game;
  map m;
  FilePieces text(in_name, 1 + (size_t)(data[0] >> 3) * 13);
  if (!text.opened()) return 0;
  MapParse p("input.map", game);
  if (MapParse_Text(&m, text, text.size(), p))
    m.writeMapFile(out_name, data[0] & 4 ? MAP_WITH_HEADER : MAP_NO_HEADER, MAP_EVERY_BRUSH);
  return 0;
}
