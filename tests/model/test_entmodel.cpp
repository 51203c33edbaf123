// test_entmodel.cpp -- entity models: Quake and Quake 2 models and PCX skins made by the tests, lying and truncated
// files refused, paks, the model list and paths that would leave the game folders.
#include "core/prompt.h"
#include "core/settings.h"
#include "model/eclass.h"
#include "model/entmodel.h"
#include "modeltest.h"
#include "imagefixtures.h"
#include "texfixtures.h"
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Little-endian bytes, as the game formats store them.
struct Bytes {
  std::string b;
  // Shifts the value as unsigned and appends the low byte first, so 258 becomes the bytes 2, 1, 0,
  // 0. It returns the object, as the other appenders do, so that a header can be written as one
  // chain.
  Bytes& i32(int v) {
    for (int k = 0; k < 4; k++) b += (char)((unsigned)v >> (8 * k) & 255);
    return *this;
  }
  // Copies the bit pattern into an int and hands it to i32, so floats get the same byte order
  // whatever the host uses.
  Bytes& f32(float f) {
    int v;
    memcpy(&v, &f, 4);
    return i32(v);
  }
  Bytes& raw(const std::string& s) {
    b += s;
    return *this;
  }
  Bytes& fill(size_t n, char c = 0) {
    b.append(n, c);
    return *this;
  }
  // Pads with zero bytes, or cuts, to exactly size bytes, because whatever follows a name sits at
  // a fixed offset. A name of size characters or more would lose its terminator.
  Bytes& name(const char* s, size_t size) {
    std::string t(s);
    t.resize(size, '\0');
    return raw(t);
  }
  int size() const { return (int)b.size(); }
};

// The defaults describe a model that ParseMDL accepts; a test changes one field to get one
// particular lie. vertindex is the third corner of each triangle, so with 3 vertices the values 0
// to 2 are valid. normal is the last byte of each vertex.
struct MdlShape {
  int numskins = 1, width = 8, height = 4, numverts = 3, numtris = 1, numframes = 2;
  int vertindex = 2;
  int normal = 5;
};

// A Quake model of one skin, one triangle and single frames.
static std::string MakeMDL(const MdlShape& s = MdlShape()) {
  Bytes m;
  // These fields take 48 bytes, so the counts on the next line start at byte 48 and the triangle
  // count lies at byte 64, which a test patches by position. A field added here would move it.
  m.raw("IDPO").i32(6).f32(1).f32(2).f32(3).f32(-1).f32(-2).f32(-3).f32(10).f32(0).f32(0).f32(0);
  m.i32(s.numskins).i32(s.width).i32(s.height).i32(s.numverts).i32(s.numtris).i32(s.numframes);
  m.i32(0).i32(0).i32(0);
  for (int k = 0; k < s.numskins; k++) {
    m.i32(0);
    // Colours run 0, 1, 2, 3, 0 and so on, so pixel 1 has colour 1, which the skin checks look
    // for.
    for (int i = 0; i < s.width * s.height; i++) m.raw(std::string(1, (char)(i & 3)));
  }
  for (int v = 0; v < s.numverts; v++) m.i32(0).i32(v).i32(v);
  for (int t = 0; t < s.numtris; t++) m.i32(1).i32(0).i32(1).i32(s.vertindex);
  for (int f = 0; f < s.numframes; f++) {
    // A frame starts with its type word, then eight bytes for the two corners of its bounds, then
    // the name.
    m.i32(0).fill(8).name("frame", 16);
    // The brace list builds a four-byte string that keeps its zero bytes. The first byte is the
    // vertex number, so vertex 2 reads back as 2.
    for (int v = 0; v < s.numverts; v++) m.raw(std::string{(char)v, 0, 0, (char)s.normal});
  }
  return m.b;
}

// glvertex is the third vertex named in the GL list. skin_offset_shift changes the offset written
// in the header while the names stay where they are, and terminated = false drops the zero that
// closes the GL list.
struct Md2Shape {
  int num_xyz = 3, num_frames = 2, num_skins = 1;
  int glvertex = 2;
  bool terminated = true;
  int skin_offset_shift = 0;
  const char* skin = "models/x/skin.pcx";
};

