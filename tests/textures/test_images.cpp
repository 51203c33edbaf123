// test_images.cpp -- the image loaders on small generated files: every TGA layout, PNG colour types, baseline and
// progressive JPEG, 8-bit PCX, and truncated or corrupt files, which are refused with a message.
#include "textures/image.h"
#include "imagefixtures.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <png.h>
#include <string>
#include <vector>

// Feeds small generated files to the image decoders and compares size, RGBA bytes and logged
// message with what each file should give. Most tests are tables: a loop runs every case through
// Decode, which turns a decoder's out-parameters into a decoded_t, and names the case in its
// failure text. Messages are read back from zek.log in a TempProgramDir, so a test that checks the
// log creates that folder before it decodes. A folder per case isolates one message, while a
// folder shared by a whole loop shows that no case logged anything.
typedef bool (*decoder_t)(const unsigned char*, int, unsigned char**, int*, int*);
typedef std::vector<unsigned char> bytes_t;

// One decoder call's result. The picture has four bytes per pixel, row by row from the top; it
// stays empty when the decoder handed back no pixels.
struct decoded_t {
  bool ok;
  int width, height;
  bytes_t rgba;
};

static decoded_t Decode(decoder_t decode, const std::string& file) {
  decoded_t d = {false, 0, 0, {}};
  // Starts non-null on purpose: a refusing decoder has to set the pointer to null itself, or the
  // comparison of ok with the pointer below fails.
  unsigned char* pixels = (unsigned char*)1;
  d.ok = decode((const unsigned char*)file.data(), (int)file.size(), &pixels, &d.width, &d.height);
  EXPECT_EQ(d.ok, pixels != nullptr);
  if (pixels) {
    // The cast comes first so the whole product is computed in size_t instead of int.
    d.rgba.assign(pixels, pixels + (size_t)d.width * d.height * 4);
    // The decoder's buffer belongs to the caller and is released with delete[]; the bytes were
    // copied out just before.
    delete[] pixels;
  }
  return d;
}

// A missing log and an empty one both read as "", so tests can check for silence without knowing
// whether the file was ever created.
static std::string Log(const TempProgramDir& home) {
  return FileExists(home.file("zek.log")) ? ReadFileBytes(home.file("zek.log")) : "";
}

// Builds file bytes from plain ints. Zero bytes are kept, where a string literal would end at the
// first one, and values above 127 need no cast at the call.
static std::string B(std::initializer_list<int> v) {
  std::string s;
  for (int c : v) s += (char)c;
  return s;
}

// Opaque colours as RGBA.
#define RED 255, 0, 0, 255
// Each of these macros expands to four bare list elements, so {RED, WHITE} initialises eight bytes
// and colours mix freely with literal numbers.
#define GREEN 0, 255, 0, 255
#define BLUE 0, 0, 255, 255
#define WHITE 255, 255, 255, 255

