// fuzz_tokenizer.cpp -- the tokenizer over arbitrary text, read as the line-oriented readers read it.
// The first byte chooses the group hook and how often lines are skipped or tokens given back.
#include "core/tokenizer.h"
#include <cstdint>
#include <cstring>
#include <vector>

// Reads the comment as the map model does: up to the line end, never past the text.
static int MeasureGroupComment(Tokenizer* t) {
  int n = 0;
  for (const char* p = t->data; *p && *p != '\n'; p++) n++;
  t->group_num = n;
  return 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned plan = data[0];
  std::vector<char> text(data + 1, data + size);
  text.push_back(0);
  const char* const first = text.data();
  const char* const last = first + text.size() - 1;
  Tokenizer t(first);
  t.group_hook = MeasureGroupComment;
  t.parse_groups = plan & 1;
  for (unsigned step = 0; t.next(true); step++) {
    // The rest of the entry on its line, as key bindings and settings lines are read.
    while (t.avail_line() && t.next(false)) {
      if (strlen(t.token) >= Tokenizer::TOKEN_SIZE) __builtin_trap();
    }
    if ((plan >> 1 & 3) == (step & 3)) t.skipline();
    if (plan & 8 && !t.error) {
      t.putback();
      if (!t.next(false)) __builtin_trap();
    }
    if (t.data < first || t.data > last || t.line < 1) __builtin_trap();
    if (t.error) break;
  }
  if (t.error && t.error_line > t.line) __builtin_trap();
  t.errormsg();
  return 0;
}
