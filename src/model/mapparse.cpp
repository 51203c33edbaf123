// mapparse.cpp -- map text into a document: the editor's header, entity and brush blocks, and the
// reports of what the text held that the document cannot. It shows nothing: the load does.
#include "model/mapfile.h"
#include "core/parallel.h"
#include "core/parse.h"
#include "core/report.h"
#include "core/settings.h"
#include "core/tokenizer.h"
#include "model/brushpool.h"
#include "model/eclass.h"
#include "model/group.h"
#include "model/map.h"
#include "model/mapinfo.h"
#include "model/mapload.h"
#include "model/texname.h"
#include "model/vecmath.h"
#include "model/winding.h"
#include <cctype>
#include <charconv>
#include <cstdarg>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

char loadName[260];
long ent_count;
long numsb;
bool loadMessageGiven;
int nument;
bool wasBad;

// Smallest texture scale read (0 itself reads as 1).
static const double MIN_SCALE = 1e-4;

// ==========================================================================
// Header lines
// ==========================================================================

// The four characters after the marker as a number; -1 without the marker.
static int MarkerNumber(const char* line, const char* marker) {
  size_t n = strlen(marker);
  if (!line || strncmp(line, marker, n) != 0) return -1;
  char digits[5];
  snprintf(digits, sizeof(digits), "%.4s", line + n);
  return atoi(digits);
}

int Parse_ZEKGroups(const char* line) { return MarkerNumber(line, "//ZEKGROUPS"); }
int Parse_ZEKFavorites(const char* line) { return MarkerNumber(line, "//ZEKFAVORITES"); }
int Parse_ZEKCameras(const char* line) { return MarkerNumber(line, "//ZEKCAMERAS"); }
int Parse_ZEKMapType(const char* line) { return MarkerNumber(line, "//ZEKMAPTYPE"); }

// The text between the next pair of double quotes on the line, at most size - 1 characters kept;
// the cursor moves past the closing quote. False when the line has no such pair.
static bool QuotedField(const char*& p, char* out, int size) {
  while (*p == ' ' || *p == '\t') p++;
  if (*p != '"') return false;
  const char* close = p + 1;
  while (*close && *close != '"' && *close != '\r' && *close != '\n') close++;
  if (*close != '"') return false;
  int length = (int)(close - p - 1);
  snprintf(out, size, "%.*s", length < size ? length : size - 1, p + 1);
  p = close + 1;
  return true;
}

int Parse_ZEKGroupInfo(const char* line, groupinfo_s* out) {
  static const char marker[] = "//ZEKGROUPINFO";
  if (!line || strncmp(line, marker, sizeof(marker) - 1) != 0) return 0;
  const char* p = line + sizeof(marker) - 1;
  char name[64], colour[64], visible[16];
  if (!QuotedField(p, name, sizeof(name))) return 0;
  if (!QuotedField(p, colour, sizeof(colour))) return 0;
  if (!QuotedField(p, visible, sizeof(visible))) return 0;
  snprintf(out->name, sizeof(out->name), "%s", name);
  out->color = Parse_Color(colour);
  if (out->color == NO_COLOR) out->color = set.color_foreground;
  char* end;
  long v = strtol(visible, &end, 10);
  out->visible = end == visible ? 1 : (int)v;
  return 1;
}

int Parse_ZEKCamInfo(const char* line, camerainfo_s* out) {
  if (!line || strncmp(line, "//\"", 3) != 0) return 0;
  float x, y, z;
  int a, b, c;
  if (sscanf(line + 3, "%f %f %f %i %i %i", &x, &y, &z, &a, &b, &c) != 6) return 0;
  out->position[0] = x, out->position[1] = y, out->position[2] = z;
  out->angles[0] = a, out->angles[1] = b, out->angles[2] = c;
  return 1;
}

int Parse_ZEKNextFav(const char** cursor, char* out, int size) {
  const char* p = *cursor;
  while (*p == ';') p++;
  const char* from = p;
  while (*p && *p != ';' && (unsigned char)*p >= 0x14 && (unsigned char)*p < 0x80) p++;
  while (from < p && *from == ' ') from++;
  const char* to = p;
  while (to > from && to[-1] == ' ') to--;
  int length = (int)(to - from);
  if (length > 63) length = 63;
  snprintf(out, size, "%.*s", length < size ? length : size - 1, from);
  *cursor = p;
  return length > 0;
}

