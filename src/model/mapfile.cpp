// mapfile.cpp -- reading .map and .mrg files: the editor's header, entity and brush blocks.
#include "model/mapfile.h"
#include "core/parse.h"
#include "core/path.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "core/sys.h"
#include "core/tokenizer.h"
#include "model/eclass.h"
#include "model/group.h"
#include "model/map.h"
#include "model/mapinfo.h"
#include "model/modelui.h"
#include <cctype>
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

static const float PI = 3.14159265358979f;

// Smallest texture scale read (0 itself reads as 1).
static const double MIN_SCALE = 1e-4;

// The brush just read was dropped for a malformed face line (already reported).
static bool faceLineBad;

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
// Group comments, texture names, lists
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

void SplitBase(const char* texture, char* directory, char* name) {
  const char* sep = strpbrk(texture, "/\\");
  if (!sep) {
    snprintf(directory, 32, "BAD%c", '/');
    snprintf(name, 32, "%s", texture);
    return;
  }
  int length = (int)(sep - texture);
  snprintf(directory, 32, "%.*s/", length < 30 ? length : 30, texture);
  snprintf(name, 32, "%s", sep + 1);
}

void SplitBaseQuiet(const char* full, char* dir, size_t dirSize, char* name, size_t nameSize) {
  if (!full) return;
  const char* sep = strpbrk(full, "/\\");
  if (!sep) {
    snprintf(dir, dirSize, "%s", "");
    snprintf(name, nameSize, "%s", full);
    return;
  }
  snprintf(dir, dirSize, "%.*s/", (int)(sep - full), full);
  snprintf(name, nameSize, "%s", sep + 1);
}

int CountWads(const char* list) {
  if (!list || !*list) return 1;
  int n = 1;
  for (const char* p = list; *p; p++)
    if (*p == ';') n++;
  return n;
}

// ==========================================================================
// Brush blocks
// ==========================================================================

// A token on the current line (the tokenizer's failure on a line end is sticky, so look first).
static bool NextOnLine(Tokenizer& t) { return t.avail_line() && t.next(false); }

static void Status(const char* format, ...) __attribute__((format(printf, 1, 2)));
static void Status(const char* format, ...) {
  char text[400];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  ModelUI_StatusText(text);
}

// What a load left out: its first bad line for the open's one message, and how many there were;
// and the face lines with fields that this game's face lines do not hold.
static struct {
  int count;
  int line;
  char what[200];
  int extra_fields;
  int extra_line;
  int dropped_faces;
  int dropped_line;
} problems;

// The unknown entity classes already warned about during this load.
static std::vector<std::string> unknownClasses;

static void BeginLoad() {
  problems = {};
  unknownClasses.clear();
}

static void LoadReportAt(int line, const char* what) {
  syserror("Map file [%s], line %i: %s", loadName[0] ? loadName : "(text)", line, what);
  if (problems.count++ > 0) return;
  problems.line = line;
  snprintf(problems.what, sizeof(problems.what), "%s", what);
}

static void LoadReport(Tokenizer& t, const char* what) { LoadReportAt(t.line, what); }

// The common number forms ("-12", "0.5", "64.25") read to exactly what strtod gives: a mantissa
// of at most 15 digits and its power of ten are both exact doubles, so their quotient is the
// correctly rounded value. False for any other form, which strtod then reads.
static bool PlainDecimal(const char* text, double* out) {
  static const double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = text;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') p++;
  uint64_t mantissa = 0;
  int digits = 0, decimals = 0;
  for (; *p >= '0' && *p <= '9'; p++, digits++) mantissa = mantissa * 10 + (uint64_t)(*p - '0');
  if (*p == '.')
    for (p++; *p >= '0' && *p <= '9'; p++, digits++, decimals++) mantissa = mantissa * 10 + (uint64_t)(*p - '0');
  if (*p || digits == 0 || digits > 15) return false;
  double v = (double)mantissa / powers[decimals];
  *out = negative ? -v : v;
  return true;
}

