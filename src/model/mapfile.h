// mapfile.h -- the .map file's reader: the parse of its text (editor comments, entity and brush
// blocks) and what one parse found.
#pragma once
#include <string>
#include <vector>

#include "core/game.h"
#include "core/wintypes.h"
#include "model/setbrush.h"

class TextSource;
class Tokenizer;
class map;

struct groupinfo_s {
  char name[64];
  COLORREF color;
  int visible;   // 2: a spacer
};

struct camerainfo_s {
  float position[3];
  int angles[3];   // degrees
};

// A line the read could not take whole, as the log and the open's message name it.
struct mapmessage_t {
  int line;
  std::string text;
};

// One parse of map text: the game whose face lines it holds, and what it found to tell. The
// parse shows nothing itself; the load shows what it gathered.
struct MapParse {
  MapParse(const char* file, game_id_t game) : file(file), game(game) {}

  const char* file;  // the name the log lines give
  game_id_t game;
  // Progress of a long read, when set.
  void (*progress)(const char* text) = nullptr;

  // What the read left out, in the order found (each also logged with the file and line).
  std::vector<mapmessage_t> reports;
  // Face lines with fields that this game's face lines do not hold: how many, the first line.
  int extra_fields = 0, extra_line = 0;
  // Faces that bound nothing, dropped: how many, the line of the first.
  int dropped_faces = 0, dropped_line = 0;
  // Quake 2: this read met the first texture name without its folder of the load.
  bool quake_names = false;
  // The last brush block stopped at a face line that does not parse.
  bool face_line_bad = false;
  // What the planes of the last brush block made.
  brush_shape_t brush_shape = BRUSH_SOLID;
  // The entity classes without a definition already logged.
  std::vector<std::string> unknown_classes;
  // Why the read of a whole file failed, as its message says; empty when it did not.
  std::string failure;
  // Reports are kept without their log lines, while brushes of a block wait for their windings:
  // the lines are logged once the reports are in the order of the file.
  bool hold_logs = false;

  // A part of the file left out, logged and kept.
  void Report(int line, const char* what);
  // The faces that bound nothing as one report: their count and the line of the first.
  void ReportDroppedFaces();
};

// Reads a map text of `size` bytes in pieces (a NUL byte ends it early, reported) into the empty
// document m: the header, then every entity. False, with `failure` set, when the text is no map or
// an entity block does not start with "{"; what was read before stays in m.
bool MapParse_Text(map* m, TextSource& text, size_t size, MapParse& p);
// Quake 2: the warning that a read met texture names without their folder, once a load.
void MapRead_WarnQuakeNames(const MapParse& p);
// A tokenizer over map text hands its "//" comments to the group comment reader.
void MapParse_Groups(Tokenizer& t);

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
// The tokenizer's hook for "//" comments: a group comment sets the group and the locked flag.
int GroupParse(Tokenizer* t);