// ==========================================================================
// Group comments
// ==========================================================================

int GroupParse(Tokenizer* t) {
  t->group_num = 0;
  t->group_flag = false;
  const char* p = t->data;
  if (*p != '"') return 0;
  const char* digits = ++p;
  while (isdigit((unsigned char)*p)) p++;
  int n = (int)(p - digits);
  if (n < 1 || n > 8 || *p != '"') return 0;
  t->group_num = atoi(digits);
  p++;
  if (p[0] == ' ' && p[1] == '"' && isdigit((unsigned char)p[2]) && p[3] == '"') t->group_flag = p[2] == '1';
  return 1;
}

// ==========================================================================
// Brush blocks
// ==========================================================================

static void Progress(MapParse& p, const char* format, ...) __attribute__((format(printf, 2, 3)));
static void Progress(MapParse& p, const char* format, ...) {
  if (!p.progress) return;
  char text[400];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  p.progress(text);
}

void MapParse::Report(int line, const char* what) {
  if (!hold_logs) syserror("Map file [%s], line %i: %s", file, line, what);
  reports.push_back({line, what});
}

static void Report(MapParse& p, Tokenizer& t, const char* what) { p.Report(t.line, what); }

// A number field: the whole token must be a number (exponent form included) that the writer's
// integer fields can hold. A map holds over a million of them, nearly all in the plain form that
// the tokenizer reads where it stands.
static bool NumberToken(Tokenizer& t, double* out) {
  if (!t.plainNumberOnLine(out)) {
    if (!t.nextOnLine()) return false;
    // The exact read first, as the writer's shortest forms need; what it does not take whole (a
    // leading "+", hexadecimal, a value out of range) as strtod takes it.
    const char* last = t.token + strlen(t.token);
    std::from_chars_result exact = std::from_chars(t.token, last, *out);
    if (exact.ec != std::errc() || exact.ptr != last) {
      char* end;
      *out = strtod(t.token, &end);
      if (end == t.token || *end != 0) return false;
    }
  }
  return std::fabs(*out) <= 1e9;
}

// A contents, flags or value field: 32 bits, as signed or unsigned text.
static int IntToken(const char* text) { return (int)(uint32_t)strtoll(text, nullptr, 10); }

static void ReadTextureName(Tokenizer& t, face_s* f, MapParse& p) {
  texturedef_s& td = f->texdef;
  if (p.game != GAME_QUAKE2) {
    // The name straight from the token, upper-cased as it is copied.
    size_t i = 0;
    for (; t.token[i] && i < sizeof(td.name) - 1; i++) {
      char c = t.token[i];
      td.name[i] = c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c;
    }
    td.name[i] = 0;
    if (t.token[i]) Report(p, t, "a texture name is longer than this game's faces hold; it is cut");
    return;
  }
  char token[Tokenizer::TOKEN_SIZE];
  snprintf(token, sizeof(token), "%s", t.token);
  for (char* p = token; *p; p++) *p = (char)toupper((unsigned char)*p);
  const char* sep = strpbrk(token, "/\\");
  if ((sep ? sep - token > 30 || strlen(sep + 1) > 31 : strlen(token) > 31))
    Report(p, t, "a texture name is longer than this game's faces hold; it is cut");
  SplitBase(token, td.dir, td.name);
  // A name read without its folder is written back without one (see the map writer).
  td.split_marker = sep != nullptr;
  // The load warns once, after the read.
  if (sep || loadMessageGiven) return;
  loadMessageGiven = true;
  p.quake_names = true;
}