static std::string MakeMD2(const Md2Shape& s = Md2Shape()) {
  // A frame is 40 bytes of scale, origin and name, then 4 bytes a vertex: 52 with three vertices.
  int framesize = 40 + 4 * s.num_xyz;
  Bytes cmds;
  cmds.i32(3);
  for (int k = 0; k < 3; k++) cmds.f32(0.5f).f32(0.5f).i32(k == 2 ? s.glvertex : k);
  if (s.terminated) cmds.i32(0);
  // Counted in four-byte words: one for the count, nine for three vertices and one for the end, so
  // 11.
  int num_glcmds = cmds.size() / 4;
  // The header is 17 words, 68 bytes. With the defaults the GL list follows at 132, the frames at
  // 176 and the end at 280. The parts below must be appended in this same order, or the offsets
  // point at the wrong data.
  int ofs_skins = 68, ofs_glcmds = ofs_skins + 64 * s.num_skins;
  int ofs_frames = ofs_glcmds + cmds.size();
  int ofs_end = ofs_frames + framesize * s.num_frames;
  Bytes m;
  m.raw("IDP2").i32(8).i32(64).i32(32).i32(framesize).i32(s.num_skins).i32(s.num_xyz).i32(0)
      .i32(0).i32(num_glcmds).i32(s.num_frames).i32(ofs_skins + s.skin_offset_shift).i32(0).i32(0)
      .i32(ofs_frames).i32(ofs_glcmds).i32(ofs_end);
  for (int k = 0; k < s.num_skins; k++) m.name(s.skin, 64);
  m.raw(cmds.b);
  for (int f = 0; f < s.num_frames; f++) {
    m.fill(24).name("stand", 16);
    for (int v = 0; v < s.num_xyz; v++) m.raw(std::string{1, 2, 3, 4});
  }
  return m.b;
}

// Gives a view into the string, not a copy, so the string must outlive the parse and stay
// unchanged during it.
static const unsigned char* U(const std::string& s) { return (const unsigned char*)s.data(); }

TEST(Models, QuakeModelReadsAndSinSkinsBecomeColour) {
  std::string file = MakeMDL();
  mdl_s* m = ParseMDL(U(file), (int)file.size());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->numframes, 2);
  EXPECT_EQ(m->scale[1], 2);
  EXPECT_EQ(m->scale_origin[2], -3);
  EXPECT_EQ(m->triangles[0].vertindex[2], 2);
  EXPECT_STREQ(m->frames[1].headers[0].name, "frame");
  EXPECT_EQ(m->frames[1].verts[0][2].v[0], 2);
  EXPECT_EQ(m->skins[0].images[0][1], 1);
  // FreeModel leaves the struct itself to the caller, hence the delete after it.
  FreeModel(m);
  delete m;

  // Bytes 3 to 5 are palette entry 1, the colour of the pixel checked below.
  set.palette[3] = 10, set.palette[4] = 20, set.palette[5] = 30;
  set.sin_mode = 1;
  m = ParseMDL(U(file), (int)file.size());
  // Switched back before the assertion, because a failing ASSERT_NE returns at once and would
  // leave the mode on for later tests.
  set.sin_mode = 0;
  ASSERT_NE(m, nullptr);
  // In this mode a pixel takes three bytes instead of one, so pixel 1 starts at byte 3, and its
  // palette colour comes out in reverse order.
  const unsigned char* pixel1 = m->skins[0].images[0] + 3;
  EXPECT_EQ(pixel1[0], 30);
  EXPECT_EQ(pixel1[1], 20);
  EXPECT_EQ(pixel1[2], 10);
  FreeModel(m);
  delete m;
}

TEST(Models, LyingAndTruncatedModelsAreRefused) {
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"vertex index past the vertices", MakeMDL([] { MdlShape s; s.vertindex = 3; return s; }())},
      {"light normal past the table", MakeMDL([] { MdlShape s; s.normal = 162; return s; }())},
      {"no frames", MakeMDL([] { MdlShape s; s.numframes = 0; return s; }())},
      {"skin size beyond the file", MakeMDL([] { MdlShape s; s.width = 1 << 20; return s; }())},
      {"wrong magic", "IDPX" + MakeMDL().substr(4)},
      {"wrong version", MakeMDL().substr(0, 4) + std::string{7, 0, 0, 0} + MakeMDL().substr(8)},
  };
  for (const Case& c : cases) {
    mdl_s* m = ParseMDL(U(c.file), (int)c.file.size());
    EXPECT_EQ(m, nullptr) << c.what;
  }
  std::string good = MakeMDL();
  // Cuts the file at each length from 0 to one byte short. Null is expected throughout, so even
  // the last vertex byte is required.
  for (size_t n = 0; n < good.size(); n++) {
    std::string cut = good.substr(0, n);
    EXPECT_EQ(ParseMDL(U(cut), (int)n), nullptr) << n;
  }
  // A lying count in the middle: more triangles than the file holds.
  std::string lying = good;
  // Sets the low byte of the triangle count. At 16 bytes a triangle, 100 of them need 1600 bytes,
  // far more than the whole file.
  lying[64] = 100;
  EXPECT_EQ(ParseMDL(U(lying), (int)lying.size()), nullptr);
}