TEST(TGA, EveryLayout) {
  TempProgramDir home;
  // Stored as blue, green, red: the first file row is blue, green and the second red, white. A
  // bottom-origin file therefore decodes to red, white, blue, green, and the same bytes with
  // descriptor bit 0x20 (top origin) keep their order.
  const std::string bgr_rows = B({255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
  // Five-bit channels are shifted up by three: 0x7FFF has 31 in each, so 31 * 8 = 248. Its clear
  // top bit gives alpha 0 only when the descriptor declares an alpha bit; otherwise the pixel is
  // opaque. In run-length data the high bit marks a run and the low seven bits hold the count less
  // one: 0x83 repeats one pixel four times, 0x03 is followed by four raw pixels. Runs may cross a
  // row end, and one longer than the picture is clipped.
  struct { const char* what; std::string file; int w, h; bytes_t rgba; } cases[] = {
    {"24-bit, bottom origin", MakeTGA(2, 2, 2, 24, 0, bgr_rows), 2, 2, {RED, WHITE, BLUE, GREEN}},
    {"24-bit, top origin", MakeTGA(2, 2, 2, 24, 0x20, bgr_rows), 2, 2, {BLUE, GREEN, RED, WHITE}},
    {"32-bit", MakeTGA(2, 1, 1, 32, 0x28, B({1, 2, 3, 4})), 1, 1, {3, 2, 1, 4}},
    {"16-bit, one alpha bit", MakeTGA(2, 2, 1, 16, 0x21, B({0xFF, 0x7F, 0xFF, 0xFF})), 2, 1,
     {248, 248, 248, 0, 248, 248, 248, 255}},
    {"16-bit, no alpha bits", MakeTGA(2, 2, 1, 16, 0x20, B({0xFF, 0x7F, 0xFF, 0xFF})), 2, 1,
     {248, 248, 248, 255, 248, 248, 248, 255}},
    {"15-bit", MakeTGA(2, 1, 1, 15, 0, B({0x1F, 0x7C})), 1, 1, {248, 0, 248, 255}},
    {"colour-mapped, 24-bit entries",
     MakeTGA(1, 2, 1, 8, 0x20, B({0, 0, 255, 255, 0, 0}) + B({1, 0}), 1, 2, 24), 2, 1, {BLUE, RED}},
    {"colour-mapped, 32-bit entries",
     MakeTGA(1, 1, 1, 8, 0x20, B({10, 20, 30, 40}) + B({0}), 1, 1, 32), 1, 1, {30, 20, 10, 40}},
    {"colour-mapped, 16-bit entries",
     MakeTGA(1, 1, 1, 8, 0x20, B({0x00, 0x7C}) + B({0}), 1, 1, 16), 1, 1, {248, 0, 0, 255}},
    {"grey", MakeTGA(3, 2, 1, 8, 0, B({7, 200})), 2, 1, {7, 7, 7, 255, 200, 200, 200, 255}},
    {"grey with alpha", MakeTGA(3, 1, 1, 16, 0x08, B({9, 99})), 1, 1, {9, 9, 9, 99}},
    {"image ID skipped", MakeTGA(3, 1, 1, 8, 0, B({1, 2, 3, 77}), 0, 0, 0, 3), 1, 1, {77, 77, 77, 255}},
    {"colour map of a true-colour image skipped",
     MakeTGA(2, 1, 1, 24, 0, B({9, 9, 9}) + B({0, 0, 255}), 1, 1, 24), 1, 1, {RED}},
    {"run of four", MakeTGA(10, 4, 1, 24, 0, B({0x83, 0, 0, 255})), 4, 1, {RED, RED, RED, RED}},
    {"four raw pixels", MakeTGA(10, 4, 1, 24, 0, B({0x03, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255})),
     4, 1, {RED, GREEN, BLUE, WHITE}},
    {"run across the row end", MakeTGA(10, 2, 2, 24, 0x20, B({0x82, 0, 255, 0, 0x00, 255, 0, 0})), 2, 2,
     {GREEN, GREEN, GREEN, BLUE}},
    {"run longer than the picture", MakeTGA(10, 2, 1, 24, 0, B({0xFF, 0, 0, 255})), 2, 1, {RED, RED}},
    {"run-length colour-mapped", MakeTGA(9, 3, 1, 8, 0x20, B({0, 255, 0}) + B({0x82, 0}), 1, 1, 24), 3, 1,
     {GREEN, GREEN, GREEN}},
    {"run-length grey", MakeTGA(11, 2, 1, 8, 0, B({0x81, 50})), 2, 1, {50, 50, 50, 255, 50, 50, 50, 255}},
  };
  for (const auto& c : cases) {
    decoded_t d = Decode(LoadTGABuff, c.file);
    ASSERT_TRUE(d.ok) << c.what;
    EXPECT_EQ(d.width, c.w) << c.what;
    EXPECT_EQ(d.height, c.h) << c.what;
    EXPECT_EQ(d.rgba, c.rgba) << c.what;
  }
  // All the layouts share one folder, so a message from any of them would show up here.
  EXPECT_EQ(Log(home), "");
}

// Pixel data that ends early is not a refusal: decoding still succeeds, and each pixel that was
// not completely read is 255 in all four channels.
TEST(TGA, ShortPixelDataEndsInOpaqueWhite) {
  TempProgramDir home;
  // A leftover partial pixel is dropped, like the lone byte 1 in the first case. With bottom
  // origin the single pixel read belongs to the lower row, so red lands third of four. Packet 0x81
  // announces two pixels but finds two of the three colour bytes, so neither is written; 0x01
  // announces two raw pixels and keeps the one that is whole.
  struct { const char* what; std::string file; bytes_t rgba; } cases[] = {
    {"one pixel of four", MakeTGA(2, 2, 2, 24, 0x20, B({0, 0, 255, 1})), {RED, WHITE, WHITE, WHITE}},
    {"bottom origin", MakeTGA(2, 2, 2, 24, 0, B({0, 0, 255})), {WHITE, WHITE, RED, WHITE}},
    {"no run-length header left", MakeTGA(10, 2, 2, 24, 0x20, B({0x80, 0, 0, 255})),
     {RED, WHITE, WHITE, WHITE}},
    {"run cut inside its pixel", MakeTGA(10, 2, 1, 24, 0x20, B({0x81, 0, 0})), {WHITE, WHITE}},
    {"raw packet cut short", MakeTGA(10, 2, 1, 24, 0x20, B({0x01, 0, 0, 255})), {RED, WHITE}},
  };
  for (const auto& c : cases) {
    decoded_t d = Decode(LoadTGABuff, c.file);
    ASSERT_TRUE(d.ok) << c.what;
    EXPECT_EQ(d.rgba, c.rgba) << c.what;
  }
}

TEST(TGA, RefusedWithTheirMessage) {
  // An empty message means a refusal without any log entry, as for impossible dimensions. The
  // sizes are chosen to cross one limit each: a map of 257 entries is one more than an 8-bit index
  // can reach, 256 entries of three bytes need 768 where four are present, and the last file has
  // one map entry but a second pixel with index 1.
  struct { const char* what; std::string file; const char* message; } cases[] = {
    {"4097 wide", MakeTGA(2, 4097, 1, 24, 0, ""), ""},
    {"no height", MakeTGA(2, 1, 0, 24, 0, ""), ""},
    {"RGB depth", MakeTGA(2, 1, 1, 8, 0, "x"), "Unsupported TGA image: Bad pixel size for RGB image\n"},
    {"mapped depth", MakeTGA(1, 1, 1, 16, 0, "xx", 1, 1, 24),
     "Unsupported TGA image: Bad pixel size for color-mapped image.\n"},
    {"map entry size", MakeTGA(1, 1, 1, 8, 0, "xxx", 1, 1, 8), "Unsupported TGA image: Bad colormap size.\n"},
    {"map type", MakeTGA(1, 1, 1, 8, 0, "xxxx", 0, 1, 24),
     "Unsupported TGA image: Bad colormap type and/or length for color-mapped image.\n"},
    {"map length", MakeTGA(1, 1, 1, 8, 0, std::string(257 * 3 + 1, 0), 1, 257, 24),
     "Unsupported TGA image: Bad colormap type and/or length for color-mapped image.\n"},
    {"grey depth", MakeTGA(3, 1, 1, 16, 0, "xx"), "Unsupported TGA image: Bad pixel size for grayscale image.\n"},
    {"image type", MakeTGA(5, 1, 1, 8, 0, "x"), "Unsupported TGA image: Bad image type.\n"},
    {"right to left", MakeTGA(2, 1, 1, 24, 0x10, "xxx"), "Unsupported TGA image: Pixel data spans right to left.\n"},
    {"short header", MakeTGA(2, 1, 1, 24, 0, "").substr(0, 10), "Unsupported TGA image: File ends inside its header.\n"},
    {"image ID past the end", MakeTGA(2, 1, 1, 24, 0, "xx", 0, 0, 0, 200),
     "Unsupported TGA image: File ends inside its image ID or colormap.\n"},
    {"colour map past the end", MakeTGA(1, 1, 1, 8, 0, "xxxx", 1, 256, 24),
     "Unsupported TGA image: File ends inside its image ID or colormap.\n"},
    {"index past the entries", MakeTGA(1, 2, 1, 8, 0, B({0, 0, 255, 0, 1}), 1, 1, 24),
     "Unsupported TGA image: Colormap index past the colormap entries.\n"},
  };
  for (const auto& c : cases) {
    // A new folder for each case, so the log compared below holds this case's message alone.
    TempProgramDir home;
    decoded_t d = Decode(LoadTGABuff, c.file);
    EXPECT_FALSE(d.ok) << c.what;
    // The whole log is compared, so a second message would fail too. The logger adds "*** " in
    // front and "\r\n" behind, after the newline that the message itself ends with.
    EXPECT_EQ(Log(home), *c.message ? "*** " + std::string(c.message) + "\r\n" : "") << c.what;
  }
}

TEST(PNG, ColourTypesBecomeRGBA) {
  TempProgramDir home;
  // The transparency list may be shorter than the palette: with {0, 128} for three entries, the
  // third stays at 255. Two-bit grey 0x1B is 00 01 10 11, scaled by 85 to 0, 85, 170 and 255.
  // Sixteen-bit channels keep their high byte, so 0x1234 becomes 0x12.
  struct { const char* what; std::string file; int w, h; bytes_t rgba; } cases[] = {
    {"palette with tRNS", MakePNG(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2}, {255, 0, 0, 0, 255, 0, 0, 0, 255}, {0, 128}),
     3, 1, {255, 0, 0, 0, 0, 255, 0, 128, BLUE}},
    {"palette", MakePNG(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {1, 0}, {255, 0, 0, 0, 255, 0}), 2, 1, {GREEN, RED}},
    {"grey", MakePNG(2, 1, PNG_COLOR_TYPE_GRAY, 8, {7, 200}), 2, 1, {7, 7, 7, 255, 200, 200, 200, 255}},
    {"grey of two bits", MakePNG(4, 1, PNG_COLOR_TYPE_GRAY, 2, {0x1B}), 4, 1,
     {0, 0, 0, 255, 85, 85, 85, 255, 170, 170, 170, 255, WHITE}},
    {"grey with alpha", MakePNG(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {9, 99}), 1, 1, {9, 9, 9, 99}},
    {"16-bit RGB", MakePNG(1, 1, PNG_COLOR_TYPE_RGB, 16, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}), 1, 1,
     {0x12, 0x56, 0x9A, 255}},
    {"RGBA", MakePNG(1, 2, PNG_COLOR_TYPE_RGBA, 8, {1, 2, 3, 4, 5, 6, 7, 8}), 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const auto& c : cases) {
    decoded_t d = Decode(LoadPNGBuff, c.file);
    ASSERT_TRUE(d.ok) << c.what;
    EXPECT_EQ(d.width, c.w) << c.what;
    EXPECT_EQ(d.height, c.h) << c.what;
    EXPECT_EQ(d.rgba, c.rgba) << c.what;
  }
  EXPECT_EQ(Log(home), "");
}

TEST(PNG, BadFilesAreRefusedWithAMessage) {
  // The broken files are cut from this one. A PNG starts with an 8-byte signature and a 25-byte
  // header chunk, so 33 is the first boundary between chunks, and a cut at 20 falls inside the
  // header.
  std::string good = MakePNG(8, 8, PNG_COLOR_TYPE_RGB, 8, bytes_t(8 * 8 * 3, 77));
  std::string corrupt = good;
  corrupt[good.size() - 20] ^= 0x55;   // inside the image data: its CRC no longer matches
  // After the header, a text chunk that claims almost 2 GB: refused before anything is allocated.
  std::string huge_chunk = good.substr(0, 33) + std::string("\x74\x00\x00\x25tEXt", 8) + good.substr(33);
  struct { const char* what; std::string file; const char* message; } cases[] = {
    {"4097 wide", MakePNG(4097, 1, PNG_COLOR_TYPE_GRAY, 8, bytes_t(4097, 0)),
     "PNG image exceeds maximum supported dimensions\n"},
    {"not a PNG", "GIF89a and more", "Invalid PNG image\n"},
    {"shorter than the signature", good.substr(0, 5), "Invalid PNG image\n"},
    {"signature only", good.substr(0, 8), "Invalid PNG image: "},
    {"cut in the header", good.substr(0, 20), "Invalid PNG image: "},
    {"cut in the image data", good.substr(0, good.size() / 2), "Invalid PNG image: "},
    {"corrupt image data", corrupt, "Invalid PNG image: "},
    {"a chunk longer than the file", huge_chunk, "Invalid PNG image: a chunk runs past the end of the file\n"},
  };
  for (const auto& c : cases) {
    TempProgramDir home;
    decoded_t d = Decode(LoadPNGBuff, c.file);
    EXPECT_FALSE(d.ok) << c.what;
    // With start position 0, rfind only tries the beginning of the log, so this is a "starts with"
    // test; a case may give just the fixed first part of its message.
    EXPECT_EQ(Log(home).rfind("*** " + std::string(c.message), 0), 0u) << c.what << ": " << Log(home);
  }
}

// A 16 x 8 picture: left half red, right half blue.
static bytes_t Halves(int components) {
  bytes_t p;
  for (int y = 0; y < 8; y++)
    for (int x = 0; x < 16; x++) {
      // One component gives grey 60 and 200. Four components are all zero, because that picture is
      // only used for a file that is refused for its colour space.
      if (components == 1) p.push_back(x < 8 ? 60 : 200);
      else if (components == 4) p.insert(p.end(), {0, 0, 0, 0});
      else p.insert(p.end(), {(unsigned char)(x < 8 ? 255 : 0), 0, (unsigned char)(x < 8 ? 0 : 255)});
    }
  return p;
}

// JPEG is lossy, so colours may differ by up to 8, but alpha must be exactly 255. The pixel is
// indexed without a bounds check: assert that decoding succeeded before calling this.
static void ExpectNear(const decoded_t& d, int x, int y, int r, int g, int b, const char* what) {
  const unsigned char* p = &d.rgba[(y * d.width + x) * 4];
  EXPECT_NEAR(p[0], r, 8) << what << " at " << x << "," << y;
  EXPECT_NEAR(p[1], g, 8) << what;
  EXPECT_NEAR(p[2], b, 8) << what;
  EXPECT_EQ(p[3], 255) << what;
}

TEST(JPEG, BaselineProgressiveGreyAndTruncated) {
  TempProgramDir home;
  std::string baseline = MakeJPEG(16, 8, 3, Halves(3));
  std::string progressive = MakeJPEG(16, 8, 3, Halves(3), true);
  // Makes sure that the last two bytes are the end-of-image marker, so that the third case below
  // loses only that marker and no picture data.
  ASSERT_EQ(baseline.substr(baseline.size() - 2), B({0xFF, 0xD9}));
  struct { const char* what; std::string file; } colour[] = {
    {"baseline", baseline},
    {"progressive", progressive},
    {"without its end-of-image code", baseline.substr(0, baseline.size() - 2)},
  };
  for (const auto& c : colour) {
    decoded_t d = Decode(LoadJPGBuff, c.file);
    ASSERT_TRUE(d.ok) << c.what;
    EXPECT_EQ(d.width, 16);
    EXPECT_EQ(d.height, 8);
    // The sampled points lie well away from the colour edge at x = 8, where compression may blend
    // red and blue.
    ExpectNear(d, 1, 1, 255, 0, 0, c.what);
    ExpectNear(d, 14, 6, 0, 0, 255, c.what);
  }
  decoded_t grey = Decode(LoadJPGBuff, MakeJPEG(16, 8, 1, Halves(1)));
  ASSERT_TRUE(grey.ok);
  ExpectNear(grey, 2, 2, 60, 60, 60, "grey");
  ExpectNear(grey, 13, 5, 200, 200, 200, "grey");

  // Has to come before the cuts below, which empty the log and may write refusals to it.
  EXPECT_EQ(Log(home), "");

  // Cut anywhere: a picture, or a refusal with its reason, never a crash.
  for (const std::string* file : {&baseline, &progressive})
    for (size_t n = 0; n < file->size(); n += 7) {
      // Emptied before every cut, so the check that follows sees only what this length logged.
      WriteFileBytes(home.file("zek.log"), "");
      decoded_t cut = Decode(LoadJPGBuff, file->substr(0, n));
      // Holds in both directions: a picture must come without a message, and a refusal must leave
      // one. Lengths start at 0, so the empty file is covered as well.
      EXPECT_EQ(cut.ok, Log(home).empty()) << n;
    }
}

// A small progressive file whose frame header claims `side` x `side` pixels.
static std::string ProgressiveClaiming(int side) {
  std::string file = MakeJPEG(16, 8, 3, Halves(3), true, 50);
  // FF C2 is the marker that opens the frame header of a progressive JPEG.
  size_t sof = file.find("\xFF\xC2");
  // Without this return, npos + 5 would wrap round to 4 and the loop would overwrite unrelated
  // bytes near the start of the file.
  if (sof == std::string::npos) return "";
  // Marker, length, precision, then height and width, high byte first.
  for (size_t at : {sof + 5, sof + 7}) {
    // For 60000, which is 0xEA60, this writes 0xEA and then 0x60.
    file[at] = (char)(side >> 8);
    file[at + 1] = (char)(side & 255);
  }
  return file;
}

TEST(JPEG, BadFilesAreRefusedWithAMessage) {
  std::string good = MakeJPEG(16, 8, 3, Halves(3));
  std::string huge = ProgressiveClaiming(60000);
  // Keeps the point of the huge case: a file of under 1000 bytes claims 3.6 billion pixels, so the
  // refusal has to come from the claimed size and not from the amount of data.
  ASSERT_LT(huge.size(), 1000u);
  struct { const char* what; std::string file; const char* message; } cases[] = {
    {"CMYK", MakeJPEG(16, 8, 4, Halves(4)), "Unsupported JPEG image: CMYK colour"},
    {"not a JPEG", "GIF89a and more", "Invalid JPEG image: "},
    {"only the start code", good.substr(0, 2), "Invalid JPEG image: "},
    {"cut in the header", good.substr(0, 100), "Invalid JPEG image: "},
    {"4097 wide", MakeJPEG(4097, 1, 1, bytes_t(4097, 9), false, 50),
     "JPEG image exceeds maximum supported dimensions"},
    {"progressive, claiming 60000 x 60000", huge, "JPEG image exceeds maximum supported dimensions"},
  };
  for (const auto& c : cases) {
    TempProgramDir home;
    decoded_t d = Decode(LoadJPGBuff, c.file);
    EXPECT_FALSE(d.ok) << c.what;
    EXPECT_EQ(Log(home).rfind("*** " + std::string(c.message), 0), 0u) << c.what << ": " << Log(home);
  }
}

TEST(PCX, EightBitImagesInTheirPaletteAndOthersRefused) {
  // For example, the last pixel, (2, 1), is entry 3 and so becomes 30, 60, 90.
  decoded_t d = Decode(LoadPCXBuff, MakePCX(3, 2, 4, false));
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.width, 3);
  EXPECT_EQ(d.height, 2);
  // Pixel (x, y) is entry (x + y) & 3, and entry i is (10 i, 20 i, 30 i), opaque.
  EXPECT_EQ(d.rgba, (bytes_t{0, 0, 0, 255, 10, 20, 30, 255, 20, 40, 60, 255,
                             10, 20, 30, 255, 20, 40, 60, 255, 30, 60, 90, 255}));
  std::string truecolour = MakePCX(3, 2);
  // Byte 65 of a PCX header is the plane count. Changing it alone leaves the rest of the header as
  // it was.
  truecolour[65] = 3;  // three colour planes
  for (const std::string& file : {truecolour, std::string("not a PCX image at all")}) {
    TempProgramDir home;
    EXPECT_FALSE(Decode(LoadPCXBuff, file).ok);
    EXPECT_EQ(Log(home).rfind("*** Unsupported PCX image: ", 0), 0u) << Log(home);
  }
}

