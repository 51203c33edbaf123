// test_cset_change.cpp -- settings change handlers: text in, stored value out, through the setting each handler serves.
#include "cset_fixture.h"
#include "core/cset_change.h"
#include <string>

namespace {
// One assignment and its expected outcome. gl_mode is left out of most rows because only a handler
// that depends on it needs another value.
struct Row {
  const char* setting;  // a setting registered with the handler under test
  const char* text;
  const char* stored;   // the value text afterwards
  int gl_mode = 0;
};
}  // namespace

// Rows run in order on the same settings, so a refused text is checked against what an earlier row
// stored: "green" leaves the #000040 set just before it. Moving such a row changes its expected
// result.
TEST_F(CsetTest, HandlerTable) {
  const Row rows[] = {
      {"show_grid", "5", "1"}, {"show_grid", "0", "0"}, {"show_grid", "-1", "1"}, {"show_grid", "abc", "0"},
      {"tex_animate", "0", "0"}, {"tex_animate", "7", "1"},
      {"drawmode", "3", "2"}, {"drawmode", "-1", "0"}, {"flatlevel", "64", "63"}, {"flatlevel", "-3", "0"},
      {"tex_numfav", "0", "1"}, {"tex_numfav", "11", "10"}, {"selection_thickness", "0", "1"},
      {"texture_width", "3", "4"}, {"texture_width", "400", "400"}, {"camera_angle_length", "-5", "1"},
      {"select_delta", "0", "1"}, {"texture_list_width", "50", "80"}, {"texture_list_width", "401", "400"},
      {"texlist_size", "1000", "256"}, {"texlist_size", "31", "32"}, {"num_recent", "-1", "0"},
      {"num_recent", "17", "16"}, {"caption_percent", "0", "25"}, {"caption_percent", "-40", "25"},
      {"caption_percent", "58", "58"}, {"caption_percent", "250", "100"}, {"render_auto", "-7", "-7"},
      {"gridsize", "abc", "1"}, {"gridsize", "64", "64"}, {"gridsize", " 16x", "16"},
      {"angle_control", "YAW", "1"}, {"angle_control", "pitch", "2"}, {"angle_control", "Fov", "3"},
      {"angle_control", "7", "3"}, {"angle_control", "-2", "0"},
      {"fov", "99.9", "99.0"}, {"fov", "150", "150.0"}, {"fov", "150", "120.0", 1}, {"fov", "3", "15.0"},
      {"fov", "200", "180.0"},
      {"gamma", "0", "0.1"}, {"gamma", "5", "3.0"}, {"gamma", "1.5", "1.5"},
      {"max_face_gap", "0.5", "0.5"}, {"max_face_gap", "20", "10.0"}, {"max_face_gap", "0", "0.0001"},
      {"max_point_distance", "11", "10.0"}, {"on_plane_epsilon", "-1", "0.0001"},
      {"max_normal_delta", "0.6", "0.5"}, {"multi_face_normal_eps", "4", "3.5"},
      {"multi_face_distance_eps", "0", "0.0001"}, {"multi_face_distance_eps", "100", "100.0"},
      {"min_epsilon", "0", "0.000001"}, {"max_epsilon", "-2", "0.000001"}, {"face_drag", "2", "1.0"},
      {"face_drag", "-1", "0.0"}, {"stepsize", "0.5", "1.0"}, {"world_minmax", "100", "512.0"},
      {"world_minmax", "8192", "8192.0"}, {"tex_shiftstep", "200", "128.0"}, {"tex_rotatestep", "0", "0.0001"},
      {"tex_rotatestep", "91", "90.0"}, {"tex_scalestep", "2", "1.0"}, {"lightintensity", "64", "63.0"},
      {"ambientintensity", "-1", "0.0"}, {"scale", "0", "0.003906"}, {"scale", "32", "16.0"},
      {"scale", "1e999", "0.003906"}, {"gamma", "nan", "0.1"},
      {"color_background", "#00FF00", "#00FF00"}, {"color_background", "0 0 64", "#000040"},
      {"color_background", "green", "#000040"}, {"gl_fog_color", "#102030", "#102030"},
      {"gl_fog_color", "bad", "#102030"},
      {"gl_shading", "9", "1"}, {"gl_selection_wiremode", "5", "2"}, {"gl_brightness", "300", "255"},
      {"gl_brightness", "-1", "0"}, {"gl_alpha_level", "256", "255"}, {"gl_skybox", "2", "1"},
      {"gl_highres", "3", "1"}, {"gl_texturemode", "GL_LINEAR", "GL_LINEAR"},
      {"gl_skybox_path", "env/sky", "env/sky"}, {"gl_skybox_name", "unit1_", "unit1_"},
      {"gl_highres_path", "", ""},
      {"entity_directory", "c:\\quake\\id1\\progs\\", "c:\\quake\\id1\\progs"},
      {"texture_path", "c:/q2/textures//", "c:/q2/textures"}, {"wad_directory", "c:\\", "c:\\"},
      {"map_directory", "maps", "maps"}, {"bat_directory", "bat/", "bat"},
      {"default_mapfile", "start.map", "start.map"}, {"default_gamedir", "quake2\\", "quake2\\"},
      {"entity_file", "quake.qc", "quake.qc"}, {"pak_file", "none", "none"}, {"default_wad", "q.wad", "q.wad"},
      {"palette_file", "hexen.pal", "hexen.pal"}, {"model_file", "m.ini", "m.ini"},
      {"apptitle", "My Game", "My Game"}, {"zek_font", "courier new", "courier new"},
  };
  for (const Row& r : rows) {
    // Set for each row, because the upper limit of fov depends on it: 150 is kept in mode 0 but
    // becomes 120 in mode 1.
    set.gl_mode = r.gl_mode;
    // The result only tells that the name is registered, so a misspelt row stops the test here.
    ASSERT_TRUE(Cset_SetValue(r.setting, r.text)) << r.setting;
    // Limits apply after conversion: "nan" for gamma and "1e999" for scale first become 0 and are
    // then raised to the minimum. Directory settings lose their trailing slashes, except for a
    // root such as "c:\", while default_gamedir keeps its slash.
    EXPECT_EQ(Value(r.setting), r.stored) << r.setting << " = \"" << r.text << "\" gl " << r.gl_mode;
  }
  set.gl_mode = 0;
  // The OpenGL filter value of the mode; the native build has no OpenGL.
  Cset_SetValue("gl_texturemode", "gl_linear_mipmap_linear");
#ifdef _WIN32
  // The filter follows from the mode's name, which is recognised in lower case as well.
  EXPECT_EQ(set.gl_texture_filter, 0x2703);
#else
  EXPECT_EQ(set.gl_texture_filter, 0);
#endif
  EXPECT_NE(Log().find("*** unknown color format \"green\"\r\n"), std::string::npos);
  EXPECT_NE(Log().find("*** unknown color format \"bad\"\r\n"), std::string::npos);
}

