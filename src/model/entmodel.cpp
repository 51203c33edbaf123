// entmodel.cpp -- entity models: the model list, Quake and Quake 2 models from paks or loose
// files, and PCX skins. Every count, offset and index of a file is checked against the file
// before it is used; a file that lies is refused with a report.
#include "model/entmodel.h"
#include "core/path.h"
#include "core/report.h"
#include "core/settings.h"
#include "core/sysui.h"
#include "core/tokenizer.h"
#include "model/eclass.h"
#include "model/modelui.h"
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

// Turns the entries of a model list into models and skins held by entity classes.
// EntityClassList::scanModels reads four tokens per entry, finds the class, and takes one of two
// routes by game: LoadMDLFromPak with ParseMDL, or LoadMDLFromQ2Pak with ParseMD2 and then
// InitModelTexture for a PCX skin. The loaders pull the bytes from a pak or a loose file into a
// filebytes_s, and the parsers copy out what they keep, so that buffer can go when the loader
// returns. The Quake 2 loaders must run before InitModelTexture, because they set skins_in_pak,
// which decides where the skin is looked for.
const int NUM_LIGHT_NORMALS = 162;
// Largest skin side taken from an MDL or PCX file. It also keeps width * height inside an int:
// 4096 * 4096 is 16,777,216, and three bytes for each pixel still fit.
const int MAX_SKIN_SIZE = 4096;

// ==========================================================================
// Bounded reading
// ==========================================================================

// A cursor over a file's bytes; any read past the end fails and sticks.
struct reader_s {
  const unsigned char* data;
  size_t length;
  // Never passes length, so length - pos in has() cannot wrap around.
  size_t pos;
  bool ok;

  // Tests room for count records of size bytes without moving the cursor. Dividing the bytes left,
  // instead of multiplying count by size, keeps a huge count from overflowing: with 100 bytes left
  // and size 12, a count of 8 passes and 9 fails.
  bool has(size_t count, size_t size) {
    if (!ok || (size && count > (length - pos) / size)) ok = false;
    return ok;
  }
  const unsigned char* take(size_t bytes) {
    if (!has(bytes, 1)) return nullptr;
    const unsigned char* p = data + pos;
    pos += bytes;
    return p;
  }
  // Little-endian whatever the host's byte order. A failed read gives 0, so a caller may read
  // several fields in a row and test ok once afterwards, as long as it bounds the values before
  // using them.
  int i32() {
    const unsigned char* p = take(4);
    return p ? (int)((unsigned)p[0] | (unsigned)p[1] << 8 | (unsigned)p[2] << 16 | (unsigned)p[3] << 24) : 0;
  }
  float f32() {
    int bits = i32();
    float f;
    // Copies the bits instead of casting the pointer, which would break the aliasing rules.
    memcpy(&f, &bits, 4);
    return f;
  }
};

static int ReadInt(const unsigned char* p) {
  return (int)((unsigned)p[0] | (unsigned)p[1] << 8 | (unsigned)p[2] << 16 | (unsigned)p[3] << 24);
}

static bool EqualNoCase(const char* a, const char* b) {
  for (; *a && *b; a++, b++)
    if (tolower((unsigned char)*a) != tolower((unsigned char)*b)) return false;
  // The loop also stops when one text ends first, so the strings are equal only if both stand at
  // their terminator: "pak" against "pak0" compares 0 with '0' and fails.
  return *a == *b;
}

// Tries the word at each position of the text. An empty text gives false even for an empty word.
static bool ContainsNoCase(const char* text, const char* word) {
  size_t n = strlen(word);
  for (; *text; text++) {
    size_t i = 0;
    while (i < n && text[i] && tolower((unsigned char)text[i]) == tolower((unsigned char)word[i])) i++;
    if (i == n) return true;
  }
  return false;
}

// Keeps what follows the last slash or backslash, cut to size - 1 characters: "progs/ogre.mdl"
// gives "ogre.mdl", and a path ending in a separator gives an empty string.
void removedirs(const char* path, char* out, int size) {
  const char* last = path;
  for (const char* c = path; *c; c++)
    if (*c == '/' || *c == '\\') last = c + 1;
  snprintf(out, (size_t)size, "%s", last);
}