// The extension alone picks the decoder, in any letter case; the contents are not examined to find
// the format.
TEST(LoadImageFile, ChoosesTheDecoderByExtension) {
  TempProgramDir home;
  WriteFileBytes(home.file("picture.JPG"), MakeJPEG(16, 8, 3, Halves(3)));
  WriteFileBytes(home.file("picture.jpeg"), MakeJPEG(16, 8, 3, Halves(3)));
  WriteFileBytes(home.file("grey.Png"), MakePNG(2, 1, PNG_COLOR_TYPE_GRAY, 8, {7, 200}));
  WriteFileBytes(home.file("dot.tga"), MakeTGA(2, 1, 1, 24, 0, B({0, 0, 255})));
  WriteFileBytes(home.file("empty.tga"), "");
  // Read as a TGA header, a PNG's bytes 12 and 13 are "IH", a width of 0x4849 = 18505. The size is
  // refused before the odd image type can be reported, so only LoadImageFile's own message is
  // logged.
  WriteFileBytes(home.file("png.tga"), MakePNG(2, 1, PNG_COLOR_TYPE_GRAY, 8, {7, 200}));
  WriteFileBytes(home.file("grey.tga"), MakeTGA(4, 1, 1, 8, 0, "x"));
  WriteFileBytes(home.file("skin.PCX"), MakePCX(5, 3));
  // The report flag matters for an unknown extension: picture.jpeg is refused silently without it
  // and with a message when it is set. A missing or undecodable file is logged even when the flag
  // is false.
  struct { const char* name; bool report; bool ok; int w; const char* log; } cases[] = {
    {"picture.JPG", true, true, 16, ""},
    {"grey.Png", true, true, 2, ""},
    {"dot.tga", true, true, 1, ""},
    {"skin.PCX", true, true, 5, ""},
    {"picture.jpeg", false, false, 0, ""},
    {"picture.jpeg", true, false, 0, "*** LoadImageFile: File extension not recognized: "},
    {"missing.tga", false, false, 0, "*** LoadImageFile: File not found: "},
    {"empty.tga", false, false, 0, "*** LoadImageFile: Failed to load image: "},
    {"png.tga", false, false, 0, "*** LoadImageFile: Failed to load image: "},  // silently too big
    {"grey.tga", false, false, 0, "*** Unsupported TGA image: Bad image type.\n\r\n*** LoadImageFile: Failed to load image: "},
  };
  for (const auto& c : cases) {
    // The cases share one folder because the pictures live in it, so the log is emptied by hand
    // between them.
    WriteFileBytes(home.file("zek.log"), "");
    unsigned char* pixels = nullptr;
    int w = -1, h = -1;
    EXPECT_EQ(LoadImageFile(Path("%s", c.name), &pixels, &w, &h, c.report), c.ok) << c.name;
    EXPECT_EQ(pixels != nullptr, c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(w, c.w) << c.name;
    }
    // Refused cases leave a null pointer, on which delete[] does nothing.
    delete[] pixels;
    std::string log = Log(home);
    EXPECT_EQ(log.rfind(c.log, 0), 0u) << c.name << ": " << log;
    // Every string starts with "", so the prefix test above proves nothing for the silent cases;
    // they need this exact comparison.
    if (!*c.log) {
      EXPECT_EQ(log, "") << c.name;
    }
  }
  int w, h;
  // The file itself loads, as the table showed, so this refusal comes from the null pixel pointer.
  EXPECT_FALSE(LoadImageFile(Path("dot.tga"), nullptr, &w, &h, true));
}

