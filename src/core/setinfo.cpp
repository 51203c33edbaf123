// setinfo.cpp -- the reader of settings/setinfo.cfg: one record of help, range and values per setting.
#include "setinfo.h"
#include "cset.h"
#include "cset_change.h"
#include "path.h"
#include "report.h"
#include "tokenizer.h"
#include <cstring>
#include <strings.h>

// Turns the settings description file into setinfo_t records and hangs each on the setting it
// names. SetInfo_Parse loads the whole file and takes tokens in the order kind, name, definition,
// where the definition is either a single help text or a block that ReadBlock reads into the same
// record. Until a record is stored in the setting it belongs to the parser, so a failure after its
// creation must release it through SetInfo_Free. That function makes the values list own its items
// before the reset, because the list otherwise drops only its nodes.
void SetInfo_Free(setinfo_t* info) {
  if (!info) return;
  delete[] info->info;
  if (info->values) {
    info->values->owns = true;
    info->values->reset();
    delete info->values;
  }
  delete info;
}

static void AddValue(setinfo_t* info, const char* value, const char* label) {
  // The list is made with the first value, so a null list means that no values were given.
  if (!info->values) info->values = new list<setinfo_value_t*>();
  info->values->append(new setinfo_value_t{HeapCopy(value), HeapCopy(label)});
}

// The kind words and the setting type each declares.
static const struct {
  const char* word;
  // A bool is kept as an int; SetInfo_Parse remembers the word itself to add the True and False
  // values.
  int type;
} kinds[] = {
    {"color", CSET_TYPE_COLOR}, {"int", CSET_TYPE_INT},     {"bool", CSET_TYPE_INT},
    {"float", CSET_TYPE_FLOAT}, {"string", CSET_TYPE_STRING}, {"vector", CSET_TYPE_VECTOR},
};

// One end of a range, as the kind reads it; other kinds keep no range.
static void StoreBound(setinfo_t* info, const char* text, bool max) {
  if (info->type == CSET_TYPE_INT)
    (max ? info->max_i : info->min_i) = Cset_TextToInt(text);
  else if (info->type == CSET_TYPE_FLOAT)
    (max ? info->max_f : info->min_f) = Cset_TextToFloat(text);
  (max ? info->has_max : info->has_min) = true;
}

// The entries of a "{ ... }" block up to its "}"; false when the text ends first.
static bool ReadBlock(Tokenizer& t, setinfo_t* info) {
  char keyword[Tokenizer::TOKEN_SIZE], first[Tokenizer::TOKEN_SIZE];
  for (;;) {
    if (!t.next(true)) return false;
    if (!strcmp(t.token, "}")) return true;
    memcpy(keyword, t.token, sizeof keyword);
    bool range = !strcasecmp(keyword, "range"), value = !strcasecmp(keyword, "value");
    bool min = !strcasecmp(keyword, "min"), max = !strcasecmp(keyword, "max");
    // Only the unknown word is skipped, and what follows it is read as a keyword in turn: in "step
    // 5 min 1" both "step" and "5" are passed over, then min takes 1.
    if (!range && !value && !min && !max && strcasecmp(keyword, "info")) continue;
    if (!t.next(true)) return false;
    if (range || value) {
      // The next read overwrites the token, so the first of two arguments has to be copied out.
      memcpy(first, t.token, sizeof first);
      if (!t.next(true)) return false;
    }
    if (range) {
      // For an int setting, "range 0 10" stores 0 in min_i and 10 in max_i, the same as "min 0"
      // and "max 10" given separately.
      StoreBound(info, first, false);
      StoreBound(info, t.token, true);
    } else if (value) {
      AddValue(info, first, t.token);
    } else if (min || max) {
      StoreBound(info, t.token, max);
    } else {
      // A repeated info entry replaces the earlier text.
      delete[] info->info;
      info->info = HeapCopy(t.token);
    }
  }
}

void SetInfo_Parse(const char* path) {
  char* text = file_get_contents(Path("%s", path), nullptr);
  if (!text) {
    syserror("SetInfo_Parse: Failed to open %s", path);
    return;
  }
  Tokenizer t(text);
  bool stopped = false;  // a structure error, already reported
  while (t.next(true)) {
    // Stays -1 when no kind word matches.
    int type = -1;
    bool is_bool = !strcasecmp(t.token, "bool");
    for (const auto& k : kinds)
      if (!strcasecmp(t.token, k.word)) type = k.type;
    if (type < 0) {
      syserror("SetInfo_Parse: invalid type '%s' in file %s (Line %d)", t.token, path, t.line);
      stopped = true;
      break;
    }
    if (!t.next(true)) {
      syserror("SetInfo_Parse: expected 'Setting name' in file %s (Line %d)", path, t.line);
      stopped = true;
      break;
    }
    char name[256];
    // Copied before the definition is read into the same token; a name over 255 characters is cut.
    snprintf(name, sizeof name, "%s", t.token);
    if (!t.next(true)) {
      syserror("SetInfo_Parse: expected 'Setting definition' in file %s (Line %d)", path, t.line);
      stopped = true;
      break;
    }
    // The parentheses zero the whole record, and the null tests in AddValue and SetInfo_Free rely
    // on that.
    setinfo_t* info = new setinfo_t();
    info->type = type;
    // The short form has no block: the token is the help text, and a bool gets its two labelled
    // values here. A bool with a block has just the values listed in it.
    if (strcmp(t.token, "{")) {
      info->info = HeapCopy(t.token);
      if (is_bool) {
        AddValue(info, "1", "True");
        AddValue(info, "0", "False");
      }
    } else if (!ReadBlock(t, info)) {
      syserror("SetInfo_Parse: unexpected EOF in file %s (Line %d)", path, t.line);
      SetInfo_Free(info);
      stopped = true;
      break;
    }
    cset_t* c = Cset_FindSet(name);
    // The definition has been read to its end by now, so an unknown name costs only its own record
    // and the loop goes on with the next.
    if (!c) {
      syserror("SetInfo_Parse: No setting found with name '%s'", name);
      SetInfo_Free(info);
      continue;
    }
    // A setting described again, later in the file or by another parse, keeps the newest record.
    SetInfo_Free(c->info);
    c->info = info;
  }
  // A token error ends the read early: say where, rather than drop the rest unnoticed.
  if (t.error && !stopped)
    syserror("SetInfo_Parse: %s in file %s (Line %d)", t.errormsg(), path, t.error_line);
  delete[] text;
}
