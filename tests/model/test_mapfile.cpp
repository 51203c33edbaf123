// test_mapfile.cpp -- the .map file: real maps of every game read, written and read back; each face syntax, the
// editor's header and group comments, bad input reported with file and line, safe saves.
#include "core/prompt.h"
#include "core/settings.h"
#include "model/eclass.h"
#include "model/group.h"
#include "model/map.h"
#include "model/mapfile.h"
#include "modeltest.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The game type of the run while the scope lives.
class GameScope {
public:
  explicit GameScope(int game) : saved_(set.game_type) { set.game_type = game; }
  ~GameScope() { set.game_type = saved_; }

private:
  int saved_;
};

// The entity classes of the real maps while the scope lives (any other name is a brush class).
class ClassScope {
public:
  ClassScope() {
    WriteFileBytes(home_.file("classes.qc"),
                   "/*QUAKED light (0 1 0) (-8 -8 -8) (8 8 8)\n*/\n"
                   "/*QUAKED light_globe (0 1 0) (-8 -8 -8) (8 8 8)\n*/\n"
                   "/*QUAKED light_mine2 (0 1 0) (-10 -10 -12) (12 12 18)\n*/\n"
                   "/*QUAKED light_fluorospark (0 1 0) (-8 -8 -8) (8 8 8)\n*/\n"
                   "/*QUAKED light_flame_small_white (0 1 0) (-10 -10 -40) (10 10 40)\n*/\n"
                   "/*QUAKED info_null (0 0.5 0) (-4 -4 -4) (4 4 4)\n*/\n"
                   "/*QUAKED info_player_start (1 0 0) (-16 -16 -24) (16 16 32)\n*/\n"
                   "/*QUAKED trap_shooter (0 .5 .8) (-8 -8 -8) (8 8 8)\n*/\n");
    snprintf(set.entity_file, sizeof(set.entity_file), "classes.qc");
    snprintf(set.entity_directory, sizeof(set.entity_directory), "%s", home_.dir().c_str());
    list_.initForSourceDirectory(set.entity_directory);
    entity_classes_i = &list_;
  }
  ~ClassScope() {
    entity_classes_i = nullptr;
    set.entity_file[0] = set.entity_directory[0] = 0;
  }

private:
  TempProgramDir home_;
  EntityClassList list_;
};

// Everything the file stores of a document, independent of list order: one text per entity
// (sorted pairs, then its sorted brushes, each its sorted faces).
std::vector<std::string> Describe(map& m) {
  std::vector<std::string> out;
  for (Entity* e = m.entities.next; e != &m.entities; e = e->next) {
    std::vector<std::string> pairs, brushes;
    for (keypair_s* p = e->pairs; p; p = p->next) pairs.push_back(std::string(p->key) + "=" + p->value);
    std::sort(pairs.begin(), pairs.end());
    if (e->isModifiable())
      for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
        std::vector<std::string> faces;
        for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
          char text[256];
          const texturedef_s& t = f->texdef;
          snprintf(text, sizeof(text), "%g %g %g %g %g %g %g %g %g %s%s %d %d %d %g %g %d %d %d",
                   f->planepts[0][0], f->planepts[0][1], f->planepts[0][2], f->planepts[1][0],
                   f->planepts[1][1], f->planepts[1][2], f->planepts[2][0], f->planepts[2][1],
                   f->planepts[2][2], t.dir, t.name, (int)t.shift[0], (int)t.shift[1], (int)t.rotate,
                   t.scale[0], t.scale[1], t.contents, t.flags, t.value);
          faces.push_back(text);
        }
        std::sort(faces.begin(), faces.end());
        std::string s = "{";
        for (auto& f : faces) s += f + ";";
        brushes.push_back(s + "}");
      }
    std::sort(brushes.begin(), brushes.end());
    std::string s = e == m.world ? "world:" : "";
    for (auto& p : pairs) s += p + "|";
    for (auto& b : brushes) s += b;
    out.push_back(s);
  }
  std::sort(out.begin(), out.end());
  return out;
}

