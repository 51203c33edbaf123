// fuzz_tokenizer.cpp -- the tokenizer over arbitrary text, read as the line-oriented readers read it,
// whole and from a file in pieces: both read alike. The first byte chooses the group hook, how often
// lines are skipped or tokens given back, and how long the pieces are.
#include "core/filepieces.h"
#include "core/tokenizer.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

static char in_name[64];

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char dir[] = "/tmp/zek-fuzz-tokenizer-XXXXXX";
  if (!mkdtemp(dir)) abort();
  snprintf(in_name, sizeof in_name, "%s/input.txt", dir);
  return 0;
}

// Reads the comment as the map model does: up to the line end, never past the text.
static int MeasureGroupComment(Tokenizer* t) {
  int n = 0;
  for (const char* p = t->data; *p && *p != '\n'; p++) n++;
  t->group_num = n;
  return 1;
}

// What a read gives, step by step: each token with its line, then the error and where the text
// ended (its NUL's line, for a text in pieces).
static std::string Read(Tokenizer& t, unsigned plan, const char* first, const char* last) {
  std::string steps;
  t.group_hook = MeasureGroupComment;
  t.parse_groups = plan & 1;
  auto step = [&](const char* what) {
    steps += what + std::to_string(t.line) + ":" + t.token + "|" + std::to_string(t.group_num) + "\n";
  };
  for (unsigned n = 0; t.next(true); n++) {
    step("n");
    // The rest of the entry on its line, as key bindings and settings lines are read.
    while (t.avail_line() && t.next(false)) {
      if (strlen(t.token) >= Tokenizer::TOKEN_SIZE) __builtin_trap();
      step("l");
    }
    if ((plan >> 1 & 3) == (n & 3)) t.skipline();
    if (plan & 8 && !t.error) {
      t.putback();
      if (!t.next(false)) __builtin_trap();
      step("p");
    }
    if (first && (t.data < first || t.data > last)) __builtin_trap();
    if (t.line < 1) __builtin_trap();
    if (t.error) break;
  }
  if (t.error && t.error_line > t.line) __builtin_trap();
  return steps + "e" + std::to_string(t.error) + ":" + std::to_string(t.error_line) + ":" + t.errormsg();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned plan = data[0];
  std::vector<char> text(data + 1, data + size);
  text.push_back(0);
  const char* const first = text.data();
  Tokenizer whole(first);
  std::string wholeRead = Read(whole, plan, first, first + text.size() - 1);
  // A NUL ends the pieces' text too.
  FILE* in = fopen(in_name, "wb");
  if (!in) abort();
  fwrite(first, 1, size - 1, in);
  fclose(in);
  FilePieces pieces(in_name, 1 + (plan >> 4) * 7);
  if (!pieces.opened()) return 0;
  Tokenizer piecewise(&pieces);
  if (Read(piecewise, plan, nullptr, nullptr) != wholeRead) __builtin_trap();
  return 0;
}
