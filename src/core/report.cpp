// report.cpp -- the log and the reporting functions every subsystem uses.
#include "report.h"
#include "prompt.h"
#include "settings.h"
#include "sys.h"
#include "sysui.h"
#include <cstdio>
#include <cstring>

// Formats printf-style messages and sends them to the log, the console, a message box or the
// frame's title. Progress text reaches the log only when the console does not take it, while
// errors are written to the log first and then offered to the console. Log writes normally open,
// append and close the file each time; a LogHold keeps one open file that syserror uses instead
// for as long as the hold lives.
static const char* const LOG_NAME = "zek.log";

// The log kept open by the LogHolds alive.
// lifetime: from the first LogHold made to the last one gone.
// threads: only the thread that holds it reports through it.
static struct {
  FILE* file;
  int depth;
} held_log;

LogHold::LogHold() {
  if (held_log.depth++ == 0) held_log.file = fopen(Path("%s", LOG_NAME).text, "ab");
}

LogHold::~LogHold() {
  // An inner hold only lowers the depth. The file is null when the open failed, and syserror then
  // opens the log for each write as if no hold existed.
  if (--held_log.depth > 0 || !held_log.file) return;
  fclose(held_log.file);
  held_log.file = nullptr;
}

void LogFileReset(Path path) {
  FILE* f = fopen(path.text, "w+b");
  if (f) fclose(f);
}

void LogFileWrite(Path path, const char* text) {
  FILE* f = fopen(path.text, "ab");
  if (!f) return;
  fwrite(text, 1, strlen(text), f);
  fclose(f);
}

void LogFileWriteV(Path path, const char* format, va_list args) {
  // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the real
  // formatting.
  va_list measure;
  va_copy(measure, args);
  int n = vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (n <= 0) return;
  FILE* f = fopen(path.text, "ab");
  if (!f) return;
  // The extra byte takes the terminating NUL, which is not written out: for "ab" n is 2, the
  // buffer 3 bytes and the log grows by 2.
  char* buffer = new char[n + 1];
  vsnprintf(buffer, n + 1, format, args);
  fwrite(buffer, 1, n, f);
  fclose(f);
  delete[] buffer;
}

void sysprintv(const char* format, va_list args) {
  va_list again;
  va_copy(again, args);
  // The console attempt consumes the copy, so args is still unread if the log has to take the
  // text.
  if (!SysUI_ConsoleWriteV(format, again)) LogFileWriteV(Path("%s", LOG_NAME), format, args);
  va_end(again);
}

void sysprintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  sysprintv(format, args);
  va_end(args);
}

void syserror(const char* format, ...) {
  va_list args, again;
  va_start(args, format);
  va_copy(again, args);
  if (held_log.file) {
    fputs("*** ", held_log.file);
    vfprintf(held_log.file, format, args);
    fputs("\r\n", held_log.file);
  } else {
    LogFileWrite(Path("%s", LOG_NAME), "*** ");
    LogFileWriteV(Path("%s", LOG_NAME), format, args);
    LogFileWrite(Path("%s", LOG_NAME), "\r\n");
  }
  if (SysUI_ConsoleWrite("*** ")) {
    SysUI_ConsoleWriteV(format, again);
    SysUI_ConsoleWrite("\r\n");
  }
  va_end(again);
  va_end(args);
}

void sysfatal(const char* format, ...) {
  static bool in_error = false;
  SysUI_CloseSplash();
  // A fatal error raised while the first is still being reported, for instance from its box, skips
  // the report and goes straight to the exit instead of recursing.
  if (!in_error) {
    in_error = true;
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    // The box shows at most 1023 characters; the log gets the whole message.
    char text[1024];
    vsnprintf(text, sizeof text, format, args);
    LogFileWrite(Path("%s", LOG_NAME), "*** ");
    LogFileWriteV(Path("%s", LOG_NAME), format, again);
    LogFileWrite(Path("%s", LOG_NAME), "\r\n");
    va_end(again);
    va_end(args);
    Prompt_MessageBox(nullptr, text, "ZEK Error...", PROMPT_OK);
  }
  Sys_Exit(FATAL_EXIT_CODE);
}

int Msgbox(const char* format, ...) {
  static char str[1024];
  va_list args;
  va_start(args, format);
  vsnprintf(str, sizeof str, format, args);
  va_end(args);
  // The old value is put back rather than 1, so a call made with no map open, or from inside
  // another Msgbox, leaves 0 in place.
  int was_open = set.map_open;
  set.map_open = 0;
  int result = Prompt_MessageBox(SysUI_BoxOwner(), str, "ZEK", PROMPT_ICONINFORMATION | PROMPT_OK);
  set.map_open = was_open;
  return result;
}

void Caption(const char* format, ...) {
  static char str[512];
  va_list args;
  va_start(args, format);
  vsnprintf(str, sizeof str, format, args);
  va_end(args);
  SysUI_SetCaption(str);
}