// A number field: the whole token must be a number (exponent form included) that the writer's
// integer fields can hold.
static bool NumberToken(Tokenizer& t, double* out) {
  if (!NextOnLine(t)) return false;
  if (PlainDecimal(t.token, out)) return std::fabs(*out) <= 1e9;
  char* end;
  *out = strtod(t.token, &end);
  return end != t.token && *end == 0 && std::fabs(*out) <= 1e9;
}

// A contents, flags or value field: 32 bits, as signed or unsigned text.
static int IntToken(const char* text) { return (int)(uint32_t)strtoll(text, nullptr, 10); }

static void ReadTextureName(Tokenizer& t, face_s* f) {
  texturedef_s& td = f->texdef;
  if (set.game_type != 2) {
    // The name straight from the token, upper-cased as it is copied.
    size_t i = 0;
    for (; t.token[i] && i < sizeof(td.name) - 1; i++) {
      char c = t.token[i];
      td.name[i] = c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c;
    }
    td.name[i] = 0;
    if (t.token[i]) LoadReport(t, "a texture name is longer than this game's faces hold; it is cut");
    return;
  }
  char token[Tokenizer::TOKEN_SIZE];
  snprintf(token, sizeof(token), "%s", t.token);
  for (char* p = token; *p; p++) *p = (char)toupper((unsigned char)*p);
  const char* sep = strpbrk(token, "/\\");
  if ((sep ? sep - token > 30 || strlen(sep + 1) > 31 : strlen(token) > 31))
    LoadReport(t, "a texture name is longer than this game's faces hold; it is cut");
  SplitBase(token, td.dir, td.name);
  // A name read without its folder is written back without one (see the map writer).
  td.split_marker = sep != nullptr;
  if (sep || loadMessageGiven) return;
  loadMessageGiven = true;
  Prompt_MessageBox(nullptr,
                    "ZEK is currently running in Quake 2 mode,\nbut the .map file being loaded appears to\n"
                    "be a Quake .map because at least one relative\ntexture path is missing.  Texture names will\n"
                    "be prefaced with 'BAD\\' as relative path...",
                    "ZEK - Open Map", PROMPT_ICONWARNING);
}

// One face line after its first "("; false (with a report) when the line is not a face.
static bool ReadFaceLine(Tokenizer& t, face_s* f) {
  for (int i = 0; i < 3; i++) {
    if (!t.next(true) || strcmp(t.token, "(") != 0) {
      LoadReport(t, "a face line lacks its \"(\"; the brush is dropped");
      return false;
    }
    for (int k = 0; k < 3; k++) {
      double v;
      if (!NumberToken(t, &v)) {
        LoadReport(t, "a plane point lacks a number in range; the brush is dropped");
        return false;
      }
      f->planepts[i][k] = v;
    }
    if (!NextOnLine(t) || strcmp(t.token, ")") != 0) {
      LoadReport(t, "a face line lacks its \")\"; the brush is dropped");
      return false;
    }
  }
  if (!NextOnLine(t)) {
    LoadReport(t, "a face line lacks its texture; the brush is dropped");
    return false;
  }
  ReadTextureName(t, f);
  if (NextOnLine(t)) {
    if (t.token[0] == '[') {
      LoadReport(t, "a face line has bracketed texture axes, a format this program does not read; the brush is dropped");
      return false;
    }
    t.putback();
  }
  double v[5];
  for (int i = 0; i < 5; i++)
    if (!NumberToken(t, &v[i])) {
      LoadReport(t, "a face line lacks its offsets, rotation or scales in range; the brush is dropped");
      return false;
    }
  // A scale near 0 would make a texture-locked move's shift grow without bound.
  for (int i = 3; i < 5; i++)
    if (v[i] != 0 && std::fabs(v[i]) < MIN_SCALE) {
      LoadReport(t, "a face line has a texture scale too close to 0; the brush is dropped");
      return false;
    }
  texturedef_s& td = f->texdef;
  td.shift[0] = (float)v[0], td.shift[1] = (float)v[1], td.rotate = (float)v[2];
  td.scale[0] = v[3] == 0 ? 1 : (float)v[3];
  td.scale[1] = v[4] == 0 ? 1 : (float)v[4];
  td.value = td.contents = td.flags = 0;
  f->use_texture_attributes = true;
  if (set.game_type == 1) {
    if (NextOnLine(t)) td.value = IntToken(t.token);
  } else if (set.game_type == 2) {
    if (NextOnLine(t)) {
      td.contents = IntToken(t.token);
      f->use_texture_attributes = false;
      if (NextOnLine(t)) {
        td.flags = IntToken(t.token);
        if (NextOnLine(t)) td.value = IntToken(t.token);
      }
    }
  }
  if (t.avail_line()) {
    if (problems.extra_fields++ == 0) problems.extra_line = t.line;
    t.skipline();
  }
  return true;
}

