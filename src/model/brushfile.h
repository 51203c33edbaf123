// brushfile.h -- .bru brush fragments: brush blocks outside any map, saved from the selection and
// loaded into a map's world.
#pragma once

class map;

// Every drawable, selected brush of every entity of m, in list order, with its group comment;
// false (and any older file left whole) when the file cannot be written.
bool WriteBrushFile(map* m, const char* path);
// The brushes of a fragment file into m's world, each in `group`, selected: the number loaded,
// or -1 when the file cannot be read. A face line that does not parse stops the load there, with
// a report naming the file and the line, and *stopped set; the brushes read before it stay.
int ReadBrushFile(map* m, const char* path, int group, bool* stopped);