TEST(Models, Quake2ModelAndItsLies) {
  std::string file = MakeMD2();
  dmdl_s* m = ParseMD2(U(file), (int)file.size());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->num_frames, 2);
  EXPECT_EQ(m->framesize, 52);
  EXPECT_STREQ(m->skin_names[0], "models/x/skin.pcx");
  EXPECT_EQ(m->glcmds[0], 3);
  // The second frame starts at 52 and its vertices 40 bytes further on; the first byte of a vertex
  // is 1.
  EXPECT_EQ(m->frames[52 + 40], 1);
  FreeModelQ2(m);
  delete m;

  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"GL vertex past the vertices", MakeMD2([] { Md2Shape s; s.glvertex = 3; return s; }())},
      {"GL list without its end", MakeMD2([] { Md2Shape s; s.terminated = false; return s; }())},
      {"skin names past the end", MakeMD2([] { Md2Shape s; s.skin_offset_shift = 1 << 20; return s; }())},
      {"wrong magic", "IDP3" + MakeMD2().substr(4)},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseMD2(U(c.file), (int)c.file.size()), nullptr) << c.what;
  for (size_t n = 0; n < file.size(); n++) {
    std::string cut = file.substr(0, n);
    EXPECT_EQ(ParseMD2(U(cut), (int)n), nullptr) << n;
  }
}

TEST(Models, PcxSkinsResampled) {
  for (int i = 0; i < 256; i++)
    set.palette[3 * i] = (unsigned char)i, set.palette[3 * i + 1] = 0, set.palette[3 * i + 2] = 0;
  struct Case {
    // w and h are the picture's size, W and H the skin's. Sides become powers of 2 no larger than
    // 256: 3 by 5 gives 4 by 8, and 320 by 200 gives 256 by 256. The larger side gets the scale
    // 256 and the other its share, so 64 by 32 gives 256 and 128.
    int w, h, W, H;
    float s, t;
  } cases[] = {{320, 200, 256, 256, 256, 256}, {64, 32, 64, 32, 256, 128}, {3, 5, 4, 8, 128, 256}};
  for (const Case& c : cases) {
    std::string pcx = MakePCX(c.w, c.h);
    dmdl_s model = {};
    dskindata_s* skin = ConvertSkin(U(pcx), (int)pcx.size(), &model, "skin.pcx");
    ASSERT_NE(skin, nullptr) << c.w;
    EXPECT_EQ(skin->width, c.W);
    EXPECT_EQ(skin->height, c.H);
    EXPECT_EQ(model.skin_scale_s, c.s) << c.w;
    EXPECT_EQ(model.skin_scale_t, c.t) << c.w;
    delete[] skin->pixels;
    delete skin;
  }
  // Rows padded past the width keep their pixels apart; a lone run byte is decoded too.
  std::string padded = MakePCX(3, 2, 4, false);
  int w, h;
  const unsigned char* pal;
  unsigned char* pixels = DecodePCX(U(padded), (int)padded.size(), &w, &h, &pal);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 3);
  // Pixel (x, y) has colour x + y. Row 1 follows row 0 directly, so the fourth byte of the stored
  // row is not in the result.
  const unsigned char expected[6] = {0, 1, 2, 1, 2, 3};
  EXPECT_EQ(memcmp(pixels, expected, 6), 0);
  EXPECT_EQ(pal[3], 10);
  delete[] pixels;
  // A PCX needs its 128-byte header and the 769 bytes of palette with its marker, so a shorter
  // length is refused whatever the bytes hold.
  for (size_t n = 0; n < 128 + 769; n++) EXPECT_EQ(DecodePCX(U(padded), (int)n, &w, &h, &pal), nullptr);

  ModelLog log;
  ScriptedPrompts prompts;
  std::string thin = MakePCX(1, 8);
  dmdl_s model = {};
  EXPECT_EQ(ConvertSkin(U(thin), (int)thin.size(), &model, "models/thin.pcx"), nullptr);
  EXPECT_TRUE(log.has("Bad dimension, not power of 2 [1x8] [models/thin.pcx]")) << log.text();
  // The length of 40 ends inside the header. This gets the format message, whereas the whole file
  // above was readable and failed on its size.
  EXPECT_EQ(ConvertSkin(U(thin), 40, &model, "models/cut.pcx"), nullptr);
  EXPECT_TRUE(log.has("Not an 8-bit PCX skin [models/cut.pcx]")) << log.text();
}

