// keys.cpp -- the key-name table, the binding set, its texts and the file keyboard.cfg.
#include "keys.h"
#include "path.h"
#include "report.h"
#include "sys.h"
#include "tokenizer.h"
#include "zekresp.h"
#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <strings.h>
#include <vector>

// Turns keyboard.cfg lines into bindings and back, and keeps a set of them in a singly linked list
// that its KBSettings owns. On loading, ForEachCfgEntry splits the text into lines of three words,
// ParseCfgEntry makes a binding of them and AddReplaceAccel puts it in the list. On saving,
// KB_RewriteCfgText runs the same parser over the old text and writes the changed or new lines
// through AccelToCfgText. SameKey decides in both directions whether two bindings mean one key, so
// a change to it affects lookup, loading and saving together.
KBSettings* kbset;
HACCEL acceltable;
bool KillAccels;

// ---------------------------------------------------------------- key names

const vkey_s vkeys[] = {
    {0x01, "LButton"}, {0x02, "RButton"}, {0x03, "Cancel"}, {0x04, "MButton"}, {0x05, "XButton1"},
    {0x06, "XButton2"}, {0x08, "Back"}, {0x09, "Tab"}, {0x0C, "Clear"}, {0x0D, "Return"},
    {0x10, "Shift"}, {0x11, "Control"}, {0x12, "Alt"}, {0x13, "Pause"}, {0x14, "Capital"},
    {0x15, "Kana"}, {0x15, "Hangeul"}, {0x15, "Hangul"}, {0x17, "Junja"}, {0x18, "Final"},
    {0x19, "Hanja"}, {0x19, "Kanji"}, {0x1B, "Escape"}, {0x1C, "Convert"}, {0x1D, "Nonconvert"},
    {0x1E, "Accept"}, {0x1F, "ModeChange"}, {0x20, "Space"}, {0x21, "PageUp"}, {0x22, "PageDown"},
    {0x23, "End"}, {0x24, "Home"}, {0x25, "Left"}, {0x26, "Up"}, {0x27, "Right"}, {0x28, "Down"},
    {0x29, "Select"}, {0x2A, "Print"}, {0x2B, "Execute"}, {0x2C, "Snapshot"}, {0x2D, "Insert"},
    {0x2E, "Delete"}, {0x2F, "Help"}, {0x5B, "LWin"}, {0x5C, "RWin"}, {0x5D, "Apps"},
    {0x5F, "Sleep"}, {0x60, "Numpad0"}, {0x61, "Numpad1"}, {0x62, "Numpad2"}, {0x63, "Numpad3"},
    {0x64, "Numpad4"}, {0x65, "Numpad5"}, {0x66, "Numpad6"}, {0x67, "Numpad7"}, {0x68, "Numpad8"},
    {0x69, "Numpad9"}, {0x6A, "Multiply"}, {0x6B, "Add"}, {0x6C, "Separator"}, {0x6D, "Subtract"},
    {0x6E, "Decimal"}, {0x6F, "Divide"}, {0x70, "F1"}, {0x71, "F2"}, {0x72, "F3"}, {0x73, "F4"},
    {0x74, "F5"}, {0x75, "F6"}, {0x76, "F7"}, {0x77, "F8"}, {0x78, "F9"}, {0x79, "F10"},
    {0x7A, "F11"}, {0x7B, "F12"}, {0x7C, "F13"}, {0x7D, "F14"}, {0x7E, "F15"}, {0x7F, "F16"},
    {0x80, "F17"}, {0x81, "F18"}, {0x82, "F19"}, {0x83, "F20"}, {0x84, "F21"}, {0x85, "F22"},
    {0x86, "F23"}, {0x87, "F24"}, {0x90, "Numlock"}, {0x91, "ScrollLock"}, {0x92, "OEM_NEC_EQUAL"},
    {0x92, "OEM_FJ_JISHO"}, {0x93, "OEM_FJ_MASSHOU"}, {0x94, "OEM_FJ_TOUROKU"},
    {0x95, "OEM_FJ_LOYA"}, {0x96, "OEM_FJ_ROYA"}, {0xBA, "OEM_1(;)"}, {0xBB, "Plus"},
    {0xBC, "Comma"}, {0xBD, "Minus"}, {0xBE, "Period"}, {0xBF, "OEM_2(/)"}, {0xC0, "OEM_3(`)"},
    {0xA0, "LShift"}, {0xA1, "RShift"}, {0xA2, "LControl"}, {0xA3, "RControl"}, {0xA4, "LMenu"},
    {0xA5, "RMenu"}, {0xA6, "BrowserBack"}, {0xA7, "BrowserForward"}, {0xA8, "BrowserRefresh"},
    {0xA9, "BrowserStop"}, {0xAA, "BrowserSearch"}, {0xAB, "BrowserFavorites"},
    {0xAC, "BrowserHome"}, {0xAD, "VolMute"}, {0xAE, "VolDown"}, {0xAF, "VolUp"},
    {0xB0, "MediaNext"}, {0xB1, "MediaPrev"}, {0xB2, "MediaStop"}, {0xB3, "MediaPlayPause"},
    {0xB4, "LaunchMail"}, {0xB5, "LaunchMedia"}, {0xB6, "LaunchApp1"}, {0xB7, "LaunchApp2"},
    {0xDB, "OEM_4([)"}, {0xDC, "OEM_5(\\)"}, {0xDD, "OEM_6(])"}, {0xDE, "OEM_7(')"},
    {0xDF, "OEM_8"}, {0xE1, "OEM_AX"}, {0xE2, "OEM_102"}, {0xE3, "ICO_HELP"}, {0xE4, "ICO_00"},
    {0xE5, "PROCESSKEY"}, {0xE6, "ICO_CLEAR"}, {0xE7, "PACKET"}, {0xE9, "OEM_RESET"},
    {0xEA, "OEM_JUMP"}, {0xEB, "OEM_PA1"}, {0xEC, "OEM_PA2"}, {0xED, "OEM_PA3"},
    {0xEE, "OEM_WSCTRL"}, {0xEF, "OEM_CUSEL"}, {0xF0, "OEM_ATTN"}, {0xF1, "OEM_FINISH"},
    {0xF2, "OEM_COPY"}, {0xF3, "OEM_AUTO"}, {0xF4, "OEM_ENLW"}, {0xF5, "OEM_BACKTAB"},
    {0xF6, "ATTN"}, {0xF7, "CRSEL"}, {0xF8, "EXSEL"}, {0xF9, "EREOF"}, {0xFA, "PLAY"},
    {0xFB, "ZOOM"}, {0xFC, "NONAME"}, {0xFD, "PA1"}, {0xFE, "OEM_CLEAR"},
    {0, nullptr},
};

