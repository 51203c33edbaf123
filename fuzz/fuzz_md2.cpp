// fuzz_md2.cpp -- a Quake 2 .md2 file: its GL commands walked and its frames' vertices read.
#include "fuzz_models.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 22)) return 0;
  QuietModelErrors();
  dmdl_s* m = ParseMD2(data, (int)size);
  if (!m) return 0;
  unsigned sum = 0;
  for (int i = 0; i < m->num_glcmds;) {
    int n = m->glcmds[i++];
    if (n == 0) break;
    if (n < 0) n = -n;
    for (int k = 0; k < n; k++, i += 3) sum += m->frames[40 + 4 * m->glcmds[i + 2]];
  }
  for (int s = 0; s < m->num_skins; s++) sum += (unsigned)m->skin_names[s][63];
  if (sum == 0xFFFFFFFFu) __builtin_trap();
  FreeModelQ2(m);
  delete m;
  return 0;
}