TEST(Models, SkinColoursNeverTakeEntry255) {
  // With the rest black, two entries are near the picture's colour 3: entry 255 matches it exactly
  // and entry 7 is off by one in each channel. Choosing 7 shows that 255 is passed over even for a
  // perfect match.
  memset(set.palette, 0, sizeof(set.palette));
  set.palette[3 * 255] = 30, set.palette[3 * 255 + 1] = 60, set.palette[3 * 255 + 2] = 90;  // = pcx colour 3
  set.palette[3 * 7] = 31, set.palette[3 * 7 + 1] = 61, set.palette[3 * 7 + 2] = 91;
  std::string pcx = MakePCX(4, 4);
  dmdl_s model = {};
  dskindata_s* skin = ConvertSkin(U(pcx), (int)pcx.size(), &model, "skin.pcx");
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->pixels[3], 7);  // pixel (3, 0) has colour 3
  delete[] skin->pixels;
  delete skin;
}

TEST(Models, PathsFromGameFiles) {
  struct Case {
    // Two dots are refused as a whole folder name, with either slash, but allowed inside a name
    // such as a..b. Drive letters and leading slashes are refused too.
    const char* path;
    bool allowed;
  } cases[] = {{"progs/soldier.mdl", true}, {"pak0.pak", true}, {"..\\evil.mdl", false},
               {"a/../../b", false}, {"c:\\quake\\pak0.pak", false}, {"\\\\host\\share\\x", false},
               {"/etc/passwd", false}, {"a..b/c", true}};
  for (const Case& c : cases) EXPECT_EQ(ModelPathAllowed(c.path), c.allowed) << c.path;
  char out[64];
  // Both kinds of slash separate folders, and what follows the last one is kept. A path that ends
  // in a slash therefore gives an empty name.
  removedirs("progs\\sub/soldier.mdl", out, sizeof(out));
  EXPECT_STREQ(out, "soldier.mdl");
  removedirs("dir/", out, sizeof(out));
  EXPECT_STREQ(out, "");
}

// A game folder with a definition file, a pak and the model list.
class ModelGame {
public:
  // Points the global settings at the temporary folder. The home member is built before this body
  // runs, so its path can be used here.
  ModelGame() {
    snprintf(set.entity_directory, sizeof(set.entity_directory), "%s", home.dir().c_str());
    snprintf(set.entity_file, sizeof(set.entity_file), "defs.qc");
    set.no_models = 0;
    WriteFileBytes(home.file("defs.qc"), "/*QUAKED monster_army (1 0 0) (-16 -16 -24) (16 16 40)\n*/\n"
                                         "/*QUAKED monster_dog (1 0 0) (-16 -16 -24) (16 16 40)\n*/\n"
                                         "/*QUAKED misc_q2 (1 0 0) (-16 -16 -24) (16 16 40)\n*/\n"
                                         "/*QUAKED misc_evil (1 0 0) (-16 -16 -24) (16 16 40)\n*/\n");
  }
  // The settings outlive this object, so they are cleared for the tests that follow.
  ~ModelGame() {
    set.entity_file[0] = set.entity_directory[0] = 0;
    set.pak_ok = 0;
  }
  // Rewrites models.ini and builds a new list from it. Paks and model files must already be in the
  // folder, and the game is set before the list reads anything.
  std::unique_ptr<EntityClassList> load(const std::string& models, game_id_t game = GAME_QUAKE) {
    WriteFileBytes(home.file("models.ini"), models);
    std::unique_ptr<EntityClassList> list(new EntityClassList);
    list->game = game;
    list->initForSourceDirectory(set.entity_directory);
    return list;
  }
  TempProgramDir home;
};

