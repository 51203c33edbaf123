// shell.cpp -- the pak file check and the shell's failure reasons.
#include "shell.h"
#include "path.h"
#include "prompt.h"
#include <cctype>
#include <cstdio>

// The shell's documented error results; anything else it may return is not explained.
static const struct {
  long long result;
  const char* text;
} shell_errors[] = {
    {0, "Out of memory"}, {8, "Out of memory"},
    {2, "File not found"}, {3, "Path not found"},
    {5, "Access Denied / Sharing violation"}, {26, "Access Denied / Sharing violation"},
    {11, "Invalid executable file"}, {32, "DLL not found"},
};

const char* ShellErrorText(long long result) {
  for (const auto& e : shell_errors)
    if (e.result == result) return e.text;
  return "unknown error";
}

// A pak begins with "PACK" and the directory's offset and length; an empty pak still has all
// twelve bytes, so anything shorter is no pak.
enum { PAK_HEADER_SIZE = 12 };

static bool PakWarning(const char* format, const char* name) {
  char text[Path::SIZE + 64];
  snprintf(text, sizeof text, format, name);
  Prompt_MessageBox(nullptr, text, "ZEK Loader", PROMPT_OK | PROMPT_ICONWARNING);
  return false;
}

bool VerifyPak(const char* file) {
  Path path("%s", file);
  const char* name = path.valid ? path.text : file;
  if (!path.Exists()) return PakWarning("Couldn't find pak file [%s]...", name);
  FILE* f = fopen(path.text, "rb");
  if (!f) return PakWarning("Unable to open pak file\n%s", name);
  unsigned char header[PAK_HEADER_SIZE];
  size_t n = fread(header, 1, sizeof header, f);
  fclose(f);
  static const char magic[] = "PACK";
  bool pak = n == sizeof header;
  for (int i = 0; pak && i < 4; i++) pak = toupper(header[i]) == magic[i];
  return pak || PakWarning("Invalid pak file [%s]...", name);
}