int FaceCount(map& m) {
  int n = 0;
  for (Entity* e = m.entities.next; e != &m.entities; e = e->next)
    if (e->isModifiable())
      for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) n += b->CountFaces();
  return n;
}

// The text written for a document, with the native line ends folded to LF.
std::string Written(map& m, const std::string& path, int header = 1) {
  EXPECT_TRUE(m.writeMapFile(path.c_str(), header, 0));
  std::string text = ReadFileBytes(path), out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

const char CUBE_Q1[] = R"({
"classname" "worldspawn"
{
( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) base_floor 0 0 0 1 1
( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) base_floor 0 0 0 1 1
( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) base_floor 0 0 0 1.0 1.0
( 16 80 64 ) ( 80 80 64 ) ( 16 16 64 ) base_floor 0 0 0 1 1
( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) base_floor 0 0 0 1 1
( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 ) base_floor 0 0 0 1 1
}
}
)";

}  // namespace

TEST(MapFile, RealMapsOfEveryGameRoundTrip) {
  SKIP_WITHOUT_REALDATA();
  static const struct {
    const char* name;
    int game;
    int faces;  // as in the file, plus 6 for each brush entity without brushes (it gets a cube)
  } maps[] = {
      {"alignment.map", 0, 60}, {"h2rotate.map", 1, 84}, {"light_general.map", 0, 1568 + 3 * 6},
      {"q1_sealing.map", 0, 78}, {"q1_tjunc_angled_face.map", 0, 54}, {"q2_detail_non_sealing.map", 2, 36},
      {"q2_light_group.map", 2, 132}, {"q2_seal_empty_rooms.map", 2, 72},
  };
  ModelLog log;
  TempProgramDir out;
  ClassScope classes;
  for (const auto& c : maps) {
    SCOPED_TRACE(c.name);
    GameScope game(c.game);
    map a;
    std::string source = RealDataPath(std::string("maps/") + c.name);
    ASSERT_TRUE(a.readMapFile(source.c_str()));
    EXPECT_STREQ(a.world->classname, "worldspawn");
    EXPECT_EQ(a.modified, 0);
    EXPECT_EQ(FaceCount(a), c.faces);
    std::string saved = out.file("saved.map");
    Written(a, saved);
    map b;
    ASSERT_TRUE(b.readMapFile(saved.c_str()));
    EXPECT_EQ(Describe(a), Describe(b));
    EXPECT_EQ(FaceCount(a), FaceCount(b));
  }
}

TEST(MapFile, FaceLineOfEachGame) {
  ModelLog log;
  TempProgramDir dir;
  std::string in = dir.file("in.map"), saved = dir.file("out.map");
  static const struct {
    int game;
    const char* line;     // the first face of the cube as read
    const char* name;     // then stored as
    const char* dir;
    int contents, flags, value;
    const char* written;  // and written back
  } cases[] = {
      {0, "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) base_floor 3.75 -2.5 90 0.5 2", "BASE_FLOOR", "", 0, 0, 0,
       "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) BASE_FLOOR 3 -2 90 0.5 2.0"},
      {1, "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) rtex052 -0 -0 -0 1 1 7", "RTEX052", "", 0, 0, 7,
       "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) RTEX052 0 0 0 1.0 1.0 7"},
      {2, "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) e1u1/Floor1_3 0 0 0 1 1 134217728 4 10", "FLOOR1_3", "E1U1/",
       134217728, 4, 10, "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) e1u1/floor1_3 0 0 0 1.0 1.0 134217728 4 10"},
      {2, "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) e1u1\\floor1_3 0 0 0 1 1", "FLOOR1_3", "E1U1/", 0, 0, 0,
       "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) e1u1/floor1_3 0 0 0 1.0 1.0"},
      // Tabs, fractions and exponent forms in the plane points.
      {0, "(\t0 0.5 0 )\t( 6.4e1 0 0 ) ( 0 64.9 -0 ) base_floor 0 0 0 1 1", "BASE_FLOOR", "", 0, 0, 0,
       "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) BASE_FLOOR 0 0 0 1.0 1.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    GameScope game(c.game);
    std::string text = CUBE_Q1;
    const char* face = "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) base_floor 0 0 0 1.0 1.0";
    text.replace(text.find(face), strlen(face), c.line);
    WriteFileBytes(in, text);
    map m;
    ScriptedPrompts prompts;
    ASSERT_TRUE(m.readMapFile(in.c_str()));
    EXPECT_EQ(FaceCount(m), 6);
    SetBrush* b = m.world->objects.next;
    face_s* f = nullptr;
    for (face_s* g = b->faces.next; g != &b->faces; g = g->next)
      if (g->planepts[1][0] == 64 && g->planepts[1][1] == 0 && g->planepts[2][1] == 64 && g->planepts[2][2] == 0) f = g;
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->texdef.name, c.name);
    EXPECT_STREQ(f->texdef.dir, c.game == 2 ? c.dir : "");
    EXPECT_EQ(f->texdef.contents, c.contents);
    EXPECT_EQ(f->texdef.flags, c.flags);
    EXPECT_EQ(f->texdef.value, c.value);
    std::string out = Written(m, saved);
    EXPECT_NE(out.find(std::string("\n") + c.written + "\n"), std::string::npos) << out;
  }
}