// One face line after its first "("; false (with a report) when the line is not a face.
static bool ReadFaceLine(Tokenizer& t, face_s* f, MapParse& p) {
  // The brackets and numbers as nearly every line has them are read where they stand; any other
  // form goes through the token.
  for (int i = 0; i < 3; i++) {
    if (!t.symbolOnLine('(') && (!t.next(true) || strcmp(t.token, "(") != 0)) {
      Report(p, t, "a face line lacks its \"(\"; the brush is dropped");
      return false;
    }
    for (int k = 0; k < 3; k++) {
      double v;
      if (!NumberToken(t, &v)) {
        Report(p, t, "a plane point lacks a number in range; the brush is dropped");
        return false;
      }
      f->planepts[i][k] = v;
    }
    if (!t.symbolOnLine(')') && (!t.nextOnLine() || strcmp(t.token, ")") != 0)) {
      Report(p, t, "a face line lacks its \")\"; the brush is dropped");
      return false;
    }
  }
  if (!t.nextOnLine()) {
    Report(p, t, "a face line lacks its texture; the brush is dropped");
    return false;
  }
  ReadTextureName(t, f, p);
  if (t.nextOnLine()) {
    if (t.token[0] == '[') {
      Report(p, t, "a face line has bracketed texture axes, a format this program does not read; the brush is dropped");
      return false;
    }
    t.putback();
  }
  double v[5];
  for (int i = 0; i < 5; i++)
    if (!NumberToken(t, &v[i])) {
      Report(p, t, "a face line lacks its offsets, rotation or scales in range; the brush is dropped");
      return false;
    }
  // A scale near 0 would make a texture-locked move's shift grow without bound.
  for (int i = 3; i < 5; i++)
    if (v[i] != 0 && std::fabs(v[i]) < MIN_SCALE) {
      Report(p, t, "a face line has a texture scale too close to 0; the brush is dropped");
      return false;
    }
  texturedef_s& td = f->texdef;
  td.shift[0] = (float)v[0], td.shift[1] = (float)v[1], td.rotate = (float)v[2];
  td.scale[0] = v[3] == 0 ? 1 : (float)v[3];
  td.scale[1] = v[4] == 0 ? 1 : (float)v[4];
  td.value = td.contents = td.flags = 0;
  f->use_texture_attributes = true;
  if (p.game == GAME_HEXEN2) {
    if (t.nextOnLine()) td.value = IntToken(t.token);
  } else if (p.game == GAME_QUAKE2) {
    if (t.nextOnLine()) {
      td.contents = IntToken(t.token);
      f->use_texture_attributes = false;
      if (t.nextOnLine()) {
        td.flags = IntToken(t.token);
        if (t.nextOnLine()) td.value = IntToken(t.token);
      }
    }
  }
  if (t.avail_line()) {
    if (p.extra_fields++ == 0) p.extra_line = t.line;
    t.skipline();
  }
  return true;
}

// The faces that bound nothing (points on a line, the plane of an earlier face, cut away by the
// others) go, counted for the load's report. In Quake 2 the contents of a brush are what its faces
// say, so the faces left take on the contents of those that go; surface flags belong to the face
// itself, and a face that bounds nothing is never drawn.
static void DropUnusedFaces(SetBrush* b, const int* lines, MapParse& p) {
  int dropped = 0, first = 0, contents = 0, i = 0;
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next, i++) {
    if (f->w) continue;
    if (dropped++ == 0) first = lines[i];
    contents |= f->texdef.contents;
  }
  b->removeUnusedFaces();
  if (!dropped || b->IsInvalid()) return;
  if (p.dropped_faces == 0) p.dropped_line = first;
  p.dropped_faces += dropped;
  if (p.game == GAME_QUAKE2)
    for (face_s* f = b->faces.next; f != &b->faces; f = f->next) f->texdef.contents |= contents;
}

void MapParse::ReportDroppedFaces() {
  if (!dropped_faces) return;
  char text[160];
  snprintf(text, sizeof(text), "a face that bounds nothing is dropped (%i in all, the first on this line)", dropped_faces);
  Report(dropped_line, text);
}

bool SetBrush::readFaces(map* m, Entity* owner, Tokenizer& t, MapParse& p, int* lines) {
  setParent(owner);
  p.face_line_bad = false;
  p.brush_shape = BRUSH_SOLID;
  int groupCount = m && m->groups ? m->groups->count : 1;
  // The faces past the bound: one report at the first, with the count of the rest.
  int extra = 0, extraLine = 0;
  for (;;) {
    t.parse_groups = true;
    bool got = t.next(true);
    t.parse_groups = false;
    if (!got || strcmp(t.token, "}") == 0) break;
    group = t.group_num < 0 ? 0 : t.group_num >= groupCount ? groupCount - 1 : t.group_num;
    setLocked(t.group_flag);
    int line = t.line;
    face_s* f = NewFace();
    t.putback();
    if (!ReadFaceLine(t, f, p)) {
      // The rest of this brush is skipped, so one bad line costs only its brush.
      DeleteFace(f);
      setInvalid(true);
      p.face_line_bad = true;
      while (t.next(true) && strcmp(t.token, "}") != 0) {}
      break;
    }
    if (num_faces >= MAX_FACES_ON_BRUSH) {
      if (extra++ == 0) extraLine = line;
      DeleteFace(f);
      continue;
    }
    lines[num_faces] = line;
    appendObject(f);
  }
  if (extra) {
    char text[120];
    snprintf(text, sizeof(text), "a brush has more than 64 faces; this face and the %i after it are dropped", extra - 1);
    p.Report(extraLine, text);
  }
  numsb++;
  return !IsInvalid();
}

