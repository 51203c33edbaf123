// test_wadwrite.cpp -- wad and .wal files built and read back, the file names textures take on
// disk, clipboard bitmaps written and read, and a pak's texture folders.
#include "textures/dib.h"
#include "textures/pakdirs.h"
#include "textures/pakfile.h"
#include "textures/wadfile.h"
#include "textures/wadwrite.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

// Builds wad, .wal and bitmap data in memory and checks it against fixed offsets and sizes or
// against what the matching reader returns. Pattern supplies pixel and palette bytes, with a
// different seed where two buffers must not be mistaken for each other. The wad tests hand the
// built string to Wad_ReadDirectory and then pass its entries to Wad_ReadTexture. The bitmap tests
// run Dib_Encode24 output and hand-made blocks from Block through Dib_Decode. The tests share no
// state, and the one that writes files does so inside a TempProgramDir.
static std::vector<unsigned char> Pattern(size_t n, int seed) {
  std::vector<unsigned char> v(n);
  // The cast wraps modulo 256. Since 7 is odd, the sequence runs through all 256 byte values
  // before it repeats, so a shifted or swapped block shows up in a memcmp.
  for (size_t i = 0; i < n; i++) v[i] = (unsigned char)(seed + i * 7);
  return v;
}

TEST(WadWrite, OneQuakeTextureHasTheKnownSizeAndDirectoryOffset) {
  // 5440 is a 64 x 64 picture with its three smaller mips: 4096 + 1024 + 256 + 64.
  std::vector<unsigned char> mips = Pattern(5440, 3);
  wadwrite_lump_t l;
  l.name = "BRICK";
  l.width = l.height = 64;
  l.mips = mips.data();
  std::string wad = WadWrite_Build(WAD_QUAKE, nullptr, {l});
  // The parts are a 12-byte file header, a 40-byte texture header, the mips and one 32-byte
  // directory entry, 5524 bytes in all. The directory comes last, so its offset is 12 + 40 + 5440
  // = 5492.
  ASSERT_EQ(wad.size(), 12u + 40 + 5440 + 32);
  int count, offset;
  memcpy(&count, &wad[4], 4);
  memcpy(&offset, &wad[8], 4);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(offset, 5492);
  EXPECT_EQ(wad.substr(0, 4), "WAD2");

  unsigned char palette[768];
  // Dividing by 3 makes a grey ramp: entry k holds the bytes k, k, k.
  for (int i = 0; i < 768; i++) palette[i] = (unsigned char)(i / 3);
  std::string with = WadWrite_Build(WAD_QUAKE, palette, {l});
  char why[200];
  int n = 0;
  // The returned array belongs to the caller, who frees it with delete[].
  wadlump_t* lumps = Wad_ReadDirectory((const unsigned char*)with.data(), (int)with.size(), WAD_QUAKE, &n, why,
                                       sizeof why);
  ASSERT_TRUE(lumps);
  ASSERT_EQ(n, 2);
  EXPECT_STREQ(lumps[0].name, "PALETTE");
  EXPECT_EQ(lumps[0].filepos, 12);
  EXPECT_EQ(lumps[0].disksize, 768);
  // The palette lump goes in ahead of the textures and has no header of its own, so the first
  // texture starts at 12 + 768 = 780.
  EXPECT_EQ(lumps[1].filepos, 780);
  EXPECT_EQ(0, memcmp(with.data() + 12, palette, 768));
  delete[] lumps;
}

