// test_cset.cpp -- settings registry: the registered catalogue, lookup, value texts, completion, zek.cfg and game.cfg.
#include "cset_fixture.h"
#include "core/parse.h"
#include "core/sys.h"
#include <cstdio>
#include <string>
#include <vector>

// Walks the settings twice, group by group and then through the flat list. Both walks must reach
// 218, so a setting missing from either one shows up.
TEST_F(CsetTest, EverySettingInItsGroupInNameOrder) {
  struct Group {
    const char* name;
    int count;
  } expected[] = {
      {"Application", 15}, {"Clippers", 8}, {"Colors", 27}, {"Display", 59},
      {"Editing", 24}, {"Entity", 6}, {"Game", 20}, {"Group Window", 3},
      {"OpenGL", 23}, {"Physics", 1}, {"Texture", 25}, {"XY Camera", 7},
  };
  int n = 0, total = 0;
  for (cset_group_t* g = cset_groups; g; g = g->next, n++) {
    // Stops the test before expected[n] would be read past its twelve entries.
    ASSERT_LT(n, 12);
    EXPECT_STREQ(g->name, expected[n].name);
    EXPECT_EQ(g->count, expected[n].count) << g->name;
    int in_list = 0;
    for (cset_t* c = g->first; c; c = c->next_in_group, in_list++) {
      // The link back from a setting must name the group whose list it was found in.
      EXPECT_EQ(c->group, g);
      if (c->next_in_group) {
        EXPECT_LT(compare_strings_int_parts(c->name, c->next_in_group->name), 0);
      }
    }
    // The stored count and the real length of the list are kept separately, so they are checked
    // against each other.
    EXPECT_EQ(in_list, g->count);
    total += g->count;
  }
  EXPECT_EQ(n, 12);
  EXPECT_EQ(total, 218);
  int all = 0;
  for (cset_t* c = cset_all; c; c = c->next, all++) {
    // Looking a name up must lead back to this very node, which also means that no other setting
    // hides it under the same name.
    EXPECT_EQ(Cset_FindSet(c->name), c);
    if (c->next) {
      EXPECT_LT(compare_strings_int_parts(c->name, c->next->name), 0);
    }
  }
  EXPECT_EQ(all, 218);
}

TEST_F(CsetTest, LookupTypesAndDuplicates) {
  EXPECT_EQ(Cset_FindSet("GridSize"), Cset_FindSet("gridsize"));
  ASSERT_NE(Cset_FindSet("gridsize"), nullptr);
  // The registry holds no copy of the value: storage points straight into the global set, so a
  // write through either one is seen by the other.
  EXPECT_EQ(Cset_FindSet("gridsize")->storage, (void*)&set.gridsize);
  EXPECT_EQ(Cset_FindSet("nosuchsetting"), nullptr);
  EXPECT_EQ(Cset_FindSet(nullptr), nullptr);
  struct Case {
    const char* name;
    unsigned type;
    int flags;
  } cases[] = {{"fov", CSET_TYPE_FLOAT, 0}, {"gridsize", CSET_TYPE_INT, 0},
               {"gl_texturemode", CSET_TYPE_STRING, 0}, {"color_wire", CSET_TYPE_INT, 0},
               {"color_lock", CSET_TYPE_COLOR, 0}, {"lock_camera_offset", CSET_TYPE_VECTOR, 0},
               {"gl_highres_path", CSET_TYPE_STRING, CSET_HEAP}};
  // The type can't be told from the name: color_wire is a plain int, while color_lock is a colour.
  // CSET_HEAP marks a string whose storage holds a pointer to allocated text instead of a
  // character array.
  for (const Case& c : cases) {
    cset_t* s = Cset_FindSet(c.name);
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_EQ(s->type, c.type) << c.name;
    EXPECT_EQ(s->flags, c.flags) << c.name;
  }
  // Sizes include the terminating zero, so the longest texts these two can take are 259 and 63
  // characters.
  EXPECT_EQ(Cset_FindSet("gl_skybox_path")->size, 260);
  EXPECT_EQ(Cset_FindSet("zek_font")->size, 64);

  int other = 0;
  // A name that differs only in case is a duplicate. The call returns 0, logs a warning and leaves
  // the first registration with its storage in place.
  EXPECT_EQ(Cset_RegisterFn(&other, "GRIDSIZE", nullptr), 0);
  EXPECT_EQ(Log(), "*** Warning: Cset_Register: GRIDSIZE already added!\r\n");
  EXPECT_EQ(Cset_FindSet("gridsize")->storage, (void*)&set.gridsize);
}