void SetBrush::initFromTokens(map* m, Entity* owner, Tokenizer& t, MapParse& p) {
  int lines[MAX_FACES_ON_BRUSH];
  if (!readFaces(m, owner, t, p, lines)) return;
  p.brush_shape = calcWindings(p.game);
  DropUnusedFaces(this, lines, p);
}

// ==========================================================================
// Entity blocks
// ==========================================================================

// An entity whose class has no definition is kept as it was read: with brushes a brush entity,
// without them a point entity drawn as the default box, its pairs untouched.
static bool KnownClass(EntityClass* ec) {
  return ec && (!entity_classes_i || ec != entity_classes_i->default_class);
}

static void WarnUnknownClass(MapParse& p, int line, const char* name) {
  for (const std::string& known : p.unknown_classes)
    if (known == name) return;
  p.unknown_classes.push_back(name);
  char text[200];
  snprintf(text, sizeof(text), "the entity class [%.60s] has no definition; its entities are drawn as a default box", name);
  syserror("Map file [%s], line %i: %s", p.file, line, text);
}

// A brush block read whole: kept in the entity, or dropped with a word when its planes make no
// solid (a bad face line or the tokenizer's error has had its own).
static void KeepOrDrop(Entity* e, SetBrush* b, int line, bool tokenError, MapParse& p) {
  if (!b->IsInvalid()) {
    e->addObjectBefore(b, &e->objects);
    return;
  }
  if (!tokenError && !p.face_line_bad) {
    char text[96];
    snprintf(text, sizeof(text),
             p.brush_shape == BRUSH_FLAT ? "the brush starting here (number %i) encloses no volume; dropped"
                                         : "the brush starting here (number %i) is not a closed solid; dropped",
             b->brush_number);
    p.Report(line, text);
  }
  delete b;
}

namespace {
// Brushes this many and more have their windings made on every processor.
const size_t PARALLEL_BRUSHES = 256;
// Jobs a worker: a worker held up by the system leaves its share to the others.
const int JOBS_PER_THREAD = 2;
}  // namespace

// The brushes of an entity block whose windings are still to be made: each block is read in
// order, then the windings of them all are made at once (on every processor for a large block),
// and then each brush is kept or dropped in order, as if it had been made as it was read. The reports of the block
// stay in the order of the file, their log lines with them.
struct PendingBrushes {
  struct brush_s {
    SetBrush* brush;
    int line;            // of the block's "{"
    size_t reports;      // reports made before the block ended
    size_t lines;        // its faces' lines, from here in `faceLines`
    bool tokenError;     // the tokenizer stopped in the block
    brush_shape_t shape;
    int held;            // messages the windings held back on a worker
  };
  Entity* owner;
  MapParse& p;
  std::vector<brush_s> brushes;
  std::vector<int> faceLines;

  PendingBrushes(Entity* owner, MapParse& p) : owner(owner), p(p) {}

  void Add(SetBrush* b, int line, const int* lines, bool tokenError) {
    if (brushes.empty()) p.hold_logs = true;
    brushes.push_back({b, line, p.reports.size(), faceLines.size(), tokenError, BRUSH_SOLID, 0});
    faceLines.insert(faceLines.end(), lines, lines + b->CountFaces());
  }

  // Runs on a worker, for the brushes from `first` to `last`: each brush and its faces belong to
  // this job alone, the slots come from a share of the pool, and the list of invalid brushes is
  // left to Finish.
  void MakeWindings(size_t first, size_t last) {
    BrushPoolShare share;
    InvalidListHold listHeld;
    for (size_t i = first; i < last; i++) {
      WindingLogHold hold(&brushes[i].held);
      brushes[i].shape = brushes[i].brush->calcWindings(p.game);
    }
  }