TEST(Models, ModelListFromPaksAndFiles) {
  ModelGame game;
  WriteFileBytes(game.home.file("pak0.pak"), MakePak({{"progs/soldier.mdl", MakeMDL()}}));
  // Four frames instead of two, so frame_count tells which file the model came from.
  WriteFileBytes(game.home.file("dog.MDL"), MakeMDL([] { MdlShape s; s.numframes = 4; return s; }()));
  ScriptedPrompts prompts;
  anyErrors = false;
  // A line holds class, model, pak and show or hide. The unknown class and the last, shortened
  // line must pass without a prompt and without disturbing monster_army.
  std::unique_ptr<EntityClassList> list = game.load(
      "monster_army soldier.mdl pak0.pak hide\n"
      "monster_dog anything dog.MDL show\n"
      "misc_q2 progs/soldier.mdl pak0.pak show\n"
      "no_such_class soldier.mdl pak0.pak show\n"
      "monster_army x y");
  EntityClass* army = list->classForName("monster_army");
  ASSERT_NE(army->mdl, nullptr);
  EXPECT_EQ(army->frame_count, 2);
  EXPECT_EQ(army->skin_count, 1);
  EXPECT_FALSE(army->show_model);
  EntityClass* dog = list->classForName("monster_dog");
  ASSERT_NE(dog->mdl, nullptr) << "a pak token ending in MDL is the model file";
  EXPECT_EQ(dog->frame_count, 4);
  EXPECT_TRUE(dog->show_model);
  EXPECT_EQ(list->classForName("misc_q2")->mdl, nullptr) << "found by base name only";
  // One box for the whole list: the misc_q2 line asks by full path, while the pak entry is matched
  // by its base name, soldier.mdl.
  ASSERT_EQ(prompts.boxes.size(), 1u);
  EXPECT_NE(prompts.boxes[0].text.find("Couldn't find model [progs/soldier.mdl] in [pak0.pak]"), std::string::npos);
}

TEST(Models, Quake2ModelsWithSkinsAndRefusedPaths) {
  ModelGame game;
  // States that no pak has been found, which makes the word pak in the monster_dog line lead
  // nowhere.
  set.pak_ok = 0;
  WriteFileBytes(game.home.file("q2.pak"), MakePak({{"models/x/tris.md2", MakeMD2()},
                                                    {"models/x/skin.pcx", MakePCX(64, 32)}}));
  // The model's own path is fine; the skin name stored inside it is what climbs out of the folder.
  WriteFileBytes(game.home.file("evil.md2"), MakeMD2([] { Md2Shape s; s.skin = "../../skin.pcx"; return s; }()));
  ScriptedPrompts prompts;
  std::unique_ptr<EntityClassList> list = game.load(
      "monster_army models/x/tris.md2 q2.pak show\n"
      "monster_dog models/x/tris.md2 pak show\n"
      "misc_q2 evil.md2 q2.pak show\n"
      "misc_evil models/x/tris.md2 ..\\q2.pak show\n",
      GAME_QUAKE2);
  EntityClass* army = list->classForName("monster_army");
  ASSERT_NE(army->dmdl, nullptr);
  ASSERT_NE(army->skin, nullptr);
  EXPECT_TRUE(army->skins_in_pak);
  EXPECT_EQ(army->skin->width, 64);
  // The 64 by 32 skin sets this while loading: 256 * 32 / 64 = 128.
  EXPECT_EQ(army->dmdl->skin_scale_t, 128);
  EXPECT_EQ(army->frame_count, 2);
  EXPECT_EQ(army->q2_model, 1);
  EXPECT_EQ(list->classForName("monster_dog")->dmdl, nullptr) << "\"pak\" without a pak found";
  EntityClass* evil = list->classForName("misc_q2");
  EXPECT_EQ(evil->dmdl, nullptr) << "its skin would leave the game folders";
  EXPECT_EQ(list->classForName("misc_evil")->dmdl, nullptr);
  std::string log = ReadFileBytes(game.home.file("zek.log"));
  EXPECT_NE(log.find("Refused a path outside the game folders: ..\\q2.pak"), std::string::npos);
  // The skin name was written with forward slashes, but the log shows it with backslashes.
  EXPECT_NE(log.find("Refused a path outside the game folders: ..\\..\\skin.pcx"), std::string::npos);
}