// The values are written directly into set, past the change handlers, so that texts can be checked
// for values a handler would have limited, such as a gridsize of -16.
TEST_F(CsetTest, ValueTexts) {
  set.min_epsilon = 0.000001f;
  set.lock_camera_offset[0] = set.lock_camera_offset[1] = set.lock_camera_offset[2] = 0;
  // A COLORREF keeps red in the lowest byte. 0x00FF8000 is therefore red 00, green 80 and blue FF,
  // written as #0080FF.
  set.color_lock = 0x00FF8000;
  set.max_face_gap = 0.5f;
  set.fov = 90;
  set.gridsize = -16;
  struct Case {
    const char *name, *text;
  } cases[] = {{"min_epsilon", "0.000001"}, {"lock_camera_offset", "0.0 0.0 0.0"},
               {"color_lock", "#0080FF"}, {"max_face_gap", "0.5"}, {"fov", "90.0"},
               {"gridsize", "-16"}, {"gl_texturemode", "GL_NEAREST_MIPMAP_NEAREST"},
               {"gl_highres_path", ""}};
  for (const Case& c : cases) EXPECT_EQ(Value(c.name), c.text) << c.name;

  // Six bytes hold five characters and the terminator, so a longer text is cut and the call still
  // succeeds.
  char small[6] = "xxxxx";
  EXPECT_TRUE(Cset_GetValueString(Cset_FindSet("gl_texturemode"), small, sizeof small));
  EXPECT_STREQ(small, "GL_NE");
  char none[4] = "abc";
  // Without a setting the call returns false and leaves the start of the buffer alone, with the
  // last byte zero.
  EXPECT_FALSE(Cset_GetValueString(nullptr, none, sizeof none));
  EXPECT_EQ(none[3], 0);
  EXPECT_EQ(none[0], 'a');
}

// The rows build on each other: the refused vector "4 5" is expected to leave the value stored by
// the row before it. Text that isn't a number becomes 0, and an integer that is too large stops at
// 2147483647.
TEST_F(CsetTest, SetValueWithoutHandler) {
  struct Case {
    const char *name, *text, *stored;
  } cases[] = {
      {"camera_size", "20", "20"},        {"camera_size", "abc", "0"},
      {"camera_size", "99999999999", "2147483647"},
      {"distance_epsilon", "2.25", "2.25"}, {"distance_epsilon", "x", "0.0"},
      {"lock_camera_offset", "1 2.5 -3", "1.0 2.5 -3.0"},
      {"lock_camera_offset", "4 5", "1.0 2.5 -3.0"},
  };
  for (const Case& c : cases) {
    // True means that the setting exists, not that its text was accepted: the bad vector returns
    // true as well.
    EXPECT_TRUE(Cset_SetValue(c.name, c.text));
    EXPECT_EQ(Value(c.name), c.stored) << c.name << " " << c.text;
  }
  // Comparing the whole log shows that only the bad vector is reported; "abc" and "x" turn into 0
  // without a message.
  EXPECT_EQ(Log(), "*** Error setting vector value for lock_camera_offset (bad value: 4 5)\r\n");
  EXPECT_FALSE(Cset_SetValue("no_such_key", "1"));
}

// The settings file stores a value between double quotes on one line, so a text holding a quote or
// a line break couldn't be read back. Such a text is refused whole and the old value stays.
TEST_F(CsetTest, StringWithQuoteOrLineBreakIsRefused) {
  for (const char* bad : {"a\"b", "line\nbreak", "cr\r"}) {
    EXPECT_TRUE(Cset_SetValue("apptitle", bad));
    EXPECT_EQ(Value("apptitle"), "");
  }
  EXPECT_NE(Log().find("*** Setting apptitle refused: a value may not hold a double quote or a line break\r\n"),
            std::string::npos);
  EXPECT_TRUE(Cset_SetValue("apptitle", "fine, with 'single' quotes"));
  EXPECT_EQ(Value("apptitle"), "fine, with 'single' quotes");
}

