// texfixtures.h -- small wad, pak and .wal files made by the tests, and a one-brush map.
#pragma once
#include <string>
#include <vector>

struct fixture_lump_t {
  std::string name;
  int type;               // 'D', 'C', 'G', or 0 for the palette
  std::string data;
  int disksize = -1;      // the directory's size when it should lie; -1: the data's size
};

// "WAD2", "WAD3", "SIN1" or anything else; entries of 32 bytes, 48 for SiN.
std::string MakeWad(const std::string& magic, const std::vector<fixture_lump_t>& lumps,
                    bool sin = false, int lying_count = -1);

// Texture lumps: Quake miptex, the same with a Half-Life palette, and the SiN layout. Mip level
// pixel i holds fill + i (mod 256) unless `fill` is negative, then i % 7.
std::string QuakeMip(const std::string& name, int w, int h, int fill = 1);
std::string HalfLifeMip(const std::string& name, int w, int h, int fill, int palette_count,
                        int stored_count = -1);
std::string SinMip(const std::string& name, int w, int h, int fill);

// A .wal file: the header names `stored_name`, mip pixels are fill + i.
std::string MakeWal(const std::string& stored_name, int w, int h, int flags = 0, int contents = 0,
                    int value = 0, int fill = 1);
// A pak holding the files under their names; `lying_length` overrides the directory size.
struct fixture_file_t {
  std::string name, data;
};
std::string MakePak(const std::vector<fixture_file_t>& files, int lying_length = -1);

class map;
// A map named `file` of one world brush whose six faces name `faces` in turn ("dir/name" or
// "name"; the directory keeps its separator).
map* MapOfOneBrush(const std::vector<std::string>& faces, const char* file);