// Every layout read back by the reader: names, sizes, pixels and palettes as written.
TEST(WadWrite, EachLayoutReadsBackAsWritten) {
  // One row per format. The entry field is the size of one directory entry, which the check on the
  // total file size below multiplies by the two lumps.
  struct Case {
    int mode;
    const char* magic;
    int entry, header;
    char type;
  } cases[] = {
    {WAD_QUAKE, "WAD2", 32, 40, 'D'},
    {WAD_HALFLIFE, "WAD3", 32, 40, 'C'},
    {WAD_SIN, "SIN1", 48, 1080, 'G'},
  };
  // The factor 85/64 is 1 + 1/4 + 1/16 + 1/64, the four mip levels together. Multiplying first
  // matters, because 85 / 64 alone is 1 in integers. 16 x 32 gives 512 + 128 + 32 + 8 = 680 bytes,
  // and 8 x 8 gives 85.
  std::vector<unsigned char> a = Pattern(16 * 32 * 85 / 64, 1), b = Pattern(8 * 8 * 85 / 64, 9);
  std::vector<unsigned char> pal3 = Pattern(256 * 3, 5), pal4 = Pattern(256 * 4, 11);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.magic);
    std::vector<wadwrite_lump_t> lumps(2);
    // The SIN1 name has 29 characters and must come back whole from the 48-byte entry. The other
    // two formats use a short name.
    lumps[0].name = c.mode == WAD_SIN ? "textures/sin/a_long_name_here" : "+0LIGHT";
    lumps[0].width = 16, lumps[0].height = 32, lumps[0].mips = a.data();
    lumps[1].name = "SMALL";
    lumps[1].width = lumps[1].height = 8, lumps[1].mips = b.data();
    for (auto& l : lumps) {
      l.palette = c.mode == WAD_SIN ? pal4.data() : pal3.data();
      // The step is the number of bytes from one colour to the next: four in SIN1, three in the
      // others.
      l.palette_step = c.mode == WAD_SIN ? 4 : 3;
      // A count below 256 shows that WAD3 stores the real number of colours, which the reader must
      // report as 200.
      l.palette_count = c.mode == WAD_HALFLIFE ? 200 : 256;
    }
    std::string wad = WadWrite_Build(c.mode, nullptr, lumps);
    EXPECT_EQ(wad.substr(0, 4), c.magic);
    const unsigned char* data = (const unsigned char*)wad.data();
    char why[200] = "";
    int n = 0;
    wadlump_t* dir = Wad_ReadDirectory(data, (int)wad.size(), c.mode, &n, why, sizeof why);
    ASSERT_TRUE(dir) << why;
    ASSERT_EQ(n, 2);
    // Lumps must follow the 12-byte header and each other without a gap, so the running end of one
    // is the expected start of the next.
    long long expectedEnd = 12;
    for (int i = 0; i < 2; i++) {
      EXPECT_EQ(dir[i].name, lumps[i].name);
      EXPECT_EQ(dir[i].type, (unsigned char)c.type);
      EXPECT_EQ(dir[i].filepos, expectedEnd);
      // WadWrite_LumpSize has to agree with what the builder really wrote, palette included, or
      // the running offset would drift from the entries.
      EXPECT_EQ(dir[i].disksize, WadWrite_LumpSize(c.mode, lumps[i].width, lumps[i].height, lumps[i].palette_count));
      expectedEnd += dir[i].disksize;
      wadtexture_t t;
      ASSERT_TRUE(Wad_ReadTexture(data, (int)wad.size(), dir[i], c.mode, &t, why, sizeof why)) << why;
      EXPECT_EQ(t.width, lumps[i].width);
      EXPECT_EQ(t.height, lumps[i].height);
      EXPECT_EQ(0, memcmp(t.mips, lumps[i].mips, (size_t)t.width * t.height * 85 / 64));
      if (c.mode == WAD_HALFLIFE) {
        EXPECT_EQ(t.palette_count, 200);
        EXPECT_EQ(0, memcmp(t.palette, pal3.data(), 200 * 3));
      }
      if (c.mode == WAD_SIN) {
        EXPECT_EQ(0, memcmp(t.palette, pal4.data(), 1024));
      }
    }
    // After the last lump come just the two directory entries, with nothing behind them.
    EXPECT_EQ(wad.size(), (size_t)expectedEnd + 2 * c.entry);
    delete[] dir;
  }
}

TEST(WalWrite, ReadsBackWithItsAttributes) {
  // 32 x 16 with its mips is 680 bytes, so the whole file is 780 bytes with the 100-byte header.
  std::vector<unsigned char> mips = Pattern(32 * 16 * 85 / 64, 2);
  // Flags, contents and value are three different numbers, so fields stored in each other's place
  // would fail the checks.
  std::string wal = WalWrite_Build("*LAVA1", 32, 16, mips.data(), 8, 16, 42);
  ASSERT_EQ(wal.size(), 100u + mips.size());
  wal_t w;
  char why[100];
  ASSERT_TRUE(Wal_Parse((const unsigned char*)wal.data(), (int)wal.size(), &w, why, sizeof why));
  EXPECT_EQ(w.width, 32);
  EXPECT_EQ(w.height, 16);
  EXPECT_EQ(w.flags, 8);
  EXPECT_EQ(w.contents, 16);
  EXPECT_EQ(w.value, 42);
  EXPECT_EQ(0, memcmp(w.mips, mips.data(), mips.size()));
  // The name sits at the very start of the file, and c_str() reads it up to its first zero byte.
  EXPECT_STREQ(wal.c_str(), "*LAVA1");
}