TEST_F(CsetTest, Completion) {
  char out[64];
  list<const char*> matches;
  // The shared beginning of the four matches is itself the name of a setting, gl_skybox.
  EXPECT_EQ(Cset_Complete("gl_sky", out, sizeof out, &matches), 4);
  EXPECT_STREQ(out, "gl_skybox");
  std::vector<std::string> names;
  for (auto* n = matches.head; n; n = n->next) names.push_back(n->item);
  EXPECT_EQ(names, (std::vector<std::string>{"gl_skybox", "gl_skybox_auto", "gl_skybox_name", "gl_skybox_path"}));
  matches.reset();

  // Typed in upper case, completed in the registered lower case. The four matches share nothing
  // beyond what was typed, so the text doesn't grow.
  EXPECT_EQ(Cset_Complete("GL_FOG_", out, sizeof out, &matches), 4);
  EXPECT_STREQ(out, "gl_fog_");
  matches.reset();
  EXPECT_EQ(Cset_Complete("zzz", out, sizeof out, &matches), 0);
  EXPECT_STREQ(out, "");
  // The list is required here: without it the result is 0, whereas Ccmd_Complete still counts its
  // matches.
  EXPECT_EQ(Cset_Complete("gl_sky", out, sizeof out, nullptr), 0);
  // The six typed characters don't fit into three bytes, so nothing is completed and the list
  // stays empty.
  EXPECT_EQ(Cset_Complete("gl_sky", out, 3, &matches), 0);
  EXPECT_EQ(matches.count, 0);
}

// The text mixes the cases the reader must cope with: extra words after a value, a value on the
// line after its key, three comment styles and a key at the very end without a value.
TEST_F(CsetTest, LoadConfigEntriesCommentsAndReports) {
  WriteFileBytes(home_.file("settings/zek.cfg"),
                 "// comment\r\n"
                 "fov \"75\" 1 2 3\r\n"
                 "color_background \"0 0 64\"\r\n"
                 "# hash\r\n"
                 "gridsize\r\n"
                 "  \"32\" ; split over two lines\r\n"
                 "bogus_key \"v\"\r\n"
                 "/* block\r\n */ select_delay \"250\"\r\n"
                 "camera_size");
  EXPECT_EQ(Cset_LoadConfig("settings/zek.cfg"), 1);
  EXPECT_EQ(Value("fov"), "75.0");
  // The three decimal numbers are red, green and blue; 64 is hexadecimal 40.
  EXPECT_EQ(Value("color_background"), "#000040");
  EXPECT_EQ(Value("gridsize"), "32");
  EXPECT_EQ(Value("select_delay"), "250");
  EXPECT_EQ(Log(), "*** Warning: unknown key \"bogus_key\" = \"v\" in file settings/zek.cfg (Line 7)\r\n");
}

TEST_F(CsetTest, LoadConfigReportsTokenErrorsAndMissingFiles) {
  // The quote after 80 is not closed, so reading ends there. The entry before it has already taken
  // effect, fov keeps its default, and the result is still 1.
  WriteFileBytes(home_.file("a.cfg"), "gridsize \"16\"\nfov \"80\n");
  EXPECT_EQ(Cset_LoadConfig("a.cfg"), 1);
  EXPECT_EQ(Value("gridsize"), "16");
  EXPECT_EQ(Value("fov"), "90.0");
  EXPECT_EQ(Log(), "*** Config: Unexpected EOF in file a.cfg (Line 2); the settings after it were not read\r\n");

  // An overlong value or key costs only its own entry: gridsize and camera_size, which follow
  // them, are still read. An unclosed quote, by contrast, ends the reading.
  WriteFileBytes(home_.file("long.cfg"), "apptitle \"" + std::string(600, 'x') + "\"\ngridsize \"4\"\n" +
                                             std::string(70, 'k') + " \"1\"\ncamera_size \"5\"\n");
  EXPECT_EQ(Cset_LoadConfig("long.cfg"), 1);
  EXPECT_EQ(Value("apptitle"), "");
  EXPECT_EQ(Value("gridsize"), "4");
  EXPECT_EQ(Value("camera_size"), "5");
  EXPECT_NE(Log().find("Config: key or value too long in file long.cfg (Line 1)"), std::string::npos);
  EXPECT_NE(Log().find("Config: key or value too long in file long.cfg (Line 3)"), std::string::npos);

  // Missing and empty files are treated alike: the result is 0, with the same message for both.
  EXPECT_EQ(Cset_LoadConfig("missing.cfg"), 0);
  WriteFileBytes(home_.file("empty.cfg"), "");
  EXPECT_EQ(Cset_LoadConfig("empty.cfg"), 0);
  EXPECT_NE(Log().find("*** Config: couldn't load missing.cfg\r\n*** Config: couldn't load empty.cfg\r\n"),
            std::string::npos);
}

