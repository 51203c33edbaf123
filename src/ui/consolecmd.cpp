// consolecmd.cpp -- the console command language: each line typed into the console runs a
// command, shows or changes a setting, or lists help, groups and debugging aids; Tab completes.
#include "console.h"
#include "core/cset.h"
#include "core/cset_check.h"
#include "core/keys.h"
#include "core/parse.h"
#include "core/setinfo.h"
#include "core/tokenizer.h"
#include "core/zekresp.h"
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <strings.h>

// Interprets a line typed into the console and writes the result to its pane. process_buffer
// stores and echoes the line, takes its first word with the tokenizer and branches to help,
// clearing, groups, a setting, a command or the debug listings. New setting values pass through
// SetChecked, which can refuse or correct them. Lists of names are collected first and laid out by
// display_columns, which tab_complete shares. The line helpers return heap buffers or pointers
// into them, so callers free the buffer's start, not a trimmed pointer.
static bool IsBlank(char c) { return isspace((unsigned char)c) != 0; }
// The cast matters for characters above 127: as a plain char they may be negative, which isalnum
// does not accept.
static bool IsWordChar(char c) { return isalnum((unsigned char)c) || c == '_'; }

static const char* SkipBlanks(const char* p) {
  while (*p && IsBlank(*p)) p++;
  return p;
}

// The text without blanks at either end, in place.
static char* Trim(char* text) {
  char* p = (char*)SkipBlanks(text);
  size_t n = strlen(p);
  while (n && IsBlank(p[n - 1])) p[--n] = 0;
  return p;
}

// The caller frees the result with delete[]. The first byte is cleared beforehand, so a failed
// read leaves an empty string.
static char* InputText(WConInput* input) {
  int n = GetWindowTextLengthA(input->hwnd);
  char* line = new char[n + 1];
  line[0] = 0;
  GetWindowTextA(input->hwnd, line, n + 1);
  return line;
}

// ---------------------------------------------------------------- running a line

// The words of the console itself; they come before every setting and command.
static bool WordIs(const char* word, const char* a, const char* b) { return !strcasecmp(word, a) || !strcasecmp(word, b); }

// A typed value checked as the settings dialog checks it: a refusal is shown and changes
// nothing; a value outside the range is shown as the one taken. False when refused.
bool ZEKConsole::SetChecked(cset_t* c, const char* value) {
  char why[CSET_VALUE_MAX + 200];
  // The text is tested as typed, before any copy is made; only an accepted value goes on to be
  // corrected and stored.
  if (Cset_Refuses(c, value, why, sizeof why)) {
    Writef("\r\n   %s", why);
    return false;
  }
  // Room for the whole text, or for the colour or bound that replaces it.
  int size = (int)strlen(value) + 32;
  char* text = new char[size];
  snprintf(text, size, "%s", value);
  // The correction may rewrite `text` in place, so the value stored next is the corrected one, not
  // the caller's.
  if (Cset_Corrects(c, text, size, why, sizeof why)) Writef("\r\n   %s", why);
  Cset_SetFromText(c, text);
  delete[] text;
  return true;
}

void ZEKConsole::process_buffer() {
  char* line = InputText(input);
  // The history takes its copy before Trim writes into the buffer, so a recalled line has its
  // trailing blanks. A line of blanks alone is also added.
  history->add(line);
  Write(">> ");
  char* text = Trim(line);
  if (!*text) {
    ScrollEnd();
    Write("\r\n");
    input->SetText("");
    delete[] line;
    return;
  }
  Write(text);

  Tokenizer t(text);
  bool found = t.next(false);
  char word[Tokenizer::TOKEN_SIZE];
  // The word is copied out because reading a quoted value below puts another token into the
  // tokenizer.
  memcpy(word, t.token, sizeof word);
  // The rest is a copy: the tokenizer reads on in the line for a quoted value.
  char* rest = new char[strlen(t.data) + 1];
  strcpy(rest, t.data);
  bool stop = false;
  cset_t* setting = nullptr;
  ccmd_s* command = nullptr;
  if (!found) {
    // No word: a line of nothing but a comment, whose error is reported below.
  } else if (!strcmp(word, "?") || !strcasecmp(word, "help")) {
    ShowHelp(rest);
  } else if (WordIs(word, "clear", "cls")) {
    display->SetText("");
  } else if (WordIs(word, "group", "g")) {
    ShowGroups(rest);
  } else if ((setting = Cset_FindSet(word))) {
    Write(" (setting)");
    const char* value = Trim(rest);
    // An unquoted value is the whole rest of the line, inner blanks included: `name a b` offers "a
    // b". One starting with a quote mark is read by the tokenizer instead, which goes on from
    // where the first word ended.
    if (*value == '"') value = t.next(false) ? t.token : "";
    if (*value && SetChecked(setting, value)) {
      Ccmd_UpdateEnablers();
    } else {
      // Reached with no value, an empty quoted one or a refused one; in each case the setting's
      // current value is shown.
      Write("\r\n   ");
      Cset_PrintValue(setting);
    }
  } else if ((command = Ccmd_FindCmd(word))) {
    Write(" (command)\r\n");
    // The line end is written before the command runs, so that its own output starts on a new
    // line. `stop` then skips the error report and the closing line break below.
    Ccmd_Execute(command->id);
    input->SetText("");
    stop = true;
  } else if (!strcasecmp(word, "debug")) {
    // This word is tested after settings and commands, so one of those named debug would be taken
    // first.
    DebugCommands(Trim(rest));
  } else {
    // An unknown word gets no message; its echoed line is just ended and the input emptied.
    Write("\r\n");
    input->SetText("");
    stop = true;
  }
  if (!stop) {
    // The error may come from the first word or from a quoted value read later, so it is reported
    // once after all branches.
    if (t.error != Tokenizer::ERR_NONE) Writef("\r\nError: %s on line %d\r\n", t.errormsg(), t.error_line);
    Write("\r\n");
    input->SetText("");
  }
  delete[] rest;
  delete[] line;
}

