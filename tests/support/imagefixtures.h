// imagefixtures.h -- small TGA, PNG, JPEG and PCX files made by the tests.
#pragma once
#include <string>
#include <vector>

// An 18-byte TGA header followed by `body` (image ID, colour map and pixel data).
std::string MakeTGA(int image_type, int width, int height, int depth, int descriptor,
                    const std::string& body, int map_type = 0, int map_length = 0,
                    int map_entry_size = 0, int id_length = 0);

// A PNG of `rows` (packed as libpng expects for the colour type and depth), with an optional
// palette (RGB triples) and tRNS alphas.
std::string MakePNG(int width, int height, int color_type, int depth,
                    const std::vector<unsigned char>& rows,
                    const std::vector<unsigned char>& palette = {},
                    const std::vector<unsigned char>& trns = {});

// An 8-bit PCX image of w x h whose pixel (x, y) is (x + y) & 3, rows padded to bpl bytes (-1:
// none), each byte a run of one unless `runs` is false, and a palette in which entry i is
// (10 i, 20 i, 30 i) modulo 256.
std::string MakePCX(int w, int h, int bpl = -1, bool runs = true);

// A JPEG of RGB (components 3), grey (1) or CMYK (4) pixels, baseline or progressive.
std::string MakeJPEG(int width, int height, int components, const std::vector<unsigned char>& pixels,
                     bool progressive = false, int quality = 100);