  void Finish() {
    if (brushes.empty()) return;
    size_t count = brushes.size();
    if (count >= PARALLEL_BRUSHES && Parallel_Workers() > 0) {
      int jobs = (Parallel_Workers() + 1) * JOBS_PER_THREAD;
      Parallel_Run(jobs, [&](int j) { MakeWindings(count * j / jobs, count * (j + 1) / jobs); });
    } else {
      for (brush_s& b : brushes) b.held = 1;
    }
    // The reports made while the windings waited are taken out, to be put back where they stood.
    size_t first = brushes[0].reports;
    std::vector<mapmessage_t> later(p.reports.begin() + (long)first, p.reports.end());
    p.reports.resize(first);
    p.hold_logs = false;
    size_t next = 0;
    auto putBack = [&](size_t upTo) {
      for (; first + next < upTo; next++) p.Report(later[next].line, later[next].text.c_str());
    };
    for (brush_s& b : brushes) {
      b.brush->trackInvalid();
      putBack(b.reports);
      // A brush whose windings held a message makes them again here, where the log is kept.
      if (b.held) b.shape = b.brush->calcWindings(p.game);
      p.brush_shape = b.shape;
      p.face_line_bad = false;
      DropUnusedFaces(b.brush, faceLines.data() + b.lines, p);
      KeepOrDrop(owner, b.brush, b.line, b.tokenError, p);
    }
    putBack(first + later.size());
    brushes.clear();
    faceLines.clear();
  }
};

int Entity::initFromTokens(map* m, Tokenizer& t, MapParse& p) {
  if (!t.next(true)) return 0;
  if (strcmp(t.token, "{") != 0) {
    syserror("initFromTokens: { not found, %s instead", t.token);
    Report(p, t, "an entity block does not start with \"{\"");
    return -1;
  }
  int startLine = t.line, originLine = t.line;
  bool closed = false, full = false;
  PendingBrushes pending(this, p);
  for (;;) {
    t.parse_groups = true;
    bool got = t.next(true);
    t.parse_groups = false;
    if (!got) break;
    if (strcmp(t.token, "}") == 0) {
      closed = true;
      break;
    }
    if (strcmp(t.token, "{") == 0) {
      int line = t.line;
      SetBrush* b = new SetBrush;
      b->brush_number = (int)numsb;
      int lines[MAX_FACES_ON_BRUSH];
      bool solid = b->readFaces(m, this, t, p, lines);
      if (numsb % 5 == 0) Progress(p, "Loading %s, [e%ld/b%ld]...  ", p.file, ent_count, numsb);
      if (solid) pending.Add(b, line, lines, t.error != 0);
      else KeepOrDrop(this, b, line, t.error != 0, p);
      continue;
    }
    // Once the entity is full, every later pair of its block is dropped, under one report.
    if (numpairs >= MAX_PAIRS_ON_ENTITY) {
      if (!full) {
        char text[120];
        snprintf(text, sizeof(text), "an entity has more than %i pairs; this pair and the rest of its pairs are dropped",
                 MAX_PAIRS_ON_ENTITY);
        Report(p, t, text);
      }
      full = true;
      if (!t.nextOnLine() && t.error) break;
      continue;
    }
    char key[Tokenizer::TOKEN_SIZE];
    snprintf(key, sizeof(key), "%s", t.token);
    if (!strcmp(key, "origin")) originLine = t.line;
    if (strlen(key) >= sizeof(keypair_s::key)) Report(p, t, "a key is longer than 63 characters; it is cut");
    if (!t.nextOnLine()) {
      if (t.error) break;
      Report(p, t, "a key has no value on its line");
      appendKey(key, "");
      continue;
    }
    appendKey(key, t.token);
  }
  pending.Finish();
  if (t.error) {
    char text[96];
    snprintf(text, sizeof(text), "%s; the read stops here", t.errormsg());
    p.Report(t.error_line, text);
  } else if (!closed) {
    p.Report(startLine, "the entity block starting here has no closing \"}\"");
  }
  int groupNum = t.group_num;
  nument++;
  eclass = entity_classes_i ? entity_classes_i->classForName(classname) : nullptr;
  float origin[3];
  bool originInside = getBoxOrigin(origin);
  int groupCount = m && m->groups ? m->groups->count : 1;
  bool brushless = objects.next == &objects;
  // The first entity of a file is its world, a brush entity whatever its class says.
  bool point = ent_count != 1 && (KnownClass(eclass) ? eclass->getesize() == 1 : brushless);
  if (point && !KnownClass(eclass) && entity_classes_i) WarnUnknownClass(p, startLine, classname);
  if (point && !originInside)
    p.Report(originLine, "an origin lies beyond the world's bounds; the box stands at 0 on that axis, the pair is kept as read");
  if (point) {
    while (objects.next != &objects) {
      SetBrush* b = objects.next;
      removeObject(b);
      delete b;
    }
    SetBrush* box = createFixedBrush(origin);
    box->group = groupNum < 0 ? 0 : groupNum >= groupCount ? groupCount - 1 : groupNum;
  } else {
    // A brush entity without brushes (an empty group, a world of entities only) stays so.
    wasBad = brushless;
    setModifiable(true);
  }
  if (eclass)
    for (SetBrush* b = objects.next; b != &objects; b = b->next) b->setEntityColor(eclass->drawColor());
  return 1;
}

