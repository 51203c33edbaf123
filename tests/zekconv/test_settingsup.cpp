// test_settingsup.cpp -- the settings upgrade: ini lines, number texts, the key tables and the camera lock offset.
#include "zekconv/settingsup.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>

namespace {

// Checks the conversion of an old ini file into lines of a name and a quoted value, from the
// parsing of one line and the shortening of number texts up to complete files. Settings count only
// inside the recognised sections; their keys are copied, renamed, dropped or converted. The three
// camera lock parts are collected across lines into one setting, and that state must not outlive a
// call. Upgrade passes "zek.ini" as the file name, which appears in the expected error messages.
std::string Upgrade(const std::string& text, std::string* report = nullptr) {
  std::string messages;
  std::string out = UpgradeSettings(text, "zek.ini", messages);
  if (report) *report = messages;
  return out;
}

}  // namespace

TEST(ParseIniLine, CaseTable) {
  // The line is split at its first "=", so "k=v=w" has the value "v=w". A key may be empty, a
  // value may not. A key holds up to 2046 characters and a value up to 2047; one more makes the
  // line fail.
  struct Case {
    // A std::string and not a char pointer, since one row holds a zero byte; the parser stops
    // there and gives "v".
    std::string line;
    bool ok;
    const char* key;
    const char* value;
  } cases[] = {
      {"key=value", true, "key", "value"},
      {"  key = value\n", true, "key", "value"},
      {"key = value  ", true, "key", "value "},   // only one trailing blank is cut
      {"key\t=\tvalue\t\r\n", true, "key", "value"},
      {"=value", true, "", "value"},
      {"a_B9=1 2 3", true, "a_B9", "1 2 3"},
      {"key=", false, "", ""},
      {"key=   \r\n", false, "", ""},
      {"key value", false, "", ""},
      {"key.x=1", false, "", ""},
      {"   ", false, "", ""},
      {"", false, "", ""},
      {"\n", false, "", ""},
      {"k=v=w ; not a comment", true, "k", "v=w ; not a comment"},
      {std::string("k=v\0w", 5), true, "k", "v"},
      {std::string(2046, 'k') + "=1", true, nullptr, "1"},
      {std::string(2047, 'k') + "=1", false, "", ""},
      {"k=" + std::string(2047, 'v'), true, "k", nullptr},
      {"k=" + std::string(2048, 'v'), false, "", ""},
  };
  for (const Case& c : cases) {
    // Starting values that no row expects, so a result that was not written is noticed.
    std::string key = "?", value = "?";
    bool ok = ParseIniLine(c.line, key, value);
    EXPECT_EQ(ok, c.ok) << c.line.substr(0, 40);
    // After a failed parse the key and value are not checked; callers should not count on them.
    if (!ok || !c.ok) continue;
    // A null key or value marks the rows with very long text, where only success matters.
    if (c.key) {
      EXPECT_EQ(key, c.key) << c.line.substr(0, 40);
    }
    if (c.value) {
      EXPECT_EQ(value, c.value) << c.line.substr(0, 40);
    }
  }
}

TEST(TrimTrailingZeros, CaseTable) {
  // One zero stays after the point, so "1.000000" becomes "1.0". Without a point the zeros belong
  // to the number, and "100" is left alone.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"0.500000", "0.5"}, {"1.000000", "1.0"}, {"25.000000", "25.0"}, {"0.125000", "0.125"},
      {"100", "100"},      {"1000.", "1000."},  {"10.0", "10.0"},      {"-0.010000", "-0.01"},
      {"", ""},
  };
  for (const Case& c : cases) {
    // The function takes a writable buffer, so the literal is copied first; 32 bytes are ample for
    // these rows.
    char text[32];
    snprintf(text, sizeof text, "%s", c.in);
    EXPECT_STREQ(TrimTrailingZeros(text), c.out) << c.in;
  }
}