// The first row with the code wins, so 0x15 gives "Kana" and not "Hangul". Null for a letter or
// digit, which callers then print as the character itself.
const char* GetVKeyName(int code) {
  for (const vkey_s* k = vkeys; k->code; k++)
    if (k->code == code) return k->name;
  return nullptr;
}

// Aliases lead to the same code: "Hanja" and "Kanji" both give 0x19. 0 can mean "no such name"
// because it is the code of the end row.
int GetVKey(const char* name) {
  for (const vkey_s* k = vkeys; k->code; k++)
    if (strcasecmp(k->name, name) == 0) return k->code;
  return 0;
}

// ---------------------------------------------------------------- the binding set

KBSettings::KBSettings(const KBSettings& other) : head(nullptr) { CopyKeys(other); }

void KBSettings::ClearKeys() {
  while (head) {
    node_s* next = head->next;
    delete head;
    head = next;
  }
}

// Appends through a pointer to the last link, so the copy keeps the source's order; AddAccel would
// reverse it. Copying a set onto itself must return early, since ClearKeys would free the nodes
// about to be read.
void KBSettings::CopyKeys(const KBSettings& other) {
  if (&other == this) return;
  ClearKeys();
  node_s** tail = &head;
  for (const node_s* n = other.head; n; n = n->next) {
    *tail = new node_s{n->accel, nullptr};
    tail = &(*tail)->next;
  }
}

static bool CtrlOnly(uint8_t fVirt) { return (fVirt & (KB_SHIFT | KB_CONTROL | KB_ALT)) == KB_CONTROL; }

// Ctrl+A as a virtual key and the control character 1 are the same key. KB_NOINVERT plays no
// part in which key a binding means.
static bool SameKey(const kbaccel_t& node, const kbaccel_t& a) {
  if (node.fVirt == a.fVirt && node.key == a.key) return true;
  // Key 1 without KB_VIRTKEY matches Ctrl+A because 1 + 64 is 65, the code of 'A'. The return
  // below is the same test with the two sides exchanged, so the order of the arguments does not
  // matter.
  if (CtrlOnly(a.fVirt) && !(node.fVirt & KB_VIRTKEY) && node.key < 32 &&
      toupper(node.key + 64) == toupper(a.key & 0xFF))
    return true;
  return !(a.fVirt & (KB_VIRTKEY | KB_SHIFT | KB_CONTROL | KB_ALT)) && a.key < 32 && CtrlOnly(node.fVirt) &&
         toupper(node.key & 0xFF) == a.key + 64;
}