bool Parse_BrushLineBad() { return faceLineBad; }

// The faces that bound nothing (points on a line, the plane of an earlier face, cut away by the
// others) go, counted for the load's report. In Quake 2 the contents of a brush are what its faces
// say, so the faces left take on the contents of those that go; surface flags belong to the face
// itself, and a face that bounds nothing is never drawn.
static void DropUnusedFaces(SetBrush* b, const int* lines) {
  int dropped = 0, first = 0, contents = 0, i = 0;
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next, i++) {
    if (f->w) continue;
    if (dropped++ == 0) first = lines[i];
    contents |= f->texdef.contents;
  }
  b->removeUnusedFaces();
  if (!dropped || b->IsInvalid()) return;
  if (problems.dropped_faces == 0) problems.dropped_line = first;
  problems.dropped_faces += dropped;
  if (set.game_type == 2)
    for (face_s* f = b->faces.next; f != &b->faces; f = f->next) f->texdef.contents |= contents;
}

// One line for all the faces a load dropped: the count and the line of the first.
static void ReportDroppedFaces() {
  if (!problems.dropped_faces) return;
  char text[160];
  snprintf(text, sizeof(text), "a face that bounds nothing is dropped (%i in all, the first on this line)", problems.dropped_faces);
  LoadReportAt(problems.dropped_line, text);
}

void SetBrush::initFromTokens(map* m, Entity* owner, Tokenizer& t) {
  setParent(owner);
  faceLineBad = false;
  int groupCount = m && m->groups ? m->groups->count : 1;
  int lines[MAX_FACES_ON_BRUSH];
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
    if (!ReadFaceLine(t, f)) {
      // The rest of this brush is skipped, so one bad line costs only its brush.
      DeleteFace(f);
      setInvalid(true);
      faceLineBad = true;
      while (t.next(true) && strcmp(t.token, "}") != 0) {}
      break;
    }
    if (num_faces >= MAX_FACES_ON_BRUSH) {
      LoadReportAt(line, "a brush has more than 64 faces; this face is dropped");
      DeleteFace(f);
      continue;
    }
    lines[num_faces] = line;
    appendObject(f);
  }
  numsb++;
  if (IsInvalid()) return;
  calcWindings();
  DropUnusedFaces(this, lines);
}

// ==========================================================================
// Entity blocks
// ==========================================================================

// An entity whose class has no definition is kept as it was read: with brushes a brush entity,
// without them a point entity drawn as the default box, its pairs untouched.
static bool KnownClass(EntityClass* ec) {
  return ec && (!entity_classes_i || ec != entity_classes_i->default_class);
}

static void WarnUnknownClass(int line, const char* name) {
  for (const std::string& known : unknownClasses)
    if (known == name) return;
  unknownClasses.push_back(name);
  char text[200];
  snprintf(text, sizeof(text), "the entity class [%.60s] has no definition; its entities are drawn as a default box", name);
  syserror("Map file [%s], line %i: %s", loadName[0] ? loadName : "(text)", line, text);
}