// ==========================================================================
// Whole files
// ==========================================================================

// The next line of the header (CR LF or LF), at most size - 1 characters; false at the end.
static bool HeaderLine(const char* p, char* out, int size, const char** nextLine) {
  if (!*p) return false;
  const char* end = strchr(p, '\n');
  const char* stop = end ? end : p + strlen(p);
  const char* trimmed = stop > p && stop[-1] == '\r' ? stop - 1 : stop;
  int length = (int)(trimmed - p);
  snprintf(out, size, "%.*s", length < size ? length : size - 1, p);
  *nextLine = end ? end + 1 : stop;
  return true;
}

static void ReadHeader(map* m, const char* text, MapParse& parse) {
  const char* p = text;
  const char* after;
  char line[1024];
  if (HeaderLine(p, line, sizeof(line), &after) && Parse_ZEKGroups(line) >= 0) {
    int count = Parse_ZEKGroups(line);
    p = after;
    bool full = false;
    for (int i = 0; i < count && HeaderLine(p, line, sizeof(line), &after); i++) {
      groupinfo_s info;
      if (!Parse_ZEKGroupInfo(line, &info)) continue;
      p = after;
      int entry = i;
      // The group lines are the header's first, after its count: line i + 2.
      if (i > 0 && m->groups->count >= MAX_GROUPS) {
        if (!full) {
          char what[120];
          snprintf(what, sizeof(what), "the header names more than %i groups; this group and the rest are dropped",
                   MAX_GROUPS);
          parse.Report(i + 2, what);
        }
        full = true;
        continue;
      }
      if (i == 0) m->groups->Rename(0, info.name);
      else if ((entry = m->groups->AddGroup(info.name)) < 0) continue;
      m->groups->SetGroupColor(entry, info.color);
      if (info.visible == 2) m->groups->entries[entry].spacer = 1;
      else m->groups->SetVisible(entry, info.visible);
    }
  }
  for (int i = 0; i < m->favorite_count; i++) delete[] m->favorite_names[i];
  delete[] m->favorite_names;
  m->favorite_names = nullptr;
  m->favorite_count = 0;
  if (HeaderLine(p, line, sizeof(line), &after) && Parse_ZEKFavorites(line) >= 0) {
    int count = Parse_ZEKFavorites(line);
    p = after;
    if (count > set.tex_numfav) count = set.tex_numfav;
    if (count > 0) {
      m->favorite_names = new char*[count];
      m->favorite_count = count;
      for (int i = 0; i < count; i++) m->favorite_names[i] = new char[64]();
      if (HeaderLine(p, line, sizeof(line), &after) && line[0] == '/') {
        const char* cursor = line + (line[1] ? 2 : 1);
        for (int i = 0; i < count && Parse_ZEKNextFav(&cursor, m->favorite_names[i], 64); i++) {}
        p = after;
      }
    }
  }
  if (HeaderLine(p, line, sizeof(line), &after) && Parse_ZEKCameras(line) >= 0) {
    p = after;
    for (int i = 0; i < MAP_CAMERAS && HeaderLine(p, line, sizeof(line), &after); i++) {
      camerainfo_s cam;
      if (!Parse_ZEKCamInfo(line, &cam)) break;
      p = after;
      for (int k = 0; k < 3; k++) m->cameras[i][k] = cam.position[k];
      m->camera_angles[i][0] = 0;
      m->camera_angles[i][1] = cam.angles[1] * PI_FLOAT / 180;
      m->camera_angles[i][2] = cam.angles[2] * PI_FLOAT / 180;
    }
  }
  int type = parse.game;
  if (HeaderLine(p, line, sizeof(line), &after) && Parse_ZEKMapType(line) >= 0) type = Parse_ZEKMapType(line);
  m->map_type = type < GAME_QUAKE ? GAME_QUAKE : type > GAME_QUAKE2 ? GAME_QUAKE2 : type;
}

