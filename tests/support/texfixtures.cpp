// texfixtures.cpp -- small wad, pak and .wal files made by the tests, and a one-brush map.
#include "texfixtures.h"
#include "model/ent.h"
#include "model/map.h"
#include "model/setbrush.h"
#include <cstdio>

// Builds texture lumps, archives and a one-brush map in memory for tests to load. The two archive
// makers work alike: they reserve a 12-byte header, append the data while noting each offset, add
// a directory, and fill in the header once the directory's place is known. The lump makers put a
// header before the mip pixels. Numbers are stored lowest byte first, and the writing helpers need
// a string already grown to full size.
static void Put32(std::string& s, size_t at, int v) {
  for (int i = 0; i < 4; i++) s[at + i] = (char)((unsigned)v >> (8 * i) & 255);
}

// A shorter name keeps the zero bytes already there as its end; one that fills the room has no
// terminator, and the rest of a longer one is dropped.
static void PutName(std::string& s, size_t at, const std::string& name, size_t room) {
  for (size_t i = 0; i < name.size() && i < room; i++) s[at + i] = name[i];
}

std::string MakeWad(const std::string& magic, const std::vector<fixture_lump_t>& lumps, bool sin,
                    int lying_count) {
  size_t entry = sin ? 48 : 32;
  std::string out(12, 0);
  // A magic shorter than four characters is padded with spaces and a longer one is cut, so the
  // header stays 12 bytes.
  out.replace(0, 4, (magic + "    ").substr(0, 4));
  std::vector<int> offsets;
  for (const auto& l : lumps) {
    offsets.push_back((int)out.size());
    out += l.data;
  }
  size_t dir = out.size();
  out.resize(dir + entry * lumps.size(), 0);
  for (size_t i = 0; i < lumps.size(); i++) {
    size_t e = dir + i * entry;
    // A lying size goes into both size fields below, but the data and the offsets keep their true
    // values.
    int size = lumps[i].disksize >= 0 ? lumps[i].disksize : (int)lumps[i].data.size();
    Put32(out, e, offsets[i]);
    Put32(out, e + 4, size);
    Put32(out, e + 8, size);
    out[e + 12] = (char)lumps[i].type;
    PutName(out, e + 16, lumps[i].name, sin ? 32 : 16);
  }
  Put32(out, 4, lying_count >= 0 ? lying_count : (int)lumps.size());
  Put32(out, 8, (int)dir);
  return out;
}

static std::string Mips(int w, int h, int fill) {
  // Four levels, each a quarter of the one before, make 85/64 of the first: 64 x 64 gives 4096 +
  // 1024 + 256 + 64 = 5440 bytes. The division is exact when w * h is a multiple of 64.
  std::string m((size_t)w * h * 85 / 64, 0);
  // The index runs on through all four levels, so a smaller level does not start again at fill.
  for (size_t i = 0; i < m.size(); i++) m[i] = (char)(fill < 0 ? i % 7 : (fill + i) % 256);
  return m;
}

// A header of `size` bytes: the name in `room` bytes, then the size and the offsets of the four
// mip levels, which follow the header.
static std::string MipHeader(const std::string& name, size_t room, int w, int h, size_t size) {
  std::string out(size, 0);
  PutName(out, 0, name, room);
  Put32(out, room, w);
  Put32(out, room + 4, h);
  int at = (int)size;
  for (int level = 0; level < 4; level++) {
    Put32(out, room + 8 + 4 * level, at);
    // The shift binds looser than the product, so this is (w * h) >> (2 * level). A 64 x 64
    // texture after a 40-byte header has offsets 40, 4136, 5160 and 5416.
    at += w * h >> 2 * level;
  }
  return out;
}

std::string QuakeMip(const std::string& name, int w, int h, int fill) {
  return MipHeader(name, 16, w, h, 40) + Mips(w, h, fill);
}