// ---------------------------------------------------------------- help

void ZEKConsole::ShowHelp(const char* rest) {
  Write("\r\n");
  // Skipping blanks in front is enough, as process_buffer trimmed the end of the line. The
  // remaining text is looked up as one name, even with blanks inside.
  const char* item = SkipBlanks(rest);
  if (*item) {
    ShowHelpItem(item);
    return;
  }
  static const char* const lines[] = {
      "Console commands:\r\n",
      "   (command)          execute command\r\n",
      "   (setting) [value]  view or change setting\r\n",
      "   clear, cls         clear console window\r\n",
      "   debug              debug menu\r\n",
      "   group, g [item]    display groups, or items in specified group\r\n",
      "   help, ? [item]     show this screen, or show help for [item]\r\n",
  };
  for (const char* l : lines) Write(l);
}

static void FloatText(char* out, int size, float value) {
  snprintf(out, size, "%f", value);
  FixFloatString(out);
}

// The range lines of a number setting: both ends, or the one it has.
static void WriteRange(ZEKConsole* console, const setinfo_t* info) {
  char lo[32], hi[32];
  if (info->type == CSET_TYPE_INT) {
    snprintf(lo, sizeof lo, "%d", info->min_i);
    snprintf(hi, sizeof hi, "%d", info->max_i);
  } else if (info->type == CSET_TYPE_FLOAT) {
    FloatText(lo, sizeof lo, info->min_f);
    FloatText(hi, sizeof hi, info->max_f);
  } else {
    return;
  }
  // Both ends were formatted whether set or not; the flags decide which are printed. With just a
  // minimum of 0, the line reads "Minimum value: 0".
  if (info->has_min && info->has_max) console->Writef("   Value range: %s - %s\r\n", lo, hi);
  else if (info->has_min) console->Writef("   Minimum value: %s\r\n", lo);
  else if (info->has_max) console->Writef("   Maximum value: %s\r\n", hi);
}

void ZEKConsole::ShowHelpItem(const char* name) {
  // Settings are tried before commands, in the same order as when a line is run, so a name shared
  // by both describes the setting.
  if (cset_t* c = Cset_FindSet(name)) {
    Writef("\r\n   Group: %s\r\n", c->group ? c->group->name : "none");
    if (c->info && c->info->info) Writef("   Info: %s\r\n", c->info->info);
    Write("   Value: ");
    Cset_PrintValue(c);
    Write("\r\n");
    if (!c->info) return;
    WriteRange(this, c->info);
    if (c->info->values) {
      Write("   Allowed values:\r\n");
      for (auto* n = c->info->values->head; n; n = n->next) Writef("     \"%s\": %s\r\n", n->item->value, n->item->label);
    }
    return;
  }
  if (ccmd_s* c = Ccmd_FindCmd(name)) {
    Writef("\r\n   Group: %s\r\n", c->group ? c->group->name : "none");
    Writef("   Info: %s\r\n", c->info_text ? c->info_text : "");
    // Starting out empty makes the Keys line drop out when no key bindings are loaded or none
    // belong to the command.
    char keys[256] = "";
    if (kbset) kbset->ShowAccelsForCommand(c->id, keys, sizeof keys);
    if (*keys) Writef("   Keys: %s\r\n", keys);
    return;
  }
  Write("   invalid command or setting\r\n");
}

