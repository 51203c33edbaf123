// wadwrite.cpp -- wad and .wal files built in memory, written through a temporary file, and the
// safe file names of texture names.
#include "wadwrite.h"
#include "wadfile.h"
#include "core/sys.h"
#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

// Builds wads and .wal files as byte strings, then puts them on disk through a temporary file.
// PutInt, low byte first, and PutName write over bytes that must already exist, so headers are
// sized with zeros before they are filled. WadWrite_Build appends the lumps while collecting the
// directory in a second string, then sets the directory's offset and joins the two. WriteWholeFile
// takes any such string, and WalWrite_FileName turns a texture name into a file name.
static void PutInt(std::string& out, size_t at, int v) {
  for (int i = 0; i < 4; i++) out[at + i] = (char)((unsigned)v >> (8 * i) & 0xFF);
}

// A name that fills the room gets no terminator and a longer one is cut; a shorter one keeps the
// zeros already there.
static void PutName(std::string& out, size_t at, const std::string& name, size_t room) {
  memcpy(&out[at], name.data(), name.size() < room ? name.size() : room);
}

int WadWrite_HeaderSize(int mode) { return mode == WAD_SIN ? 1080 : 40; }

// Must agree with what AppendLump writes. A 64 x 64 Half-Life texture of 256 colours takes 40 +
// 5440 + 770 = 6250 bytes.
long long WadWrite_LumpSize(int mode, int width, int height, int paletteCount) {
  long long extra = mode == WAD_HALFLIFE ? paletteCount * 3LL + 2 : 0;
  return WadWrite_HeaderSize(mode) + (long long)width * height * 85 / 64 + extra;
}

static void AppendLump(std::string& out, int mode, const wadwrite_lump_t& l) {
  int h = WadWrite_HeaderSize(mode);
  // Kept as an index and not a pointer, since growing the string may move its bytes.
  size_t at = out.size();
  int s = l.width * l.height, bytes = s * 85 / 64;
  out.resize(at + h);
  int nameRoom = mode == WAD_SIN ? 32 : 16;
  PutName(out, at, l.name, nameRoom);
  PutInt(out, at + nameRoom, l.width);
  PutInt(out, at + nameRoom + 4, l.height);
  // A null palette leaves the zeroed header black, and a palette of 3-byte entries gets 0 as each
  // fourth byte.
  if (mode == WAD_SIN)
    for (int i = 0; l.palette && i < 256; i++)
      for (int c = 0; c < 4; c++)
        out[at + 40 + i * 4 + c] = (char)(c < l.palette_step ? l.palette[i * l.palette_step + c] : 0);
  size_t offsets = at + (mode == WAD_SIN ? 1064 : 24);
  // Offsets count from the start of the lump, not of the file: 64 x 64 with a 40-byte header gives
  // 40, 4136, 5160 and 5416.
  int mip[4] = {h, h + s, h + s + s / 4, h + s + s / 4 + s / 16};
  for (int i = 0; i < 4; i++) PutInt(out, offsets + i * 4, mip[i]);
  out.append((const char*)l.mips, (size_t)bytes);
  if (mode == WAD_HALFLIFE) {
    // The count goes low byte first, so 256 is written as 0, 1.
    int n = l.palette_count;
    out.push_back((char)(n & 0xFF));
    out.push_back((char)(n >> 8 & 0xFF));
    for (int i = 0; i < n; i++)
      for (int c = 0; c < 3; c++) out.push_back((char)(l.palette ? l.palette[i * l.palette_step + c] : 0));
  }
}

