// mapwrite.cpp -- writing .map and .mrg files: the editor's header, entity and brush blocks.
#include "core/parse.h"
#include "core/path.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "core/sys.h"
#include "core/sysui.h"
#include "model/blockwriter.h"
#include "model/eclass.h"
#include "model/group.h"
#include "model/map.h"
#include "model/modelui.h"
#include "model/vecmath.h"
#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>


// A number that is not whole, with the fewest digits that read back to the same value in the
// precision it is held in: double for the plane points, in "%.15g" form or the fewest significant
// digits past 15 that read back; float for the texture fields, in "%.*f" form with the fewest
// decimals that read back. The shortest form is where each search starts, since no form with
// fewer digits reads back; a longer one is needed where the value lies on a power of two, whose
// neighbour below is nearer than the one above.
static __attribute__((noinline)) int FormatFraction(double v, bool single, char* buffer, int size) {
  // What is not a number is written as such whatever its sign bit.
  if (v != v) {
    memcpy(buffer, "nan", 3);
    return 3;
  }
  char* const last = buffer + size;
  if (!single) {
    char* end = std::to_chars(buffer, last, v, std::chars_format::scientific).ptr;
    int digits = 0;
    for (const char* c = buffer; c < end && *c != 'e'; c++) digits += *c >= '0' && *c <= '9';
    for (int precision = std::max(digits, 15); precision < 17; precision++) {
      end = std::to_chars(buffer, last, v, std::chars_format::general, precision).ptr;
      double back;
      if (std::from_chars(buffer, end, back).ec == std::errc() && back == v) return (int)(end - buffer);
    }
    return (int)(std::to_chars(buffer, last, v, std::chars_format::general, 17).ptr - buffer);
  }
  float f = (float)v;
  char* end = std::to_chars(buffer, last, f, std::chars_format::fixed).ptr;
  const char* point = (const char*)memchr(buffer, '.', (size_t)(end - buffer));
  for (int decimals = point ? (int)(end - point - 1) : 1; decimals < 60; decimals++) {
    end = std::to_chars(buffer, last, f, std::chars_format::fixed, decimals).ptr;
    float back;
    if (std::from_chars(buffer, end, back).ec == std::errc() && back == f) return (int)(end - buffer);
  }
  return (int)(std::to_chars(buffer, last, f, std::chars_format::general, 9).ptr - buffer);
}