TEST(MapFile, QuakeMapInQuake2ModeWarnsOnceAndGetsBadDirectory) {
  ModelLog log;
  TempProgramDir dir;
  GameScope game(2);
  std::string in = dir.file("in.map");
  WriteFileBytes(in, CUBE_Q1);
  map m;
  ScriptedPrompts prompts({PROMPT_IDOK, PROMPT_IDNO});
  ASSERT_TRUE(m.readMapFile(in.c_str()));
  // The warning once, then the offer to load the old wad files.
  ASSERT_EQ(prompts.boxes.size(), 2u);
  EXPECT_EQ(prompts.boxes[0].caption, "ZEK - Open Map");
  EXPECT_EQ(prompts.boxes[1].text, "Load old .wad files and update texture references ? ");
  EXPECT_TRUE(loadMessageGiven);
  face_s* f = m.world->objects.next->faces.next;
  ASSERT_TRUE(m.world->isModifiable());
  EXPECT_STREQ(f->texdef.dir, "BAD/");
  EXPECT_STREQ(f->texdef.name, "BASE_FLOOR");
  EXPECT_NE(Written(m, dir.file("out.map")).find(" bad/base_floor 0 0 0 1.0 1.0\n"), std::string::npos);
}

TEST(MapFile, Quake2TextureDirectoryMissingFromTheTextureFolder) {
  ModelLog log;
  TempProgramDir dir;
  GameScope game(2);
  std::string in = dir.file("in.map");
  WriteFileBytes(in, "{\n\"classname\" \"worldspawn\"\n\"_dirload\" \"e1u1\"\n}\n");
  char saved[sizeof(set.texture_path)];
  snprintf(saved, sizeof(saved), "%s", set.texture_path);
  snprintf(set.texture_path, sizeof(set.texture_path), "%s", dir.dir().c_str());
  map m;
  ScriptedPrompts prompts;
  EXPECT_TRUE(m.readMapFile(in.c_str()));
  snprintf(set.texture_path, sizeof(set.texture_path), "%s", saved);
  ASSERT_EQ(prompts.boxes.size(), 1u);
  EXPECT_EQ(prompts.boxes[0].text, "Path [e1u1\\] does not exist in [" + dir.dir() + "\\], skipping...");
  EXPECT_EQ(prompts.boxes[0].caption, "ZEK Load Map");
  EXPECT_EQ(m.numwads, 0);
}