// Accepts only relative paths that do not climb: a leading separator, a colon anywhere or a ".."
// component is refused. An empty path passes, so callers that need a name test for that
// themselves.
bool ModelPathAllowed(const char* path) {
  if (!path[0]) return true;
  if (path[0] == '/' || path[0] == '\\' || strchr(path, ':')) return false;
  const char* part = path;
  for (const char* c = path;; c++) {
    // The terminator counts as a separator here, so the last component is checked too. Only a
    // component of exactly two dots is refused; "a..b" passes.
    if (*c == '/' || *c == '\\' || !*c) {
      if (c - part == 2 && part[0] == '.' && part[1] == '.') return false;
      if (!*c) break;
      part = c + 1;
    }
  }
  return true;
}

// The bytes of a file, or of a span of it; the caller frees data with delete[].
struct filebytes_s {
  unsigned char* data = nullptr;
  int length = 0;
  ~filebytes_s() { delete[] data; }
};

static bool ReadSpan(FILE* f, long offset, int length, filebytes_s* out) {
  delete[] out->data;
  // At least one byte is allocated, so an empty span still has non-null data. The buffer belongs
  // to out even when the read below fails, and its destructor frees it.
  out->data = new unsigned char[length > 0 ? length : 1];
  out->length = length;
  return fseek(f, offset, SEEK_SET) == 0 && fread(out->data, 1, (size_t)length, f) == (size_t)length;
}

static long FileSize(FILE* f) {
  if (fseek(f, 0, SEEK_END) != 0) return -1;
  return ftell(f);
}

static bool ReadWholeFile(const char* name, filebytes_s* out) {
  FILE* f = fopen(Path("%s", name), "rb");
  if (!f) return false;
  long size = FileSize(f);
  // A failed FileSize gives -1 and is caught here. The upper bound is there because ReadSpan and
  // filebytes_s hold lengths as int.
  bool ok = size >= 0 && size <= 0x7fffffff && ReadSpan(f, 0, (int)size, out);
  fclose(f);
  return ok;
}

// Finds the first directory entry of a PACK file that `match` accepts and reads its bytes.
// A header or entry that points outside the file is a bad pak.
template <typename Match>
static bool ReadFromPak(const char* pak, Match match, filebytes_s* out, bool* bad) {
  *bad = false;
  FILE* f = fopen(Path("%s", pak), "rb");
  if (!f) return false;
  long size = FileSize(f);
  unsigned char header[12];
  bool found = false;
  if (size >= 12 && fseek(f, 0, SEEK_SET) == 0 && fread(header, 1, 12, f) == 12) {
    // The header is the magic, the directory's offset and its length in bytes. Testing dirofs >
    // size before the subtraction keeps size - dirofs from going negative.
    long dirofs = ReadInt(header + 4), dirlen = ReadInt(header + 8);
    if (memcmp(header, "PACK", 4) != 0 || dirofs < 12 || dirlen < 0 || dirofs > size ||
        dirlen > size - dirofs) {
      *bad = true;
    } else if (fseek(f, dirofs, SEEK_SET) == 0) {
      // Directory entries are 64 bytes: a 56-byte name, the file's offset and its length. A
      // leftover shorter than an entry is ignored, so a dirlen of 200 gives 3 entries.
      for (long n = dirlen / 64; n > 0 && !found; n--) {
        unsigned char entry[64];
        if (fread(entry, 1, 64, f) != 64) break;
        // One byte longer than the field, because a name that fills all 56 bytes has no terminator
        // of its own.
        char name[57];
        memcpy(name, entry, 56);
        name[56] = 0;
        if (!match(name)) continue;
        long filepos = ReadInt(entry + 56), filelen = ReadInt(entry + 60);
        // Only the entry that matched is checked, so a bad span elsewhere in the directory does
        // not stop other files from loading.
        if (filepos < 0 || filelen < 0 || filepos > size || filelen > size - filepos) {
          *bad = true;
          break;
        }
        found = ReadSpan(f, filepos, (int)filelen, out);
      }
    }
  }
  fclose(f);
  return found;
}

// ==========================================================================
// Quake models
// ==========================================================================

void FreeModel(mdl_s* m) {
  if (!m) return;
  for (int i = 0; m->skins && i < m->numskins; i++) {
    for (int k = 0; m->skins[i].images && k < m->skins[i].count; k++) delete[] m->skins[i].images[k];
    delete[] m->skins[i].images;
    delete[] m->skins[i].intervals;
  }
  delete[] m->skins;
  delete[] m->stverts;
  delete[] m->triangles;
  for (int i = 0; m->frames && i < m->numframes; i++) {
    for (int k = 0; m->frames[i].verts && k < m->frames[i].count; k++) delete[] m->frames[i].verts[k];
    delete[] m->frames[i].verts;
    delete[] m->frames[i].headers;
    delete[] m->frames[i].intervals;
  }
  delete[] m->frames;
  // Leaves null pointers and zero counts, so a second call frees nothing twice.
  memset(m, 0, sizeof(*m));
}