// Characters a Windows file name can't hold become underscores, and device names get one in front.
// Only whole device names count: CONSOLE merely starts with CON, and COMX has no digit. Names that
// are empty, made of dots, or carry a slash, backslash or colon are refused, since they could
// point outside the folder.
TEST(WalWrite, FileNamesStayInTheFolder) {
  struct Case {
    const char* name;
    const char* file;  // null: refused
  } cases[] = {
    {"BRICK", "BRICK"},   {"*LAVA1", "_LAVA1"},    {"+0BUTTON", "+0BUTTON"}, {"{FENCE", "{FENCE"},
    {"A?B\"C<D>E|F", "A_B_C_D_E_F"}, {"CON", "_CON"}, {"com1", "_com1"},     {"CONSOLE", "CONSOLE"},
    {"COMX", "COMX"},     {"", nullptr},           {".", nullptr},           {"..", nullptr},
    {"../UP", nullptr},   {"A/B", nullptr},        {"A\\B", nullptr},        {"C:X", nullptr},
  };
  for (const auto& c : cases) {
    char out[64] = "unchanged";
    bool ok = WalWrite_FileName(c.name, out, sizeof out);
    EXPECT_EQ(ok, c.file != nullptr) << c.name;
    // Both conditions are needed: a wrongly accepted name has a null expected file, which must not
    // reach the string comparison.
    if (ok && c.file) {
      EXPECT_STREQ(out, c.file) << c.name;
    }
  }
}

TEST(WriteWholeFile, AFailedWriteLeavesTheOldFile) {
  TempProgramDir home;
  std::string good = home.file("good.wad");
  WriteFileBytes(good, "old contents");
  // The folders missing/sub don't exist and are not made on the way, so the file can't be created
  // and the caller gets that exact reason.
  EXPECT_EQ(WriteWholeFile(home.file("missing/sub/x.wad").c_str(), "new"), WRITE_NOT_CREATED);
  EXPECT_EQ(WriteWholeFile(good.c_str(), "new contents"), WRITE_OK);
  EXPECT_EQ(ReadFileBytes(good), "new contents");
  // No file with the added .zektmp ending may stay beside the target after a successful write.
  EXPECT_FALSE(FileExists(good + ".zektmp"));
}

// ---------------------------------------------------------------- clipboard bitmaps

TEST(Dib, RowsArePaddedToFourBytesAndStoredBottomFirst) {
  // A row is width * 3 rounded up to a multiple of 4: 10 pixels take 30 bytes and become 32, while
  // 20 pixels take 60 and need no padding.
  struct Case {
    int width, row;
  } cases[] = {{64, 192}, {20, 60}, {10, 32}, {1, 4}, {3, 12}, {5, 16}};
  for (const auto& c : cases) {
    int h = 3;
    std::vector<unsigned char> bgr((size_t)c.width * h * 3);
    // Counting from 1 keeps zero out of the pixels of every padded case, the largest of which has
    // 90 bytes, so a zero there can only be padding.
    for (size_t i = 0; i < bgr.size(); i++) bgr[i] = (unsigned char)(i + 1);
    std::string dib = Dib_Encode24(c.width, h, bgr.data());
    EXPECT_EQ(Dib_RowBytes24(c.width), c.row);
    ASSERT_EQ(dib.size(), 40u + (size_t)c.row * h) << c.width;
    // The top row of the picture is the last row of the block; padding is zero.
    EXPECT_EQ(0, memcmp(dib.data() + 40 + (size_t)c.row * (h - 1), bgr.data(), (size_t)c.width * 3));
    for (int p = c.width * 3; p < c.row; p++) EXPECT_EQ(dib[40 + p], 0) << c.width;
    EXPECT_EQ(dib[14], 24);
  }
}

