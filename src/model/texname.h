// texname.h -- texture names as a map holds them: a Quake 2 name's folder and name, and the
// entries of a ';'-separated wad list.
#pragma once
#include <cstddef>

// A Quake 2 texture token into its directory (with '/') and name, each at most 31 characters.
void SplitBase(const char* texture, char* directory, char* name);
// A directory/name texture path split at its first separator into "dir/" and the rest; without a
// separator dir is empty and name the whole path; a null path leaves both untouched. No message.
void SplitBaseQuiet(const char* full, char* dir, size_t dirSize, char* name, size_t nameSize);
// Entries of a ';'-separated list: 1 for a null or empty list.
int CountWads(const char* list);