static void ReadVertex(reader_s& r, mdl_vertex_s* v) {
  if (const unsigned char* p = r.take(4)) memcpy(v, p, 4);
  // The normal is an index into a table of NUM_LIGHT_NORMALS entries, so 161 is the last one
  // accepted. Bounding box corners are read through here too, and a larger value in one of them
  // also fails the file.
  if (v->normal >= NUM_LIGHT_NORMALS) r.ok = false;
}

// Gives a new buffer that the skin owns, or null when the bytes run out. Outside sin_mode it holds
// one palette index per pixel; in sin_mode it holds three colour bytes per pixel.
static unsigned char* ReadSkinImage(reader_s& r, int size) {
  const unsigned char* p = r.take((size_t)size);
  if (!p) return nullptr;
  if (!set.sin_mode) {
    unsigned char* image = new unsigned char[size];
    memcpy(image, p, (size_t)size);
    return image;
  }
  unsigned char* image = new unsigned char[(size_t)size * 3 + 3]();
  for (int i = 0; i < size; i++) {
    const unsigned char* c = set.palette + 3 * p[i];
    // The palette's three bytes are stored in reverse order, so a palette entry 10, 20, 30 becomes
    // 30, 20, 10.
    image[3 * i] = c[2], image[3 * i + 1] = c[1], image[3 * i + 2] = c[0];
  }
  return image;
}

// Group counts are each checked against the bytes left before anything is made for them.
static bool ReadMDLSkins(reader_s& r, mdl_s* m) {
  // Cannot overflow, because ParseMDL has bounded both sides by MAX_SKIN_SIZE before calling.
  int size = m->skinwidth * m->skinheight;
  m->skins = new mdl_skin_s[m->numskins]();
  for (int i = 0; i < m->numskins && r.ok; i++) {
    mdl_skin_s& s = m->skins[i];
    s.group = r.i32();
    // A single skin stores neither a count nor intervals, so it becomes a group of one whose
    // interval stays 0.
    s.count = s.group == 0 ? 1 : r.i32();
    // Each image of a group needs 4 bytes of interval besides its pixels: two images of 64 by 64
    // need 2 * (4 + 4096) = 8200 bytes. The test must come before the arrays are made, or a false
    // count would size them.
    if (s.count < 1 || !r.has((size_t)s.count, (s.group ? 4 : 0) + (size_t)size)) return false;
    s.intervals = new float[s.count]();
    s.images = new unsigned char*[s.count]();
    // A group stores all its intervals first and its images after them, so this loop has to finish
    // before the images are read.
    if (s.group != 0)
      for (int k = 0; k < s.count; k++) s.intervals[k] = r.f32();
    for (int k = 0; k < s.count && r.ok; k++) s.images[k] = ReadSkinImage(r, size);
  }
  return r.ok;
}

// Reads one frame, or a group of poses stored as one. Only a group has a count and an overall box
// in front of its poses; a plain frame is treated as a group of one with an interval of 0.
static bool ReadMDLFrame(reader_s& r, mdl_s* m, mdl_frame_s& f) {
  f.type = r.i32();
  f.count = 1;
  if (f.type != 0) {
    f.count = r.i32();
    ReadVertex(r, &f.bboxmin);
    ReadVertex(r, &f.bboxmax);
  }
  // 24 is the size of a pose's header, two 4-byte box corners and a 16-byte name. With 100
  // vertices a plain frame needs 424 bytes here and each pose of a group 428.
  if (f.count < 1 || !r.has((size_t)f.count, (f.type ? 4 : 0) + 24 + 4 * (size_t)m->numverts))
    return false;
  f.headers = new mdl_frameheader_s[f.count]();
  f.intervals = new float[f.count]();
  f.verts = new mdl_vertex_s*[f.count]();
  if (f.type != 0)
    for (int k = 0; k < f.count; k++) f.intervals[k] = r.f32();
  for (int k = 0; k < f.count && r.ok; k++) {
    mdl_frameheader_s& h = f.headers[k];
    ReadVertex(r, &h.bboxmin);
    ReadVertex(r, &h.bboxmax);
    if (const unsigned char* name = r.take(16)) memcpy(h.name, name, 16);
    // The field may fill all 16 bytes, so the last one is given up for a terminator.
    h.name[15] = 0;
    f.verts[k] = new mdl_vertex_s[m->numverts];
    for (int v = 0; v < m->numverts; v++) ReadVertex(r, &f.verts[k][v]);
  }
  return r.ok;
}