static const char PAIRS[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                            "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                            "8081828384858687888990919293949596979899";

// The digits of u at `at`, two at a time; the place after them. Nearly every number of a map has
// four digits or fewer, written first to last with no count of them made first.
static inline char* Digits(uint32_t u, char* at) {
  if (u < 100) {
    if (u < 10) *at++ = (char)('0' + u);
    else memcpy(at, PAIRS + 2 * u, 2), at += 2;
    return at;
  }
  if (u < 10000) {
    at = Digits(u / 100, at);
    memcpy(at, PAIRS + 2 * (u % 100), 2);
    return at + 2;
  }
  char digits[10];
  char* first = digits + sizeof digits;
  for (; u >= 100; u /= 100) first -= 2, memcpy(first, PAIRS + 2 * (u % 100), 2);
  if (u >= 10) first -= 2, memcpy(first, PAIRS + 2 * u, 2);
  else *--first = (char)('0' + u);
  size_t n = (size_t)(digits + sizeof digits - first);
  memcpy(at, first, n);
  return at + n;
}

static inline char* IntText(int v, char* at) {
  if (v < 0) *at++ = '-';
  return Digits(v < 0 ? 0u - (uint32_t)v : (uint32_t)v, at);
}

// A whole number as an integer at `at`, the place after it; null for any other value.
static inline char* WholeText(double v, char* at) {
  if (!(std::fabs(v) < 2e9)) return nullptr;
  int i = (int)v;
  return (double)i == v ? IntText(i, at) : nullptr;
}

// A number of a face line into buffer, its length returned: a whole number as an integer, any
// other as FormatFraction writes it, so a read and a write keep every value. Whole numbers are
// nearly every value of a map, over a million in a large one: they are written with no call.
static inline int Map_FormatNumber(double v, bool single, char* buffer, int size) {
  char* end = WholeText(v, buffer);
  return end ? (int)(end - buffer) : FormatFraction(v, single, buffer, size);
}

// A scale always shows a decimal point: 1 is written "1.0", 0.5 "0.5".
static int ScaleText(float v, char* buffer, int size) {
  if (char* end = WholeText(v, buffer)) {
    memcpy(end, ".0", 2);
    return (int)(end + 2 - buffer);
  }
  int n = FormatFraction(v, true, buffer, size);
  bool point = false;
  for (int i = 0; i < n; i++) point = point || buffer[i] == '.' || buffer[i] == 'e';
  if (!point && n + 2 < size) memcpy(buffer + n, ".0", 3), n += 2;
  return n;
}

// A texture directory or name in lower case, as that game's compiler looks it up: at most
// size - 1 characters of it. The program keeps the "C" locale, so only ASCII letters change.
static char* LowerText(const char* from, size_t size, char* at) {
  for (size_t i = 0; i + 1 < size && from[i]; i++) {
    char c = from[i];
    *at++ = c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c;
  }
  return at;
}

// ==========================================================================
// The text in large blocks
// ==========================================================================

// A file's text gathered in memory and handed to the stream in large blocks: a formatted print
// for every number and bracket costs far more than the text itself. A stream opened in binary
// gets the system's line ends from here, written with the text, instead of a translation of each
// byte by the stream. A whole map's blocks go to a writer of their own.
// lifetime: the whole run; Map_SetWriteBlock changes it.
// threads: the saving thread (the main thread).
struct mapwrite_run_s {
  size_t write_block = 128 << 10;
};
static mapwrite_run_s writing;

size_t Map_SetWriteBlock(size_t bytes) {
  size_t was = writing.write_block;
  writing.write_block = bytes;
  return was;
}

struct maptext_s {
  // A block and a large brush or entity after it: a write seldom grows its buffer.
  static size_t room() { return writing.write_block + (32 << 10); }
  FILE* f;
  bool crlf;
  BlockWriter* writer;
  size_t block = writing.write_block;
  textbuffer_s buffer;
  size_t used = 0;
  maptext_s(FILE* file, const char* lineEnd, BlockWriter* blocks = nullptr)
      : f(file), crlf(!strcmp(lineEnd, "\r\n")), writer(blocks), buffer(TextBuffer_Take(room())) {}
  ~maptext_s() {
    flush();
    TextBuffer_Keep(std::move(buffer));
  }
  void flush() {
    if (!used) return;
    if (writer) buffer = writer->write(std::move(buffer), used);
    else fwrite(buffer.text.get(), 1, used, f);
    used = 0;
  }
  // Room for n more bytes at the end.
  char* room(size_t n) {
    if (buffer.size - used < n) {
      size_t larger = std::max(used + n, 2 * buffer.size);
      std::unique_ptr<char[]> grown(new char[larger]);
      if (used) memcpy(grown.get(), buffer.text.get(), used);
      buffer.text = std::move(grown);
      buffer.size = larger;
    }
    return &buffer.text[used];
  }
  void put(char c) {
    char* at = room(2);
    if (c == '\n' && crlf) *at++ = '\r';
    *at++ = c;
    used = (size_t)(at - buffer.text.get());
  }
  void put(const char* s, size_t n) {
    char* at = room(crlf ? 2 * n : n);
    if (crlf) {
      for (const char* lf; (lf = (const char*)memchr(s, '\n', n)) != nullptr; n -= (size_t)(lf + 1 - s), s = lf + 1) {
        memcpy(at, s, (size_t)(lf - s));
        at += lf - s;
        *at++ = '\r', *at++ = '\n';
      }
    }
    memcpy(at, s, n);
    used = (size_t)(at + n - buffer.text.get());
  }
  void put(const char* s) { put(s, strlen(s)); }
  // The rare formatted pieces: header lines, numbers with a width.
  void putf(const char* format, ...) {
    va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    char line[512];
    int n = vsnprintf(line, sizeof line, format, args);
    if (n >= (int)sizeof line) {
      std::string big((size_t)n + 1, 0);
      vsnprintf(&big[0], big.size(), format, again);
      put(big.data(), (size_t)n);
    } else if (n > 0) {
      put(line, (size_t)n);
    }
    va_end(again);
    va_end(args);
  }
  // At the end of a brush or entity: a full block goes to the stream.
  void mark() {
    if (used >= block) flush();
  }
};

// One face line with its line end, formatted in place.
static void WriteFace(maptext_s& out, face_s* face, const game_profile_t& game) {
  const double(*p)[3] = face->planepts;
  const int FIELD = 64;
  char* line = out.room(16 * FIELD + 128);
  char* at = line;
  for (int i = 0; i < 9; i++) {
    if (i == 0) memcpy(at, "( ", 2), at += 2;
    else if (i % 3 == 0) memcpy(at, ") ( ", 4), at += 4;
    at += Map_FormatNumber(p[i / 3][i % 3], false, at, FIELD);
    *at++ = ' ';
  }
  *at++ = ')';
  const texturedef_s& td = face->texdef;
  if (game.texture_dirs) {
    *at++ = ' ';
    // The reader files a name without a folder under BAD/ to find and show it; the file keeps
    // the name as it was, so that the compiler finds the texture the designer meant.
    if (td.split_marker || strcmp(td.dir, "BAD/")) at = LowerText(td.dir, sizeof(td.dir), at);
    at = LowerText(td.name, sizeof(td.name), at);
  } else {
    *at++ = ' ';
    for (size_t i = 0; i < sizeof(td.name) && td.name[i]; i++) *at++ = td.name[i];
  }
  for (float v : {td.shift[0], td.shift[1], td.rotate}) {
    *at++ = ' ';
    at += Map_FormatNumber(v, true, at, FIELD);
  }
  for (float v : {td.scale[0], td.scale[1]}) {
    *at++ = ' ';
    at += ScaleText(v, at, FIELD);
  }
  switch (game.face_line) {
  case FACE_LINE_PLAIN: break;
  case FACE_LINE_VALUE: *at++ = ' ', at = IntText(td.value, at); break;
  case FACE_LINE_FLAGS:
    if (td.contents != face->texture_contents || td.flags != face->texture_flags || td.value != face->texture_value)
      for (int v : {td.contents, td.flags, td.value}) *at++ = ' ', at = IntText(v, at);
    break;
  }
  if (out.crlf) *at++ = '\r';
  *at++ = '\n';
  out.used += (size_t)(at - line);
}

// The group line of a brush, "//"gggg" "l"", formatted in place for the groups of four digits
// that nearly every brush has.
static void WriteGroupLine(maptext_s& out, int group, bool locked) {
  if (group < 0 || group > 9999) {
    out.putf("//\"%04i\" \"%i\"\n", group, locked ? 1 : 0);
    return;
  }
  char line[] = "//\"0000\" \"0\"";
  for (int i = 6, rest = group; i >= 3; i--, rest /= 10) line[i] = (char)('0' + rest % 10);
  line[10] = locked ? '1' : '0';
  out.put(line, sizeof line - 1);
  out.put('\n');
}

static void WriteBrush(maptext_s& out, SetBrush* b, map_header_t header, const game_profile_t& game) {
  out.put("{\n");
  if (header) WriteGroupLine(out, b->group, b->IsLocked());
  for (face_s* face = b->faces.next; face != &b->faces; face = face->next) {
    // The faces of a large map are far from the cache: the next one's fields are asked for
    // while this one is written.
    const char* next = (const char*)face->next;
    for (size_t at = 0; at < sizeof(face_s); at += 64) __builtin_prefetch(next + at);
    WriteFace(out, face, game);
  }
  out.put("}\n");
  out.mark();
}

static void WriteEntity(maptext_s& out, Entity* e, map_header_t header, map_brushes_t selectedOnly, map* m,
                        const game_profile_t& game) {
  bool isWorld = m && m->world == e;
  if (selectedOnly) {
    bool any = false;
    for (SetBrush* b = e->objects.next; b != &e->objects && !any; b = b->next) any = b->IsSelected();
    if (!any) {
      if (isWorld) out.put("{\n}\n");
      return;
    }
  }
  out.put("{\n");
  if (!e->modifiable) {
    if (header && e->objects.next != &e->objects) out.putf("//\"%04i\"\n", e->objects.next->group);
    e->setOriginKey();
  }
  if (!isWorld || header)
    for (keypair_s* p = e->pairs; p; p = p->next) {
      out.put('"');
      out.put(p->key);
      out.put("\"\t\"");
      out.put(p->value);
      out.put("\"\n");
    }
  if (e->modifiable)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      if (!b->IsInvalid() && (!selectedOnly || b->IsSelected())) WriteBrush(out, b, header, game);
  out.put("}\n");
  out.mark();
}

void SetBrush::writeToFILE(FILE* f, map_header_t header, game_id_t game) {
  maptext_s out(f, "\n");
  WriteBrush(out, this, header, Game_Profile(game));
}

void Entity::writeToFILE(FILE* f, map_header_t header, map_brushes_t selectedOnly, map* m) {
  maptext_s out(f, "\n");
  WriteEntity(out, this, header, selectedOnly, m, Game_Profile(m->game()));
}

// A favourite's directory without a trailing separator, so "dir/name" has one.
static void FavoriteDir(const char* source, char* out, int size) {
  snprintf(out, size, "%s", source);
  size_t n = strlen(out);
  if (n && (out[n - 1] == '/' || out[n - 1] == '\\')) out[n - 1] = 0;
}

static void WriteHeader(maptext_s& out, map* m, const game_profile_t& game) {
  Group* g = m->groups;
  out.putf("//ZEKGROUPS%04i\n", g->count);
  for (int i = 0; i < g->count; i++) {
    const group_entry_s& e = g->entries[i];
    out.putf("//ZEKGROUPINFO\"%s\" \"%i %i %i\" ", e.name, e.red, e.green, e.blue);
    if (e.spacer) out.putf("\"2\"\n");
    else out.putf("\"%i\"\n", e.visible ? 1 : 0);
  }
  if (m->favorites) {
    out.putf("//ZEKFAVORITES%04i\n", set.tex_numfav);
    bool first = true;
    for (int i = 0; i < set.tex_numfav && i < 10; i++) {
      texInfo_t* t = m->favorites[i];
      if (!t) continue;
      const char* lead = first ? "//" : ";";
      first = false;
      if (game.texture_dirs) {
        char dir[64];
        FavoriteDir(ModelUI_TextureSourceName(t), dir, sizeof(dir));
        out.putf("%s%s/%s", lead, dir, ModelUI_TextureName(t));
      } else {
        out.putf("%s%s", lead, ModelUI_TextureName(t));
      }
    }
    out.putf("\n");
  }
  out.putf("//ZEKCAMERAS%04i\n", MAP_CAMERAS);
  for (int i = 0; i < MAP_CAMERAS; i++)
    out.putf("//\"%3.1f %3.1f %3.1f %i %i %i\"\n", m->cameras[i][0], m->cameras[i][1], m->cameras[i][2],
            (int)(m->camera_angles[i][0] * 180 / PI_FLOAT), (int)(m->camera_angles[i][1] * 180 / PI_FLOAT),
            (int)(m->camera_angles[i][2] * 180 / PI_FLOAT));
  out.putf("//ZEKMAPTYPE%04i\n", m->map_type);
}

// The document into a temporary file that then replaces the target, so a failed save leaves the
// old file intact. A target that does not open gives opened false and is reported by the caller.
// Only a write of the whole document clears the modified flag: a selection written out leaves
// the rest of the edits unsaved.
bool map::writeMapTo(const char* path, map_header_t header, map_brushes_t selectedOnly, game_id_t game,
                     bool* opened) {
  // A temporary name cut short would name another file, or the target itself: refused whole. A
  // name past the system's limit would be written and then neither moved nor removed.
  char temp[300];
  *opened = false;
  if (!TempNameFor(path, temp, sizeof(temp))) {
    syserror("Map file [%s] could not be written: the name leaves no room for its temporary file", path);
    return false;
  }
  FILE* f = fopen(temp, "wb");
  *opened = f != nullptr;
  if (!f) {
    syserror("Map file [%s] could not be written: [%s] does not open", path, temp);
    return false;
  }
  // The text comes in large blocks already: the stream's own buffer would only cut them up.
  setvbuf(f, nullptr, _IONBF, 0);
  bool flushed;
  {
    BlockWriter blocks(f, maptext_s::room());
    {
      maptext_s out(f, Sys_TextLineEnd(), &blocks);
      const game_profile_t& profile = Game_Profile(game);
      if (header) WriteHeader(out, this, profile);
      WriteEntity(out, world, header, selectedOnly, this, profile);
      for (Entity* e = entities.next; e != &entities; e = e->next)
        if (e != world) WriteEntity(out, e, header, selectedOnly, this, profile);
    }
    flushed = blocks.finish();
  }
  // On the disk before it replaces the target, so a crash after the replacement cannot leave
  // an empty or partial map where the old one was.
  bool ok = flushed && !ferror(f) && Sys_FlushFile(f);
  ok = fclose(f) == 0 && ok;
  if (!ok || !Sys_ReplaceFile(temp, path)) {
    remove(temp);
    syserror("Map file [%s] could not be written completely; the file on disk is unchanged", path);
    Msgbox("Map file [%s] could not be written...", path);
    return false;
  }
  if (selectedOnly == MAP_EVERY_BRUSH) modified = 0;
  return true;
}

// Only a map that holds nothing is refused: no brush and no point entity in any entity. A world of
// pairs alone, with the brushes in groups or other brush entities or none at all (point entities
// only, an external map's reference), is what many maps are; the status line tells that a
// compiler wants a world brush.
bool map::hasBrushToSave() {
  bool worldBrush = false, held = false;
  for (Entity* e = entities.next; world && e != &entities; e = e->next) {
    if (e->objects.next != &e->objects) held = true;
    if (e == world && e->isModifiable() && e->objects.next != &e->objects) worldBrush = true;
  }
  if (!held) {
    Prompt_MessageBox(nullptr, "Nothing to save...\nMap must have at least one world brush!", "ZEK - Save",
                      PROMPT_ICONWARNING);
    return false;
  }
  if (!worldBrush)
    SysUI_StatusText("The world holds no brush: a map compiler needs at least one world brush.", STATUS_DRAW_PROGRESS);
  return true;
}

bool map::writeMapFile(const char* path, map_header_t header, map_brushes_t selectedOnly) {
  if (!hasBrushToSave()) return false;
  bool opened;
  if (writeMapTo(path, header, selectedOnly, game(), &opened)) return true;
  if (!opened) Msgbox("Map file [%s] could not be written...", path);
  return false;
}

bool map::writeMapFile(char* path, map_header_t header, map_brushes_t selectedOnly, game_id_t game) {
  if (!hasBrushToSave()) return false;
  for (;;) {
    bool opened;
    if (writeMapTo(path, header, selectedOnly, game, &opened)) return true;
    if (opened) return false;
    // A target that does not open: the user may choose another one, which replaces the path.
    prompt_file_t ask = {nullptr, "Output MAP File", "Map Files (*.map)\0*.map\0", "map", set.map_directory,
                         true, false};
    if (!Prompt_FileName(ask, path, 256)) return false;
  }
}