// Near must stay at least one below far. The value being set wins and pushes the other one: far
// 200 pulls near from 300 to 199, and near 2000 lifts far to 2001. Near doesn't go below 0, so a
// far of 0 ends as 1.
TEST_F(CsetTest, FogNearStaysBelowFogFar) {
  struct Step {
    const char *setting, *text;
    int near_after, far_after;
  } steps[] = {
      {"gl_fog_near", "300", 300, 1024}, {"gl_fog_far", "200", 199, 200}, {"gl_fog_near", "100", 100, 200},
      {"gl_fog_near", "2000", 2000, 2001}, {"gl_fog_far", "3000", 2000, 3000}, {"gl_fog_near", "-5", 0, 3000},
      {"gl_fog_far", "0", 0, 1},
  };
  // The steps build on each other, and both values are checked after each one because a handler
  // may change the setting it wasn't called for.
  for (const Step& s : steps) {
    Cset_SetValue(s.setting, s.text);
    EXPECT_EQ(set.gl_fog_near, s.near_after) << s.setting << " " << s.text;
    EXPECT_EQ(set.gl_fog_far, s.far_after) << s.setting << " " << s.text;
  }
}

TEST_F(CsetTest, TextsTooLongAreRefusedAndHeapTextsAreWhole) {
  std::string longest(259, 'p'), longer(260, 'p');
  Cset_SetValue("map_directory", longest.c_str());
  EXPECT_EQ(Value("map_directory"), longest);
  Cset_SetValue("map_directory", longer.c_str());
  // A text that is too long is not cut to fit: the previous value stays whole.
  EXPECT_EQ(Value("map_directory"), longest);
  Cset_SetValue("zek_font", std::string(64, 'f').c_str());
  // 64 characters would need 65 bytes with the terminator, one more than the field has, so the
  // default font remains.
  EXPECT_EQ(Value("zek_font"), "arial");
  EXPECT_NE(Log().find("*** Setting map_directory refused: the value is longer than 259 characters\r\n"),
            std::string::npos);
  EXPECT_NE(Log().find("*** Setting zek_font refused: the value is longer than 63 characters\r\n"),
            std::string::npos);

  // The heap text is kept whole up to what a settings file reads back; longer is refused.
  std::string widest(CSET_VALUE_MAX, 'h');
  Cset_SetValue("gl_highres_path", widest.c_str());
  EXPECT_EQ(std::string(set.gl_highres_path), widest);
  Cset_SetValue("gl_highres_path", (widest + "h").c_str());
  // One character beyond CSET_VALUE_MAX is refused, and the text stored before must still be
  // intact, not freed.
  EXPECT_EQ(std::string(set.gl_highres_path), widest);
  EXPECT_NE(Log().find("*** Setting gl_highres_path refused: the value is longer than 511 characters\r\n"),
            std::string::npos);
  // A shorter text replaces the long one completely, with nothing of the old text left behind it.
  Cset_SetValue("gl_highres_path", "textures/hi");
  EXPECT_STREQ(set.gl_highres_path, "textures/hi");
}