// Returns a model the caller owns, to be released with FreeModel and then delete, or null for bad
// data. The parts are read in file order with one cursor, so skins, texture coordinates, triangles
// and frames cannot be reordered.
mdl_s* ParseMDL(const unsigned char* data, int length) {
  reader_s r = {data, (size_t)(length > 0 ? length : 0), 0, true};
  const unsigned char* h = r.take(84);
  if (!h || memcmp(h, "IDPO", 4) != 0 || ReadInt(h + 4) != 6) return nullptr;
  mdl_s* m = new mdl_s();
  // A second cursor over the header only. It starts at 8, past the magic and the version, while r
  // already stands at the first skin.
  reader_s hr = {h, 84, 8, true};
  for (int i = 0; i < 3; i++) m->scale[i] = hr.f32();
  for (int i = 0; i < 3; i++) m->scale_origin[i] = hr.f32();
  // The two vectors end at byte 32; the 16 bytes after them are not kept.
  hr.pos = 48;
  m->numskins = hr.i32();
  m->skinwidth = hr.i32();
  m->skinheight = hr.i32();
  m->numverts = hr.i32();
  m->numtris = hr.i32();
  m->numframes = hr.i32();
  // The order of these tests matters: the sides are bounded before they are multiplied, and the
  // room for the smallest possible skins is checked before ReadMDLSkins allocates an array of
  // them.
  bool ok = m->numskins >= 1 && m->skinwidth >= 1 && m->skinwidth <= MAX_SKIN_SIZE &&
            m->skinheight >= 1 && m->skinheight <= MAX_SKIN_SIZE && m->numverts >= 1 &&
            m->numtris >= 1 && m->numframes >= 1 &&
            r.has((size_t)m->numskins, 4 + (size_t)m->skinwidth * m->skinheight) &&
            ReadMDLSkins(r, m) && r.has((size_t)m->numverts, 12);
  if (ok) {
    m->stverts = new mdl_stvert_s[m->numverts];
    for (int i = 0; i < m->numverts; i++) {
      mdl_stvert_s& s = m->stverts[i];
      s.onseam = r.i32(), s.s = r.i32(), s.t = r.i32();
      // A coordinate equal to the width or height is accepted, so the range includes both ends.
      if (s.s < 0 || s.s > m->skinwidth || s.t < 0 || s.t > m->skinheight) ok = false;
    }
    // A triangle is four ints, the facing flag and three vertex indices. Checking the room here
    // keeps a false numtris from sizing the array.
    ok = ok && r.has((size_t)m->numtris, 16);
  }
  if (ok) {
    m->triangles = new mdl_triangle_s[m->numtris];
    for (int i = 0; i < m->numtris; i++) {
      mdl_triangle_s& t = m->triangles[i];
      t.facesfront = r.i32();
      for (int& v : t.vertindex) {
        v = r.i32();
        // The indices address both stverts and the vertices of a pose, which each have numverts
        // entries.
        if (v < 0 || v >= m->numverts) ok = false;
      }
    }
    // The smallest frame is a type, one pose header and the vertices. ReadMDLFrame repeats the
    // test for each frame, since a group takes more.
    ok = ok && r.has((size_t)m->numframes, 4 + 24 + 4 * (size_t)m->numverts);
  }
  if (ok) {
    m->frames = new mdl_frame_s[m->numframes]();
    for (int i = 0; i < m->numframes && ok; i++) ok = ReadMDLFrame(r, m, m->frames[i]);
  }
  // Both flags count: ok holds failed range checks, r.ok a read past the end or a bad normal.
  if (!ok || !r.ok) {
    FreeModel(m);
    delete m;
    return nullptr;
  }
  return m;
}

// ==========================================================================
// Quake 2 models
// ==========================================================================

void FreeModelQ2(dmdl_s* m) {
  if (!m) return;
  for (int i = 0; m->skin_names && i < m->num_skins; i++) delete[] m->skin_names[i];
  delete[] m->skin_names;
  delete[] m->glcmds;
  delete[] m->frames;
  memset(m, 0, sizeof(*m));
}