TEST_F(CsetTest, SaveConfigWritesGroupsInOrder) {
  // Saving doesn't create the folder; it fails with 0 and a log entry.
  ASSERT_EQ(Cset_SaveConfig("settings/zek.cfg", false), 0);  // no settings folder yet
  EXPECT_EQ(Log(), "*** Save config: Couldn't open settings/zek.cfg for writing\r\n");
  WriteFileBytes(home_.file("settings/keep"), "");
  ASSERT_EQ(Cset_SaveConfig("settings/zek.cfg", false), 1);
  // The second argument chooses the file's share: true writes the Game group alone, false writes
  // the other groups.
  ASSERT_EQ(Cset_SaveConfig("game.cfg", true), 1);
  std::string zek = ReadFileBytes(home_.file("settings/zek.cfg"));
  std::string game = ReadFileBytes(home_.file("game.cfg"));
#ifdef _WIN32
  const std::string nl = "\r\n";
#else
  const std::string nl = "\n";
#endif
  const std::string start = nl + "// Application" + nl + "caption_font \"small fonts\"" + nl +
                            "caption_font_size \"9\"" + nl;
  EXPECT_EQ(zek.substr(0, start.size()), start);
  std::vector<std::string> headers;
  // Collects the group names from the comment lines. A name starts after the line break and the
  // three characters "// ", and the rest of the sum takes those off its length. With a
  // one-character line break, "Application" gives 15 - 0 - 1 - 3 = 11.
  for (size_t at = 0; (at = zek.find(nl + "// ", at)) != std::string::npos; at++)
    headers.push_back(zek.substr(at + nl.size() + 3, zek.find(nl, at + nl.size()) - at - nl.size() - 3));
  EXPECT_EQ(headers, (std::vector<std::string>{"Application", "Clippers", "Colors", "Display", "Editing",
                                                "Entity", "Group Window", "OpenGL", "Physics", "Texture",
                                                "XY Camera"}));
  EXPECT_EQ(zek.find("palette_file"), std::string::npos);
  // 15 is the length of "// Game" (7) plus "apptitle" (8); the two line breaks are added
  // separately.
  EXPECT_EQ(game.substr(0, 15 + 2 * nl.size()), nl + "// Game" + nl + "apptitle");
  EXPECT_NE(game.find("palette_file \"quake.pal\"" + nl), std::string::npos);
  // Backslashes go into the file as they are. The doubling belongs to the C++ literal only.
  EXPECT_NE(game.find("pak_file \"c:\\quake2\\baseq2\\pak0.pak\"" + nl), std::string::npos);
  EXPECT_EQ(game.find("gridsize"), std::string::npos);
  EXPECT_FALSE(FileExists(home_.file("game.cfg.new")));
}

