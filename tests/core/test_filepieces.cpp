// test_filepieces.cpp -- a file read in pieces: every byte once and in order, each piece ending at a
// line's end, the header whole in the first, kept bytes first in the next, and a cut file seen.
#include "core/filepieces.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>

namespace {

// The pieces of the file, the bytes kept from each put back first in the next.
std::vector<std::string> Pieces(FilePieces& f) {
  std::vector<std::string> out;
  for (const char* p = f.next(nullptr); p; p = f.next(nullptr)) out.emplace_back(p, f.end());
  return out;
}

}  // namespace

TEST(FilePieces, EveryByteOnceInPiecesThatEndAtALineEnd) {
  TempProgramDir dir;
  const std::string file = dir.file("text.txt");
  std::string lines;
  for (int i = 0; i < 200; i++) lines += "line " + std::to_string(i) + (i % 7 ? "\n" : "\r\n");
  const struct {
    const char* name;
    std::string text;
    std::string header;  // what the first piece must begin with whole
  } cases[] = {
      {"lines", lines, ""},
      {"no LF at the end", lines + "last", ""},
      {"a line longer than a piece", lines + std::string(3000, 'x') + "\n" + lines, ""},
      {"one line", std::string(500, 'y'), ""},
      {"a header", "//A\n//" + std::string(300, 'g') + "\n/B\n" + lines, "//A\n//" + std::string(300, 'g') + "\n/B\n"},
      {"a header after a byte-order mark", "\xEF\xBB\xBF//A\n//B\n{\n" + lines, "\xEF\xBB\xBF//A\n//B\n"},
      {"a header that is the whole file", "//A\n//B", "//A\n//B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(file, c.text);
    for (size_t bytes : {1, 3, 64, 1 << 20}) {
      SCOPED_TRACE(bytes);
      FilePieces f(file.c_str(), bytes);
      ASSERT_TRUE(f.opened());
      EXPECT_EQ(f.size(), c.text.size());
      std::vector<std::string> pieces = Pieces(f);
      std::string joined;
      for (size_t i = 0; i < pieces.size(); i++) {
        joined += pieces[i];
        EXPECT_FALSE(pieces[i].empty());
        if (i + 1 < pieces.size()) {
          EXPECT_EQ(pieces[i].back(), '\n') << i;
        }
      }
      EXPECT_EQ(joined, c.text);
      EXPECT_EQ(pieces[0].compare(0, c.header.size(), c.header), 0);
      EXPECT_FALSE(f.failed());
    }
  }
}

// A quoted string that runs past its piece: kept, it starts the next, which reaches past it.
TEST(FilePieces, KeptBytesComeFirstInTheNextPiece) {
  TempProgramDir dir;
  const std::string file = dir.file("text.txt");
  const std::string text = "one\ntwo\n\"three\nfour\nfive\"\nsix\n";
  WriteFileBytes(file, text);
  for (size_t bytes : {1, 4, 9}) {
    SCOPED_TRACE(bytes);
    FilePieces f(file.c_str(), bytes);
    std::string read;
    const char* keep = nullptr;
    size_t kept = 0;
    for (const char* p = f.next(nullptr); p; p = f.next(keep)) {
      std::string piece(p, f.end());
      // What was kept comes again first.
      read.resize(read.size() - kept);
      read += piece;
      EXPECT_GT(piece.size(), kept);
      // Keep from the quote on while its close is not in the piece.
      size_t quote = piece.find('"');
      bool open = quote != std::string::npos && piece.find('"', quote + 1) == std::string::npos;
      keep = open ? p + quote : nullptr;
      kept = open ? piece.size() - quote : 0;
    }
    EXPECT_EQ(read, text);
  }
  // Nothing more to read: the last piece stays as it was.
  FilePieces f(file.c_str());
  const char* all = f.next(nullptr);
  EXPECT_EQ(f.next(all + 2), nullptr);
  EXPECT_EQ(std::string(all, f.end()), text);
}

TEST(FilePieces, MissingEmptyAndCutFiles) {
  TempProgramDir dir;
  WriteFileBytes(dir.file("empty.txt"), "");
  EXPECT_FALSE(FilePieces(dir.file("empty.txt").c_str()).opened());
  EXPECT_FALSE(FilePieces(dir.file("missing.txt").c_str()).opened());
  std::string text;
  for (int i = 0; i < 1000; i++) text += "line " + std::to_string(i) + "\n";
  const std::string file = dir.file("cut.txt");
  WriteFileBytes(file, text);
  FilePieces f(file.c_str(), 256);
  ASSERT_NE(f.next(nullptr), nullptr);
  // Another program cuts it while it is read.
  std::filesystem::resize_file(file, 1000);
  std::string rest;
  for (const char* p = f.next(nullptr); p; p = f.next(nullptr)) rest += std::string(p, f.end());
  EXPECT_TRUE(f.failed());
  EXPECT_EQ(f.size(), text.size());
  EXPECT_LT(rest.size(), text.size());
}