TEST(TransformImageBytes, ReverseAndSwapInPlaceOrCopied) {
  unsigned char pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // With false as the last argument the result is a new array that the caller frees with delete[].
  // Bytes are reversed within each four-byte pixel, not across the picture.
  unsigned char* copy = TransformImageBytes(pixels, 2, 1, IMAGE_REVERSE_BYTES, false);
  ASSERT_NE(copy, pixels);
  EXPECT_EQ(bytes_t(copy, copy + 8), (bytes_t{4, 3, 2, 1, 8, 7, 6, 5}));
  // The source must be untouched here, also because the in-place call below starts from it.
  EXPECT_EQ(bytes_t(pixels, pixels + 8), (bytes_t{1, 2, 3, 4, 5, 6, 7, 8}));
  delete[] copy;
  // With true the work is done in the caller's own array and that same pointer comes back, so
  // there is nothing to free. Bytes 0 and 2 of each pixel change places; 1, 2, 3, 4 becomes 3, 2,
  // 1, 4.
  EXPECT_EQ(TransformImageBytes(pixels, 1, 2, IMAGE_SWAP_RED_BLUE, true), pixels);
  EXPECT_EQ(bytes_t(pixels, pixels + 8), (bytes_t{3, 2, 1, 4, 7, 6, 5, 8}));
}