// The comment lines that open the file stay at its head, once, however often it is written.
TEST_F(CsetTest, SaveConfigKeepsTheHeaderComment) {
#ifdef _WIN32
  const std::string nl = "\r\n";
#else
  const std::string nl = "\n";
#endif
  struct Case {
    const char* what;
    std::string before, header;
  } cases[] = {
      {"header", "// zek.cfg -- the editor settings.\n// Only some.\n\n// Application\ngridsize \"8\"\n",
       "// zek.cfg -- the editor settings." + nl + "// Only some." + nl},
      {"none", "gridsize \"8\"\n// trailing\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(home_.file("game.cfg"), c.before);
    // The second pass reads what the first one wrote. A header must not be doubled, and in the
    // "none" case the group line "// Game" after the blank line must not be mistaken for one.
    for (int pass = 0; pass < 2; pass++) {
      ASSERT_EQ(Cset_SaveConfig("game.cfg", true), 1);
      std::string written = ReadFileBytes(home_.file("game.cfg"));
      // 7 is the length of "// Game". A blank line separates it from the header, and without a
      // header the file begins with that blank line.
      EXPECT_EQ(written.substr(0, c.header.size() + nl.size() + 7), c.header + nl + "// Game") << pass;
    }
  }
}

TEST_F(CsetTest, SaveConfigIgnoresTheCurrentDirectory) {
  WriteFileBytes(home_.file("maps/x.map"), "");
  ASSERT_TRUE(Sys_SetCurrentDir(home_.file("maps").c_str()));  // as a file dialog leaves it
  // A relative name is resolved against the program directory, so the file doesn't end up in
  // whatever folder is current.
  ASSERT_EQ(Cset_SaveConfig("game.cfg", true), 1);
  EXPECT_TRUE(FileExists(home_.file("game.cfg")));
  EXPECT_FALSE(FileExists(home_.file("maps/game.cfg")));
}

TEST_F(CsetTest, EveryDefaultRoundTrips) {
  WriteFileBytes(home_.file("settings/keep"), "");
  std::vector<std::string> before;
  // Kept in the order of cset_all, so the loop after loading can match the texts by index alone.
  for (cset_t* c = cset_all; c; c = c->next) before.push_back(Value(c->name));
  ASSERT_EQ(Cset_SaveConfig("settings/zek.cfg", false), 1);
  ASSERT_EQ(Cset_SaveConfig("game.cfg", true), 1);

  // Every value different before reading back.
  for (cset_t* c = cset_all; c; c = c->next) {
    // Writes to the storage directly, so no handler can limit or refuse the changed value.
    switch (c->type) {
      case CSET_TYPE_INT: *(int*)c->storage = 77; break;
      case CSET_TYPE_FLOAT: *(float*)c->storage = 0.75f; break;
      case CSET_TYPE_COLOR: *(COLORREF*)c->storage = 0x123456; break;
      case CSET_TYPE_VECTOR: ((float*)c->storage)[0] = 9; break;
      case CSET_TYPE_STRING:
        // A heap string has to go through Cset_SetValue: its storage holds a pointer, and strcpy
        // would write the text over that pointer.
        if (c->flags & CSET_HEAP) Cset_SetValue(c->name, "changed"); else strcpy((char*)c->storage, "changed");
        break;
    }
  }
  // Both files are needed, because the Game group is only in game.cfg and the other groups are
  // only in zek.cfg.
  ASSERT_EQ(Cset_LoadConfig("settings/zek.cfg"), 1);
  ASSERT_EQ(Cset_LoadConfig("game.cfg"), 1);
  int i = 0;
  for (cset_t* c = cset_all; c; c = c->next, i++) EXPECT_EQ(Value(c->name), before[i]) << c->name;
  // An empty log shows that the reader accepted each line the writer produced.
  EXPECT_EQ(Log(), "");
}

TEST_F(CsetTest, PrintAndFileLine) {
  Cset_PrintValue(Cset_FindSet("gridsize"));
  Cset_PrintValue(nullptr);
  // The printed form ends without a line break, and a null setting prints nothing.
  EXPECT_EQ(Log(), "\"gridsize\" = \"8\"");
  // Binary mode keeps the "\n" a single byte on Windows too, so one expected text serves both
  // platforms.
  FILE* f = fopen(home_.file("line.txt").c_str(), "wb");
  Cset_fprintfValue(f, Cset_FindSet("scale"));
  Cset_fprintfValue(f, nullptr);
  Cset_fprintfValue(nullptr, Cset_FindSet("scale"));
  fclose(f);
  EXPECT_EQ(ReadFileBytes(home_.file("line.txt")), "scale \"1.0\"\n");
}