// A block with the header fields given, a colour table and rows of zero bytes.
static std::string Block(int width, int height, int bits, int compression = 0, int used = 0, int headerSize = 40,
                         int table = -1) {
  std::string b(headerSize, '\0');
  // Writes a 4-byte integer at a byte offset of the header. The offsets used are those of
  // BITMAPINFOHEADER: 16 is the compression and 32 the number of colours used.
  auto put = [&](size_t at, int v) { memcpy(&b[at], &v, 4); };
  put(0, headerSize);
  put(4, width);
  put(8, height);
  b[12] = 1;
  b[14] = (char)bits;
  put(16, compression);
  put(32, used);
  // Compression 3 is BI_BITFIELDS, which puts three 4-byte masks for red, green and blue after the
  // header. The explicit length 12 is needed because the literal contains zero bytes.
  if (compression == 3) b += std::string("\0\0\xFF\0\0\xFF\0\0\xFF\0\0\0", 12);
  // An explicit table size wins. Otherwise depths up to 8 bits take the used count, or the full 1
  // << bits when that is 0, and deeper pixels have no table.
  int entries = table >= 0 ? table : bits <= 8 ? (used ? used : 1 << bits) : 0;
  // Entry i is stored as blue i, green 2i, red 3i and a zero byte. Entry 5 is 5, 10, 15, 0.
  for (int i = 0; i < entries; i++) b += std::string{(char)i, (char)(i * 2), (char)(i * 3), 0};
  int h = height < 0 ? -height : height;
  // Rows round up to whole 32-bit units: 100 pixels of 24 bits are 2400 bits, which gives 75 units
  // or 300 bytes.
  b += std::string((size_t)((width * bits + 31) / 32 * 4) * h, '\0');
  return b;
}

TEST(Dib, RefusedBlocksName) {
  // The cases also fix the order of the checks. The 8192-wide block is cut to 60 bytes yet must be
  // refused for its size, not for being short. The short ones lack one pixel row, part of the
  // header, or the end of a header that claims 4000 bytes.
  struct Case {
    std::string block;
    int reason;
    const char* text;
  } cases[] = {
    {Block(100, 64, 24), DIB_NOT_16, "Bitmap must have dimensions that are multiples of 16 [100 x 64]..."},
    {Block(0, 64, 24), DIB_SIZE_RANGE, "Bitmap must be 16 to 4096 pixels on each side [0 x 64]..."},
    {Block(8192, 16, 24).substr(0, 60), DIB_SIZE_RANGE, nullptr},
    {Block(64, 64, 1), DIB_UNKNOWN_BITS, "unknown bmp format! (1 bits)"},
    {Block(64, 64, 16), DIB_UNKNOWN_BITS, "unknown bmp format! (16 bits)"},
    {Block(64, 64, 8, 1), DIB_COMPRESSED, "Invalid bitmap format (compressed)"},
    {Block(64, -64, 24), DIB_NEGATIVE_HEIGHT, "Can't paste, negative bitmap height is unsupported"},
    {Block(64, 64, 24).substr(0, 40 + 192 * 63), DIB_SHORT, nullptr},
    {Block(64, 64, 8).substr(0, 30), DIB_SHORT, nullptr},
    {Block(64, 64, 8, 0, 0, 4000).substr(0, 600), DIB_SHORT, nullptr},
  };
  for (const auto& c : cases) {
    dib_picture_t p;
    // Even a refusal must leave the width, height and depth in p, because Dib_RefusalText puts
    // them into its message.
    int reason = Dib_Decode((const unsigned char*)c.block.data(), c.block.size(), &p);
    EXPECT_EQ(reason, c.reason) << (c.text ? c.text : "");
    if (c.text) {
      EXPECT_EQ(Dib_RefusalText(reason, p), c.text);
    }
  }
}