TEST(MapFile, CrLfEntityOnlyAndPointEntities) {
  ModelLog log;
  TempProgramDir dir;
  GameScope game(0);
  ClassScope classes;
  std::string in = dir.file("in.map");
  // An entity-only file: the world gets the 16-unit cube, the light its box at its origin.
  WriteFileBytes(in, "{\r\n\"classname\"\t\"worldspawn\"\r\n\"wad\"\t\"x.wad\"\r\n}\r\n"
                     "{\r\n\"classname\" \"light\"\r\n\"origin\" \"16 32 48\"\r\n}\r\n");
  map m;
  ASSERT_TRUE(m.readMapFile(in.c_str()));
  EXPECT_EQ(m.numentities, 2);
  EXPECT_STREQ(m.world->valueForQKey("wad"), "x.wad");
  EXPECT_TRUE(wasBad);
  EXPECT_EQ(m.world->numobjects, 1);
  Entity* light = m.world->next == &m.entities ? m.world->prev : m.world->next;
  EXPECT_STREQ(light->classname, "light");
  EXPECT_FALSE(light->isModifiable());
  std::string out = Written(m, dir.file("out.map"));
  EXPECT_NE(out.find("\"origin\"\t\"16 32 48\"\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\"wad\"\t\"x.wad\"\n"), std::string::npos);
}

TEST(MapFile, HeaderAndGroupCommentsRoundTrip) {
  ModelLog log;
  TempProgramDir dir;
  GameScope game(0);
  std::string in = dir.file("in.map");
  std::string text = std::string("//ZEKGROUPS0003\n//ZEKGROUPINFO\"None\" \"255 255 255\" \"1\"\n"
                                 "//ZEKGROUPINFO\"Walls\" \"10 20 30\" \"0\"\n//ZEKGROUPINFO\"---\" \"0 0 0\" \"2\"\n"
                                 "//ZEKCAMERAS0005\n//\"1.0 2.0 3.0 0 90 180\"\n//ZEKMAPTYPE0007\n") + CUBE_Q1;
  text.insert(text.find("{\n(") + 2, "//\"0001\" \"1\"\n");
  WriteFileBytes(in, text);
  map m;
  ASSERT_TRUE(m.readMapFile(in.c_str()));
  ASSERT_EQ(m.groups->count, 3);
  EXPECT_STREQ(m.groups->GetName(1), "Walls");
  EXPECT_EQ(m.groups->entries[1].red, 10);
  EXPECT_EQ(m.groups->entries[1].blue, 30);
  EXPECT_EQ(m.groups->GetVisible(1), 0);
  EXPECT_TRUE(m.groups->IsSpacer(2));
  EXPECT_FLOAT_EQ(m.cameras[0][2], 3);
  EXPECT_NEAR(m.camera_angles[0][1], 3.14159265f / 2, 1e-5);
  EXPECT_EQ(m.map_type, 2);
  SetBrush* b = m.world->objects.next;
  EXPECT_EQ(b->group, 1);
  EXPECT_TRUE(b->IsLocked());

  std::string out = Written(m, dir.file("out.map"));
  EXPECT_EQ(out.rfind("//ZEKGROUPS0003\n//ZEKGROUPINFO\"None\" \"255 255 255\" \"1\"\n"
                      "//ZEKGROUPINFO\"Walls\" \"10 20 30\" \"0\"\n//ZEKGROUPINFO\"---\" \"0 0 0\" \"2\"\n"
                      "//ZEKCAMERAS0005\n//\"1.0 2.0 3.0 0 90 180\"\n",
                      0),
            0u)
      << out;
  EXPECT_NE(out.find("//ZEKMAPTYPE0002\n{\n\"wad\"\t\"\"\n\"classname\"\t\"worldspawn\"\n"), std::string::npos);
  EXPECT_NE(out.find("{\n//\"0001\" \"1\"\n( "), std::string::npos);
  // Without the header the compile tools get neither comments nor the world's pairs.
  std::string plain = Written(m, dir.file("plain.map"), 0);
  EXPECT_EQ(plain.find("//"), std::string::npos);

  // A group number beyond the table is clamped to its last entry.
  text = CUBE_Q1;
  text.insert(text.find("{\n(") + 2, "//\"0040\"\n");
  WriteFileBytes(in, text);
  map n;
  ASSERT_TRUE(n.readMapFile(in.c_str()));
  EXPECT_EQ(n.world->objects.next->group, 0);
  EXPECT_FALSE(n.world->objects.next->IsLocked());
}

