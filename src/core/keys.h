// keys.h -- key bindings: the virtual-key name table, `KBSettings` (a set of accelerators whose
// commands are command ids) and the file keyboard.cfg.
#pragma once
#include <cstdint>
#include <string>

// One binding, byte for byte a Win32 ACCEL: flags, key, command id.
struct kbaccel_t {
  uint8_t fVirt;
  uint16_t key;
  uint16_t cmd;
};
// The flags of a binding, with the values of the Win32 ones.
enum { KB_VIRTKEY = 1, KB_NOINVERT = 2, KB_SHIFT = 4, KB_CONTROL = 8, KB_ALT = 16 };
struct HACCEL__;
typedef HACCEL__* HACCEL;

struct vkey_s {
  int code;
  const char* name;
};
// The key names, ended by a row with code 0; letters and digits have no row.
extern const vkey_s vkeys[];

const char* GetVKeyName(int code);
// The code of a key name, case ignored; 0 when there is none.
int GetVKey(const char* name);

enum { KB_TEXT_SIZE = 64 };       // room for any display or file text of one binding
enum { KB_WORD_MAX = 31 };        // longest word of a keyboard.cfg entry
// What a keyboard.cfg entry gives.
enum { KB_ENTRY_OK = 0, KB_ENTRY_UNKNOWN_COMMAND = 1, KB_ENTRY_BAD_KEY = 2 };

class KBSettings {
public:
  struct node_s {
    kbaccel_t accel;
    node_s* next;
  };

  KBSettings() : head(nullptr) {}
  KBSettings(const KBSettings& other);
  ~KBSettings() { ClearKeys(); }
  KBSettings& operator=(const KBSettings&) = delete;

  void ClearKeys();
  void CopyKeys(const KBSettings& other);
  // The bindings as a Win32 table in list order; null for an empty set.
  HACCEL CreateAccelTable() const;
  // The first binding with the same key (a Ctrl+letter and its control character count as one
  // key) when `byKey`, with the same command when `byCmd`.
  node_s* FindAccel(kbaccel_t a, bool byKey, bool byCmd) const;
  void AddAccel(kbaccel_t a);
  int RemoveAccel(kbaccel_t a);
  // Bind the key to a's command, replacing its old binding; command 0 unbinds it.
  int AddReplaceAccel(kbaccel_t* a);
  // Make this set the live one and rebuild `acceltable` from it.
  void OverwriteAndActivate(KBSettings* live) const;

  // The text a user reads, "Ctrl+Shift+Left"; `out` holds KB_TEXT_SIZE characters.
  static char* AccelToText(kbaccel_t a, char* out);
  // One keyboard.cfg line without its end, "Ctrl Z CM_UNDO"; empty when no command has the id.
  static char* AccelToCfgText(kbaccel_t a, char* out);
  // A binding from the three words of a keyboard.cfg entry; false when it gives none.
  static bool ParseCfgText(const char* modifiers, const char* key, const char* command, kbaccel_t* out);
  static int ParseCfgEntry(const char* modifiers, const char* key, const char* command, kbaccel_t* out);
  // The texts of every key of the command joined by ", ", as many as fit in `size`.
  void ShowAccelsForCommand(int id, char* out, int size) const;
  // Every entry of a table with its command in the help window.
  static void ShowKeys(HACCEL table);
  // Write settings/keyboard.cfg from the live table `acceltable`.
  static void SaveToDisk();
  // Add the bindings of a keyboard.cfg file, one entry a line; bad lines are reported and skipped.
  void LoadFromDisk(const char* path);

  node_s* head;
};

// keyboard.cfg rewritten for a binding table: the old text's comments, blank lines and lines it
// cannot read stay where they are; an entry line takes the table's binding of its key in its
// place (as it was written when the binding is the same) or goes when the key is no longer bound;
// the bindings the old text lacks follow at its end in table order. With no old text, the
// standard heading comes first. Line ends follow the old text's, CR LF without one.
std::string KB_RewriteCfgText(const char* old, const kbaccel_t* table, int count);

extern KBSettings* kbset;     // made at start-up from settings/keyboard.cfg
extern HACCEL acceltable;     // what the message loop translates
extern bool KillAccels;       // while set, the message loop translates no accelerators
