// fuzz_mdl.cpp -- a Quake .mdl file: every skin, vertex, triangle and frame it claims is read back.
#include "fuzz_models.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 22)) return 0;
  QuietModelErrors();
  mdl_s* m = ParseMDL(data, (int)size);
  if (!m) return 0;
  unsigned sum = 0;
  for (int i = 0; i < m->numskins; i++)
    for (int k = 0; k < m->skins[i].count; k++)
      sum += m->skins[i].images[k][m->skinwidth * m->skinheight - 1];
  for (int t = 0; t < m->numtris; t++)
    for (int v : m->triangles[t].vertindex) sum += (unsigned)m->stverts[v].s;
  for (int f = 0; f < m->numframes; f++)
    for (int k = 0; k < m->frames[f].count; k++) sum += m->frames[f].verts[k][m->numverts - 1].normal;
  if (sum == 0xFFFFFFFFu) __builtin_trap();
  FreeModel(m);
  delete m;
  return 0;
}