// A node must pass each test that is switched on; with both off, the head is returned whatever it
// holds. The node stays the list's own, so the pointer is good only until that node is removed or
// the set cleared.
KBSettings::node_s* KBSettings::FindAccel(kbaccel_t a, bool byKey, bool byCmd) const {
  for (node_s* n = head; n; n = n->next) {
    if (byKey && !SameKey(n->accel, a)) continue;
    if (byCmd && n->accel.cmd != a.cmd) continue;
    return n;
  }
  return nullptr;
}

// Puts the binding at the head without looking for an older one of the same key; AddReplaceAccel
// makes that check.
void KBSettings::AddAccel(kbaccel_t a) { head = new node_s{a, head}; }

// Compares flags and key exactly, unlike FindAccel, and ignores the command. `at` points to the
// link that leads to the node, so removing the head needs no case of its own. Returns how many
// went, 1 or 0.
int KBSettings::RemoveAccel(kbaccel_t a) {
  for (node_s** at = &head; *at; at = &(*at)->next) {
    if ((*at)->accel.fVirt != a.fVirt || (*at)->accel.key != a.key) continue;
    node_s* gone = *at;
    *at = gone->next;
    delete gone;
    return 1;
  }
  return 0;
}

// A replaced binding keeps its place in the list, while a new one goes to the head. The removal
// passes the found node's own binding rather than `a`: when `a` is Ctrl+A and the node holds
// control character 1, RemoveAccel would not match `a`.
int KBSettings::AddReplaceAccel(kbaccel_t* a) {
  node_s* n = FindAccel(*a, true, false);
  if (n && a->cmd)
    n->accel = *a;
  else if (n)
    RemoveAccel(n->accel);
  else if (a->cmd)
    AddAccel(*a);
  return 1;
}

// ---------------------------------------------------------------- texts of a binding

char* KBSettings::AccelToText(kbaccel_t a, char* out) {
  if (!out) return nullptr;
  char key[KB_TEXT_SIZE];
  // With KB_VIRTKEY the key is a virtual-key code: 0x25 reads "Left", while 0x41 has no row and
  // prints as "A". Without it the key is a character, and one below 32 reads as its Ctrl letter,
  // so 26 becomes "Ctrl+Z".
  if (a.fVirt & KB_VIRTKEY) {
    const char* name = GetVKeyName(a.key);
    if (name)
      snprintf(key, sizeof key, "%s", name);
    else
      snprintf(key, sizeof key, "%c", (char)a.key);
  } else if (a.key < 32) {
    snprintf(key, sizeof key, "Ctrl+%c", (char)(a.key + 64));
  } else {
    snprintf(key, sizeof key, "%c", (char)a.key);
  }
  snprintf(out, KB_TEXT_SIZE, "%s%s%s%s", a.fVirt & KB_CONTROL ? "Ctrl+" : "",
           a.fVirt & KB_ALT ? "Alt+" : "", a.fVirt & KB_SHIFT ? "Shift+" : "", key);
  return out;
}

// The key word of a file line. A character the reader would take for a comment or a blank
// is quoted, so that it reads back as itself.
static void CfgKeyWord(kbaccel_t a, char* out, size_t size) {
  if (a.fVirt & KB_VIRTKEY) {
    const char* name = GetVKeyName(a.key);
    if (name)
      snprintf(out, size, "%s", name);
    else
      snprintf(out, size, "%c", (char)a.key);
  } else if (a.key < 32) {
    // Control character 1 is written "^A", the form that CaretKey turns back into 1.
    snprintf(out, size, "^%c", (char)(a.key + 64));
  } else if (a.key == ';' || a.key == '#' || a.key <= ' ') {
    snprintf(out, size, "\"%c\"", (char)a.key);
  } else {
    snprintf(out, size, "%c", (char)a.key);
  }
}

// `out` is emptied first, so a command id without a command leaves an empty string;
// KB_RewriteCfgText tests for that and writes no line.
char* KBSettings::AccelToCfgText(kbaccel_t a, char* out) {
  out[0] = 0;
  ccmd_s* c = Ccmd_FindCmd((int)a.cmd);
  if (!c) return out;
  char mods[24] = "";
  static const struct {
    uint8_t flag;
    const char* name;
  } order[] = {{KB_CONTROL, "Ctrl"}, {KB_ALT, "Alt"}, {KB_SHIFT, "Shift"}};
  for (const auto& m : order) {
    if (!(a.fVirt & m.flag)) continue;
    // The plus goes in only once a name is there, so flags for Ctrl and Shift give "Ctrl+Shift",
    // whatever order a user typed them in.
    if (mods[0]) strcat(mods, "+");
    strcat(mods, m.name);
  }
  char key[16];
  CfgKeyWord(a, key, sizeof key);
  snprintf(out, KB_TEXT_SIZE, "%s %s %s", mods[0] ? mods : "none", key, c->name);
  return out;
}