std::string HalfLifeMip(const std::string& name, int w, int h, int fill, int palette_count,
                        int stored_count) {
  std::string out = QuakeMip(name, w, h, fill);
  // The count written in the lump and the number of colours that follow can differ, which lets a
  // test make a palette shorter or longer than it claims.
  int count = stored_count >= 0 ? stored_count : palette_count;
  out += (char)(palette_count & 255);
  out += (char)(palette_count >> 8 & 255);
  // Each colour tells its index: entry 2 is (2, 253, 1).
  for (int i = 0; i < count; i++) out += std::string{(char)i, (char)(255 - i), (char)(i / 2)};
  return out;
}

std::string SinMip(const std::string& name, int w, int h, int fill) {
  std::string out(1080, 0);
  PutName(out, 0, name, 32);
  Put32(out, 32, w);
  Put32(out, 36, h);
  // The 256 four-byte entries fill 40 to 1063, with the fourth byte left zero. The offset field at
  // 1064 follows, and holds 1080, where the pixels begin.
  for (int i = 0; i < 256; i++) {
    out[40 + i * 4] = (char)i;
    out[40 + i * 4 + 1] = (char)(i / 2);
    out[40 + i * 4 + 2] = (char)(255 - i);
  }
  Put32(out, 1064, 1080);
  return out + Mips(w, h, fill);
}

std::string MakeWal(const std::string& stored_name, int w, int h, int flags, int contents, int value,
                    int fill) {
  // Name, size and offsets end at byte 56; the bytes from there to 88 stay zero.
  std::string out = MipHeader(stored_name, 32, w, h, 100);
  Put32(out, 88, flags);
  Put32(out, 92, contents);
  Put32(out, 96, value);
  return out + Mips(w, h, fill);
}

std::string MakePak(const std::vector<fixture_file_t>& files, int lying_length) {
  std::string out(12, 0);
  out.replace(0, 4, "PACK");
  std::vector<int> offsets;
  for (const auto& f : files) {
    offsets.push_back((int)out.size());
    out += f.data;
  }
  size_t dir = out.size();
  out.resize(dir + 64 * files.size(), 0);
  for (size_t i = 0; i < files.size(); i++) {
    // An entry is 56 bytes of name, then offset and length, 64 in all. The header gives the
    // directory's size in bytes, not files: two files make 128.
    PutName(out, dir + i * 64, files[i].name, 56);
    Put32(out, dir + i * 64 + 56, offsets[i]);
    Put32(out, dir + i * 64 + 60, (int)files[i].data.size());
  }
  Put32(out, 4, (int)dir);
  Put32(out, 8, lying_length >= 0 ? lying_length : (int)(64 * files.size()));
  return out;
}

// The caller owns the returned map. At least one face name is needed, since the names are picked
// modulo their count.
map* MapOfOneBrush(const std::vector<std::string>& faces, const char* file) {
  map* m = new map();
  snprintf(m->name, sizeof(m->name), "%s", file);
  Entity* world = new Entity;
  world->setModifiable(true);
  m->addObject(world);
  SetBrush* b = new SetBrush;
  float mins[3] = {0, 0, 0}, maxs[3] = {64, 64, 64};
  b->initOwner(world, mins, maxs, nullptr);
  world->addObject(b);
  size_t i = 0;
  // The faces form a ring closed by the list head, and initOwner has to fill it first. With two
  // names the faces alternate between them.
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next, i++) {
    const std::string& full = faces[i % faces.size()];
    // The name splits at the first slash: "e1/metal" gives "e1/" and "metal", while "metal" gives
    // an empty directory.
    size_t slash = full.find('/');
    std::string dir = slash == std::string::npos ? "" : full.substr(0, slash + 1);
    snprintf(f->texdef.dir, sizeof(f->texdef.dir), "%s", dir.c_str());
    snprintf(f->texdef.name, sizeof(f->texdef.name), "%s", full.substr(dir.size()).c_str());
  }
  return m;
}