int Entity::initFromTokens(map* m, Tokenizer& t) {
  if (!t.next(true)) return 0;
  if (strcmp(t.token, "{") != 0) {
    syserror("initFromTokens: { not found, %s instead", t.token);
    LoadReport(t, "an entity block does not start with \"{\"");
    return -1;
  }
  int startLine = t.line, originLine = t.line;
  bool closed = false, full = false;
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
      b->initFromTokens(m, this, t);
      if (numsb % 5 == 0 && loadName[0]) Status("Loading %s, [e%ld/b%ld]...  ", loadName, ent_count, numsb);
      if (b->IsInvalid()) {
        if (t.error == 0 && !faceLineBad) {
          char text[96];
          snprintf(text, sizeof(text), "the brush starting here (number %i) is not a closed solid; dropped",
                   b->brush_number);
          LoadReportAt(line, text);
        }
        delete b;
      } else {
        addObjectBefore(b, &objects);
      }
      continue;
    }
    // Once the entity is full, every later pair of its block is dropped, under one report.
    if (numpairs >= MAX_PAIRS_ON_ENTITY) {
      if (!full) {
        char text[120];
        snprintf(text, sizeof(text), "an entity has more than %i pairs; this pair and the rest of its pairs are dropped",
                 MAX_PAIRS_ON_ENTITY);
        LoadReport(t, text);
      }
      full = true;
      if (!NextOnLine(t) && t.error) break;
      continue;
    }
    char key[Tokenizer::TOKEN_SIZE];
    snprintf(key, sizeof(key), "%s", t.token);
    if (!strcmp(key, "origin")) originLine = t.line;
    if (strlen(key) >= sizeof(keypair_s::key)) LoadReport(t, "a key is longer than 63 characters; it is cut");
    if (!NextOnLine(t)) {
      if (t.error) break;
      LoadReport(t, "a key has no value on its line");
      appendKey(key, "");
      continue;
    }
    appendKey(key, t.token);
  }
  if (t.error) {
    char text[96];
    snprintf(text, sizeof(text), "%s; the read stops here", t.errormsg());
    LoadReportAt(t.error_line, text);
  } else if (!closed) {
    LoadReportAt(startLine, "the entity block starting here has no closing \"}\"");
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
  if (point && !KnownClass(eclass) && entity_classes_i) WarnUnknownClass(startLine, classname);
  if (point && !originInside)
    LoadReportAt(originLine, "an origin lies beyond the world's bounds; the box stands at 0 on that axis, the pair is kept as read");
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

static void ReadHeader(map* m, const char* text) {
  const char* p = text;
  const char* after;
  char line[1024];
  if (HeaderLine(p, line, sizeof(line), &after) && Parse_ZEKGroups(line) >= 0) {
    int count = Parse_ZEKGroups(line);
    p = after;
    for (int i = 0; i < count && HeaderLine(p, line, sizeof(line), &after); i++) {
      groupinfo_s info;
      if (!Parse_ZEKGroupInfo(line, &info)) continue;
      p = after;
      int entry = i;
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
      m->camera_angles[i][1] = cam.angles[1] * PI / 180;
      m->camera_angles[i][2] = cam.angles[2] * PI / 180;
    }
  }
  int type = set.game_type;
  if (HeaderLine(p, line, sizeof(line), &after) && Parse_ZEKMapType(line) >= 0) type = Parse_ZEKMapType(line);
  m->map_type = type < 0 ? 0 : type > 2 ? 2 : type;
}

// The texture collections of a ';' list into the map's slots from `first`; the new slot count.
static int LoadTextureList(map* m, const char* list, int first) {
  int slot = first;
  for (const char* entry = list; *entry && slot < MAP_TEXTURE_SLOTS;) {
    const char* end = strchr(entry, ';');
    size_t length = end ? (size_t)(end - entry) : strlen(entry);
    char path[128], base[128];
    snprintf(path, sizeof(path), "%.*s", (int)(length < 127 ? length : 127), entry);
    ExtractFileBase(path, base, 0);
    m->wads[slot++] = ModelUI_TextureSource(base, path);
    if (!end) break;
    entry = end + 1;
  }
  return slot;
}

// Quake 2: the texture directories the current entity names, from the pak file ("_pakload")
// and from the texture folder ("_dirload"), into the next slots.
static void LoadTextureDirectories(map* m) {
  static const struct {
    const char* key;
    bool fromPak;
  } lists[] = {{"_pakload", true}, {"_dirload", false}};
  for (const auto& list : lists) {
    const char* value = m->current_entity->valueForQKey(list.key);
    if (!*value || (list.fromPak && !set.pak_ok)) continue;
    for (const char* entry = value; *entry && m->numwads < MAP_TEXTURE_SLOTS;) {
      const char* end = strchr(entry, ';');
      size_t length = end ? (size_t)(end - entry) : strlen(entry);
      char path[128], name[128];
      snprintf(path, sizeof(path), "%.*s", (int)(length < 127 ? length : 127), entry);
      ExtractFileBase(path, name, 0);
      if (list.fromPak || Sys_Exists(Path("%s\\%s", set.texture_path, name))) {
        texWad* w = ModelUI_TextureDirectory(name, list.fromPak);
        if (w) m->wads[m->numwads++] = w;
      } else {
        char text[700];
        snprintf(text, sizeof(text), "Path [%s\\] does not exist in [%s\\], skipping...", name, set.texture_path);
        Prompt_MessageBox(nullptr, text, "ZEK Load Map", PROMPT_OK);
      }
      if (!end) break;
      entry = end + 1;
    }
  }
}

static void SetUpTextures(map* m) {
  Entity* w = m->world;
  if (set.game_type != 2) {
    const char* wad = w->valueForQKey("wad");
    // An empty default names nothing: the world keeps its pairs as read.
    if (!*wad && *set.default_wad) {
      w->setKey("wad", set.default_wad);
      wad = set.default_wad;
    }
    if (*wad) m->numwads = LoadTextureList(m, wad, 0);
    ModelUI_SetUpMap(m);
    return;
  }
  m->numwads = 0;
  ModelUI_ScanInUse(m);
  LoadTextureDirectories(m);
  ModelUI_SetUpMap(m);
  ModelUI_ChangeToMap(m);
  bool updateReferences = false;
  if (loadMessageGiven &&
      Prompt_MessageBox(nullptr, "Load old .wad files and update texture references ? ", "ZEK Load Map",
                        PROMPT_ICONWARNING | PROMPT_YESNO) == PROMPT_IDYES) {
    const char* wad = m->current_entity->valueForQKey("wad");
    if (*wad) {
      int saved = set.game_type;
      set.game_type = 0;
      m->numwads = LoadTextureList(m, wad, m->numwads);
      set.game_type = saved;
      ModelUI_SetUpMap(m);
      updateReferences = true;
    }
  }
  Status("Updating default texture values...");
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
        int attributes[3];
        char source[64];
        if (!ModelUI_TextureAttributes(m, f->texdef.name, updateReferences ? nullptr : f->texdef.dir, attributes,
                                       source, sizeof(source)))
          continue;
        if (updateReferences) snprintf(f->texdef.dir, sizeof(f->texdef.dir), "%.30s/", source);
        f->texture_contents = attributes[0];
        f->texture_flags = attributes[1];
        f->texture_value = attributes[2];
        if (!f->use_texture_attributes) continue;
        // Bits already there came from a dropped face of the same brush.
        f->texdef.contents |= attributes[0];
        f->texdef.flags = attributes[1];
        f->texdef.value = attributes[2];
      }
  ModelUI_SetUpMap(m);
}