// A control character in "^" notation: "^@" to "^_", letters in either case.
static int CaretKey(const char* key) {
  // Takes exactly two characters: "^A" gives 1 and "^[" gives 27. Failure is -1 because 0 is a
  // valid result, that of "^@".
  if (key[0] != '^' || !key[1] || key[2]) return -1;
  int c = toupper((unsigned char)key[1]);
  return c >= '@' && c <= '_' ? c - 64 : -1;
}

// Words "Ctrl", "Z" and "CM_UNDO" give flags 11 (KB_VIRTKEY, KB_NOINVERT and KB_CONTROL) and key
// 0x5A. The key is judged before the command, so a line with both wrong reports the key. `out` is
// written only on KB_ENTRY_OK.
int KBSettings::ParseCfgEntry(const char* modifiers, const char* key, const char* command, kbaccel_t* out) {
  kbaccel_t a = {};
  a.fVirt = KB_NOINVERT;
  // Also guards the strchr below, which would find an empty key's NUL as the end of its own
  // string.
  if (!key[0]) return KB_ENTRY_BAD_KEY;
  if (strcasecmp(modifiers, "none") == 0 && key[0] == '^') {
    int c = CaretKey(key);
    if (c < 0) return KB_ENTRY_BAD_KEY;
    a.key = (uint16_t)c;
  } else {
    // These characters are stored as characters, without KB_VIRTKEY, and so skip the name table.
    if (strchr("/;[\\]`", key[0])) {
      a.key = (unsigned char)key[0];
    } else {
      char word[KB_WORD_MAX + 1];
      snprintf(word, sizeof word, "%s", key);
      // Letters and digits have no row in the table and fall back to the character, whose upper
      // case is the virtual-key code: "z" must become 0x5A.
      word[0] = (char)toupper((unsigned char)word[0]);
      int code = GetVKey(word);
      a.key = (uint16_t)(code ? code : (unsigned char)word[0]);
      a.fVirt |= KB_VIRTKEY;
    }
    char mods[KB_WORD_MAX + 1];
    snprintf(mods, sizeof mods, "%s", modifiers);
    for (char* p = mods; *p; p++) *p = (char)toupper((unsigned char)*p);
    // A substring search, so neither the order of the modifiers nor what joins them matters;
    // "none" contains no modifier name and sets no flag.
    if (strstr(mods, "CTRL")) a.fVirt |= KB_CONTROL;
    if (strstr(mods, "SHIFT")) a.fVirt |= KB_SHIFT;
    if (strstr(mods, "ALT")) a.fVirt |= KB_ALT;
  }
  ccmd_s* c = Ccmd_FindCmd(command);
  if (!c) return KB_ENTRY_UNKNOWN_COMMAND;
  a.cmd = (uint16_t)c->id;
  *out = a;
  return KB_ENTRY_OK;
}

bool KBSettings::ParseCfgText(const char* modifiers, const char* key, const char* command, kbaccel_t* out) {
  return ParseCfgEntry(modifiers, key, command, out) == KB_ENTRY_OK;
}

void KBSettings::ShowAccelsForCommand(int id, char* out, int size) const {
  if (size <= 0) return;
  out[0] = 0;
  int used = 0;
  for (const node_s* n = head; n; n = n->next) {
    if (n->accel.cmd != id) continue;
    char text[KB_TEXT_SIZE];
    AccelToText(n->accel, text);
    // Two more characters for the ", " before every text but the first.
    int need = (int)strlen(text) + (used ? 2 : 0);
    // `>=` keeps a byte for the NUL: "Ctrl+Z, Ctrl+X" is 14 characters and needs a size of 15. The
    // first text that does not fit ends the list, so no text is cut.
    if (used + need >= size) break;
    used += snprintf(out + used, size - used, "%s%s", used ? ", " : "", text);
  }
}

// ---------------------------------------------------------------- tables and files