// ---------------------------------------------------------------- groups

void ZEKConsole::ShowGroups(const char* rest) {
  const char* name = SkipBlanks(rest);
  list<const char*> names;
  if (!*name) {
    Write("\r\nGroups:\r\n");
    for (cset_group_t* g = cset_groups; g; g = g->next) names.insertSorted(g->name);
    for (ccmd_group_s* g = cmd_groups; g; g = g->next) {
      bool shared = false;
      // A group name may exist for settings and for commands; the comparison ignores case and
      // lists such a name once, from the settings side.
      for (cset_group_t* s = cset_groups; s && !shared; s = s->next) shared = !strcasecmp(s->name, g->name);
      if (!shared) names.insertSorted(g->name);
    }
  } else {
    cset_group_t* settings = nullptr;
    for (cset_group_t* g = cset_groups; g && !settings; g = g->next)
      if (!strcasecmp(g->name, name)) settings = g;
    ccmd_group_s* commands = Ccmd_GroupFind(name);
    if (!settings && !commands) {
      Writef("\r\nNo group found matching: %s\r\n", name);
      // No name has been inserted yet, so this early return needs no reset.
      return;
    }
    Write("\r\nGroup Items:\r\n");
    // Either kind of group may be missing; its loop then starts at null and adds nothing, while
    // the other still fills the list.
    for (cset_t* c = settings ? settings->first : nullptr; c; c = c->next_in_group) names.insertSorted(c->name);
    for (ccmd_s* c = commands ? commands->first : nullptr; c; c = c->next_in_group) names.insertSorted(c->name);
  }
  display_columns(names);
  names.reset();
}

// ---------------------------------------------------------------- debugging listings

// A listing built whole before it goes to the pane: a write per line would redraw the pane
// thousands of times.
struct listing_t {
  char* text = nullptr;
  size_t length = 0, room = 0;
  ~listing_t() { delete[] text; }
  // Between calls `text` is null or ends in a zero at `length`, and `room` exceeds `length`. Space
  // doubles from 4096: at length 4000, adding 200 needs 4201 bytes, so the buffer grows to 8192.
  void add(const char* format, ...) ZEK_PRINTF(2, 3) {
    va_list args, measure;
    va_start(args, format);
    va_copy(measure, args);
    int n = vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (n > 0) {
      if (length + n + 1 > room) {
        size_t grown = room ? room : 4096;
        while (grown < length + n + 1) grown *= 2;
        char* bigger = new char[grown];
        // One byte more than the length is copied to carry the terminator along.
        if (text) memcpy(bigger, text, length + 1);
        delete[] text;
        text = bigger;
        room = grown;
      }
      vsnprintf(text + length, n + 1, format, args);
      length += n;
    }
    va_end(args);
  }
};

void ZEKConsole::DebugCommands(const char* rest) {
  listing_t out;
  // This first line break ends the echoed input, and it also makes sure `text` is not null when it
  // is written at the end, even if a listing finds nothing.
  out.add("\r\n");
  if (!strcasecmp(rest, "setinfo")) {
    for (cset_t* c = cset_all; c; c = c->next)
      if (!c->info) out.add("Missing setinfo for \"%s\"\r\n", c->name);
  } else if (!strcasecmp(rest, "cmdimg")) {
    for (ccmd_s* c = cmd_head; c; c = c->next)
      if (c->image < 0) out.add("Missing toolbar image for \"%s\"\r\n", c->name);
  } else if (!strcasecmp(rest, "commands")) {
    for (ccmd_group_s* g = cmd_groups; g; g = g->next) {
      out.add("\r\n%s\r\n", g->name);
      for (ccmd_s* c = g->first; c; c = c->next_in_group)
        out.add("%s\r\n%s\r\n\r\n", c->name, c->info_text ? c->info_text : "*** MISSING INFO TEXT ***");
    }
  } else if (!strcasecmp(rest, "settings")) {
    for (cset_group_t* g = cset_groups; g; g = g->next) {
      out.add("\r\n%s\r\n", g->name);
      for (cset_t* c = g->first; c; c = c->next_in_group) {
        out.add("%s - ", c->name);
        if (c->info) {
          out.add("%s\r\n", c->info->info ? c->info->info : "*** MISSING SETINFO->INFO ***");
          if (c->info->values)
            for (auto* n = c->info->values->head; n; n = n->next) out.add("    %s - %s\r\n", n->item->value, n->item->label);
        } else {
          out.add("*** MISSING SETINFO DATA ***\r\n");
        }
        out.add("\r\n");
      }
    }
  } else {
    // An empty or unknown word ends up here and gets the menu.
    out.add("Debug commands:\r\n"
            "  cmdimg     list all commands missing toolbar images\r\n"
            "  commands   list all commands by group with info text.\r\n"
            "  setinfo    list all settings missing a setinfo defintion.\r\n"
            "  settings   list all settings by group with info text.\r\n");
  }
  Write(out.text);
}