static void InstallGroupHook() { Tokenizer_GroupHook = GroupParse; }

static const char* const GAME_NAMES[] = {"Quake", "Hexen II", "Quake 2"};

// Whether the file opens and holds no byte (file_get_contents gives nothing for both).
static bool FileIsEmpty(const char* path) {
  Path p("%s", path);
  FILE* f = p.valid ? fopen(p.text, "rb") : nullptr;
  if (!f) return false;
  bool empty = fgetc(f) == EOF;
  fclose(f);
  return empty;
}

// A token of a file that is no map, fit to be shown: printable bytes only, cut short.
static void Printable(const char* token, char* out, int size) {
  int i = 0;
  for (; token[i] && i < size - 1 && i < 24; i++) out[i] = (unsigned char)token[i] < ' ' || token[i] == 0x7f ? '?' : token[i];
  out[i] = 0;
}

// The brushes a read kept, as the reports count them: a point entity's box is no brush.
static int BrushesRead(map* m) { return MapInfo_Count(m).modifiable; }

static void LoadBox(const char* text) {
  Prompt_MessageBox(nullptr, text, "ZEK - Open Map", PROMPT_ICONWARNING);
}

// The read failed: one message naming the file, the first bad line and what was read before it.
// The document is left unmodified, so closing its slot asks nothing.
static bool LoadFailed(map* m, const char* path, const char* text) {
  syserror("Map file [%s] could not be opened: %s", path, text);
  Prompt_MessageBox(nullptr, text, "ZEK", PROMPT_ICONWARNING);
  loadName[0] = 0;
  m->modified = 0;
  return false;
}