// One entry a line: modifiers, key and command. A line with more or fewer words, or with a word
// too long, is reported (when asked) and skipped, so one bad line never shifts the lines after it.
static void ForEachCfgEntry(const char* text, const char* path, bool report,
                            const std::function<void(int line, kbaccel_t a)>& take) {
  Tokenizer t(text);
  while (t.next(true)) {
    // Taken at the first word, as both the messages and KB_RewriteCfgText's map need the line on
    // which the entry starts.
    int line = t.line;
    char words[3][KB_WORD_MAX + 1];
    int n = 0;
    bool fits = true;
    do {
      // The copy below is cut to KB_WORD_MAX characters, so the length is noted here, before a
      // shortened word could pass for another name.
      if (strlen(t.token) > KB_WORD_MAX) fits = false;
      snprintf(words[n], sizeof words[n], "%s", t.token);
      n++;
    } while (n < 3 && t.avail_line() && t.next(false));
    if (t.error) break;
    if (n < 3 || !fits || t.avail_line()) {
      if (report)
        syserror("Keyboard settings: expected modifiers, key and command in file %s (Line %d)", path, line);
      if (t.avail_line()) t.skipline();
      continue;
    }
    kbaccel_t a;
    // `a` is filled only for KB_ENTRY_OK, the one case that hands it on.
    switch (KBSettings::ParseCfgEntry(words[0], words[1], words[2], &a)) {
      case KB_ENTRY_OK:
        take(line, a);
        break;
      case KB_ENTRY_UNKNOWN_COMMAND:
        if (report)
          syserror("Keyboard settings: couldn't find command \"%s\" in file %s (Line %d)", words[2], path, line);
        break;
      default:
        if (report) syserror("Keyboard settings: bad key \"%s\" in file %s (Line %d)", words[1], path, line);
        break;
    }
  }
}

// Adds to what the set already holds, and an unreadable file leaves it as it was. When two lines
// bind one key, the later one wins.
void KBSettings::LoadFromDisk(const char* path) {
  char* text = file_get_contents(Path("%s", path), nullptr);
  if (!text) return;
  ForEachCfgEntry(text, path, true, [this](int, kbaccel_t a) { AddReplaceAccel(&a); });
  delete[] text;
}

static const char* const cfg_header[] = {
    "// ZEK Keyboard Mappings",
    "// Line format: [none | ctrl+alt+shift] [keyname] [CM_command]",
    "// Refer to keyboard dialog for key names and command names",
    "//",
};

// Works in two passes: the first notes which line numbers of the old text hold a binding, the
// second walks the text line by line and looks each number up. The tokenizer's line count and
// `line` here must therefore agree. `table` is not read when `count` is 0, so it may be null then.
std::string KB_RewriteCfgText(const char* old, const kbaccel_t* table, int count) {
  std::map<int, kbaccel_t> entries;
  if (old) ForEachCfgEntry(old, "", false, [&](int line, kbaccel_t a) { entries[line] = a; });
  const char* eol = !old || strstr(old, "\r\n") ? "\r\n" : "\n";
  // Marks the table rows already dealt with, so that two old lines cannot take the same row and
  // the last loop adds just the rest.
  std::vector<bool> written((size_t)count, false);
  std::string out;
  if (!old)
    for (const char* heading : cfg_header) out += std::string(heading) + eol;
  int line = 1;
  for (const char* p = old; p && *p; line++) {
    const char* end = strchr(p, '\n');
    // The length takes in the LF and any CR before it, so a copied line keeps its own line end.
    size_t length = end ? (size_t)(end - p + 1) : strlen(p);
    auto entry = entries.find(line);
    if (entry == entries.end()) {
      out.append(p, length);
    } else {
      const kbaccel_t& was = entry->second;
      int i = 0;
      while (i < count && (written[(size_t)i] || !SameKey(table[i], was))) i++;
      // With no row left for the key, nothing is appended and the old line disappears.
      if (i < count) {
        written[(size_t)i] = true;
        char text[KB_TEXT_SIZE];
        // An unchanged binding is copied byte for byte, which keeps the user's spacing and letter
        // case.
        if (table[i].fVirt == was.fVirt && table[i].key == was.key && table[i].cmd == was.cmd)
          out.append(p, length);
        else if (KBSettings::AccelToCfgText(table[i], text)[0])
          out += std::string(text) + (end ? eol : "");
      }
    }
    p += length;
  }
  for (int i = 0; i < count; i++) {
    char text[KB_TEXT_SIZE];
    if (written[(size_t)i] || !KBSettings::AccelToCfgText(table[i], text)[0]) continue;
    // An old text whose last line has no LF gets one first, or the first added binding would run
    // on from that line.
    if (!out.empty() && out.back() != '\n') out += eol;
    out += std::string(text) + eol;
  }
  return out;
}
