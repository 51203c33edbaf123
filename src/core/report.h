// report.h -- reporting: the log file zek.log, progress text, errors, fatal errors, notices.
#pragma once
#include "path.h"
#include <cstdarg>

#define ZEK_PRINTF(f, a) __attribute__((format(printf, f, a)))

void LogFileReset(Path path);
void LogFileWrite(Path path, const char* text);
void LogFileWriteV(Path path, const char* format, va_list args);

// While a hold lives, syserror appends to the log opened once: a read that reports thousands of
// lines opens the file once, not three times a line. Holds nest; the outermost closes the log.
class LogHold {
public:
  LogHold();
  ~LogHold();
  LogHold(const LogHold&) = delete;
  LogHold& operator=(const LogHold&) = delete;
};

// Progress and listing text: to the console once it exists, else to the log.
void sysprintv(const char* format, va_list args);
void sysprintf(const char* format, ...) ZEK_PRINTF(1, 2);
// A problem that does not stop the program: "*** " + message + CR LF to the log and the console.
void syserror(const char* format, ...) ZEK_PRINTF(1, 2);
// A problem that does: logged, shown in a box captioned "ZEK Error...", then the program ends.
[[noreturn]] void sysfatal(const char* format, ...) ZEK_PRINTF(1, 2);
// An information box captioned "ZEK"; no map counts as open while it is up.
int Msgbox(const char* format, ...) ZEK_PRINTF(1, 2);
// The frame's title around the formatted text.
void Caption(const char* format, ...) ZEK_PRINTF(1, 2);

// The exit code of a fatal error.
enum { FATAL_EXIT_CODE = 1 };