TEST(MapFile, HeaderLineParsers) {
  EXPECT_EQ(Parse_ZEKGroups("//ZEKGROUPS0012"), 12);
  EXPECT_EQ(Parse_ZEKGroups("//ZEKGROUP"), -1);
  EXPECT_EQ(Parse_ZEKMapType("// Game: Quake"), -1);
  groupinfo_s g;
  EXPECT_EQ(Parse_ZEKGroupInfo("//ZEKGROUPINFO\"A\" \"nonsense\" \"x\"", &g), 1);
  EXPECT_EQ(g.color, (COLORREF)set.color_foreground);
  EXPECT_EQ(g.visible, 1);
  EXPECT_EQ(Parse_ZEKGroupInfo("//ZEKGROUPINFO\"A\" \"1 2 3\"", &g), 0);
  const char* favs = ";; a ;b;;c\x01";
  const char* cursor = favs;
  char name[64];
  std::vector<std::string> names;
  while (Parse_ZEKNextFav(&cursor, name, sizeof(name))) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(CountWads(nullptr), 1);
  EXPECT_EQ(CountWads("a.wad;b.wad;c.wad"), 3);
  char d[32], n[32];
  SplitBase("/SKY", d, n);
  EXPECT_STREQ(d, "/");
  EXPECT_STREQ(n, "SKY");
}