void MapParse_Groups(Tokenizer& t) { t.group_hook = GroupParse; }

// A token of a file that is no map, fit to be shown: printable bytes only, cut short.
static void Printable(const char* token, char* out, int size) {
  int i = 0;
  for (; token[i] && i < size - 1 && i < 24; i++) out[i] = (unsigned char)token[i] < ' ' || token[i] == 0x7f ? '?' : token[i];
  out[i] = 0;
}

// The brushes a read kept, as the reports count them: a point entity's box is no brush.
static int BrushesRead(map* m) { return MapInfo_Count(m).modifiable; }

static bool Failed(MapParse& p, const char* format, ...) __attribute__((format(printf, 2, 3)));
static bool Failed(MapParse& p, const char* format, ...) {
  char text[700];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  p.failure = text;
  return false;
}

// The brush pool a text of `size` bytes will take, from a part of it: a face and its winding for
// every three "(" (the points of a face line), and a brush for every "{" (an entity's own are
// few). How long a face line is depends on how its numbers are written, so the characters are
// counted: in the whole of a short part, in samples spread over a long one, where a count of
// every byte would hold up the read.
static size_t PoolBytesFor(const char* part, size_t length, size_t size) {
  const size_t SAMPLES = 32, SAMPLE = 8 << 10;
  size_t parens = 0, braces = 0, counted = 0;
  auto count = [&](const char* from, size_t bytes) {
    for (size_t i = 0; i < bytes; i++) {
      parens += from[i] == '(';
      braces += from[i] == '{';
    }
    counted += bytes;
  };
  if (length <= SAMPLES * SAMPLE) count(part, length);
  else
    for (size_t i = 0; i < SAMPLES; i++) count(part + (length - SAMPLE) * i / (SAMPLES - 1), SAMPLE);
  if (!counted) return 0;
  // A face of a brush has four to six corners.
  const double faceBytes = (double)(sizeof(face_s) + WindingBytes(5)), brushBytes = (double)sizeof(SetBrush);
  return (size_t)(((double)parens / 3 * faceBytes + (double)braces * brushBytes) * (double)size / (double)counted);
}

bool MapParse_Text(map* m, TextSource& text, size_t size, MapParse& p) {
  Tokenizer t(&text);
  ReadHeader(m, t.start, p);
  BrushPoolReserve reserve(PoolBytesFor(t.start, (size_t)(text.end() - t.start), size));
  MapParse_Groups(t);
  numsb = 0;
  ent_count = 0;
  int result;
  for (;;) {
    ent_count++;
    if (ent_count == 1) Progress(p, "Loading %s, World Entity, [b%ld]...  ", p.file, numsb);
    else Progress(p, "Loading %s, [e%ld/b%ld]...  ", p.file, ent_count, numsb);
    Entity* e = new Entity;
    result = e->initFromTokens(m, t, p);
    if (result != 1) {
      delete e;
      break;
    }
    m->appendObject(e);
    if (!m->world) m->world = e;
  }
  // A NUL byte ends the text: what follows it is not read.
  int nulLine = t.nulLine();
  if (nulLine && m->world) p.Report(nulLine, "a NUL byte ends the text here; the rest of the file is not read");
  if (!m->world) {
    char first[32];
    Printable(t.token, first, sizeof(first));
    if (result < 0)
      return Failed(p, "Map file [%s] is not a map file: line %i starts with [%s], not with an entity's \"{\".", p.file,
                    t.line, first);
    if (nulLine) return Failed(p, "Map file [%s] is not a map file: line %i holds a NUL byte.", p.file, nulLine);
    if (t.error)
      return Failed(p, "Map file [%s] is not a map file: line %i: %s.", p.file, t.error_line, t.errormsg());
    return Failed(p, "Map file [%s] is empty: it holds no entity.", p.file);
  }
  if (result < 0)
    return Failed(p, "Failed to open map file!\n\nMap file [%s]\nLine %i: %s\nRead before it: %i entities, %i brushes.",
                  p.file, p.reports[0].line, p.reports[0].text.c_str(), m->numentities, BrushesRead(m));
  p.ReportDroppedFaces();
  return true;
}
