// setinfo.h -- setting information from settings/setinfo.cfg: help texts, ranges, labelled values.
#pragma once
#include "str.h"

struct setinfo_value_t {
  char* value;   // the text stored in the setting (heap copy)
  char* label;   // the text shown for it (heap copy)
  ~setinfo_value_t() {
    delete[] value;
    delete[] label;
  }
};

struct setinfo_t {
  int type;                           // the kind declared, as a setting type (CSET_TYPE_*)
  char* info;                         // help text, or null
  list<setinfo_value_t*>* values;     // allowed values in file order, or null
  int min_i, max_i;
  float min_f, max_f;
  bool has_min, has_max;
};

// Read the file (resolved as a Path) and attach a record to every setting it describes.
void SetInfo_Parse(const char* path);
// Free a record with its texts and values (null is ignored).
void SetInfo_Free(setinfo_t* info);