// Each command is a vertex count (negative for a fan) and that many (s, t, vertex) triples; the
// list ends with 0 inside its own length and names only vertices the frames hold.
static bool GLCommandsValid(const int* cmds, int count, int vertices) {
  int i = 0;
  while (i < count) {
    // Wider than int so that negating the lowest int cannot overflow.
    long long n = cmds[i++];
    if (n == 0) return true;
    if (n < 0) n = -n;
    if (n > (count - i) / 3) return false;
    for (int k = 0; k < n; k++, i += 3)
      if (cmds[i + 2] < 0 || cmds[i + 2] >= vertices) return false;
  }
  return false;
}

// Validates the whole header before allocating anything, then copies the commands and frames out
// of data. The caller owns the result and releases it with FreeModelQ2 and then delete.
dmdl_s* ParseMD2(const unsigned char* data, int length) {
  if (length < 68 || memcmp(data, "IDP2", 4) != 0 || ReadInt(data + 4) != 8) return nullptr;
  int h[17];
  for (int i = 0; i < 17; i++) h[i] = ReadInt(data + 4 * i);
  int skinwidth = h[2], skinheight = h[3], framesize = h[4], num_skins = h[5], num_xyz = h[6],
      num_glcmds = h[9], num_frames = h[10], ofs_skins = h[11], ofs_frames = h[14],
      ofs_glcmds = h[15];
  // A span of count records of size bytes at offset, inside the file.
  auto inside = [length](int offset, int count, int size) {
    // Also applied when count is 0, so even an unused block must have an offset between 68 and the
    // file's length. The product is taken in 64 bits to avoid overflow.
    return offset >= 68 && count >= 0 && offset <= length &&
           (long long)count * size <= (long long)(length - offset);
  };
  // A frame is a 40-byte header and 4 bytes per vertex, so 100 vertices need a framesize of at
  // least 440. A larger framesize is allowed, and framesize is the stride used below.
  if (skinwidth < 1 || skinheight < 1 || num_xyz < 1 || num_frames < 1 ||
      framesize < 40 + 4 * (long long)num_xyz || !inside(ofs_skins, num_skins, 64) ||
      !inside(ofs_glcmds, num_glcmds, 4) || !inside(ofs_frames, num_frames, framesize))
    return nullptr;
  dmdl_s* m = new dmdl_s();
  m->skinwidth = skinwidth, m->skinheight = skinheight, m->framesize = framesize;
  m->num_skins = num_skins, m->num_glcmds = num_glcmds, m->num_frames = num_frames;
  m->glcmds = new int[num_glcmds > 0 ? num_glcmds : 1];
  for (int i = 0; i < num_glcmds; i++) m->glcmds[i] = ReadInt(data + ofs_glcmds + 4 * i);
  m->frames = new unsigned char[(size_t)num_frames * framesize];
  memcpy(m->frames, data + ofs_frames, (size_t)num_frames * framesize);
  bool ok = GLCommandsValid(m->glcmds, num_glcmds, num_xyz);
  for (int f = 0; f < num_frames && ok; f++) {
    // The normal index is the fourth byte of a vertex. With a framesize of 440, the vertices of
    // frame 2 start at 2 * 440 + 40 = 920.
    const unsigned char* verts = m->frames + (size_t)f * framesize + 40;
    for (int v = 0; v < num_xyz; v++)
      if (verts[4 * v + 3] >= NUM_LIGHT_NORMALS) ok = false;
  }
  if (ok && num_skins > 0) {
    // This array is not zeroed, so FreeModelQ2 must not run until the loop has filled it. The
    // checks that can fail therefore all come first.
    m->skin_names = new char*[num_skins];
    for (int i = 0; i < num_skins; i++) {
      m->skin_names[i] = new char[64];
      memcpy(m->skin_names[i], data + ofs_skins + 64 * i, 64);
      m->skin_names[i][63] = 0;
    }
  }
  if (!ok) {
    FreeModelQ2(m);
    delete m;
    return nullptr;
  }
  return m;
}

// ==========================================================================
// PCX skins
// ==========================================================================

