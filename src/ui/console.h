// console.h -- the console tool window `wconsole`: everything the reporting functions print, a
// one-line input for the console command language, and the history of the lines typed.
#pragma once
#include "core/cset.h"
#include "core/report.h"
#include "core/str.h"
#include "toolkit/placement.h"
#include "toolkit/tcwindow.h"
#include "toolkit/wcontrol.h"
#include <cstdarg>

// The lines typed, newest first, for walking back and forth with Up and Down.
class ConsoleHistory {
public:
  struct item_t {
    char* text;
    item_t* newer;
    item_t* older;
  };
  explicit ConsoleHistory(int sizeLimit);
  ~ConsoleHistory();
  ConsoleHistory(const ConsoleHistory&) = delete;
  ConsoleHistory& operator=(const ConsoleHistory&) = delete;

  // A copy of a non-empty line becomes the newest item; any walk ends.
  void add(const char* text);
  // One step back: the text to show, or null when nothing changes. `current` is the typed line:
  // a non-empty one becomes the saved line when a walk begins.
  const char* prev(const char* current);
  // One step forward: the text to show, or null when nothing changes. Past the newest item the
  // walk ends with the saved line.
  const char* next();
  void clear();
  // Drops the oldest items beyond the size limit (all of them for a limit of 0 or less).
  void trim();

  item_t* newest;
  item_t* oldest;
  item_t* cursor;   // the item shown while walking; null when not walking
  int count;
  int limit;
  char* saved;      // what was typed before the walk began
};

class ZEKConsole;

// The read-only output pane.
class WConDisplay : public WEdit {
public:
  enum { ID = 101 };
  WConDisplay(ZEKConsole* owner, HWND parent);
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  ZEKConsole* console;
};

// The one-line input.
class WConInput : public WEdit {
public:
  enum { ID = 100 };
  WConInput(ZEKConsole* owner, HWND parent);
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  ZEKConsole* console;

private:
  // Puts a walked-to line in place with the caret at its end; null leaves the line.
  void ShowLine(const char* text);
};

class ZEKConsole : public TCWindow, public WindowPlacement {
public:
  enum { HISTORY_LINES = 100, KEEP_CHARS = 24000, TRIM_AT_CHARS = 25000 };
  ZEKConsole(HWND parent, const char* caption);
  ~ZEKConsole() override;
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  // Hides the window until the program exits.
  bool CanClose() override;
  HWND WP_GetHwnd() override { return hwnd; }
  const char* WP_WindowName() override { return "Console"; }

  // Append text at the end of the output pane; LF alone becomes CR LF.
  void Write(const char* text);
  // Format printf-style and append; an empty result writes nothing.
  void WriteV(const char* format, va_list args);
  void Writef(const char* format, ...) ZEK_PRINTF(2, 3);
  // Scroll the output pane to its last line, or by a number of lines.
  void ScrollEnd();
  void Scroll(int lines);

  // The console command language: run the input line (Enter), complete the word at the caret
  // (Tab), and the listings of help, groups and the debugging aids.
  void process_buffer();
  void tab_complete();
  void ShowHelp(const char* rest);
  void ShowHelpItem(const char* name);
  bool SetChecked(cset_t* c, const char* value);
  void ShowGroups(const char* rest);
  void DebugCommands(const char* rest);
  // Names in columns of 20 characters, as wide as the console.
  void display_columns(const list<const char*>& names);

  WConDisplay* display;
  WConInput* input;
  ConsoleHistory* history;
  int columns;      // characters of the console font across the window
  HFONT font;
  HBRUSH brush;     // background of the panes, remade on every colour request

private:
  void AppendQuietly(const char* text);
  void Paint();
  void RepaintPane();
};

// Null until the MDI client creates the standing tool windows.
extern ZEKConsole* wconsole;