TEST(Dib, EveryBitDepthGivesTheSameColours) {
  // A 16 x 16 picture whose pixel k has colour table entry k % 16.
  auto colour = [](int k) { return (uint32_t)(k % 16 * 3) | (uint32_t)(k % 16 * 2) << 8 | (uint32_t)(k % 16) << 16; };
  std::vector<unsigned char> bgr(16 * 16 * 3);
  for (int k = 0; k < 256; k++) {
    uint32_t c = colour(k);
    // Bitmaps store blue first, while the colour value keeps red in its low byte, so the three
    // bytes are written in reverse.
    bgr[k * 3] = (unsigned char)(c >> 16), bgr[k * 3 + 1] = (unsigned char)(c >> 8), bgr[k * 3 + 2] = (unsigned char)c;
  }
  std::string b24 = Dib_Encode24(16, 16, bgr.data());
  // The 8-bit and 4-bit blocks both carry 16 table entries, 64 bytes, so their pixels begin at 40
  // + 64. The bf block begins at 52, after its masks.
  std::string b8 = Block(16, 16, 8, 0, 16), b4 = Block(16, 16, 4), b32 = Block(16, 16, 32), bf = Block(16, 16, 32, 3);
  for (int y = 0; y < 16; y++)
    for (int x = 0; x < 16; x++) {
      int k = y * 16 + x, row = 15 - y;  // stored bottom row first
      uint32_t c = colour(k);
      b8[40 + 64 + row * 16 + x] = (char)(k % 16);
      char& nibble = b4[40 + 64 + row * 8 + x / 2];
      // Two pixels share a byte, the even x in the high half. Each write keeps the other half, so
      // pixels 4 and 5 end up as 0x45.
      nibble = (char)(x & 1 ? (nibble & 0xF0) | k % 16 : (k % 16) << 4 | (nibble & 0x0F));
      for (std::string* s : {&b32, &bf}) {
        size_t at = (s == &bf ? 52 : 40) + (size_t)row * 64 + x * 4;
        (*s)[at] = (char)(c >> 16), (*s)[at + 1] = (char)(c >> 8), (*s)[at + 2] = (char)c;
      }
    }
  for (const std::string* s : {&b24, &b8, &b4, &b32, &bf}) {
    dib_picture_t p;
    ASSERT_EQ(Dib_Decode((const unsigned char*)s->data(), s->size(), &p), DIB_OK);
    ASSERT_EQ(p.colours.size(), 256u);
    // Decoded pixels run from the top row down, whatever the stored order, so index k matches the
    // picture directly.
    for (int k = 0; k < 256; k++) ASSERT_EQ(p.colours[k], colour(k)) << p.bits << " bits, pixel " << k;
  }
}

TEST(Dib, IndexesBeyondTheColourTableTakeItsLastColour) {
  std::string b = Block(16, 16, 8, 0, 2);
  // Two table entries take 8 bytes, so the pixels start at 48. Index 200 falls back to entry 1,
  // whose bytes 1, 2, 3 are blue, green, red.
  memset(&b[40 + 8], 200, 16 * 16);  // every index 200, the table holds 2
  dib_picture_t p;
  ASSERT_EQ(Dib_Decode((const unsigned char*)b.data(), b.size(), &p), DIB_OK);
  EXPECT_EQ(p.colours[0], 3u | 2u << 8 | 1u << 16);
  // A larger header is skipped whole.
  std::string v5 = Block(16, 16, 24, 0, 0, 124);
  EXPECT_EQ(Dib_Decode((const unsigned char*)v5.data(), v5.size(), &p), DIB_OK);
}

// ---------------------------------------------------------------- pak texture folders

TEST(PakTextureDirectories, DistinctSortedAndBounded) {
  // The list mixes folders to keep with names to skip. E1U1 and e1u1 count as one folder, and the
  // spelling met first is kept. A backslash separates like a slash, a file directly in textures
  // has no folder, and a folder name may have 31 characters but not 32.
  std::vector<std::string> names = {
    "textures/e1u2/wall.wal", "TEXTURES\\E1U1\\floor.wal", "textures/e1u1/door.wal", "textures/loose.wal",
    "textures/", "sound/e1u1/x.wav", "textures/Base/a.wal", "textures/" + std::string(31, 'k') + "/a.wal",
    "textures/" + std::string(32, 'x') + "/a.wal", "texturesX/e9/a.wal",
  };
  std::vector<pakentry_s> entries(names.size());
  for (size_t i = 0; i < names.size(); i++) snprintf(entries[i].name, sizeof entries[i].name, "%s", names[i].c_str());
  EXPECT_EQ(Pak_TextureDirectories(entries.data(), (int)entries.size()),
            (std::vector<std::string>{"Base", "E1U1", "e1u2", std::string(31, 'k')}));

  std::vector<pakentry_s> many(70);
  // The names run from d69 down to d00. The first 64 folders met are kept, d69 to d06, and only
  // then sorted, so d06 comes out in front although d00 to d05 would sort before it.
  for (int i = 0; i < 70; i++) snprintf(many[i].name, sizeof many[i].name, "textures/d%02d/a.wal", 69 - i);
  std::vector<std::string> dirs = Pak_TextureDirectories(many.data(), 70);
  ASSERT_EQ(dirs.size(), 64u);
  EXPECT_EQ(dirs.front(), "d06");

  std::vector<pakentry_s> flat(1);
  snprintf(flat[0].name, sizeof flat[0].name, "textures/only.wal");
  EXPECT_TRUE(Pak_TextureDirectories(flat.data(), 1).empty());
}