unsigned char* DecodePCX(const unsigned char* data, int length, int* width, int* height,
                         const unsigned char** palette) {
  // 128 bytes of header and 769 at the end, the last 768 of which are the palette. Only run-length
  // coded images with 8 bits and one plane are taken.
  if (length < 128 + 769 || data[0] != 0x0A || data[2] != 1 || data[3] != 8 || data[65] != 1)
    return nullptr;
  int xmin = data[4] | data[5] << 8, ymin = data[6] | data[7] << 8;
  // The bounds are inclusive, hence the + 1: 0 to 255 is 256 pixels.
  int w = (data[8] | data[9] << 8) - xmin + 1, h = (data[10] | data[11] << 8) - ymin + 1;
  int bytes_per_line = data[66] | data[67] << 8;
  if (w < 1 || h < 1 || w > MAX_SKIN_SIZE || h > MAX_SKIN_SIZE || bytes_per_line < w) return nullptr;
  // Zeroed, so pixels that a short file never reaches have index 0.
  unsigned char* pixels = new unsigned char[(size_t)w * h]();
  const unsigned char* p = data + 128;
  const unsigned char* end = data + length - 769;
  // Rows are bytes_per_line long; their padding past the width is decoded and dropped.
  for (int y = 0; y < h; y++) {
    int x = 0;
    while (x < bytes_per_line && p < end) {
      int run = 1, value = *p++;
      // A byte with both top bits set is a run length for the byte after it: C5 07 gives five
      // pixels of 7. A value of C0 or above must itself be written as a run, so C1 C8 gives one
      // pixel of C8.
      if ((value & 0xC0) == 0xC0) {
        run = value & 63;
        if (p >= end) break;
        value = *p++;
      }
      // A run stops at the end of its row and the rest of it is dropped; it does not continue on
      // the next row.
      for (; run > 0 && x < bytes_per_line; run--, x++)
        if (x < w) pixels[(size_t)y * w + x] = (unsigned char)value;
    }
  }
  *width = w;
  *height = h;
  *palette = data + length - 768;
  // The caller frees the pixels with delete[], but the palette points into data and lasts only as
  // long as that does.
  return pixels;
}

// The smallest power of two that holds n, kept from 2 to 256: 200 gives 256, 64 stays 64, and 300
// is brought down to 256.
static int SkinSide(int n) {
  int side = 2;
  while (side < n && side < 256) side *= 2;
  return side;
}

// Gives a skin the caller owns, with sides that are powers of two and colours mapped to the
// editor's palette. It also sets the model's skin scales, and only when it succeeds.
dskindata_s* ConvertSkin(const unsigned char* data, int length, dmdl_s* model, const char* file) {
  int w = 0, h = 0;
  const unsigned char* pal = nullptr;
  unsigned char* source = DecodePCX(data, length, &w, &h, &pal);
  if (!source) {
    EntityError("Load Q2 Model Texture", "Not an 8-bit PCX skin [%s]", file);
    return nullptr;
  }
  if (w < 2 || h < 2) {
    EntityError("Load Q2 Model Texture", "Bad dimension, not power of 2 [%ix%i] [%s]", w, h, file);
    delete[] source;
    return nullptr;
  }
  // One lookup per palette entry, so the colour search runs 256 times and not once for each pixel.
  unsigned char map[256];
  for (int i = 0; i < 256; i++)
    map[i] = (unsigned char)ModelUI_BestColor(pal[3 * i], pal[3 * i + 1], pal[3 * i + 2], 0, 254);
  int W = SkinSide(w), H = SkinSide(h);
  dskindata_s* skin = new dskindata_s;
  skin->width = W, skin->height = H;
  skin->pixels = new unsigned char[(size_t)W * H];
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++) {
      // Picks the source pixel by proportion: for a width of 300 brought to 256, column 255 reads
      // 300 * 255 / 256, which is 298. As x is below W, sx stays below w.
      int sx = (int)((float)(w * x) / W), sy = (int)((float)(h * y) / H);
      skin->pixels[(size_t)y * W + x] = map[source[(size_t)sy * w + sx]];
    }
  // The longer side gets 256 and the other its share: a 256 by 128 skin gives 256 for s and 128
  // for t.
  if (H < W) {
    model->skin_scale_s = 256;
    model->skin_scale_t = 256.0f * H / W;
  } else {
    model->skin_scale_t = 256;
    model->skin_scale_s = 256.0f * W / H;
  }
  delete[] source;
  return skin;
}

// ==========================================================================
// Finding model files
// ==========================================================================

static bool PathRefused(const char* caption, const char* path) {
  if (ModelPathAllowed(path)) return false;
  EntityError(caption, "Refused a path outside the game folders: %s", path);
  return true;
}