// After a read: what it left out becomes one message, and the map is marked partial, so that a
// save over its own file asks first.
static void FinishLoad(map* m, const char* path) {
  char bad[400] = "", game[400] = "";
  if (problems.count > 0) {
    char more[80] = "";
    if (problems.count > 1) snprintf(more, sizeof(more), "\n(and %i more bad lines, listed in the log)", problems.count - 1);
    snprintf(bad, sizeof(bad), "Map file [%s] was read only in part.\n\nLine %i: %s%s\nRead: %i entities, %i brushes.",
             path, problems.line, problems.what, more, m->numentities, BrushesRead(m));
    snprintf(m->partial_note, sizeof(m->partial_note), "line %i: %s", problems.line, problems.what);
  }
  const char* name = GAME_NAMES[set.game_type < 0 || set.game_type > 2 ? 0 : set.game_type];
  char reason[200] = "";
  if (problems.extra_fields > 0)
    snprintf(reason, sizeof(reason), "%i face lines, the first at line %i, have fields that %s face lines do not hold",
             problems.extra_fields, problems.extra_line, name);
  else if (m->map_type == 2 && set.game_type != 2)
    snprintf(reason, sizeof(reason), "it is stored as a Quake 2 map");
  if (reason[0]) {
    snprintf(game, sizeof(game), "Map file [%s] does not match the game (%s): %s.\nThose fields are dropped when the map is saved.",
             path, name, reason);
    syserror("Map file [%s] does not match the game (%s): %s", path, name, reason);
    if (!problems.count) snprintf(m->partial_note, sizeof(m->partial_note), "%s", reason);
  }
  m->partial = bad[0] || game[0];
  if (!m->partial) return;
  char text[900];
  snprintf(text, sizeof(text), "%s%s%s\n\nThe map is marked partial: saving it under its own name asks first.", bad,
           bad[0] && game[0] ? "\n\n" : "", game);
  LoadBox(text);
}