TEST_F(CsetTest, LongestHighresPathComesBackFromTheSettingsFile) {
  std::string widest(CSET_VALUE_MAX, 'h');
  Cset_SetValue("gl_highres_path", widest.c_str());
  ASSERT_EQ(Cset_SaveConfig("game.cfg", true), 1);
  // Emptied first, so that the long text found afterwards can only have come from the file.
  Cset_SetValue("gl_highres_path", "");
  ASSERT_EQ(Cset_LoadConfig("game.cfg"), 1);
  EXPECT_EQ(std::string(set.gl_highres_path), widest);
  // The writer, the reader and the handler must agree on the limit: a value of exactly
  // CSET_VALUE_MAX characters passes through all three without a message.
  EXPECT_EQ(Log(), "");
}

// Conversion skips leading blanks and stops at the first character that doesn't fit, so "3abc" is
// 3. Integers out of range stop at the nearest limit, while a float that isn't finite becomes 0.
// "1e40" shows the difference: the integer reading stops at the e and gives 1, the float overflows
// and gives 0.
TEST_F(CsetTest, TextConversions) {
  struct Case {
    const char* text;
    int i;
    float f;
  } cases[] = {{"12", 12, 12}, {"  -7.5", -7, -7.5f}, {"3abc", 3, 3}, {"abc", 0, 0}, {"", 0, 0},
               {"99999999999999", 2147483647, 1e14f}, {"-99999999999999", -2147483647 - 1, -1e14f},
               {"inf", 0, 0}, {"1e40", 1, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(Cset_TextToInt(c.text), c.i) << c.text;
    EXPECT_FLOAT_EQ(Cset_TextToFloat(c.text), c.f) << c.text;
  }
}
