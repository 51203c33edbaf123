// path.h -- `Path`, a file name resolved against the program directory, and file-name helpers.
#pragma once
#include <cstdarg>

// A full path, formatted printf-style and resolved at once against the program directory.
// Every resolution makes the program directory current again, so relative names never
// follow a file dialog's directory.
class Path {
public:
  enum { SIZE = 300 };
  Path(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void SetPath(const char* format, ...) __attribute__((format(printf, 2, 3)));
  static void ChangeDir(Path path);
  bool Exists() const;
  const char* ext() const;
  operator char*() { return text; }
  operator const char*() const { return text; }

  char text[SIZE];
  bool valid;
  static char _curdir[SIZE];

private:
  void Resolve(const char* format, va_list args);
};

// The whole file in a new[] buffer with a terminating NUL; null when missing, unreadable or empty.
char* file_get_contents(Path path, int* length);
// The full path of `name` against the program directory.
void expand_path(const char* name, char* buffer, int size);
bool file_exists(const char* name);
// Name surgery on plain character strings.
void StripExtension(char* name);
void ExtractFileBase(const char* path, char* out, int strip);
char* RemoveTrailingSlash(char* name);

// The longest full name the system's plain file calls take, its NUL included.
const int SYSTEM_PATH_LIMIT = 260;
// The name of the temporary file a save of `path` writes first, in the same folder so that it can
// replace the file: "<path>.zektmp", or where that passes the system's limit a short "zek~N.tmp"
// beside it that no file holds yet. False when even that does not fit.
bool TempNameFor(const char* path, char* out, int size);