bool map::readMapFile(const char* path) {
  InstallGroupHook();
  Status("Loading [%s]", path);
  snprintf(loadName, sizeof(loadName), "%s", path);
  loadMessageGiven = false;
  BeginLoad();
  partial = false;
  partial_note[0] = 0;
  groups->ClearGroups();
  int length = 0;
  char* text = file_get_contents(Path("%s", path), &length);
  char message[700];
  if (!text) {
    if (FileIsEmpty(path)) snprintf(message, sizeof(message), "Map file [%s] is empty.", path);
    else snprintf(message, sizeof(message), "ReadMapFile:  Couldn't open map...\n[%s]", path);
    return LoadFailed(this, path, message);
  }
  ReadHeader(this, text);
  Tokenizer t(text);
  numsb = 0;
  ent_count = 0;
  int result;
  for (;;) {
    ent_count++;
    if (ent_count == 1) Status("Loading %s, World Entity, [b%ld]...  ", path, numsb);
    else Status("Loading %s, [e%ld/b%ld]...  ", path, ent_count, numsb);
    Entity* e = new Entity;
    result = e->initFromTokens(this, t);
    if (result != 1) {
      delete e;
      break;
    }
    appendObject(e);
    if (!world) world = e;
  }
  // A NUL byte ends the text: what follows it is not read.
  int nulLine = 0;
  if ((int)strlen(text) != length) {
    nulLine = 1;
    for (const char* p = text; *p; p++) nulLine += *p == '\n';
    if (world) LoadReportAt(nulLine, "a NUL byte ends the text here; the rest of the file is not read");
  }
  char first[32];
  Printable(t.token, first, sizeof(first));
  delete[] text;
  if (!world) {
    if (result < 0)
      snprintf(message, sizeof(message), "Map file [%s] is not a map file: line %i starts with [%s], not with an entity's \"{\".",
               path, t.line, first);
    else if (nulLine)
      snprintf(message, sizeof(message), "Map file [%s] is not a map file: line %i holds a NUL byte.", path, nulLine);
    else if (t.error)
      snprintf(message, sizeof(message), "Map file [%s] is not a map file: line %i: %s.", path, t.error_line, t.errormsg());
    else
      snprintf(message, sizeof(message), "Map file [%s] is empty: it holds no entity.", path);
    return LoadFailed(this, path, message);
  }
  if (result < 0) {
    snprintf(message, sizeof(message), "Failed to open map file!\n\nMap file [%s]\nLine %i: %s\nRead before it: %i entities, %i brushes.",
             path, problems.line, problems.what, numentities, BrushesRead(this));
    return LoadFailed(this, path, message);
  }
  loadName[0] = 0;
  setCurrentEntity(world);
  SetUpTextures(this);
  // The brushes were read before their entities joined the map: their groups' visibility now.
  for (Entity* e = entities.next; e != &entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) b->setDrawable();
  ModelUI_GroupsChanged();
  modified = 0;
  ReportDroppedFaces();
  FinishLoad(this, path);
  return true;
}

bool map::mergeMapFile(const char* path) {
  InstallGroupHook();
  BeginLoad();
  Status("Merging [%s]", path);
  snprintf(loadName, sizeof(loadName), "%s", path);
  int length = 0;
  char* text = file_get_contents(Path("%s", path), &length);
  if (!text) {
    syserror("MergeMapFile: couldn't read [%s]", path);
    Msgbox("MergeMapFile:  Couldn't read [%s]...", path);
    loadName[0] = 0;
    return false;
  }
  Tokenizer t(text);
  ent_count = 0;
  numsb = 0;
  Entity* first = nullptr;
  bool firstRead = false;
  for (;;) {
    wasBad = false;
    ent_count++;
    Entity* e = new Entity;
    int result = e->initFromTokens(this, t);
    if (result == 0) {
      delete e;
      break;
    }
    if (result < 0) {
      delete e;
      break;
    }
    if (!firstRead) {
      firstRead = true;
      if (wasBad) {
        e->freeObjects(1);
        delete e;
      } else {
        first = e;
      }
      continue;
    }
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) b->setSelected(true);
    addObject(e);
    Status("Merging %s, [e%ld/b%ld]...  ", loadName, ent_count, numsb);
  }
  delete[] text;
  ReportDroppedFaces();
  loadName[0] = 0;
  if (first) {
    if (world) {
      while (first->objects.next != &first->objects) {
        SetBrush* b = first->objects.next;
        first->removeObject(b);
        b->setSelected(true);
        b->setParent(world);
        world->addObject(b);
      }
    }
    first->freeObjects(1);
    delete first;
  }
  if (world) setCurrentEntity(world);
  modified = 1;
  return true;
}