TEST(MapFile, BadInputIsReportedWithFileAndLine) {
  ModelLog log;
  TempProgramDir dir;
  GameScope game(0);
  std::string in = dir.file("bad.map");
  static const struct {
    const char* text;
    bool reads;
    int line;
    const char* what;
  } cases[] = {
      {"{\n\"classname\" \"worldspawn\"\n{\n( 0 0 0 ( 0 64 0 ) ( 64 0 0 ) x 0 0 0 1 1\n}\n}\n", true, 4,
       "a face line lacks its \")\"; the brush is dropped"},
      {"{\n\"classname\" \"worldspawn\"\n{\n( 0 0 zero ) ( 0 64 0 ) ( 64 0 0 ) x 0 0 0 1 1\n}\n}\n", true, 4,
       "a plane point lacks a number in range; the brush is dropped"},
      {"{\n\"classname\" \"worldspawn\"\n{\n( 0 0 6e41 ) ( 0 64 0 ) ( 64 0 0 ) x 0 0 0 1 1\n}\n}\n", true, 4,
       "a plane point lacks a number in range; the brush is dropped"},
      {"{\n\"classname\" \"worldspawn\"\n{\n( 0 0 0 ) ( 0 64 0 ) ( 64 0 0 ) x 0 0 nan 1 1\n}\n}\n", true, 4,
       "a face line lacks its offsets, rotation or scales in range; the brush is dropped"},
      {"{\n\"classname\" \"worldspawn\"\n}\nworld\n", false, 4, "an entity block does not start with \"{\""},
      {"{\n\"classname\" \"worldspawn\n}\n", true, 2, "Unexpected EOF"},
      {"{\n\"classname\" \"worldspawn\"\n", true, 1, "the entity block starting here has no closing \"}\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteFileBytes(in, c.text);
    map m;
    ScriptedPrompts prompts;
    EXPECT_EQ(m.readMapFile(in.c_str()), c.reads);
    if (!c.reads) {
      ASSERT_EQ(prompts.boxes.size(), 1u);
      EXPECT_EQ(prompts.boxes.back().text, "Failed to open map file!");
    }
    if (c.what) {
      EXPECT_TRUE(log.has("Map file [" + in + "], line " + std::to_string(c.line) + ": " + c.what)) << log.text();
    }
  }
  // A bad face drops only its own brush: the brush after it is read.
  WriteFileBytes(in, std::string("{\n\"classname\" \"worldspawn\"\n{\n( 0 0 0 ) x\n( 1 2 3 ) ( 4 5 6 ) ( 7 8 9 ) x 0 0 0 1 1\n}\n") +
                         strchr(CUBE_Q1 + 1, '{'));
  map one;
  EXPECT_TRUE(one.readMapFile(in.c_str()));
  EXPECT_EQ(one.world->numobjects, 1);
  EXPECT_EQ(FaceCount(one), 6);
  for (const char* name : {"none.map", "empty.map"}) {
    if (std::string(name) == "empty.map") WriteFileBytes(dir.file(name), "");
    map missing;
    ScriptedPrompts prompts;
    EXPECT_FALSE(missing.readMapFile(dir.file(name).c_str()));
    ASSERT_EQ(prompts.boxes.size(), 1u);
  }
}

TEST(MapFile, FailedSaveLeavesTheOldFile) {
  ModelLog log;
  TempProgramDir dir;
  GameScope game(0);
  std::string in = dir.file("in.map");
  WriteFileBytes(in, CUBE_Q1);
  map m;
  ASSERT_TRUE(m.readMapFile(in.c_str()));
  m.modified = 1;
  ScriptedPrompts prompts;
  EXPECT_FALSE(m.writeMapFile(dir.file("no/such/dir.map").c_str(), 1, 0));
  EXPECT_EQ(m.modified, 1);
  // A target that does not open offers the save chooser, whose name replaces the path.
  char path[256];
  snprintf(path, sizeof(path), "%s", dir.file("no/such/dir.map").c_str());
  {
    ScriptedFiles files({""});
    EXPECT_FALSE(m.writeMapFile(path, 1, 0));
    EXPECT_EQ(files.titles, std::vector<std::string>{"Output MAP File"});
  }
  {
    ScriptedFiles files({dir.file("chosen.map")});
    EXPECT_TRUE(m.writeMapFile(path, 1, 0));
    EXPECT_EQ(std::string(path), dir.file("chosen.map"));
    EXPECT_NE(ReadFileBytes(path).find("BASE_FLOOR"), std::string::npos);
  }
  m.modified = 1;
  // A good save replaces the old file whole and leaves no temporary file.
  WriteFileBytes(dir.file("old.map"), "old");
  EXPECT_TRUE(m.writeMapFile(dir.file("old.map").c_str(), 1, 0));
  EXPECT_EQ(m.modified, 0);
  EXPECT_NE(ReadFileBytes(dir.file("old.map")).find("BASE_FLOOR"), std::string::npos);
  EXPECT_FALSE(FileExists(dir.file("old.map.zektmp")));
  map empty;
  EXPECT_FALSE(empty.writeMapFile(dir.file("empty.map").c_str(), 1, 0));
  EXPECT_EQ(prompts.boxes.back().caption, "ZEK - Save");
  EXPECT_FALSE(FileExists(dir.file("empty.map")));
}

TEST(MapFile, SelectionWrittenAsMergeFileAndMergedBack) {
  ModelLog log;
  TempProgramDir dir;
  GameScope game(0);
  std::string in = dir.file("in.map"), mrg = dir.file("sel.mrg");
  std::string brush = strchr(CUBE_Q1 + 1, '{');
  brush.erase(brush.rfind("}"));
  WriteFileBytes(in, CUBE_Q1 + ("{\n\"classname\" \"func_wall\"\n" + brush + "}\n"));
  map m;
  ASSERT_TRUE(m.readMapFile(in.c_str()));
  ASSERT_EQ(m.numentities, 2);
  Entity* wall = m.world->next == &m.entities ? m.world->prev : m.world->next;
  wall->objects.next->setSelected(true);
  ASSERT_TRUE(m.writeMapFile(mrg.c_str(), 1, 1));
  std::string text = ReadFileBytes(mrg);
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  EXPECT_NE(text.find("//ZEKMAPTYPE0000\n{\n}\n{\n"), std::string::npos) << text;

  map target;
  WriteFileBytes(in, CUBE_Q1);
  ASSERT_TRUE(target.readMapFile(in.c_str()));
  EXPECT_TRUE(target.mergeMapFile(mrg.c_str()));
  EXPECT_EQ(target.numentities, 2);
  EXPECT_EQ(target.modified, 1);
  EXPECT_EQ(target.world->numobjects, 1);
  Entity* merged = target.world->next == &target.entities ? target.world->prev : target.world->next;
  EXPECT_STREQ(merged->classname, "func_wall");
  EXPECT_TRUE(merged->objects.next->IsSelected());
}