// ---------------------------------------------------------------- columns

void ZEKConsole::display_columns(const list<const char*>& names) {
  enum { CELL = 20, START = 4, LINE_SIZE = 210 };
  int width = columns < LINE_SIZE ? columns : LINE_SIZE;
  // The limit leaves one cell of slack at the right. At 80 columns it is 60: short names start at
  // 4, 24 and 44, and the third would move on to 64, so it ends the line. Below 40 columns the
  // limit of 20 puts one name on each line.
  int limit = width < 40 ? 20 : width - 20;
  char line[LINE_SIZE];
  memset(line, ' ', START);
  int pos = START;
  bool holds = false;
  for (auto* n = names.head; n; n = n->next) {
    int length = (int)strlen(n->item);
    // Room for the name and the line end, whatever its length.
    int copied = length < LINE_SIZE - 3 - pos ? length : LINE_SIZE - 3 - pos;
    memcpy(line + pos, n->item, copied);
    int end = pos + copied;
    // A name takes as many whole cells as leave at least one blank after it: 19 characters use one
    // cell, 20 use two.
    int next = pos + CELL * (1 + length / CELL);
    if (next >= limit) {
      // Three bytes are copied so that the terminator comes along; the cut above kept room for
      // them.
      memcpy(line + end, "\r\n", 3);
      sysprintf("%s", line);
      pos = START;
      holds = false;
    } else {
      // The padding also overwrites what an earlier, longer line left in the buffer.
      memset(line + end, ' ', next - end);
      pos = next;
      holds = true;
    }
  }
  // A last line that did not reach the limit is still waiting in the buffer and is written here.
  if (holds) {
    memcpy(line + pos, "\r\n", 3);
    sysprintf("%s", line);
  }
}

// ---------------------------------------------------------------- Tab

void ZEKConsole::tab_complete() {
  enum { NAME_MAX = 64 };
  DWORD start = 0, end = 0;
  input->SendMessageA(EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
  if (start != end) return;
  char* text = InputText(input);
  int caret = (int)start, length = (int)strlen(text);
  if (caret > length) caret = length;
  // The word is widened both ways from the caret, but just the part before it is completed. In
  // "set gridx" with the caret after "gri", the prefix is "gri" and the replaced range is 4 to 9,
  // the whole of "gridx".
  int from = caret, to = caret;
  while (from > 0 && IsWordChar(text[from - 1])) from--;
  while (to < length && IsWordChar(text[to])) to++;
  if (from == caret) {
    delete[] text;
    return;
  }
  char prefix[NAME_MAX + 1];
  int n = caret - from < NAME_MAX ? caret - from : NAME_MAX;
  memcpy(prefix, text + from, n);
  prefix[n] = 0;
  delete[] text;

  char settingsCommon[NAME_MAX + 1] = "", commandsCommon[NAME_MAX + 1] = "";
  list<const char*> settings;
  list<char*> commandNames;
  int settingCount = Cset_Complete(prefix, settingsCommon, sizeof settingsCommon, &settings);
  int commandCount = Ccmd_Complete(prefix, commandsCommon, sizeof commandsCommon, &commandNames);
  const char* replacement = settingsCommon;
  // The shorter common text wins, so that completing does not run past names of the other kind:
  // with "view_grid" for settings and "view_" for commands, "view_" is inserted. An empty text
  // leaves the choice to the other.
  if (!*settingsCommon || (*commandsCommon && strlen(commandsCommon) < strlen(settingsCommon)))
    replacement = commandsCommon;

  list<const char*> commands;
  for (auto* c = commandNames.head; c; c = c->next) commands.append(c->item);
  // A kind is listed when it has more than one match; a single match is not shown in the pane.
  if (settingCount > 1) {
    Write("Settings:\r\n");
    display_columns(settings);
    if (commandCount > 1) {
      Write("\r\nCommands:\r\n");
      display_columns(commands);
    }
  } else if (commandCount > 1) {
    Write("Commands:\r\n");
    display_columns(commands);
  }
  if (*replacement) {
    input->SendMessageA(EM_SETSEL, from, to);
    // TRUE lets the edit box undo the completion.
    input->SendMessageA(EM_REPLACESEL, TRUE, (LPARAM)replacement);
  }
  settings.reset();
  commandNames.reset();
  commands.reset();
}
