// mapfile.h -- the .map file's editor comments (header lines, group comments) and reader state.
#pragma once
#include <cstddef>

#include "core/wintypes.h"

class Tokenizer;

struct groupinfo_s {
  char name[64];
  COLORREF color;
  int visible;   // 2: a spacer
};

struct camerainfo_s {
  float position[3];
  int angles[3];   // degrees
};

// The load in progress; one read at a time.
extern char loadName[260];
extern long ent_count;
extern long numsb;
extern bool loadMessageGiven;
extern int nument;
extern bool wasBad;

// The header lines: the four-digit number after the marker, or -1 when the line lacks it.
int Parse_ZEKGroups(const char* line);
int Parse_ZEKFavorites(const char* line);
int Parse_ZEKCameras(const char* line);
int Parse_ZEKMapType(const char* line);
// 1 with the entry filled, 0 when the line is not a group entry.
int Parse_ZEKGroupInfo(const char* line, groupinfo_s* out);
int Parse_ZEKCamInfo(const char* line, camerainfo_s* out);
// The next favourite name from the cursor (advanced past it); 0 when the list has ended.
int Parse_ZEKNextFav(const char** cursor, char* out, int size);
// Whether the last brush block read stopped at a face line that does not parse.
bool Parse_BrushLineBad();
// The tokenizer's hook for "//" comments: a group comment sets the group and the locked flag.
int GroupParse(Tokenizer* t);
// A Quake 2 texture token into its directory (with '/') and name, each at most 31 characters.
void SplitBase(const char* texture, char* directory, char* name);
// A directory/name texture path split at its first separator into "dir/" and the rest; without a
// separator dir is empty and name the whole path; a null path leaves both untouched. No message.
void SplitBaseQuiet(const char* full, char* dir, size_t dirSize, char* name, size_t nameSize);
// Entries of a ';'-separated list: 1 for a null or empty list.
int CountWads(const char* list);