TEST(UpgradeSettings, KeysTable) {
  // Font sizes drop by 3 but not below 6: 12 gives 9, 8 gives 6, and text without a number gives
  // 6. Too large a number is held at 2147483647 and gives 2147483644, and the smallest int must
  // not wrap round. Percentages are divided by 100, so 50 becomes 0.5. For the inverted switches 1
  // and 2 give 0, but 05 gives 1 like a plain 0, so the leading digit decides and not the number.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      // Sections: only the three are read, named in any case.
      {"[zekcolors]\nFGCOLOR=1 2 3\n", "color_foreground \"1 2 3\"\r\n"},
      {"[Recent]\nfgcolor=1 2 3\n", ""},
      {"fgcolor=1 2 3\n[ZEK]\n", ""},
      {"[ZEK] ; main\nshoweye=1\n[Other]\nshoweye=0\n[ZEKGame]\nq2_pak_file=pak0.pak\n",
       "show_eye \"1\"\r\npak_file \"pak0.pak\"\r\n"},
      {"[ZEK\nshoweye=1\n", ""},
      // Comments and blank lines.
      {"[ZEK]\n; showeye=1\n  # showeye=1\n\n   \nshoweye=2\n", "show_eye \"2\"\r\n"},
      // Copied keys keep their spelling; values keep one trailing blank.
      {"[ZEK]\nMyKey = value  \n", "MyKey \"value \"\r\n"},
      {"[ZEK]\n=value\n", " \"value\"\r\n"},
      // Dropped keys, in any case.
      {"[ZEK]\nNoUndo=1\ngroup_resize=1\ninterrupt_idle=3\n", ""},
      // Renamed keys copy their value, never inverted.
      {"[ZEK]\nnoquerysplits=1\nUNDOCLIPPER=0\nentities=q.qc\n",
       "querysplits \"1\"\r\nundo_clipper \"0\"\r\nentity_file \"q.qc\"\r\n"},
      // Converted values.
      {"[ZEK]\ngl_no_model_bbox=0\ngl_no_model_bbox=1\ngl_no_model_bbox=2\n",
       "gl_model_bbox \"1\"\r\ngl_model_bbox \"0\"\r\ngl_model_bbox \"0\"\r\n"},
      {"[ZEK]\nno_warn_spaces=0\nno_angle_control=05\n", "warn_spaces \"1\"\r\nangle_control \"1\"\r\n"},
      {"[ZEK]\nbox_font_size=12\nbox_font_size=8\nbox_font_size=big\nbox_font_size=99999999999999\n"
       "box_font_size=-99999999999999999999\nbox_font_size=-2147483648\n",
       "camera_font_size \"9\"\r\ncamera_font_size \"6\"\r\ncamera_font_size \"6\"\r\n"
       "camera_font_size \"2147483644\"\r\ncamera_font_size \"6\"\r\ncamera_font_size \"6\"\r\n"},
      {"[ZEK]\ncenter_knobs_scale=50\nface_drag_percent=100\nface_drag_percent=none\n",
       "center_knobs_scale \"0.5\"\r\nface_drag \"1.0\"\r\nface_drag \"0.0\"\r\n"},
      // The lock offset is written where its last part appears, and only once.
      {"[ZEK]\na=1\nlock_camera_ofs_x=1\nb=2\nc=3\nlock_camera_ofs_z=3\nd=4\nlock_camera_ofs_y=-2.5\n"
       "lock_camera_ofs_x=7\n",
       "a \"1\"\r\nb \"2\"\r\nc \"3\"\r\nd \"4\"\r\nlock_camera_offset \"1.000000 -2.500000 3.000000\"\r\n"},
      {"[ZEK]\nlock_camera_ofs_x=1\nlock_camera_ofs_y=2\n", ""},
      // CR LF lines read the same as LF lines.
      {"[ZEK]\r\nshoweye=1\r\n\r\nnumfav=4", "show_eye \"1\"\r\ntex_numfav \"4\"\r\n"},
  };
  for (const Case& c : cases) {
    std::string report;
    EXPECT_EQ(Upgrade(c.in, &report), c.out) << c.in;
    // None of these rows may leave a message: dropped keys, foreign sections and an incomplete
    // lock offset are all passed over silently.
    EXPECT_EQ(report, "") << c.in;
  }
}

TEST(UpgradeSettings, LinesThatDoNotParseAreReported) {
  std::string report;
  EXPECT_EQ(Upgrade("[ZEK]\nkey=\n  bad line\r\nshoweye=1\nlast", &report), "show_eye \"1\"\r\n");
  // Leading blanks and the CR are gone from the quoted lines. A skipped line brings its own LF
  // along, which leaves an empty line after the message; "last" has no line end and so gets just
  // one.
  EXPECT_EQ(report,
            "Debug: skipping line: key=\n\n"
            "Debug: skipping line: bad line\n\n"
            "Debug: skipping line: last\n");
}

TEST(UpgradeSettings, LockOffsetBelongsToOneFile) {
  const char* text = "[ZEK]\nlock_camera_ofs_x=1\nlock_camera_ofs_y=2\nlock_camera_ofs_z=3\n";
  const char* line = "lock_camera_offset \"1.000000 2.000000 3.000000\"\r\n";
  EXPECT_EQ(Upgrade(text), line);
  // The same text again must give the same line. If the mark that the offset was written survived
  // the first call, this result would be empty.
  EXPECT_EQ(Upgrade(text), line);
  // Parts from an earlier file never complete a later one.
  EXPECT_EQ(Upgrade("[ZEK]\nlock_camera_ofs_x=1\n"), "");
  // Here y and z are present and x came only in the call before; leftover parts would complete the
  // offset.
  EXPECT_EQ(Upgrade("[ZEK]\nlock_camera_ofs_y=1\nlock_camera_ofs_z=1\n"), "");
}

TEST(UpgradeSettings, ValuesTheEditorCannotReadAreReportedAndSkipped) {
  std::string report;
  // Names and values may have 1023 characters: the value of 1023 is kept, the value and the name
  // of 1024 are skipped.
  std::string text = "[ZEK]\ntitle=say \"hi\"\nnewmap=" + std::string(1024, 'm') + "\nkeep=" +
                     std::string(1023, 'k') + "\n" + std::string(1024, 'n') + "=1\nshoweye=1\n";
  // Bad entries cost only their own line, and the settings around them are still written.
  EXPECT_EQ(Upgrade(text, &report),
            "keep \"" + std::string(1023, 'k') + "\"\r\nshow_eye \"1\"\r\n");
  EXPECT_EQ(report,
            "Error: zek.ini line 2: the value holds a double quote, which the editor cannot read; "
            "skipping 'title'\n"
            "Error: zek.ini line 3: the value is longer than 1023 characters, which the editor "
            "cannot read; skipping 'newmap'\n"
            "Error: zek.ini line 5: the name is longer than 1023 characters, which the editor "
            "cannot read; skipping '" + std::string(40, 'n') + "'\n");
}

TEST(UpgradeSettings, LongLinesStayWhole) {
  // The tail of a long comment line is not read as a setting of its own.
  std::string comment = "; " + std::string(2045, 'x') + "showeye=1";
  std::string report;
  // The comment's first 2047 characters end just before "showeye=1". Reading in pieces of that
  // size would turn the tail into a show_eye setting.
  EXPECT_EQ(Upgrade("[ZEK]\n" + comment + "\nnumfav=2\n", &report), "tex_numfav \"2\"\r\n");
  EXPECT_EQ(report, "");
}