// A loose file: the directory (with its trailing separator) and the name joined.
static bool FindInPath(const char* directory, const char* name, filebytes_s* out) {
  std::string file(name);
  for (char& c : file)
    if (c == '/') c = '\\';
  if (PathRefused("Find file in Pak", file.c_str())) return false;
  char path[256];
  snprintf(path, sizeof(path), "%s%s", directory, file.c_str());
  return ReadWholeFile(path, out);
}

// The named file from the pak, or failing that a loose file in the pak's directory.
static bool FindInPak(const char* pak, const char* name, filebytes_s* out) {
  if (!pak[0]) {
    EntityError("Find file in Pak", "Invalid pak filename [%s]", pak);
    return false;
  }
  bool bad = false;
  if (ReadFromPak(pak, [name](const char* entry) { return EqualNoCase(entry, name); }, out, &bad))
    return true;
  // A damaged pak is reported but does not end the search; the loose file is still tried.
  if (bad) EntityError("Find file in Pak", "Damaged pak file [%s]", pak);
  std::string directory(pak);
  size_t cut = directory.find_last_of("/\\");
  // The separator stays on, as FindInPath expects: "id1/pak0.pak" gives "id1/", and a bare file
  // name gives an empty directory.
  directory = cut == std::string::npos ? "" : directory.substr(0, cut + 1);
  return FindInPath(directory.c_str(), name, out);
}

mdl_s* EntityClass::LoadMDLFromPak(const char* model, const char* pak) {
  if (!pak[0]) {
    EntityError("Load Models", "Invalid pak name, check/edit %s", set.model_file);
    return nullptr;
  }
  if (PathRefused("Load Models", pak)) return nullptr;
  filebytes_s bytes;
  size_t n = strlen(pak);
  // The pak field may name a model file directly. That file is then read whole, and model serves
  // only in the messages.
  if (n > 4 && EqualNoCase(pak + n - 3, "mdl")) {
    if (!ReadWholeFile(pak, &bytes)) {
      EntityError("Load Models", "Unable to open pak or file\n%s, check %s", pak, set.model_file);
      return nullptr;
    }
  } else {
    // Opened only to tell a pak that cannot be opened from one that lacks the model, as
    // ReadFromPak returns false for both.
    FILE* f = fopen(Path("%s", pak), "rb");
    if (!f) {
      EntityError("Load Models", "Unable to open pak or file\n%s, check %s", pak, set.model_file);
      return nullptr;
    }
    fclose(f);
    bool bad = false;
    auto match = [model](const char* entry) {
      char base[64];
      removedirs(entry, base, sizeof(base));
      // Compares without the entry's directory, so "ogre.mdl" finds "progs/ogre.mdl". A model name
      // that itself contains a directory never matches.
      return ContainsNoCase(entry, ".mdl") && EqualNoCase(base, model);
    };
    if (!ReadFromPak(pak, match, &bytes, &bad)) {
      EntityError("Load Model", "Couldn't find model [%s] in [%s], check %s", model, pak, set.model_file);
      return nullptr;
    }
  }
  mdl_s* m = ParseMDL(bytes.data, bytes.length);
  if (!m) EntityError("Load Model", "Error reading model [%s] from pakfile %s", model, pak);
  return m;
}

dmdl_s* EntityClass::LoadMDLFromQ2MDL(const char* path) {
  if (!path[0]) {
    EntityError("Load Q2 Model from file...", "Invalid model filename [%s]", path);
    return nullptr;
  }
  if (PathRefused("Load Q2 Model from file...", path)) return nullptr;
  filebytes_s bytes;
  if (!ReadWholeFile(path, &bytes)) {
    EntityError("Load Q2 Model from file...", "Unable to open model file [%s]", path);
    return nullptr;
  }
  // InitModelTexture will then look for the skin among loose files.
  skins_in_pak = false;
  dmdl_s* m = ParseMD2(bytes.data, bytes.length);
  if (!m) EntityError("Load Q2 Model from file...", "Error reading model [%s]", path);
  return m;
}

dmdl_s* EntityClass::LoadMDLFromQ2Pak(const char* model, const char* pak) {
  filebytes_s bytes;
  // FindInPak has already tried the pak and its directory, so this last attempt takes model as a
  // path of its own. Data that is found but does not parse gives null without trying further.
  if (!FindInPak(pak, model, &bytes)) return LoadMDLFromQ2MDL(model);
  skins_in_pak = true;
  dmdl_s* m = ParseMD2(bytes.data, bytes.length);
  if (!m) EntityError("Load Model", "Error reading model [%s] from pakfile %s", model, pak);
  return m;
}