std::string WadWrite_Build(int mode, const unsigned char* gamePalette,
                           const std::vector<wadwrite_lump_t>& lumps) {
  static const char* const magic[] = {"WAD2", "WAD3", "SIN1"};
  static const unsigned char types[] = {'D', 'C', 'G'};
  int entrySize = Wad_EntrySize(mode), nameRoom = mode == WAD_SIN ? 32 : 16;
  int count = (int)lumps.size() + (gamePalette ? 1 : 0);
  std::string out(WAD_HEADER, '\0');
  memcpy(&out[0], magic[mode], 4);
  PutInt(out, 4, count);
  std::string directory((size_t)count * entrySize, '\0');
  // Both size fields get the same value and the compression byte stays 0, as lumps are stored
  // uncompressed.
  auto entry = [&](int i, int offset, int size, unsigned char type, const std::string& name) {
    size_t e = (size_t)i * entrySize;
    PutInt(directory, e, offset);
    PutInt(directory, e + 4, size);
    PutInt(directory, e + 8, size);
    directory[e + 12] = (char)type;
    PutName(directory, e + 16, name, nameRoom);
  };
  int n = 0;
  if (gamePalette) {
    // The palette starts right after the 12-byte header, which puts the first texture at 780.
    entry(n++, WAD_HEADER, 768, 0, "PALETTE");
    out.append((const char*)gamePalette, 768);
  }
  for (const auto& l : lumps) {
    int offset = (int)out.size();
    AppendLump(out, mode, l);
    entry(n++, offset, (int)(out.size() - offset), types[mode], l.name);
  }
  // Known only now that all lumps are in place; until here the field holds zero.
  PutInt(out, 8, (int)out.size());
  return out + directory;
}

std::string WalWrite_Build(const char* name, int width, int height, const unsigned char* mips,
                           int flags, int contents, int value) {
  // The header is 100 bytes; those from 56 to 87, between the mip offsets and the flags, stay
  // zero.
  std::string out(100, '\0');
  PutName(out, 0, name, 32);
  PutInt(out, 32, width);
  PutInt(out, 36, height);
  int s = width * height;
  int mip[4] = {100, 100 + s, 100 + s + s / 4, 100 + s + s / 4 + s / 16};
  for (int i = 0; i < 4; i++) PutInt(out, 40 + i * 4, mip[i]);
  PutInt(out, 88, flags);
  PutInt(out, 92, contents);
  PutInt(out, 96, value);
  out.append((const char*)mips, (size_t)s * 85 / 64);
  return out;
}

int WriteWholeFile(const char* path, const std::string& bytes) {
  char temp[300];
  // A path too long for the buffer is refused, as a cut name could hit another file.
  if (snprintf(temp, sizeof temp, "%s.zektmp", path) >= (int)sizeof temp) return WRITE_NOT_CREATED;
  FILE* f = fopen(temp, "wb");
  if (!f) return WRITE_NOT_CREATED;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && Sys_FlushFile(f);
  // fclose stands first so that the file is closed even after a failed write, and its own failure
  // counts too.
  ok = fclose(f) == 0 && ok;
  if (!ok || !Sys_ReplaceFile(temp, path)) {
    remove(temp);
    return WRITE_FAILED;
  }
  return WRITE_OK;
}

bool WalWrite_FileName(const char* textureName, char* out, size_t size) {
  if (!textureName || !*textureName || !strcmp(textureName, ".") || !strcmp(textureName, "..") ||
      strpbrk(textureName, "/\\:") || strlen(textureName) >= size)
    return false;
  size_t n = 0;
  for (const char* p = textureName; *p; p++) {
    unsigned char c = (unsigned char)*p;
    // For example, *water1 becomes _water1.
    out[n++] = c < 32 || strchr("*?\"<>|", c) ? '_' : (char)c;
  }
  out[n] = 0;
  // Device names stay devices whatever their extension: "CON.wal" is the console.
  static const char* const devices[] = {"CON", "PRN", "AUX", "NUL", "COM", "LPT"};
  for (const char* d : devices) {
    size_t len = strlen(d);
    bool numbered = len == 3 && (!strcasecmp(d, "COM") || !strcasecmp(d, "LPT"));
    // CON and con.x match but CONSOLE does not; COM1 and com1.x match but COM10 and COM do not.
    bool match = !strncasecmp(out, d, len) &&
                 (numbered ? isdigit((unsigned char)out[len]) && (!out[len + 1] || out[len + 1] == '.')
                           : !out[len] || out[len] == '.');
    if (match) {
      // The leading '_' needs one more byte, so a name that just fitted is refused here. The move
      // below takes n + 1 bytes to carry the terminator along.
      if (n + 1 >= size) return false;
      memmove(out + 1, out, n + 1);
      out[0] = '_';
      break;
    }
  }
  return true;
}
