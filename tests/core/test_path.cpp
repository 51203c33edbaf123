// test_path.cpp -- paths against the program directory, whole-file reads, and file-name surgery.
#include "core/path.h"
#include "core/str.h"
#include "core/sys.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <cstring>

// Checks that relative names resolve against the program directory, that whole files come back
// byte for byte, and that name edits give exact text. A Path holds the resolved text and a valid
// flag, and file_get_contents takes one and returns an array that the caller frees with delete[].
// Tests that touch paths keep a TempProgramDir alive throughout, because the expected names are
// built from its dir().
TEST(Path, ResolvesAgainstProgramDirectoryAndRestoresIt) {
  TempProgramDir home;
  // Writing a file here makes the folder exist, which the change of directory below needs.
  WriteFileBytes(home.file("elsewhere/x"), "");
  ASSERT_TRUE(Sys_SetCurrentDir(home.file("elsewhere").c_str()));
  Path p("settings/%s", "zek.cfg");
  EXPECT_TRUE(p.valid);
  EXPECT_STREQ(p.text, (home.dir() + SysPath("\\settings\\zek.cfg")).c_str());
  // Building the Path has also set the current directory back to the program directory.
  EXPECT_EQ(CurrentDir(), home.dir());
}

TEST(Path, EmptyNameIsInvalid) {
  TempProgramDir home;
  Path p("%s", "");
  EXPECT_FALSE(p.valid);
  EXPECT_STREQ(p.text, "");
  EXPECT_FALSE(p.Exists());
}

TEST(Path, OverlongNameIsRefusedNotCut) {
  TempProgramDir home;
  // Cutting the name to fit could name another file, so the whole name is refused and the text
  // left empty.
  std::string name(400, 'a');
  Path p("%s", name.c_str());
  EXPECT_FALSE(p.valid);
  EXPECT_STREQ(p.text, "");
}

TEST(Path, FileNameIsNeverAFormat) {
  TempProgramDir home;
  Path p("%s", "100%done.map");
  EXPECT_STREQ(p.text, (home.dir() + SysPath("\\100%done.map")).c_str());
}

TEST(Path, Extension) {
  TempProgramDir home;
  // The dot belongs to the folder, so it starts no extension.
  EXPECT_STREQ(Path("%s", "c:\\maps.old\\start").ext(), "");
  EXPECT_STREQ(Path("%s", "start.map").ext(), "map");
  EXPECT_STREQ(Path("%s", "start.").ext(), "");
  EXPECT_STREQ(Path("%s", "a.tar.gz").ext(), "gz");
}

TEST(Path, ExistsAfterWrite) {
  TempProgramDir home;
  EXPECT_FALSE(Path("%s", "a.txt").Exists());
  WriteFileBytes(home.file("a.txt"), "x");
  EXPECT_TRUE(Path("%s", "a.txt").Exists());
  EXPECT_TRUE(file_exists("a.txt"));
}

TEST(FileGetContents, WholeFileWithTerminator) {
  TempProgramDir home;
  WriteFileBytes(home.file("empty.txt"), "");
  int length = -1;
  // An empty file gives null just as a missing one does; the pointer alone can't tell them apart.
  EXPECT_EQ(file_get_contents(Path("%s", "empty.txt"), &length), nullptr);
  EXPECT_EQ(file_get_contents(Path("%s", "missing.txt"), &length), nullptr);
  WriteFileBytes(home.file("five.txt"), "ab\r\nc");
  char* text = file_get_contents(Path("%s", "five.txt"), &length);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(length, 5);
  // Six bytes are compared for a length of 5: the sixth is the terminator, which the length leaves
  // out. The CR is kept.
  EXPECT_EQ(memcmp(text, "ab\r\nc", 6), 0);
  delete[] text;
  // Longer than one read chunk.
  std::string big(4500, 'z');
  WriteFileBytes(home.file("big.txt"), big);
  text = file_get_contents(Path("%s", "big.txt"), &length);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(length, 4500);
  EXPECT_EQ(std::string(text), big);
  delete[] text;
  // Big enough to be read in ranges at once, of a length no range count divides: every byte in
  // its place, the last range's tail included.
  std::string huge;
  // Running numbers make the text differ from place to place, so a range put in the wrong position
  // shows up.
  for (int i = 0; huge.size() < (17u << 20) + 7; i++) huge += std::to_string(i) + (i % 13 ? " " : "\n");
  WriteFileBytes(home.file("huge.txt"), huge);
  text = file_get_contents(Path("%s", "huge.txt"), &length);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(length, (int)huge.size());
  EXPECT_TRUE(std::string(text) == huge);
  delete[] text;
}

TEST(FileNames, Surgery) {
  struct Case {
    // "base" cuts at the first dot of the file name, so e1m1.tar.gz gives e1m1, and "base+ext"
    // keeps it all. "slash" drops repeated slashes but leaves "c:\" and "a/" whole.
    const char* op;
    const char* in;
    const char* out;
  } cases[] = {
      {"strip", "e1m1.map", "e1m1"},
      {"strip", "maps.v2\\e1m1", "maps.v2\\e1m1"},
      {"strip", "maps.v2/e1m1", "maps.v2/e1m1"},
      {"strip", ".cfg", ".cfg"},
      {"strip", "", ""},
      {"strip", "a/b.c/d.map", "a/b.c/d"},
      {"base", "c:/q/id1/maps/e1m1.map", "e1m1"},
      {"base+ext", "c:/q/id1/maps/e1m1.map", "e1m1.map"},
      {"base", "c:\\q\\e1m1.tar.gz", "e1m1"},
      {"base", "", ""},
      {"slash", "c:", "c:"},
      {"slash", "a/", "a/"},
      {"slash", "c:\\", "c:\\"},
      {"slash", "maps\\\\", "maps"},
      {"slash", "maps/", "maps"},
      {"slash", "c:\\q\\", "c:\\q"},
  };
  for (const Case& c : cases) {
    char buffer[256];
    strcpy(buffer, c.in);
    std::string op = c.op;
    if (op == "strip") {
      StripExtension(buffer);
    } else if (op == "slash") {
      // The buffer itself is returned, so the call can be used inside an expression.
      EXPECT_EQ(RemoveTrailingSlash(buffer), buffer);
    } else {
      char in[256];
      strcpy(in, c.in);
      ExtractFileBase(in, buffer, op == "base");
    }
    EXPECT_STREQ(buffer, c.out) << c.op << " of " << c.in;
  }
}

TEST(Str, FormatsIntoExactOrRequestedRoom) {
  Str a("%s-%d", "x", 42);
  EXPECT_EQ(a.len, 4);
  EXPECT_STREQ(a.str, "x-42");
  // The buffer outlives the formatting call and is freed by whoever made the Str.
  delete[] a.str;
  Str b(64, "%d", 7);
  // With a requested size, len is that size and not the length of the text, which here is 1.
  EXPECT_EQ(b.len, 64);
  EXPECT_STREQ(b.str, "7");
  delete[] b.str;
}

TEST(List, AppendAndReset) {
  list<char*> l;
  // With owns set the list takes over the copies, so the test doesn't free them after reset.
  l.owns = true;
  for (const char* s : {"a", "b", "c"}) {
    char* copy = new char[2];
    strcpy(copy, s);
    l.append(copy);
  }
  EXPECT_EQ(l.count, 3);
  EXPECT_STREQ(l.head->item, "a");
  EXPECT_STREQ(l.tail->item, "c");
  l.reset();
  EXPECT_EQ(l.count, 0);
  EXPECT_EQ(l.head, nullptr);
  EXPECT_EQ(l.tail, nullptr);
}