// Loads one skin into target, from skinPath when given and otherwise from the model's own skin
// names. On failure target keeps the skin it had, so callers test target->skin. A negative skin
// does nothing in either case.
void EntityClass::InitModelTexture(EntityClass* target, dmdl_s* model, const char* pak, int skin,
                                   const char* skinPath) {
  const char* name = skinPath;
  if (!name) {
    if (skin < 0 || skin >= model->num_skins || !model->skin_names) return;
    name = model->skin_names[skin];
  } else if (skin < 0) {
    return;
  }
  filebytes_s bytes;
  std::string source = target->skins_in_pak ? std::string(pak) + ": " + name : name;
  if (target->skins_in_pak) {
    if (!FindInPak(pak, name, &bytes)) {
      EntityError("Load Q2 Model Texture", "Unable to open/read model skin, pak %s, skin %s", pak, name);
      return;
    }
  } else {
    if (PathRefused("Load Q2 Model Texture", name)) return;
    if (!ReadWholeFile(name, &bytes)) {
      size_t n = strlen(pak);
      bool separated = n && (pak[n - 1] == '/' || pak[n - 1] == '\\');
      // The name alone did not open, so pak is now taken as the directory that holds it.
      std::string tried = std::string(pak) + (separated ? "" : "\\") + name;
      for (char& c : tried)
        if (c == '/') c = '\\';
      if (!ReadWholeFile(tried.c_str(), &bytes)) {
        // A missing file is reported for the first skin or one asked for by path; a higher skin
        // number from the model's list fails silently.
        if (skin == 0 || skinPath)
          EntityError("Load Q2 Model Texture", "Unable to read model skin, pak %s, skin %s", pak, tried.c_str());
        return;
      }
      source = tried;
    }
  }
  dskindata_s* converted = ConvertSkin(bytes.data, bytes.length, model, source.c_str());
  if (!converted) return;
  // The old skin goes only now that its replacement exists.
  if (target->skin) delete[] target->skin->pixels;
  delete target->skin;
  target->skin = converted;
}

// ==========================================================================
// The model list
// ==========================================================================

void EntityClassList::scanModels() {
  if (set.no_models) return;
  Path list("%s\\%s", set.gamedir, set.model_file);
  int length = 0;
  char* text = file_get_contents(list, &length);
  if (!text) {
    syserror("Couldn't open %s, skipping", list.text);
    return;
  }
  Tokenizer t(text);
  for (;;) {
    char tokens[4][256];
    int got = 0;
    while (got < 4 && t.next(true)) snprintf(tokens[got++], sizeof(tokens[0]), "%s", t.token);
    // An incomplete entry at the end of the list is dropped.
    if (got < 4) break;
    char progress[300];
    snprintf(progress, sizeof(progress), "Loading Models:  [%s]", tokens[0]);
    SysUI_SplashText(progress);
    EntityClass* ec = nullptr;
    for (int i = 0; i < count && !ec; i++)
      if (strcmp(table[i]->classname, tokens[0]) == 0) ec = table[i];
    // All four tokens are already consumed, so skipping an unknown class leaves the next entry
    // aligned.
    if (!ec) continue;
    ec->frame_count = ec->skin_count = 0;
    const char* model = tokens[1];
    const char* pak = tokens[2];
    if (game == GAME_QUAKE2) {
      // The word "pak" stands for the pak file from the settings and is used only when pak_ok is
      // set; other text is a path and must pass PathRefused.
      bool keyword = EqualNoCase(pak, "pak");
      if (!keyword && PathRefused("Load Models", pak)) continue;
      if (!keyword || set.pak_ok) {
        ec->q2_model = 1;
        if (keyword) pak = set.pak_file;
        dmdl_s* m = ec->LoadMDLFromQ2Pak(model, pak);
        if (m) {
          ec->InitModelTexture(ec, m, pak, 0, nullptr);
          // A Quake 2 model is not given to a class that has no skin. It is still owned here, so
          // it is freed.
          if (!ec->skin) {
            FreeModelQ2(m);
            delete m;
          } else {
            ec->setModelQ2(m);
          }
        }
      }
    } else {
      ec->q2_model = 0;
      if (mdl_s* m = ec->LoadMDLFromPak(model, pak)) ec->setModel(m);
    }
    ec->current_frame = ec->current_skin = 0;
    // Any word other than "hide" shows the model, and this is set even when loading failed.
    ec->show_model = !EqualNoCase(tokens[3], "hide");
  }
  delete[] text;
}
