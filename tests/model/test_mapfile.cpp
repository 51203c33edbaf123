// test_mapfile.cpp -- the .map file: real maps of every game read, written and read back; each face syntax, the
// editor's header and group comments, bad input reported with file and line, safe saves.
#include "core/filepieces.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/sys.h"
#include "model/brushfile.h"
#include "model/eclass.h"
#include "model/group.h"
#include "model/map.h"
#include "model/mapfile.h"
#include "model/mapload.h"
#include "model/texname.h"
#include "modeltest.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The entity classes of the real maps while the scope lives (any other name is a brush class).
class ClassScope {
public:
  // Builds the class list in the order it needs: the definition file goes to disk first, then the
  // settings name it and its folder, then the list loads from there, and only a loaded list is
  // published through entity_classes_i. Tests that read point entities hold one of these; those
  // with a plain brush map do without.
  ClassScope() {
    // A definition with two corner vectors makes a point class whose box is drawn around the
    // origin, so a light at z 48 gets a box from 40 to 56. The "?" of func_group stands where the
    // corners would be and marks a class made of brushes. Tests elsewhere compute expected boxes
    // from these corners, so a change here moves their numbers.
    WriteFileBytes(home_.file("classes.qc"),
                   "/*QUAKED light (0 1 0) (-8 -8 -8) (8 8 8)\n*/\n"
                   "/*QUAKED light_globe (0 1 0) (-8 -8 -8) (8 8 8)\n*/\n"
                   "/*QUAKED light_mine2 (0 1 0) (-10 -10 -12) (12 12 18)\n*/\n"
                   "/*QUAKED light_fluorospark (0 1 0) (-8 -8 -8) (8 8 8)\n*/\n"
                   "/*QUAKED light_flame_small_white (0 1 0) (-10 -10 -40) (10 10 40)\n*/\n"
                   "/*QUAKED info_null (0 0.5 0) (-4 -4 -4) (4 4 4)\n*/\n"
                   "/*QUAKED info_player_start (1 0 0) (-16 -16 -24) (16 16 32)\n*/\n"
                   "/*QUAKED trap_shooter (0 .5 .8) (-8 -8 -8) (8 8 8)\n*/\n"
                   "/*QUAKED func_group (0 .5 .8) ?\n*/\n");
    snprintf(set.entity_file, sizeof(set.entity_file), "classes.qc");
    snprintf(set.entity_directory, sizeof(set.entity_directory), "%s", home_.dir().c_str());
    list_.initForSourceDirectory(set.entity_directory);
    entity_classes_i = &list_;
  }
  ~ClassScope() {
    // The global pointer is cleared in the destructor's body, which runs before list_ is
    // destroyed, so nothing can reach a dead list through it. Emptying both settings keeps a later
    // test from looking for a folder that is gone.
    entity_classes_i = nullptr;
    set.entity_file[0] = set.entity_directory[0] = 0;
  }

private:
  // Declared before list_, so the folder is destroyed after the list that was loaded from it.
  TempProgramDir home_;
  EntityClassList list_;
};

// Everything the file stores of a document, independent of list order: one text per entity
// (sorted pairs, then its sorted brushes, each its sorted faces).
std::vector<std::string> Describe(map& m) {
  std::vector<std::string> out;
  // The entities form a ring whose head is the map's own member, and so do an entity's brushes and
  // a brush's faces: a walk ends when it comes back to the head. The key/value pairs are a plain
  // chain that ends in null.
  for (Entity* e = m.entities.next; e != &m.entities; e = e->next) {
    std::vector<std::string> pairs, brushes;
    for (keypair_s* p = e->pairs; p; p = p->next) pairs.push_back(std::string(p->key) + "=" + p->value);
    std::sort(pairs.begin(), pairs.end());
    // A point entity's box is made from its class and origin and is not stored in the file, so its
    // brushes are left out; the origin pair already stands for them.
    if (e->isModifiable())
      for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
        std::vector<std::string> faces;
        for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
          char text[256];
          const texturedef_s& t = f->texdef;
          // The comparison is coarse on purpose of form: %g keeps six significant digits, and the
          // shifts and rotation are cut to whole numbers, so 12.75 counts as 12. Exact numbers are
          // the business of Content, which compares the written text field by field.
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
    // The prefix keeps the world's text distinct, so two documents holding the same entities but a
    // different one as world do not compare equal.
    std::string s = e == m.world ? "world:" : "";
    for (auto& p : pairs) s += p + "|";
    for (auto& b : brushes) s += b;
    out.push_back(s);
  }
  // With pairs, faces, brushes and entities each sorted before they are joined, two documents that
  // differ only in list order give equal vectors. A test of the order itself must use Content or
  // walk the lists.
  std::sort(out.begin(), out.end());
  return out;
}

// Counts the faces the brushes really hold after the read, not the lines of the file, so a dropped
// or added face shows as a difference. Point entities are passed over: their box has faces too,
// and counting them would add six for a light.
int FaceCount(map& m) {
  int n = 0;
  for (Entity* e = m.entities.next; e != &m.entities; e = e->next)
    if (e->isModifiable())
      for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) n += b->CountFaces();
  return n;
}

// A save in the face lines of that game: the writer takes the map's game, which is the run's, so the
// run's game is that game while the save lasts.
bool Save(map& m, const std::string& path, game_id_t game) {
  GameScope writer(game);
  return m.writeMapFile(path.c_str(), MAP_WITH_HEADER, MAP_EVERY_BRUSH);
}

// The text written for a document, with the native line ends folded to LF.
std::string Written(map& m, const std::string& path, game_id_t game, map_header_t header = MAP_WITH_HEADER) {
  GameScope writer(game);
  // A fatal assertion cannot be used in a function that returns a value, so a failed save is
  // recorded and the function goes on to return what the path holds. That may be the text of an
  // earlier save to the same path.
  EXPECT_TRUE(m.writeMapFile(path.c_str(), header, MAP_EVERY_BRUSH));
  std::string text = ReadFileBytes(path), out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

// The fields of a map text as the reader takes them, in the file's order: brace lines, each
// key/value pair, each face line with its plane points as doubles, its other numbers as floats
// and its texture name in one case.
// Comments are left out, and so are the Quake 2 attributes "0 0 0" that equal an unknown texture's.
std::vector<std::string> Content(const std::string& text) {
  // Each line is cut into words, then turned into one normal text, so that "1" and "1.0", "1e-3"
  // and "0.001", or "e1u1\b" and "E1U1/b" compare equal while a lost, changed or moved field does
  // not. Blank lines and whole-line comments give no entry.
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    // A last line without a line feed ends at the end of the text; the next start then lies one
    // past it and the loop stops.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    std::vector<std::string> words;
    for (size_t i = 0; i < line.size();) {
      // The cast makes bytes from 0x80 up positive. As a signed char such a byte would be below
      // the space and would split or vanish from a name such as the one with 0xE9 in the fixtures.
      // The same test takes a carriage return as white space.
      if ((unsigned char)line[i] <= ' ') {
        i++;
      } else if (line[i] == '"') {
        // A quoted string is one word whatever it holds, spaces and all, and its quotes are left
        // off.
        size_t close = line.find('"', i + 1);
        words.push_back(line.substr(i + 1, close - i - 1));
        i = close + 1;
      } else {
        size_t stop = i;
        while (stop < line.size() && (unsigned char)line[stop] > ' ') stop++;
        words.push_back(line.substr(i, stop - i));
        i = stop;
      }
    }
    if (words.empty() || words[0].rfind("//", 0) == 0) continue;
    if (line.find('"') != std::string::npos) {
      // A pair of tab or space separated strings comes out as key=value, so the separator does not
      // count. Quoted values are kept byte for byte: "16.5 -8 24" is compared as text, not as
      // numbers.
      out.push_back(words[0] + "=" + (words.size() > 1 ? words[1] : ""));
      continue;
    }
    // A full Quake 2 face line has 24 words: three points of five words with their brackets, the
    // name, five texture numbers and three attributes. When the last three are all "0" the line is
    // cut to 21, so it equals one written without attributes. The Hexen II line has 22 words and
    // is left alone.
    if (words.size() == 24 && words[21] + words[22] + words[23] == "000") words.resize(21);
    std::string face;
    for (size_t i = 0; i < words.size(); i++) {
      std::string& w = words[i];
      char* stop;
      // Words 0 to 14 of a face line are its three points. They are compared in double precision,
      // the texture numbers after the name in float, matching the precision in which the reader
      // keeps each.
      bool point = words[0] == "(" && i < 15;
      double v = point ? strtod(w.c_str(), &stop) : strtof(w.c_str(), &stop);
      char number[64];
      if (!w.empty() && *stop == 0) {
        // 17 significant digits tell any two doubles apart and 9 any two floats, so equal text
        // here means equal values. Adding 0.0 turns minus zero into zero, so a "-0" in the source
        // equals the "0" that is written.
        snprintf(number, sizeof(number), point ? "%.17g" : "%.9g", v + 0.0);
        w = number;
      } else {
        // Whatever does not parse wholly as a number comes here: brackets and braces, which stay
        // as they are, and texture names, whose case and kind of slash may differ between the
        // source and the save.
        for (char& c : w) c = c == '\\' ? '/' : (char)toupper((unsigned char)c);
      }
      face += w + " ";
    }
    out.push_back(face);
  }
  return out;
}

// Read, write, read and write again: the two written files are the same bytes, and the first
// holds every field of the input in the input's order.
void ExpectRoundTrip(const std::string& source, const std::string& dir, game_id_t game) {
  // A fatal assertion leaves this function only. The calling test goes on, so one map that does
  // not open does not stop a loop over many.
  map a;
  ASSERT_TRUE(a.readMapFile(source.c_str(), game));
  // Reading must leave the document unmodified and not marked partial. A map that loses a face or
  // a brush on the way in fails here, before any text is compared.
  EXPECT_EQ(a.modified, 0);
  EXPECT_FALSE(a.partial) << a.partial_note;
  std::string first = dir + "/first.map", second = dir + "/second.map";
  ASSERT_TRUE(Save(a, first, game));
  map b;
  // The second pass reads what the first one wrote. A number that drifts a little with each save
  // would make the second file differ from the first.
  ASSERT_TRUE(b.readMapFile(first.c_str(), game));
  ASSERT_TRUE(Save(b, second, game));
  std::string written = ReadFileBytes(first);
  // The two saves are compared with their line ends as written. This alone would pass if the first
  // read lost something, since both saves would lack it, so the comparison with the source below
  // is needed as well.
  EXPECT_EQ(written, ReadFileBytes(second));
  written.erase(std::remove(written.begin(), written.end(), '\r'), written.end());
  EXPECT_EQ(Content(ReadFileBytes(source)), Content(written)) << written;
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

// The document a read of the file in pieces of about `bytes` gives.
void ReadInPieces(map& m, const std::string& file, game_id_t game, size_t bytes) {
  // The piece size goes to FilePieces and the parser draws its text from there, so a small value
  // makes lines and tokens fall across piece ends. No message box is involved; a parse that fails
  // says why in p.failure.
  FilePieces text(file.c_str(), bytes);
  ASSERT_TRUE(text.opened());
  MapParse p(file.c_str(), game);
  EXPECT_TRUE(MapParse_Text(&m, text, text.size(), p)) << p.failure;
  // Asked after the parse, when the pieces have been used, so that a read error midway is not
  // taken for the end of the text.
  EXPECT_FALSE(text.failed());
}

}  // namespace

// Runs over whatever .map files the folder holds, so a new map dropped in is tested with no change
// here. The game follows from the name alone: "q2_" is Quake 2, "h2" is Hexen II and anything else
// is Quake, so a map of another game needs the right prefix.
TEST(MapFile, RealMapsOfEveryGameRoundTrip) {
  SKIP_WITHOUT_REALDATA();
  // Face counts as in the files: nothing is dropped and nothing is invented.
  static const struct {
    // Only the maps named here have their face count checked; others still go through the round
    // trip and the read in pieces.
    const char* name;
    int faces;
  } known[] = {
      {"alignment.map", 60}, {"h2rotate.map", 84}, {"light_general.map", 1568}, {"q1_sealing.map", 78},
      {"q1_tjunc_angled_face.map", 54}, {"q2_detail_non_sealing.map", 36}, {"q2_light_group.map", 132},
      {"q2_seal_empty_rooms.map", 72},
  };
  ModelLog log;
  TempProgramDir out;
  ClassScope classes;
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(RealDataPath("maps"))) {
    std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".map") continue;
    SCOPED_TRACE(name);
    seen++;
    game_id_t game = name.rfind("q2_", 0) == 0 ? GAME_QUAKE2 : name.rfind("h2", 0) == 0 ? GAME_HEXEN2 : GAME_QUAKE;
    std::string source = entry.path().string();
    ExpectRoundTrip(source, out.dir(), game);
    map a;
    ASSERT_TRUE(a.readMapFile(source.c_str(), game));
    EXPECT_STREQ(a.world->classname, "worldspawn");
    // Read in pieces shorter than most lines: the same document.
    map pieces;
    // 61 bytes is an odd size close to the length of a face line, so the piece ends fall at ever
    // different places in the lines.
    ReadInPieces(pieces, source, game, 61);
    EXPECT_EQ(Describe(pieces), Describe(a));
    for (const auto& k : known)
      if (name == k.name) {
        EXPECT_EQ(FaceCount(a), k.faces);
      }
  }
  // The table names eight maps. Without this bound an empty or wrong folder would run the loop
  // zero times and pass.
  EXPECT_GE(seen, 8);
  // A map the compiler builds whole: a plate 0.095 units thick beside closed solids with sliver faces.
  std::string thin = RealDataPath("faults") + "/q2_missing_faces3.map";
  ExpectRoundTrip(thin, out.dir(), GAME_QUAKE2);
  map a;
  ASSERT_TRUE(a.readMapFile(thin.c_str(), GAME_QUAKE2));
  // Four brushes with 24 faces between them: the thin plate has kept its narrow sides and none of
  // the solids beside it lost a sliver.
  EXPECT_EQ(a.numBrushes(), 4);
  EXPECT_EQ(FaceCount(a), 24);
}

// Small files, each showing a way a read and a save could lose or change what the file held.
TEST(MapFile, FixturesRoundTripWhole) {
  static const struct {
    // The label is used for the trace of a failure only.
    const char* what;
    game_id_t game;
    // The texts are split into adjacent literals, one file line or a few in each. In the case with
    // high bytes a hex escape takes in as many hex digits as follow it, so the byte must be
    // followed by a character that is not one: "\xE9key" works, while a letter from a to f in
    // place of the k would be read into the number.
    const char* text;
  } cases[] = {
      {"fractional points, shifts, rotations and scales", GAME_QUAKE,
       "{\n\"classname\" \"worldspawn\"\n{\n"
       "( 16 16 0 ) ( 16 80 0 ) ( 16 16 64.25 ) base 0 0 0 1 1\n"
       "( 16 16 64.25 ) ( 80 16 64.25 ) ( 16 16 0 ) base -39.9998 0.5 22.5 0.375 1\n"
       "( 0 0 0.5 ) ( 64 0 0.5 ) ( 0 64 0.5 ) base 12.75 -3 -0.1 1 0.123456789\n"
       "( 16 80 64.25 ) ( 80 80 64.25 ) ( 16 16 64.25 ) base 0 0 0 1 1\n"
       "( 16 80 0 ) ( 80 80 0 ) ( 16 80 64.25 ) base 0 0 0 1 1\n"
       "( 80 16 0 ) ( 80 16 64.25 ) ( 80 80 0 ) base 1e-3 0 0 2.5 -1\n}\n}\n"},
      {"order of entities, pairs, brushes and faces", GAME_QUAKE,
       "{\n\"classname\" \"worldspawn\"\n\"wad\" \"a.wad\"\n\"message\" \"m\"\n{\n"
       "( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) a1 0 0 0 1 1\n( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) a2 0 0 0 1 1\n"
       "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) a3 0 0 0 1 1\n( 16 80 64 ) ( 80 80 64 ) ( 16 16 64 ) a4 0 0 0 1 1\n"
       "( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) a5 0 0 0 1 1\n( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 ) a6 0 0 0 1 1\n}\n{\n"
       "( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 ) b6 0 0 0 1 1\n( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) b5 0 0 0 1 1\n"
       "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) b3 0 0 0 1 1\n( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) b2 0 0 0 1 1\n"
       "( 16 80 64 ) ( 80 80 64 ) ( 16 16 64 ) b4 0 0 0 1 1\n( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) b1 0 0 0 1 1\n}\n}\n"
       "{\n\"classname\" \"light\"\n\"origin\" \"1 2 3\"\n\"light\" \"300\"\n}\n"
       "{\n\"target\" \"t1\"\n\"classname\" \"info_null\"\n\"origin\" \"4 5 6\"\n}\n"
       "{\n\"classname\" \"trap_shooter\"\n\"origin\" \"7 8 9\"\n}\n"},
      {"bytes from 0x80 up in keys, values and texture names", GAME_QUAKE,
       "{\n\"classname\" \"worldspawn\"\n\"message\" \"\x80\x90Welcome\xFF to\xE9 here\"\n\"\xE9key\" \"v\"\n{\n"
       "( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) \xE9tex\x80 0 0 0 1 1\n( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) b 0 0 0 1 1\n"
       "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) b 0 0 0 1 1\n( 16 80 64 ) ( 80 80 64 ) ( 16 16 64 ) b 0 0 0 1 1\n"
       "( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) b 0 0 0 1 1\n( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 ) b 0 0 0 1 1\n}\n}\n"},
      {"point entities of unknown classes and brush entities without brushes", GAME_QUAKE,
       "{\n\"classname\" \"worldspawn\"\n{\n"
       "( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) b 0 0 0 1 1\n( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) b 0 0 0 1 1\n"
       "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) b 0 0 0 1 1\n( 16 80 64 ) ( 80 80 64 ) ( 16 16 64 ) b 0 0 0 1 1\n"
       "( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) b 0 0 0 1 1\n( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 ) b 0 0 0 1 1\n}\n}\n"
       "{\n\"classname\" \"monster_nodef\"\n\"origin\" \"16.5 -8 24\"\n\"angle\" \"90\"\n}\n"
       "{\n\"classname\" \"monster_nodef\"\n\"origin\" \"-100 0 7\"\n}\n"
       "{\n\"classname\" \"info_nodef\"\n}\n"
       "{\n\"classname\" \"func_group\"\n}\n"
       "{\n\"classname\" \"light\"\n\"origin\" \"-0.5 2.25 3\"\n}\n"},
      {"Hexen II values", GAME_HEXEN2,
       "{\n\"classname\" \"worldspawn\"\n{\n"
       "( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) b 0 0 0 1 1 3\n( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) b 0 0 0 1 1 0\n"
       "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) b 0 0 0 1 1 -7\n( 16 80 64 ) ( 80 80 64 ) ( 16 16 64 ) b 0 0 0 1 1 0\n"
       "( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) b 0 0 0 1 1 0\n( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 ) b 0 0 0 1 1 0\n}\n}\n"},
      {"Quake 2 attributes", GAME_QUAKE2,
       "{\n\"classname\" \"worldspawn\"\n{\n"
       "( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) e1u1/b 0 0 0 1 1 1 2 3\n( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) e1u1/b 0 0 0 1 1\n"
       "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) e1u1/b 0 0 0 1 1 0 0 0\n( 16 80 64 ) ( 80 80 64 ) ( 16 16 64 ) e1u1/b 0 0 0 1 1\n"
       "( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) e1u1/b 0 0 0 1 1\n( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 ) e1u1/b 0 0 0 1 1 134217728 0 0\n}\n}\n"},
  };
  ModelLog log;
  TempProgramDir dir;
  ClassScope classes;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share the same file names, each writing over the one before, so a failed case
    // leaves nothing that the next one depends on.
    WriteFileBytes(dir.file("in.map"), c.text);
    ExpectRoundTrip(dir.file("in.map"), dir.dir(), c.game);
  }
}

// The plane through three points in double, as the brush builds it: normal and dist.
template <class T> std::vector<double> PlaneOf(const T p[3][3]) {
  // The two edges run from the middle point to the first and to the last, and their cross product
  // is the normal. For ( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) they are (-64 0 0) and (-64 64 0), the
  // product is (0 0 -4096) and the plane is (0 0 -1) with distance 0: the normal points out of the
  // cube, and the order of the points decides its side.
  double a[3], b[3];
  for (int i = 0; i < 3; i++) a[i] = p[0][i] - p[1][i], b[i] = p[2][i] - p[1][i];
  double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  // The three points must not lie on one line, as the length would then be 0 and the division has
  // no meaning.
  double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  for (double& c : n) c /= length;
  return {n[0], n[1], n[2], n[0] * p[1][0] + n[1] * p[1][1] + n[2] * p[1][2]};
}

// Gives the first face in document order whose name matches exactly. Names are stored in upper
// case and without their folder, so a face read as e1u1/sliver is asked for as "SLIVER". Null
// means no face has the name, which one case uses to show that a brush was dropped.
face_s* FaceNamed(map& m, const char* name) {
  for (Entity* e = m.entities.next; e != &m.entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      for (face_s* f = b->faces.next; f != &b->faces; f = f->next)
        if (!strcmp(f->texdef.name, name)) return f;
  return nullptr;
}

// Kinds of real maps that a read and a save lost: each file read, written, read and written again.
TEST(MapFile, MapsOfEveryKindKeepWhatTheyHeld) {
  static const struct {
    const char* what;
    game_id_t game;
    const char* text;
    bool roundTrip;  // both saves the same bytes, holding every field of the file
    // A plain function pointer, so the lambdas in the table can capture nothing. A check that
    // needs a file therefore builds its path from the current folder. The text passed as written
    // has its line ends folded to LF, and the log is the one shared by the whole test, earlier
    // cases included.
    void (*check)(map& read, const std::string& written, const std::string& log);
  } cases[] = {
      {"every brush in a group, the world of pairs alone", GAME_QUAKE,
       "{\n\"classname\" \"worldspawn\"\n\"message\" \"groups\"\n}\n{\n\"classname\" \"func_group\"\n{\n"
       "( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) a 0 0 0 1 1\n( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) a 0 0 0 1 1\n"
       "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) a 0 0 0 1 1\n( 16 80 64 ) ( 80 80 64 ) ( 16 16 64 ) a 0 0 0 1 1\n"
       "( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) a 0 0 0 1 1\n( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 ) a 0 0 0 1 1\n}\n}\n"
       "{\n\"classname\" \"func_group\"\n{\n"
       "( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) b 0 0 0 1 1\n( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) b 0 0 0 1 1\n"
       "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) b 0 0 0 1 1\n( 16 80 64 ) ( 80 80 64 ) ( 16 16 64 ) b 0 0 0 1 1\n"
       "( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) b 0 0 0 1 1\n( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 ) b 0 0 0 1 1\n}\n}\n",
       true,
       [](map& m, const std::string&, const std::string&) {
         // Both brushes belong to the groups and none has been moved to the world to make the map
         // look complete.
         EXPECT_EQ(m.world->numobjects, 0);
         EXPECT_EQ(m.numBrushes(), 2);
       }},
      {"Quake 2 texture names without a folder", GAME_QUAKE2,
       "{\n\"classname\" \"worldspawn\"\n{\n"
       "( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) sky1 0 0 0 1 1\n( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) region 0 0 0 1 1\n"
       "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) e1u1/floor 0 0 0 1 1\n( 16 80 64 ) ( 80 80 64 ) ( 16 16 64 ) bad/lava 0 0 0 1 1\n"
       "( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) sky1 0 0 0 1 1\n( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 ) sky1 0 0 0 1 1 4 0 0\n}\n}\n",
       true,
       [](map& m, const std::string& written, const std::string&) {
         // Found and shown under BAD/; a folder the file gave is kept, BAD/ included.
         EXPECT_STREQ(m.world->objects.next->faces.next->texdef.dir, "BAD/");
         // The line feed in the first field proves that neither a folder nor attributes were
         // added, and the last shows a bare name next to attributes the file did give. The
         // bad/lava field shows the other side: a folder that is really in the file must not be
         // taken off with those the reader supplied.
         for (const char* field : {") sky1 0 0 0 1.0 1.0\n", ") region 0 0 0", ") e1u1/floor 0", ") bad/lava 0", ") sky1 0 0 0 1.0 1.0 4 0 0\n"})
           EXPECT_NE(written.find(field), std::string::npos) << field << "\n" << written;
       }},
      {"a face whose three points lie nearly on a line, off the grid", GAME_QUAKE,
       "{\n\"classname\" \"worldspawn\"\n{\n"
       "( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) a 0 0 0 1 1\n( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) a 0 0 0 1 1\n"
       "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) a 0 0 0 1 1\n( 1024 48 64 ) ( 0 48 64 ) ( 2048.5 48.001 64.0000003 ) tilted 0 0 0 1 1\n"
       "( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) a 0 0 0 1 1\n( 80 16 0 ) ( 80.123456789012345 16 64 ) ( 80 80 0 ) a 0 0 0 1 1\n}\n}\n",
       true,
       [](map& m, const std::string& written, const std::string&) {
         static const double read[3][3] = {{1024, 48, 64}, {0, 48, 64}, {2048.5, 48.001, 64.0000003}};
         face_s* f = FaceNamed(m, "TILTED");
         ASSERT_NE(f, nullptr);
         // The points held by the face may differ from those in the file only as far as the plane
         // stays the same, so the planes are compared and not the points.
         std::vector<double> want = PlaneOf(read), got = PlaneOf(f->planepts);
         for (int i = 0; i < 4; i++) EXPECT_NEAR(got[i], want[i], 1e-9) << i;
         // Worked out from the points: the edges are (1024 0 0) and (2048.5 0.001 0.0000003), so
         // the y part of the normal is -1024 * 0.0000003, about -0.0003, against 1.024 in z.
         // Floats near 64 are about 0.000008 apart, so the 0.0000003 would round away and the y
         // part would be 0.
         EXPECT_LT(want[1], -1e-4) << "the face is tilted: a plane in float precision would lie flat";
         EXPECT_NE(written.find("( 1024 48 64 ) ( 0 48 64 ) ( 2048.5 48.001 64.0000003 ) TILTED"), std::string::npos) << written;
       }},
      {"a Quake 2 brush whose face that carries the contents bounds nothing", GAME_QUAKE2,
       "{\n\"classname\" \"worldspawn\"\n{\n"
       "( 16 80 100 ) ( 80 80 100 ) ( 16 16 100 ) e1u1/b 0 0 0 1 1 134217729 0 0\n"
       "( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) e1u1/b 0 0 0 1 1\n( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) e1u1/b 0 0 0 1 1 0 0 0\n"
       "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) e1u1/b 0 0 0 1 1\n( 16 80 64 ) ( 80 80 64 ) ( 16 16 64 ) e1u1/b 0 0 0 1 1 0 16 3\n"
       "( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) e1u1/b 0 0 0 1 1\n( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 ) e1u1/b 0 0 0 1 1\n}\n}\n",
       false,
       [](map& m, const std::string& written, const std::string& log) {
         // The first of the seven face lines is a plane at z 100 facing up, above the cube's top
         // at 64. It cuts nothing off and goes, leaving six.
         EXPECT_EQ(FaceCount(m), 6);
         // The dropped face was the one with the full contents value, and contents belong to the
         // brush as a whole, so the value has to appear on the faces that stay.
         for (face_s* f = m.world->objects.next->faces.next; f != &m.world->objects.next->faces; f = f->next)
           EXPECT_EQ(f->texdef.contents, 134217729);
         EXPECT_TRUE(m.partial);
         EXPECT_NE(log.find("], line 4: a face that bounds nothing is dropped (1 in all, the first on this line)"),
                   std::string::npos) << log;
         // Flags and value are a matter of the single face: the top keeps its own 16 and 3 while
         // its contents 0 gives way to the brush's value.
         EXPECT_NE(written.find(" e1u1/b 0 0 0 1.0 1.0 134217729 16 3\n"), std::string::npos) << written;
       }},
      {"a plate a tenth of a unit thick, whose four sides are that wide", GAME_QUAKE2, R"({
"classname" "worldspawn"
{
( -160 0 0 ) ( -160 1 0 ) ( -160 0 1 ) e1u1/plate 0 0 0 1 1
( -160 0 0 ) ( -160 0 1 ) ( -159 0 0 ) e1u1/plate 0 0 0 1 1
( 64 160 32 ) ( 65 160 32 ) ( 64 161 32 ) e1u1/plate 0 0 0 1 1
( 64 160 32.09498951659861 ) ( 64 161 32.09498951659861 ) ( 65 160 32.09498951659861 ) e1u1/plate 0 0 0 1 1 0 16 0
( 64 160 32 ) ( 65 160 32 ) ( 64 160 33 ) e1u1/plate 0 0 0 1 1
( 64 160 32 ) ( 64 160 33 ) ( 64 161 32 ) e1u1/plate 0 0 0 1 1
}
}
)",
       true,
       [](map& m, const std::string& written, const std::string& log) {
         ASSERT_EQ(m.numBrushes(), 1) << log;
         SetBrush* b = m.world->objects.next;
         EXPECT_EQ(b->CountFaces(), 6);
         // The planes lie at z 32 and 32.09498951659861. Had either been snapped to the whole
         // unit, the height would be 0 and the brush dropped.
         EXPECT_NEAR(b->maxs[2] - b->mins[2], 0.095, 1e-3);
         for (face_s* f = b->faces.next; f != &b->faces; f = f->next) EXPECT_NE(f->w, nullptr);
         EXPECT_NE(written.find(" e1u1/plate 0 0 0 1.0 1.0 0 16 0\n"), std::string::npos) << written;
       }},
      {"a cube with one edge cut off by a face a twentieth of a unit wide, its flags on it", GAME_QUAKE2, R"({
"classname" "worldspawn"
{
( 0 0 0 ) ( 0 64 0 ) ( 0 0 64 ) e1u1/b 0 0 0 1 1
( 0 0 0 ) ( 0 0 64 ) ( 64 0 0 ) e1u1/b 0 0 0 1 1
( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) e1u1/b 0 0 0 1 1
( 0 0 64 ) ( 0 64 64 ) ( 64 0 64 ) e1u1/b 0 0 0 1 1
( 0 64 0 ) ( 64 64 0 ) ( 0 64 64 ) e1u1/b 0 0 0 1 1
( 64 0 0 ) ( 64 0 64 ) ( 64 64 0 ) e1u1/b 0 0 0 1 1
( 63.95 64 0 ) ( 64 63.95 0 ) ( 64 63.95 64 ) e1u1/sliver 0 0 0 1 1 134217728 4 9
}
}
)",
       true,
       [](map& m, const std::string& written, const std::string& log) {
         ASSERT_EQ(m.numBrushes(), 1) << log;
         // The extra face runs from (63.95 64) to (64 63.95), so it takes 0.05 off two sides and
         // is about 0.07 wide. Merging corners that close would lose it, leaving six faces and
         // dropping the attributes only this face has.
         EXPECT_EQ(m.world->objects.next->CountFaces(), 7);
         face_s* sliver = FaceNamed(m, "SLIVER");
         ASSERT_NE(sliver, nullptr);
         ASSERT_NE(sliver->w, nullptr);
         EXPECT_EQ(sliver->texdef.contents, 134217728);
         EXPECT_EQ(sliver->texdef.flags, 4);
         EXPECT_EQ(sliver->texdef.value, 9);
         EXPECT_NE(written.find(") e1u1/sliver 0 0 0 1.0 1.0 134217728 4 9\n"), std::string::npos) << written;
       }},
      {"a brush whose top and bottom lie in one plane, beside a cube", GAME_QUAKE, R"({
"classname" "worldspawn"
{
( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) a 0 0 0 1 1
( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) a 0 0 0 1 1
( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) a 0 0 0 1 1
( 16 80 64 ) ( 80 80 64 ) ( 16 16 64 ) a 0 0 0 1 1
( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) a 0 0 0 1 1
( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 ) a 0 0 0 1 1
}
{
( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) flat 0 0 0 1 1
( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) flat 0 0 0 1 1
( 0 0 32 ) ( 64 0 32 ) ( 0 64 32 ) flat 0 0 0 1 1
( 16 80 32 ) ( 80 80 32 ) ( 16 16 32 ) flat 0 0 0 1 1
( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) flat 0 0 0 1 1
( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 ) flat 0 0 0 1 1
}
}
)",
       false,
       [](map& m, const std::string&, const std::string& log) {
         EXPECT_EQ(m.numBrushes(), 1);
         EXPECT_EQ(FaceNamed(m, "FLAT"), nullptr);
         EXPECT_TRUE(m.partial);
         EXPECT_NE(log.find("], line 11: the brush starting here (number 1) encloses no volume; dropped"), std::string::npos)
             << log;
       }},
      {"a Quake 2 map whose header says Quake, in a Quake 2 run: every writer and search", GAME_QUAKE2, R"(//ZEKMAPTYPE0000
{
"classname" "worldspawn"
{
( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) e1u1/detail 0 0 0 1 1 134217728 256 3
( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) e1u1/detail 0 0 0 1 1 134217728 256 3
( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) e1u1/detail 0 0 0 1 1 134217728 256 3
( 16 80 64 ) ( 80 80 64 ) ( 16 16 64 ) e1u1/detail 0 0 0 1 1 134217728 256 3
( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) e1u1/detail 0 0 0 1 1 134217728 256 3
( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 ) e1u1/detail 0 0 0 1 1 1 256 3
}
}
)",
       false,
       [](map& m, const std::string& written, const std::string&) {
         const std::string line = " e1u1/detail 0 0 0 1.0 1.0 134217728 256 3\n";
         // The type from the header is kept in the document and written back, yet the fields on a
         // face line follow the game of the run. The checks below go through the other code that
         // must make the same choice, since any that asked map_type would lose the Quake 2
         // attributes.
         EXPECT_EQ(m.map_type, GAME_QUAKE);
         EXPECT_NE(written.find("//ZEKMAPTYPE0000\n"), std::string::npos) << written;
         EXPECT_NE(written.find(line), std::string::npos) << written;
         SetBrush* b = m.world->objects.next;
         // The brush file, the selection export and the searches below work on selected brushes,
         // so this has to come before them.
         b->setSelected(true);
         // Beside the case's own files, in the test's folder.
         auto file = [](const char* name) { return (std::filesystem::current_path() / name).string(); };
         auto text = [&](const char* name) {
           std::string t = ReadFileBytes(file(name));
           t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
           return t;
         };
         ASSERT_TRUE(WriteBrushFile(&m, file("part.bru").c_str()));
         EXPECT_NE(text("part.bru").find(line), std::string::npos) << "brush file\n" << text("part.bru");
         for (int mode : {EXPORT_SELECTION, EXPORT_REGION}) {
           // The three names are the textures for the sky, wall and floor that the export puts
           // around the brushes. Finding the wall name in the output shows that these added
           // brushes get face lines too.
           exportopts_s o = {mode, 1, "e1u1/sky", "e1u1/wall", "e1u1/floor"};
           FILE* f = fopen(file("export.map").c_str(), "w");
           ASSERT_NE(f, nullptr);
           m.exportWrite(f, o);
           // Closed before the text is read back, as part of it may still be in the stream's
           // buffer.
           fclose(f);
           std::string t = text("export.map");
           EXPECT_NE(t.find(line), std::string::npos) << "export " << mode << "\n" << t;
           EXPECT_NE(t.find(") e1u1/wall 0 0 0 1.0 1.0"), std::string::npos) << "walls " << mode << "\n" << t;
           if (mode == EXPORT_SELECTION) {
             EXPECT_NE(t.find("info_player_start"), std::string::npos) << t;
           }
         }
         {
           // Stands in for the file chooser and answers it with this name. The block ends its
           // life, so a later chooser is not answered by it.
           ScriptedFiles choose({file("group.map")});
           m.groupExport(0);
           EXPECT_NE(text("group.map").find(line), std::string::npos) << "group export\n" << text("group.map");
         }
         {
           // The setting goes back at the end of its block. Without that the brush would still be
           // filtered by this option when the next one is tried, and that check would prove
           // nothing.
           SettingScope<int> detail(set.omit_detail, 1);
           EXPECT_EQ(b->CalcFiltered(), 1) << "detail filter";
         }
         {
           SettingScope<int> hint(set.omit_hint, 1);
           EXPECT_EQ(b->CalcFiltered(), 1) << "hint filter";
         }
         // The last face in the file has contents 1 and the other five 134217728, which is the mix
         // the search must find.
         EXPECT_EQ(m.MixedFaceSearch(), 1) << "mixed contents";
         // Cleared first, so that the selection seen after the search can only come from the
         // search. It is asked for in upper case with a backslash, while the file has lower case
         // and a slash.
         b->setSelected(false);
         m.selectByTexture("E1U1\\DETAIL");
         EXPECT_TRUE(b->IsSelected()) << "select by texture";
         // The edits on a copy of the save, so that the map stays as read.
         WriteFileBytes(file("copy.map"), written);
         map copy;
         ASSERT_TRUE(copy.readMapFile(file("copy.map").c_str(), GAME_QUAKE2));
         SetBrush* c = copy.world->objects.next;
         c->setSelected(true);
         {
           // The setting holds for this block alone. The first face's contents reads 0 afterwards,
           // which can happen only if the search looked at the Quake 2 attributes in spite of the
           // header.
           SettingScope<int> open(set.map_open, 1);
           copy.RemoveDetail();
           EXPECT_EQ(c->faces.next->texdef.contents, 0) << "detail search";
         }
         // Six is the number of faces on the brush, so the last one is replaced too although its
         // contents differ.
         EXPECT_EQ(copy.replaceTexture("e1u1/detail", "e1u1/other"), 6);
         EXPECT_STRCASEEQ(c->faces.next->texdef.dir, "e1u1/");
         EXPECT_STRCASEEQ(c->faces.next->texdef.name, "other");
       }},
      {"a Quake map whose header says Hexen II, in a Quake run: no value on the faces", GAME_QUAKE, R"(//ZEKMAPTYPE0001
{
"classname" "worldspawn"
{
( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) a 0 0 0 1 1
( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) a 0 0 0 1 1
( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) a 0 0 0 1 1
( 16 80 64 ) ( 80 80 64 ) ( 16 16 64 ) a 0 0 0 1 1
( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) a 0 0 0 1 1
( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 ) a 0 0 0 1 1
}
}
)",
       false,
       [](map& m, const std::string& written, const std::string&) {
         // The mirror of the case before: the header names a game with one more field on its face
         // lines, and the run's game, which has none, decides.
         EXPECT_EQ(m.map_type, GAME_HEXEN2);
         EXPECT_NE(written.find(" A 0 0 0 1.0 1.0\n"), std::string::npos) << written;
         m.world->objects.next->setSelected(true);
         std::string part = (std::filesystem::current_path() / "part.bru").string();
         ASSERT_TRUE(WriteBrushFile(&m, part.c_str()));
         std::string bru = ReadFileBytes(part);
         bru.erase(std::remove(bru.begin(), bru.end(), '\r'), bru.end());  // the text mode's line ends
         EXPECT_NE(bru.find(" A 0 0 0 1.0 1.0\n"), std::string::npos) << bru;
         // The first search alone would also match a line with a value after the scales if the
         // line end were left out, so the absence of the extra field is asked for on its own.
         EXPECT_EQ(bru.find(" A 0 0 0 1.0 1.0 0"), std::string::npos) << bru;
       }},
      {"a map that starts with a UTF-8 byte-order mark", GAME_QUAKE, "\xEF\xBB\xBF//ZEKMAPTYPE0000\n" R"({
"classname" "worldspawn"
{
( 16 16 0 ) ( 16 80 0 ) ( 16 16 64 ) a 0 0 0 1 1
( 16 16 64 ) ( 80 16 64 ) ( 16 16 0 ) a 0 0 0 1 1
( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) a 0 0 0 1 1
( 16 80 64 ) ( 80 80 64 ) ( 16 16 64 ) a 0 0 0 1 1
( 16 80 0 ) ( 80 80 0 ) ( 16 80 64 ) a 0 0 0 1 1
( 80 16 0 ) ( 80 16 64 ) ( 80 80 0 ) a 0 0 0 1 1
}
}
)",
       false,
       [](map& m, const std::string& written, const std::string& log) {
         // The three mark bytes stand before the first comment. The reader must step over them and
         // still see the header line; Content has no such step and would take that line for a
         // field, which is why the strict comparison with the source is off for this case.
         EXPECT_EQ(m.numBrushes(), 1) << log;
         EXPECT_FALSE(m.partial) << m.partial_note;
         // A search backwards that may start only at 0 is a test of what the text begins with, so
         // the mark is gone from the save.
         EXPECT_EQ(written.rfind("//ZEKGROUPS", 0), 0u) << "no mark written back\n" << written;
       }},
      {"a world of pairs beside an external map's reference, no brush anywhere", GAME_QUAKE, R"({
"classname" "worldspawn"
"message" "outer"
}
{
"classname" "misc_external_map"
"origin" "64 0 0"
"_external_map_file" "inner.map"
}
)",
       true,
       [](map& m, const std::string& written, const std::string&) {
         // There is no brush in the whole map, and yet it saves: the pairs that name the other map
         // are content enough.
         EXPECT_EQ(m.world->numobjects, 0);
         EXPECT_NE(written.find("\"_external_map_file\"\t\"inner.map\""), std::string::npos) << written;
       }},
      {"point entities only", GAME_QUAKE, R"({
"classname" "worldspawn"
}
{
"classname" "light"
"origin" "0 0 64"
}
)",
       true,
       [](map&, const std::string& written, const std::string&) {
         EXPECT_NE(written.find("\"origin\"\t\"0 0 64\""), std::string::npos) << written;
       }},
      {"typed origin (box moved, file holds it)", GAME_QUAKE, R"({
"classname" "worldspawn"
}
{
"classname" "info_player_start"
"origin" "-240 80 56"
}
)",
       true,
       [](map& m, const std::string&, const std::string&) {
         Entity* start = m.entities.next;
         while (start != &m.entities && strcmp(start->classname, "info_player_start")) start = start->next;
         // Reaching the list head means the entity was not found; the head is not an entity with
         // boxes to look at.
         ASSERT_NE(start, &m.entities);
         // As the key dialog gives the pair: what is not three numbers inside the world changes nothing.
         for (const char* refused : {"12 -3", "1 2 3 x", "a b c", "0 0 40000", ""}) {
           // One value for each way to fail: too few numbers, something after the third, no
           // numbers, one outside the world, and nothing at all. The pair and the box are checked
           // afterwards, so a refusal that changed one of them first would show.
           EXPECT_FALSE(start->editKey("origin", refused)) << refused;
         }
         EXPECT_STREQ(start->valueForQKey("origin"), "-240 80 56");
         // The class's low corner is at -16 in x, and -240 - 16 gives -256: the box is still where
         // the file put it.
         EXPECT_EQ(start->objects.next->mins[0], -256);
         ASSERT_TRUE(start->editKey("origin", " 100 -20.5 40 "));
         // From the typed origin 100 -20.5 40: 100 - 16 = 84, -20.5 - 16 = -36.5 and 40 - 24 = 16.
         // The spaces around the typed text do no harm to the numbers.
         const float want[3] = {84, -36.5f, 16};  // the class's box from (-16 -16 -24)
         for (int i = 0; i < 3; i++) EXPECT_EQ(start->objects.next->mins[i], want[i]) << i;
         // The case's own save, in the test's folder, written again with the typed origin.
         std::string out = (std::filesystem::current_path() / "out.map").string();
         std::string again = Written(m, out, GAME_QUAKE);
         // The value is stored and saved as typed, outer spaces included, and is not formatted
         // anew from the box.
         EXPECT_NE(again.find("\"origin\"\t\" 100 -20.5 40 \""), std::string::npos) << again;
         map back;
         ASSERT_TRUE(back.readMapFile(out.c_str(), GAME_QUAKE));
         for (Entity* e = back.entities.next; e != &back.entities; e = e->next)
           if (!strcmp(e->classname, "info_player_start")) {
             ASSERT_EQ(e->numobjects, 1);
             for (int i = 0; i < 3; i++) EXPECT_EQ(e->objects.next->mins[i], want[i]) << i;
           }
       }},
  };
  ModelLog log;
  TempProgramDir dir;
  ClassScope classes;
  // One case failing to read or save leaves the others to run.
  auto run = [&](const auto& c) {
    SCOPED_TRACE(c.what);
    // Written sets the game for its own save only. The checks call other writers and searches,
    // which need the run's game as well, so it is held here for the whole case.
    GameScope game(c.game);
    ScriptedPrompts prompts;
    std::string in = dir.file("in.map");
    WriteFileBytes(in, c.text);
    if (c.roundTrip) ExpectRoundTrip(in, dir.dir(), c.game);
    // Read afresh, as the documents inside ExpectRoundTrip are gone when it returns, and the cases
    // that skip it need a document too.
    map m;
    ASSERT_TRUE(m.readMapFile(in.c_str(), c.game));
    std::string written = Written(m, dir.file("out.map"), c.game);
    c.check(m, written, log.text());
    // What the save wrote reads back the same again.
    map back;
    // By now the check may have changed the document, and this compares it with out.map. A check
    // that edits must therefore either work on a copy, as the detail case does, or write out.map
    // again, as the typed origin does.
    ASSERT_TRUE(back.readMapFile(dir.file("out.map").c_str(), c.game));
    // Holds for input that was read only in part as well: what could not be kept has been dropped,
    // so the save has nothing left to complain about.
    EXPECT_FALSE(back.partial) << back.partial_note;
    EXPECT_EQ(Describe(back), Describe(m));
  };
  for (const auto& c : cases) run(c);
  // A map with no brush at all is still refused.
  ScriptedPrompts prompts;
  WriteFileBytes(dir.file("in.map"), "{\n\"classname\" \"worldspawn\"\n}\n{\n\"classname\" \"func_group\"\n}\n");
  map empty;
  ASSERT_TRUE(empty.readMapFile(dir.file("in.map").c_str(), GAME_QUAKE));
  // The world has no brush and the other entity is a brush class with none either. The map with a
  // light above also has no brush but saves, so it is the point entity that makes the difference.
  EXPECT_FALSE(empty.writeMapFile(dir.file("empty.map").c_str(), MAP_WITH_HEADER, MAP_EVERY_BRUSH));
  ASSERT_FALSE(prompts.boxes.empty());
  EXPECT_EQ(prompts.boxes.back().text, "Nothing to save...\nMap must have at least one world brush!");
  EXPECT_FALSE(std::filesystem::exists(dir.file("empty.map")));
}

// A map goes to the file in blocks, more than the writer holds at once and across its flushes:
// nothing is lost or doubled where one block ends and the next begins. Blocks of a few hundred
// bytes let a small map cross as many block ends as one of megabytes does with the real size.
TEST(MapFile, MapLargerThanOneWriteBlockRoundTrips) {
  struct BlockScope {
    // The initializer sets the small block size and keeps the old one in a single step. The
    // destructor puts it back even when an assertion leaves the test early, so later tests write
    // with the real size.
    size_t was = Map_SetWriteBlock(700);
    ~BlockScope() { Map_SetWriteBlock(was); }
  } blocks;
  std::string text = "{\n\"classname\" \"worldspawn\"\n";
  // Twenty cubes to a row and twenty rows: x runs from -640 in steps of 64 with cubes 48 wide, y
  // from -600 in steps of 80 with cubes 64 deep. They do not touch, and the last ends at x 624 and
  // y 984. The changing number of digits and the names w0 to w12 make the brushes' texts differ in
  // length.
  for (int i = 0; i < 400; i++) {
    // Cubes side by side inside the world's bounds, of sizes that shift where each block ends.
    std::string x0 = std::to_string(i % 20 * 64 - 640), x1 = std::to_string(i % 20 * 64 - 592),
                y0 = std::to_string(i / 20 * 80 - 600), y1 = std::to_string(i / 20 * 80 - 536),
                z = std::to_string(i % 7 * 16 + 16);
    auto point = [](const std::string& x, const std::string& y, const std::string& zz) {
      return "( " + x + " " + y + " " + zz + " ) ";
    };
    // The six faces come in the order and with the winding of CUBE_Q1, only with other bounds.
    // Points in another order would turn a plane around and the brush would not close.
    text += "{\n" + point(x0, y0, "0") + point(x0, y1, "0") + point(x0, y0, z) + "w" + std::to_string(i % 13) +
            " 0 0 0 1 1\n" + point(x0, y0, z) + point(x1, y0, z) + point(x0, y0, "0") + "w 0 0 0 1 1\n" +
            point(x0, y0, "0") + point(x1, y0, "0") + point(x0, y1, "0") + "w 0 0 0 1 1\n" + point(x0, y1, z) +
            point(x1, y1, z) + point(x0, y0, z) + "w 0 0 0 1 1\n" + point(x0, y1, "0") + point(x1, y1, "0") +
            point(x0, y1, z) + "w 0 0 0 1 1\n" + point(x1, y0, "0") + point(x1, y0, z) + point(x1, y1, "0") +
            "w 0 0 0 1 1\n}\n";
  }
  text += "}\n{\n\"classname\" \"light\"\n\"origin\" \"1 2 3\"\n}\n";
  // Well over a hundred blocks, so the writer's queue fills and waits on the way.
  ASSERT_GT(text.size(), 150u * 700);
  ModelLog log;
  TempProgramDir dir;
  ClassScope classes;
  WriteFileBytes(dir.file("in.map"), text);
  // The byte comparison of the two saves and the comparison with the source between them show a
  // lost, doubled or swapped block.
  ExpectRoundTrip(dir.file("in.map"), dir.dir(), GAME_QUAKE);
}

// A file seen in memory gets its end from the zeros after its last byte, which a file ending on a
// page boundary has no room for: sizes on either side of one and two pages read alike, the last
// byte the entity's closing brace.
TEST(MapFile, MapEndingNearAPageBoundaryReadsWhole) {
  ModelLog log;
  TempProgramDir dir;
  ClassScope classes;
  const std::string light = "{\n\"classname\" \"light\"\n\"origin\" \"1 2 3\"\n}";
  // Pages of 4096 bytes: one byte under, exactly on and one over the first end, then the same
  // around the second without the one over. The exact sizes are the hard ones, as no zero follows
  // the text in its last page.
  for (size_t size : {4095u, 4096u, 4097u, 8191u, 8192u}) {
    SCOPED_TRACE(size);
    std::string text = CUBE_Q1 + std::string("//");
    // The comment line is padded to fill the gap: from the wanted size go the text so far, one
    // byte for the line feed and the light's text. The light thus ends exactly at the wanted size,
    // with no line feed after its brace.
    text += std::string(size - text.size() - 1 - light.size(), 'x') + "\n" + light;
    ASSERT_EQ(text.size(), size);
    WriteFileBytes(dir.file("in.map"), text);
    map m;
    ScriptedPrompts prompts;
    ASSERT_TRUE(m.readMapFile(dir.file("in.map").c_str(), GAME_QUAKE));
    EXPECT_FALSE(m.partial) << m.partial_note;
    EXPECT_EQ(m.numentities, 2);
    EXPECT_EQ(FaceCount(m), 6);
    // The light is the last entity and its brace the last byte. If the end were missed by a byte,
    // this entity would be reported as unclosed or not be there.
    EXPECT_STREQ(m.entities.prev->classname, "light");
    EXPECT_TRUE(prompts.boxes.empty());
  }
}

// What the fixtures above keep in the document itself.
TEST(MapFile, ReadKeepsNumbersOrderAndEntitiesAsRead) {
  ModelLog log;
  TempProgramDir dir;
  ClassScope classes;
  WriteFileBytes(dir.file("in.map"), CUBE_Q1 + std::string("{\n\"classname\" \"monster_nodef\"\n\"origin\" \"16.5 -8 24\"\n}\n"
                                                          "{\n\"classname\" \"monster_nodef\"\n}\n{\n\"classname\" \"func_group\"\n}\n"));
  map m;
  ASSERT_TRUE(m.readMapFile(dir.file("in.map").c_str(), GAME_QUAKE));
  // The faces in the file's order, the third with its points as read.
  face_s* f = m.world->objects.next->faces.next->next->next;
  // The third line of CUBE_Q1 has (64 0 0) as its second point. Reading it back unchanged shows
  // that neither the order nor the points were rebuilt from the finished solid, whose corners lie
  // at 16 and 80.
  EXPECT_FLOAT_EQ(f->planepts[1][0], 64);
  std::vector<std::string> classes_read;
  for (Entity* e = m.entities.next; e != &m.entities; e = e->next) classes_read.push_back(e->classname);
  EXPECT_EQ(classes_read, (std::vector<std::string>{"worldspawn", "monster_nodef", "monster_nodef", "func_group"}));
  // The class is not in the list, but the entity has an origin, and that makes it a point entity:
  // it gets a box of 8 units to each side, here from 16.5 - 8 = 8.5 in x and up to 24 + 8 = 32 in
  // z.
  Entity* unknown = m.world->next;
  EXPECT_FALSE(unknown->isModifiable());
  ASSERT_EQ(unknown->numobjects, 1);  // its default box, drawn, never written
  EXPECT_FLOAT_EQ(unknown->objects.next->mins[0], 8.5f);
  EXPECT_FLOAT_EQ(unknown->objects.next->maxs[2], 32);
  Entity* group = m.entities.prev;
  EXPECT_TRUE(group->isModifiable());
  // A known brush class that came without brushes stays empty and gets no box, unlike the unknown
  // class with an origin.
  EXPECT_EQ(group->numobjects, 0);
  EXPECT_TRUE(wasBad);
  // One warning for the class, however many entities use it.
  std::string text = log.text();
  size_t first = text.find("monster_nodef] has no definition");
  ASSERT_NE(first, std::string::npos) << text;
  // The search goes on one character after the first hit, so a second warning for the same class
  // would be found although two entities use it.
  EXPECT_EQ(text.find("monster_nodef] has no definition", first + 1), std::string::npos);
  EXPECT_FALSE(m.partial);
}

// One face line of the cube is swapped for the row's line, then checked in memory and in the save.
// Quake and Hexen II names are stored and written in upper case. Quake 2 names are split at the
// slash, stored in upper case and written in lower case with a forward slash, and attributes that
// were absent stay absent.
TEST(MapFile, FaceLineOfEachGame) {
  ModelLog log;
  TempProgramDir dir;
  std::string in = dir.file("in.map"), saved = dir.file("out.map");
  static const struct {
    game_id_t game;
    const char* line;     // the first face of the cube as read
    const char* name;     // then stored as
    const char* dir;
    int contents, flags, value;
    // Whole shifts and rotations are written without a decimal point, whole scales with one: the
    // five numbers -9 10 -99 100 -1000 come out as -9 10 -99 100.0 -1000.0.
    const char* written;  // and written back
  } cases[] = {
      {GAME_QUAKE, "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) base_floor 3.75 -2.5 90 0.5 2", "BASE_FLOOR", "", 0, 0, 0,
       "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) BASE_FLOOR 3.75 -2.5 90 0.5 2.0"},
      {GAME_HEXEN2, "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) rtex052 -0 -0 -0 1 1 7", "RTEX052", "", 0, 0, 7,
       "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) RTEX052 0 0 0 1.0 1.0 7"},
      {GAME_QUAKE2, "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) e1u1/Floor1_3 0 0 0 1 1 134217728 4 10", "FLOOR1_3", "E1U1/",
       134217728, 4, 10, "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) e1u1/floor1_3 0 0 0 1.0 1.0 134217728 4 10"},
      {GAME_QUAKE2, "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) e1u1\\floor1_3 0 0 0 1 1", "FLOOR1_3", "E1U1/", 0, 0, 0,
       "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) e1u1/floor1_3 0 0 0 1.0 1.0"},
      // Tabs, fractions and exponent forms in the plane points.
      {GAME_QUAKE, "(\t0 0.5 0 )\t( 6.4e1 0 0 ) ( 0 64.9 -0 ) base_floor 0 0 0 1 1", "BASE_FLOOR", "", 0, 0, 0,
       "( 0 0.5 0 ) ( 64 0 0 ) ( 0 64.9 0 ) BASE_FLOOR 0 0 0 1.0 1.0"},
      // Whole numbers of every count of digits, either sign, written as they were read.
      {GAME_QUAKE, "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) base_floor -9 10 -99 100 -1000", "BASE_FLOOR", "", 0, 0, 0,
       "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) BASE_FLOOR -9 10 -99 100.0 -1000.0"},
      {GAME_QUAKE, "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) base_floor 12345 -654321 7654321 -16777216 123456000", "BASE_FLOOR",
       "", 0, 0, 0, "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) BASE_FLOOR 12345 -654321 7654321 -16777216.0 123456000.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string text = CUBE_Q1;
    const char* face = "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) base_floor 0 0 0 1.0 1.0";
    // Only the third line of CUBE_Q1 has its scales as "1.0 1.0", so the search text must keep
    // that form to be found.
    text.replace(text.find(face), strlen(face), c.line);
    WriteFileBytes(in, text);
    map m;
    ScriptedPrompts prompts;
    ASSERT_TRUE(m.readMapFile(in.c_str(), c.game));
    EXPECT_EQ(FaceCount(m), 6);
    SetBrush* b = m.world->objects.next;
    face_s* f = nullptr;
    // The face is found by its second point, (64 0 0), which no other face of the cube has. A new
    // row must keep that point, in whatever notation; "6.4e1 0 0" does.
    for (face_s* g = b->faces.next; g != &b->faces; g = g->next)
      if (g->planepts[1][0] == 64 && g->planepts[1][1] == 0 && g->planepts[1][2] == 0) f = g;
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->texdef.name, c.name);
    EXPECT_STREQ(f->texdef.dir, c.game == GAME_QUAKE2 ? c.dir : "");
    EXPECT_EQ(f->texdef.contents, c.contents);
    EXPECT_EQ(f->texdef.flags, c.flags);
    EXPECT_EQ(f->texdef.value, c.value);
    std::string out = Written(m, saved, c.game);
    // The line feeds on both sides make this a match of the whole line, so an extra field at its
    // end fails.
    EXPECT_NE(out.find(std::string("\n") + c.written + "\n"), std::string::npos) << out;
  }
}

// In Quake 2 a name without a folder points nowhere, so the reader files it under BAD/ for the
// editor's use. The test follows such a name into the document and back out, where the folder must
// not show.
TEST(MapFile, QuakeMapInQuake2ModeWarnsOnceAndGetsBadDirectory) {
  ModelLog log;
  TempProgramDir dir;
  std::string in = dir.file("in.map");
  WriteFileBytes(in, CUBE_Q1);
  map m;
  // The answers are used in the order the boxes appear: OK to the warning, then No to the offer,
  // so the texture references stay as the read left them.
  ScriptedPrompts prompts({PROMPT_IDOK, PROMPT_IDNO});
  ASSERT_TRUE(m.readMapFile(in.c_str(), GAME_QUAKE2));
  // The warning once, then the offer to load the old wad files.
  ASSERT_EQ(prompts.boxes.size(), 2u);
  EXPECT_EQ(prompts.boxes[0].caption, "ZEK - Open Map");
  EXPECT_EQ(prompts.boxes[1].text, "Load old .wad files and update texture references ? ");
  EXPECT_TRUE(loadMessageGiven);
  face_s* f = m.world->objects.next->faces.next;
  ASSERT_TRUE(m.world->isModifiable());
  EXPECT_STREQ(f->texdef.dir, "BAD/");
  EXPECT_STREQ(f->texdef.name, "BASE_FLOOR");
  // Found and shown under BAD/, written as it was read.
  std::string written = Written(m, dir.file("out.map"), GAME_QUAKE2);
  EXPECT_NE(written.find(") base_floor 0 0 0 1.0 1.0\n"), std::string::npos) << written;
  // The upper-case folder of the document would be written in lower case, which is the form to
  // look for.
  EXPECT_EQ(written.find("bad/"), std::string::npos) << written;
}

// A Quake 2 open that has everything to say says it in this order: the read's own messages (Quake
// texture names, then what it left out and where the file does not fit the game), then the texture
// set's (a folder that is missing, then the offer of the old wad files).
TEST(MapFile, Quake2OpenShowsItsMessagesInOrder) {
  ModelLog log;
  TempProgramDir dir;
  std::string in = dir.file("in.map");
  std::string text = CUBE_Q1;
  text.insert(text.find("{\n("), "\"_dirload\" \"e1u1\"\n\"wad\" \"old.wad\"\n");
  const char* face = "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) base_floor 0 0 0 1.0 1.0";
  text.replace(text.find(face), strlen(face), "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) e1u1/x 0 0 0 1 1 8 16 0 5");
  text.insert(text.rfind("}"), "{\n( 0 0 0 ( 0 64 0 ) ( 64 0 0 ) e1u1/x 0 0 0 1 1\n}\n");
  WriteFileBytes(in, text);
  char saved[sizeof(set.texture_path)];
  snprintf(saved, sizeof(saved), "%s", set.texture_path);
  // The fresh folder has no e1u1 in it, which brings up the message about the missing path.
  snprintf(set.texture_path, sizeof(set.texture_path), "%s", dir.dir().c_str());
  map m;
  ScriptedPrompts prompts({PROMPT_IDOK, PROMPT_IDOK, PROMPT_IDOK, PROMPT_IDNO});
  EXPECT_TRUE(m.readMapFile(in.c_str(), GAME_QUAKE2));
  // Put back before the first fatal assertion, which would leave the test with the setting still
  // pointing to a folder about to be removed.
  snprintf(set.texture_path, sizeof(set.texture_path), "%s", saved);
  static const struct {
    const char* caption;
    const char* text;  // the start of the box's text
  } order[] = {
      {"ZEK - Open Map", "ZEK is currently running in Quake 2 mode"},
      {"ZEK - Open Map", "Map file [%s] was read only in part.\n\nLine 14: a face line lacks its \")\""},
      {"ZEK Load Map", "Path [e1u1\\] does not exist in ["},
      {"ZEK Load Map", "Load old .wad files and update texture references ? "},
  };
  ASSERT_EQ(prompts.boxes.size(), std::size(order));
  for (size_t i = 0; i < std::size(order); i++) {
    SCOPED_TRACE(i);
    char start[400];
    // The expected text doubles as a format. Only the row about the partial read has a place for
    // the path; the others ignore the argument.
    snprintf(start, sizeof(start), order[i].text, in.c_str());
    EXPECT_EQ(prompts.boxes[i].caption, order[i].caption);
    EXPECT_EQ(prompts.boxes[i].text.rfind(start, 0), 0u) << prompts.boxes[i].text;
  }
  // One box tells both things about the read: the brush that was left out and the face line with
  // too many fields.
  EXPECT_NE(prompts.boxes[1].text.find("does not match the game (Quake 2): 1 face lines, the first at line 8,"),
            std::string::npos) << prompts.boxes[1].text;
  EXPECT_TRUE(m.partial);
}

// A texture folder named by the world but absent on disk is reported once and skipped. The open
// still succeeds, and no texture set is counted. The old-wad offer stays away, as the world has no
// wad pair here.
TEST(MapFile, Quake2TextureDirectoryMissingFromTheTextureFolder) {
  ModelLog log;
  TempProgramDir dir;
  std::string in = dir.file("in.map");
  WriteFileBytes(in, "{\n\"classname\" \"worldspawn\"\n\"_dirload\" \"e1u1\"\n}\n");
  char saved[sizeof(set.texture_path)];
  snprintf(saved, sizeof(saved), "%s", set.texture_path);
  snprintf(set.texture_path, sizeof(set.texture_path), "%s", dir.dir().c_str());
  map m;
  ScriptedPrompts prompts;
  EXPECT_TRUE(m.readMapFile(in.c_str(), GAME_QUAKE2));
  snprintf(set.texture_path, sizeof(set.texture_path), "%s", saved);
  ASSERT_EQ(prompts.boxes.size(), 1u);
  EXPECT_EQ(prompts.boxes[0].text, "Path [e1u1\\] does not exist in [" + dir.dir() + "\\], skipping...");
  EXPECT_EQ(prompts.boxes[0].caption, "ZEK Load Map");
  EXPECT_EQ(m.numwads, 0);
}

// Carriage returns and tabs are white space to the reader, so they must not end up in a value. The
// rest follows a light through the read, the save and a move, in which its origin pair and its box
// have to agree.
TEST(MapFile, CrLfEntityOnlyAndPointEntities) {
  ModelLog log;
  TempProgramDir dir;
  ClassScope classes;
  std::string in = dir.file("in.map");
  // An entity-only file: the world stays without brushes, the light gets its box at its origin.
  WriteFileBytes(in, "{\r\n\"classname\"\t\"worldspawn\"\r\n\"wad\"\t\"x.wad\"\r\n}\r\n"
                     "{\r\n\"classname\" \"light\"\r\n\"origin\" \"16 32 48\"\r\n}\r\n");
  map m;
  ASSERT_TRUE(m.readMapFile(in.c_str(), GAME_QUAKE));
  EXPECT_EQ(m.numentities, 2);
  EXPECT_STREQ(m.world->valueForQKey("wad"), "x.wad");
  EXPECT_EQ(m.world->numobjects, 0);
  // The map has two entities, so the light is the world's neighbour. The test for the list head
  // lets it stand on either side.
  Entity* light = m.world->next == &m.entities ? m.world->prev : m.world->next;
  EXPECT_STREQ(light->classname, "light");
  EXPECT_FALSE(light->isModifiable());
  // The light's box reaches 8 below its origin: 48 - 8 = 40.
  EXPECT_FLOAT_EQ(light->objects.next->mins[2], 40);
  // Nothing is invented and nothing refused: the world of pairs is saved with the light, unasked.
  ScriptedPrompts prompts;
  EXPECT_TRUE(m.writeMapFile(dir.file("out.map").c_str(), MAP_WITH_HEADER, MAP_EVERY_BRUSH));
  EXPECT_NE(ReadFileBytes(dir.file("out.map")).find("\"origin\"\t\"16 32 48\""), std::string::npos);
  EXPECT_TRUE(prompts.boxes.empty());
  // A moved box writes its new origin.
  sb_translate[0] = 8, sb_translate[1] = sb_translate[2] = 0;
  light->objects.next->translate();
  // Moving the box does not touch the pair. This call works the origin out again from where the
  // box now stands, 16 + 8 = 24 in x, so it has to follow the move.
  light->setOriginKey();
  EXPECT_STREQ(light->valueForQKey("origin"), "24 32 48");
}

// The header comments carry what the game's own format has no place for: groups with colour and
// visibility, camera positions and the type of map, plus a group and a lock on each brush. The
// test takes them in, checks them in the document, then looks for the same lines in the save.
TEST(MapFile, HeaderAndGroupCommentsRoundTrip) {
  ModelLog log;
  TempProgramDir dir;
  std::string in = dir.file("in.map");
  std::string text = std::string("//ZEKGROUPS0003\n//ZEKGROUPINFO\"None\" \"255 255 255\" \"1\"\n"
                                 "//ZEKGROUPINFO\"Walls\" \"10 20 30\" \"0\"\n//ZEKGROUPINFO\"---\" \"0 0 0\" \"2\"\n"
                                 "//ZEKCAMERAS0005\n//\"1.0 2.0 3.0 0 90 180\"\n//ZEKMAPTYPE0007\n") + CUBE_Q1;
  // The offset of 2 steps over the brace and its line feed, so the comment is the first line
  // inside the brush. It says group 1 and locked.
  text.insert(text.find("{\n(") + 2, "//\"0001\" \"1\"\n");
  WriteFileBytes(in, text);
  map m;
  ScriptedPrompts prompts;
  ASSERT_TRUE(m.readMapFile(in.c_str(), GAME_QUAKE));
  // The stored type is Quake 2 while the game is Quake: said at once, and the map is partial.
  ASSERT_EQ(prompts.boxes.size(), 1u);
  EXPECT_NE(prompts.boxes[0].text.find("Map file [" + in + "] does not match the game (Quake): it is stored as a Quake 2 map."),
            std::string::npos)
      << prompts.boxes[0].text;
  EXPECT_TRUE(m.partial);
  ASSERT_EQ(m.groups->count, 3);
  EXPECT_STREQ(m.groups->GetName(1), "Walls");
  EXPECT_EQ(m.groups->entries[1].red, 10);
  EXPECT_EQ(m.groups->entries[1].blue, 30);
  EXPECT_EQ(m.groups->GetVisible(1), 0);
  EXPECT_TRUE(m.groups->IsSpacer(2));
  EXPECT_FLOAT_EQ(m.cameras[0][2], 3);
  // The line stores angles in degrees and the document in radians: the second angle, 90, becomes
  // half of pi.
  EXPECT_NEAR(m.camera_angles[0][1], 3.14159265f / 2, 1e-5);
  // The header's 0007 is taken as Quake 2, and the save below writes that type as 0002, so the
  // number does not survive in its old form.
  EXPECT_EQ(m.map_type, GAME_QUAKE2);
  SetBrush* b = m.world->objects.next;
  EXPECT_EQ(b->group, 1);
  EXPECT_TRUE(b->IsLocked());
  // The brush's visibility comes from its group, and "Walls" has 0 in its last field.
  EXPECT_FALSE(b->IsDrawable()) << "its group is hidden in the file";
  // The header is read whole from pieces shorter than its lines.
  map pieces;
  // Even the word ZEKGROUPS is longer than a piece of 8 bytes, so a line's keyword as well as its
  // values are put together across pieces.
  ReadInPieces(pieces, in, GAME_QUAKE, 8);
  ASSERT_EQ(pieces.groups->count, 3);
  EXPECT_STREQ(pieces.groups->GetName(1), "Walls");
  EXPECT_FLOAT_EQ(pieces.cameras[0][2], 3);
  EXPECT_EQ(pieces.map_type, GAME_QUAKE2);
  EXPECT_EQ(pieces.world->objects.next->group, 1);

  std::string out = Written(m, dir.file("out.map"), GAME_QUAKE);
  EXPECT_EQ(out.rfind("//ZEKGROUPS0003\n//ZEKGROUPINFO\"None\" \"255 255 255\" \"1\"\n"
                      "//ZEKGROUPINFO\"Walls\" \"10 20 30\" \"0\"\n//ZEKGROUPINFO\"---\" \"0 0 0\" \"2\"\n"
                      "//ZEKCAMERAS0005\n//\"1.0 2.0 3.0 0 90 180\"\n",
                      0),
            0u)
      << out;
  // The type is the last header line, and the world starts right after it.
  EXPECT_NE(out.find("//ZEKMAPTYPE0002\n{\n\"classname\"\t\"worldspawn\"\n{\n"), std::string::npos);
  EXPECT_NE(out.find("{\n//\"0001\" \"1\"\n( "), std::string::npos);
  // Group numbers of every width keep the form of the line.
  static const struct {
    // The number is padded with zeros to four characters and grows when it needs more: 42 gives
    // 0042 and 12345 stays whole. The minus sign counts as one of the four, so -1 gives -001.
    int group;
    const char* line;
  } groups[] = {{42, "{\n//\"0042\" \"1\"\n( "}, {12345, "{\n//\"12345\" \"1\"\n( "}, {-1, "{\n//\"-001\" \"1\"\n( "}};
  for (const auto& g : groups) {
    b->group = g.group;
    EXPECT_NE(Written(m, dir.file("groups.map"), GAME_QUAKE).find(g.line), std::string::npos) << g.line;
  }
  // Back to a group that the table has, as the loop set numbers far outside it.
  b->group = 1;
  // Without the header the compile tools get neither comments nor the world's pairs.
  std::string plain = Written(m, dir.file("plain.map"), GAME_QUAKE, MAP_NO_HEADER);
  EXPECT_EQ(plain.find("//"), std::string::npos);

  // A group number beyond the table is clamped to its last entry.
  text = CUBE_Q1;
  // The lock field is left out this time. With no header the table ends at entry 0, so group 40
  // becomes 0, and a missing lock reads as unlocked.
  text.insert(text.find("{\n(") + 2, "//\"0040\"\n");
  WriteFileBytes(in, text);
  map n;
  ASSERT_TRUE(n.readMapFile(in.c_str(), GAME_QUAKE));
  EXPECT_EQ(n.world->objects.next->group, 0);
  EXPECT_FALSE(n.world->objects.next->IsLocked());
}

// The small parsers behind the header, called directly. A line that is not theirs gives -1 or 0
// and leaves the decision to the caller, while a line with the right shape but unreadable values
// is accepted with defaults.
TEST(MapFile, HeaderLineParsers) {
  EXPECT_EQ(Parse_ZEKGroups("//ZEKGROUPS0012"), 12);
  EXPECT_EQ(Parse_ZEKGroups("//ZEKGROUP"), -1);
  EXPECT_EQ(Parse_ZEKMapType("// Game: Quake"), -1);
  groupinfo_s g;
  // The line has its three fields, so it counts, but neither the colour nor the visibility is a
  // number. The group then takes the foreground colour and is visible, so it cannot vanish from
  // view through a damaged line.
  EXPECT_EQ(Parse_ZEKGroupInfo("//ZEKGROUPINFO\"A\" \"nonsense\" \"x\"", &g), 1);
  EXPECT_EQ(g.color, (COLORREF)set.color_foreground);
  EXPECT_EQ(g.visible, 1);
  // Without the third field the line is refused whole.
  EXPECT_EQ(Parse_ZEKGroupInfo("//ZEKGROUPINFO\"A\" \"1 2 3\"", &g), 0);
  const char* favs = ";; a ;b;;c\x01";
  // The parser moves this cursor along, so one call gives one name. Empty entries between the
  // semicolons are passed over, spaces around a name are cut, and the control character after the
  // c does not become part of it.
  const char* cursor = favs;
  char name[64];
  std::vector<std::string> names;
  while (Parse_ZEKNextFav(&cursor, name, sizeof(name))) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
  // A missing list counts as one entry, and otherwise the count is one more than the number of
  // separators. The result is therefore not proof that a name is there.
  EXPECT_EQ(CountWads(nullptr), 1);
  EXPECT_EQ(CountWads("a.wad;b.wad;c.wad"), 3);
  char d[32], n[32];
  // A slash in first place is the folder itself, so the name after it is kept whole.
  SplitBase("/SKY", d, n);
  EXPECT_STREQ(d, "/");
  EXPECT_STREQ(n, "SKY");
}

// The split is at the first slash of either kind, and the folder keeps a forward slash at its end:
// "a/b/c" gives "a/" and "b/c". With no slash the folder is empty, and with nothing after the
// slash the name is.
TEST(MapFile, SplitBaseQuietCases) {
  struct {
    const char* full;
    const char* dir;
    const char* name;
  } cases[] = {
      {"e1u1\\floor_3", "e1u1/", "floor_3"},
      {"a/b/c", "a/", "b/c"},
      {"wall1", "", "wall1"},
      {"/sky", "/", "sky"},
      {"e1u1/", "e1u1/", ""},
  };
  for (auto& c : cases) {
    // Filled beforehand, so an empty result has to be written by the function and cannot be a
    // leftover.
    char d[64] = "x", n[64] = "x";
    SplitBaseQuiet(c.full, d, sizeof(d), n, sizeof(n));
    EXPECT_STREQ(d, c.dir) << c.full;
    EXPECT_STREQ(n, c.name) << c.full;
  }
  char d[8] = "keep", n[8] = "keep";
  // A null name leaves both buffers alone, so callers see what they had in them.
  SplitBaseQuiet(nullptr, d, sizeof(d), n, sizeof(n));
  EXPECT_STREQ(d, "keep");
  EXPECT_STREQ(n, "keep");
  // The folder is longer than its buffer of 8. It is cut to 7 characters and the closing zero,
  // losing its slash.
  SplitBaseQuiet("averylongdirectory/x", d, sizeof(d), n, sizeof(n));
  EXPECT_STREQ(d, "averylo");
}

// A brush block of the unit cube CUBE_Q1 holds, followed by `extra` more face lines.
static std::string CubeBrush(const std::string& extra = "") {
  // The search starts after the world's own brace, so it finds the brush's. The last brace of the
  // rest belongs to the world and goes, then the brush's own is taken off, put back after the
  // extra lines and followed by a line feed. The result can stand inside any entity.
  std::string brush = strchr(CUBE_Q1 + 1, '{');
  brush.erase(brush.rfind("}"));
  return brush.substr(0, brush.rfind("}")) + extra + "}\n";
}

// Each case damages a map in one way and checks four things: whether the read as a whole succeeds,
// the partial mark, the line in the log and the one message box. Small damage costs a brush, a
// face or the rest of the text. Text outside an entity, or a file with nothing in it, fails the
// read.
TEST(MapFile, BadInputIsReportedWithFileAndLine) {
  ModelLog log;
  TempProgramDir dir;
  std::string in = dir.file("bad.map");
  const std::string world = "{\n\"classname\" \"worldspawn\"\n{\n";
  std::string sixtyFive;
  for (int i = 0; i < 59; i++) sixtyFive += "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) base_floor 0 0 0 1.0 1.0\n";
  // READ and PARTIAL both expect a successful read with the partial mark set. They differ in the
  // log: the READ cases are about fields of another game and have no line report to look for.
  enum { READ = 0, PARTIAL = 1, FAILED = 2 };
  static const std::string cube = CUBE_Q1;
  static const std::string light = "{\n\"classname\" \"light\"\n\"origin\" \"0 0 0\"\n}\n";
  const struct {
    std::string text;
    int outcome;
    int line;          // of the first bad line, 0 for none
    const char* what;  // its report
    const char* box;   // a part of the one message the read shows
    // Rows that end before this member get Quake.
    game_id_t game = GAME_QUAKE;
  } cases[] = {
      {world + "}\n}\n", PARTIAL, 3, "the brush starting here (number 0) is not a closed solid; dropped", "Line 3"},
      {world + "( 0 0 0 ( 0 64 0 ) ( 64 0 0 ) x 0 0 0 1 1\n}\n}\n", PARTIAL, 4,
       "a face line lacks its \")\"; the brush is dropped", "was read only in part.\n\nLine 4: a face line lacks"},
      {world + "( 0 0 zero ) ( 0 64 0 ) ( 64 0 0 ) x 0 0 0 1 1\n}\n}\n", PARTIAL, 4,
       "a plane point lacks a number in range; the brush is dropped", "Read: 1 entities, 0 brushes."},
      {world + "( 0 0 6e41 ) ( 0 64 0 ) ( 64 0 0 ) x 0 0 0 1 1\n}\n}\n", PARTIAL, 4,
       "a plane point lacks a number in range; the brush is dropped", "Line 4"},
      {world + "( 0 0 0 ) ( 0 64 0 ) ( 64 0 0 ) x 0 0 nan 1 1\n}\n}\n", PARTIAL, 4,
       "a face line lacks its offsets, rotation or scales in range; the brush is dropped", "Line 4"},
      {world + "( 0 0 0 ) ( 0 64 0 ) ( 64 0 0 ) x [ 1 0 0 0 ] [ 0 1 0 0 ] 0 1 1\n}\n}\n", PARTIAL, 4,
       "a face line has bracketed texture axes, a format this program does not read; the brush is dropped",
       "Line 4: a face line has bracketed texture axes"},
      {world + "( 0 0 0 ) ( 0 64 0 ) ( 64 0 0 ) x 0 0 0 0.00001 1\n}\n}\n", PARTIAL, 4,
       "a face line has a texture scale too close to 0; the brush is dropped", "Line 4"},
      {world + "( 0 0 0 ) ( 0 64 0 ) ( 64 0 0 ) a_texture_name_of_thirty_two_chars 0 0 0 1 1\n}\n}\n", PARTIAL, 4,
       "a texture name is longer than this game's faces hold; it is cut", "Line 4"},
      {"{\n\"classname\" \"worldspawn\"\n" + CubeBrush(sixtyFive) + "}\n", PARTIAL, 68,
       "a brush has more than 64 faces; this face and the 0 after it are dropped", "Line 68: a brush has more than 64 faces"},
      // Every face past the bound under one report: the first, with the count of the rest.
      {"{\n\"classname\" \"worldspawn\"\n" + CubeBrush(sixtyFive + sixtyFive) + "}\n", PARTIAL, 68,
       "a brush has more than 64 faces; this face and the 59 after it are dropped", "was read only in part.\n\nLine 68"},
      {"//ZEKGROUPS0300\n" + [] {
         std::string groups;
         for (int i = 0; i < 300; i++) groups += "//ZEKGROUPINFO\"g" + std::to_string(i) + "\" \"0 0 0\" \"1\"\n";
         return groups;
       }() + cube,
       PARTIAL, 258, "the header names more than 256 groups; this group and the rest are dropped",
       "Line 258: the header names more than 256 groups"},
      {"{\n\"classname\" \"worldspawn\"\n}\nworld\n", FAILED, 4, "an entity block does not start with \"{\"",
       "Failed to open map file!\n\nMap file [%s]\nLine 4: an entity block does not start with"},
      {cube + "}\n", FAILED, 12, "an entity block does not start with \"{\"",
       "Line 12: an entity block does not start with \"{\"\nRead before it: 1 entities, 1 brushes."},
      // A point entity's box is not counted as a brush read.
      {cube + light + "}\n", FAILED, 16, "an entity block does not start with \"{\"",
       "Read before it: 2 entities, 1 brushes."},
      {cube + light + "{\n\"classname\" \"func_wall\"\n{\n( 0 0 zero ) ( 0 64 0 ) ( 64 0 0 ) x 0 0 0 1 1\n}\n}\n", PARTIAL,
       19, "a plane point lacks a number in range; the brush is dropped", "Read: 3 entities, 1 brushes."},
      {"{\n\"classname\" \"worldspawn\n}\n", PARTIAL, 2, "Unexpected EOF; the read stops here",
       "Line 2: Unexpected EOF; the read stops here"},
      {"{\n\"classname\" \"worldspawn\"\n", PARTIAL, 1, "the entity block starting here has no closing \"}\"", "Line 1"},
      {cube + std::string("\0{\n}\n", 5), PARTIAL, 12, "a NUL byte ends the text here; the rest of the file is not read",
       "Line 12: a NUL byte"},
      {cube + "{\n\"classname\" \"lamp\"\n\"origin\" \"1e40 -8 nan\"\n}\n", PARTIAL, 14,
       "an origin lies beyond the world's bounds; the box stands at 0 on that axis, the pair is kept as read", "Line 14"},
      {"", FAILED, 0, nullptr, "Map file [%s] is empty."},
      {"// nothing\n  \n", FAILED, 0, nullptr, "Map file [%s] is empty: it holds no entity."},
      {"\x89PNG\r\n\x1a\n\x01\xfe", FAILED, 1, nullptr, "Map file [%s] is not a map file: line 1 starts with [\x89PNG]"},
      {std::string("\0\0\x7f", 3), FAILED, 0, nullptr, "Map file [%s] is not a map file: line 1 holds a NUL byte."},
      // Face lines of another game: the fields this game does not hold are named at once.
      {world + "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) e1u1/x 0 0 0 1 1 8 16 0\n" + CubeBrush().substr(2) + "}\n", READ, 0,
       nullptr, "does not match the game (Quake): 1 face lines, the first at line 4, have fields that Quake face lines do not hold"},
      {world + "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) e1u1/x 0 0 0 1 1 8 16 0\n" + CubeBrush().substr(2) + "}\n", READ, 0,
       nullptr, "does not match the game (Hexen II)", GAME_HEXEN2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteFileBytes(in, c.text);
    map m;
    ScriptedPrompts prompts;
    // A failed read gives false. One that only lost something gives true, so a caller has to look
    // at partial to learn of the loss.
    EXPECT_EQ(m.readMapFile(in.c_str(), c.game), c.outcome != FAILED);
    // Leaving things out does not count as an edit, not even when the read fails.
    EXPECT_EQ(m.modified, 0);
    if (c.outcome != FAILED) {
      EXPECT_EQ(m.partial, true);
    }
    // A single box whatever went wrong: many faults must not mean many boxes to click away.
    ASSERT_EQ(prompts.boxes.size(), 1u);
    char box[600];
    snprintf(box, sizeof(box), c.box, in.c_str());
    EXPECT_NE(prompts.boxes[0].text.find(box), std::string::npos) << prompts.boxes[0].text;
    EXPECT_NE(prompts.boxes[0].text.find("[" + in + "]"), std::string::npos) << prompts.boxes[0].text;
    // The empty and the unreadable files have no line to report, so only their box is checked.
    if (c.what) {
      EXPECT_TRUE(log.has("Map file [" + in + "], line " + std::to_string(c.line) + ": " + c.what)) << log.text();
    }
  }
  // A bad face drops only its own brush: the brush after it is read.
  WriteFileBytes(in, std::string("{\n\"classname\" \"worldspawn\"\n{\n( 0 0 0 ) x\n( 1 2 3 ) ( 4 5 6 ) ( 7 8 9 ) x 0 0 0 1 1\n}\n") +
                         strchr(CUBE_Q1 + 1, '{'));
  map one;
  ScriptedPrompts prompts;
  EXPECT_TRUE(one.readMapFile(in.c_str(), GAME_QUAKE));
  // The first brush ends at its own closing brace in spite of two bad lines, and the parser picks
  // up again at the cube, which also brings the world's closing brace.
  EXPECT_EQ(one.world->numobjects, 1);
  EXPECT_EQ(FaceCount(one), 6);
  // An origin refused at read stays as it was read until its box is moved.
  WriteFileBytes(in, cube + "{\n\"classname\" \"lamp\"\n\"origin\" \"1e40 -8 99999\"\n}\n");
  map far;
  ASSERT_TRUE(far.readMapFile(in.c_str(), GAME_QUAKE));
  Entity* lamp = far.entities.prev;
  // Only the axes out of range fall back to 0. The -8 is good, so the box's low side is at -8 - 8
  // = -16.
  EXPECT_FLOAT_EQ(lamp->objects.next->mins[1], -16);
  std::string written = Written(far, dir.file("far.map"), GAME_QUAKE, MAP_NO_HEADER);
  EXPECT_NE(written.find("\"origin\"\t\"1e40 -8 99999\"\n"), std::string::npos) << written;
  map missing;
  // A file that does not exist fails with a message of its own, naming the path.
  EXPECT_FALSE(missing.readMapFile(dir.file("none.map").c_str(), GAME_QUAKE));
  EXPECT_EQ(prompts.boxes.back().text, "ReadMapFile:  Couldn't open map...\n[" + dir.file("none.map") + "]");
}

// One entity of n pairs read: up to the bound every pair in the file's order, the world's brush
// after them too; past it one report names the line of the first pair dropped, the map is
// partial, and what was kept saves and reads back whole. The read of the biggest stays linear.
TEST(MapFile, EntityPairsUpToTheBound) {
  ModelLog log;
  TempProgramDir dir;
  std::string in = dir.file("pairs.map"), out = dir.file("out.map");
  const int bound = MAX_PAIRS_ON_ENTITY;
  char report[200];
  snprintf(report, sizeof(report), "], line %i: an entity has more than %i pairs; this pair and the rest of its pairs are dropped",
           bound + 2, bound);
  // The log is kept for the whole test, so the number of reports in it grows by one with each read
  // that cuts.
  int cuts = 0;
  for (int n : {1000, bound, bound + 1, 100000}) {
    SCOPED_TRACE(n);
    // The classname is the first pair, on line 2.
    std::string text = "{\n\"classname\" \"worldspawn\"\n";
    for (int i = 1; i < n; i++) text += "\"k" + std::to_string(i) + "\" \"" + std::to_string(i) + "\"\n";
    WriteFileBytes(in, text + CubeBrush() + "}\n");
    int kept = std::min(n, bound);
    // The order matters: the pass over the input writes the second file, which the next pass
    // reads.
    for (const std::string& path : {in, out}) {
      map m;
      ScriptedPrompts prompts;
      ASSERT_TRUE(m.readMapFile(path.c_str(), GAME_QUAKE));
      Entity* w = m.world;
      EXPECT_EQ(w->numPairs(), kept);
      EXPECT_EQ(w->numobjects, 1);
      int i = 0;
      for (keypair_s* p = w->pairs; p; p = p->next, i++)
        if (i) {
          ASSERT_EQ(p->key, "k" + std::to_string(i));
        }
      EXPECT_EQ(i, kept);
      // Keys start at k1 after the classname, so the last of the kept pairs is k(kept - 1). The
      // key after it was either dropped or not there to begin with, and an absent key gives an
      // empty string and not null.
      EXPECT_STREQ(w->valueForQKey(("k" + std::to_string(kept - 1)).c_str()), std::to_string(kept - 1).c_str());
      EXPECT_STREQ(w->valueForQKey(("k" + std::to_string(kept)).c_str()), "");
      // The saved file holds only what was kept, so it is within the bound and must read with no
      // complaint.
      bool cut = n > bound && path == in;
      EXPECT_EQ(m.partial, cut);
      EXPECT_EQ(prompts.boxes.size(), cut ? 1u : 0u);
      if (cut) {
        EXPECT_NE(prompts.boxes[0].text.find("Line " + std::to_string(bound + 2) + ": an entity has more than"),
                  std::string::npos) << prompts.boxes[0].text;
        EXPECT_TRUE(log.has("Map file [" + in + report)) << log.text().substr(0, 2000);
        // Once for each read that cut an entity.
        std::string logged = log.text();
        int reports = 0;
        for (size_t at = logged.find(report); at != std::string::npos; at = logged.find(report, at + 1)) reports++;
        EXPECT_EQ(reports, ++cuts);
      }
      if (path == in) {
        ASSERT_TRUE(m.writeMapFile(out.c_str(), MAP_WITH_HEADER, MAP_EVERY_BRUSH));
      }
    }
  }
}

// A texture field that is not whole is written with the fewest decimals that read back to the same
// float, as the formatted print gives them: fractions of every size, either sign, and the ties
// where the print's own rounding decides.
TEST(MapFile, FractionalTextureFieldsWrittenWithTheFewestDecimals) {
  ModelLog log;
  TempProgramDir dir;
  std::string in = dir.file("in.map"), saved = dir.file("out.map");
  WriteFileBytes(in, CUBE_Q1);
  map m;
  ASSERT_TRUE(m.readMapFile(in.c_str(), GAME_QUAKE));
  SetBrush* b = m.world->objects.next;
  // Picked values first: plain fractions, tiny ones, large ones with a quarter or three quarters
  // where floats are sparse, and one so large that it is whole.
  std::vector<float> values = {0.5f, -0.25f, 23.5294f, -8.47058f, 0.1f, 1e-3f, -3.75e-5f, 2097152.25f, 1048576.75f,
                               16777.2168f, 0.000123456f, 123456.789f, 3.0e9f, -1e-7f};
  uint32_t seed = 12345;
  for (int i = 0; i < 600; i++) {
    // A fixed seed and wrapping unsigned arithmetic give the same 600 values on each run, so a
    // failure can be repeated.
    seed = seed * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly, and dividing by a power of two up to 2^23 loses
    // nothing, so the values spread over many sizes with no rounding of their own. The lowest bit
    // gives the sign.
    float v = (float)(seed >> 8) / (float)(1 << (seed % 24)) * ((seed & 1) ? -1 : 1);
    if (v != (float)(long long)v) values.push_back(v);
  }
  std::vector<std::string> expected;
  // One save tests six values, one on each face of the cube; places left over in the last round
  // get 0.5.
  for (size_t at = 0; at < values.size(); at += 6) {
    int i = 0;
    for (face_s* f = b->faces.next; f != &b->faces; f = f->next, i++) {
      float v = at + i < values.size() ? values[at + i] : 0.5f;
      f->texdef.shift[0] = v;
      char text[80] = "";
      // The plain way to the answer, as a measure for the writer: print with one decimal, then two
      // and so on, and stop at the first text that reads back to the same float. 0.1f stops at
      // "0.1", -0.25f at "-0.25". It starts at one decimal, so a whole number gets ".0".
      for (int decimals = 1; decimals < 60; decimals++) {
        snprintf(text, sizeof(text), "%.*f", decimals, v);
        if (strtof(text, nullptr) == v) break;
      }
      expected.push_back(text);
    }
    std::string out = Written(m, saved, GAME_QUAKE, MAP_NO_HEADER);
    std::vector<std::string> shifts;
    for (size_t line = out.find("BASE_FLOOR "); line != std::string::npos; line = out.find("BASE_FLOOR ", line + 1)) {
      size_t from = line + strlen("BASE_FLOOR ");
      shifts.push_back(out.substr(from, out.find(' ', from) - from));
    }
    // The list grows over the rounds, and its last six entries belong to this save.
    std::vector<std::string> wanted(expected.end() - 6, expected.end());
    EXPECT_EQ(shifts, wanted);
  }
}

// The awkward numbers of a face line: a plane point is written with 15 significant digits or the
// fewest past them that read back exactly, a texture field with the fewest decimals that read back
// as the same float; each text reads back exactly to the value it was written from.
TEST(MapFile, AwkwardNumbersWrittenInTheirShortestExactForm) {
  ModelLog log;
  TempProgramDir dir;
  std::string in = dir.file("in.map"), saved = dir.file("out.map");
  WriteFileBytes(in, CUBE_Q1);
  map m;
  ASSERT_TRUE(m.readMapFile(in.c_str(), GAME_QUAKE));
  face_s* f = m.world->objects.next->faces.next;
  // The first number of the first face line, and the one after its texture name.
  auto fields = [&]() {
    // Written without the header, so the first bracket in the text belongs to the first face and
    // no comment comes before it.
    std::string out = Written(m, saved, GAME_QUAKE, MAP_NO_HEADER);
    size_t point = out.find("( ") + 2, shift = out.find("BASE_FLOOR ") + strlen("BASE_FLOOR ");
    return std::make_pair(out.substr(point, out.find(' ', point) - point), out.substr(shift, out.find(' ', shift) - shift));
  };
  // Fifteen digits are tried first and are enough for 0.1. The sum 0.1 + 0.2 would come out as 0.3
  // with 15 or 16 digits, which is another double, so it needs 17. Minus zero loses its sign, and
  // infinities and NaN are written as words.
  const struct {
    double v;
    const char* text;
  } points[] = {
      {-0.0, "0"},
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1e-5, "1e-05"},
      {123456789.123, "123456789.123"},
      {2.5e9, "2500000000"},
      {1e21, "1e+21"},
      {1000000000000000.5, "1000000000000000.5"},
      // A power of two: its shortest form has 16 digits, but the 16 digits nearest to it do not
      // read back, as the neighbour below lies nearer than the one above.
      {0x1p-44, "5.6843418860808015e-14"},
      {5e-324, "4.94065645841247e-324"},
      // Neighbours far from 1 whose forms differ in their last digits only.
      {3.8392238435728148e-239, "3.839223843572815e-239"},
      {3.8392238435728152e-239, "3.8392238435728152e-239"},
      {INFINITY, "inf"},
      {-INFINITY, "-inf"},
      {-NAN, "nan"},
  };
  for (const auto& row : points) {
    f->planepts[0][0] = row.v;
    std::string text = fields().first;
    EXPECT_EQ(text, row.text) << row.v;
    double back = 0;
    // Reads the text back without regard to the locale, as a decimal comma would change what
    // strtod takes.
    std::from_chars(text.data(), text.data() + text.size(), back);
    // A NaN is not equal to itself, so this leaves out the one value that cannot be compared.
    if (row.v == row.v) {
      EXPECT_EQ(back, row.v) << text;
    }
  }
  // The last row left a NaN in the point. The cube's own value goes back, so the shifts are tested
  // on a sound face.
  f->planepts[0][0] = 16;
  // Texture fields have no exponent form: even the smallest float is written out in decimals, 45
  // of them for 1.4e-45f. Large whole values such as 3.0e9f end in ".0".
  const struct {
    float v;
    const char* text;
  } shifts[] = {
      {0.1f, "0.1"},
      {-0.25f, "-0.25"},
      {1.0f / 3, "0.33333334"},
      {0x1p-24f, "0.000000059604645"},
      {-7.3e-6f, "-0.0000073"},
      {1e-40f, "0.0000000000000000000000000000000000000001"},
      {1.4e-45f, "0.000000000000000000000000000000000000000000001"},
      // Halfway between two texts of one decimal, each of which reads back: the even one.
      {1048576.25f, "1048576.2"},
      {3.0e9f, "3000000000.0"},
      {1e10f, "10000000000.0"},
      {INFINITY, "inf"},
      {-NAN, "nan"},
  };
  for (const auto& row : shifts) {
    f->texdef.shift[0] = row.v;
    std::string text = fields().second;
    EXPECT_EQ(text, row.text) << row.v;
    float back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    if (row.v == row.v) {
      EXPECT_EQ(back, row.v) << text;
    }
  }
}

// A plane point in exponent form reads as the nearest double, as the writer's shortest forms
// need, however far its exponent lies from 0; the other forms strtod takes still read.
TEST(MapFile, PlanePointsInExponentFormReadExactly) {
  ModelLog log;
  TempProgramDir dir;
  const struct {
    const char* text;
    double v;
  } rows[] = {
      {"3.839223843572815e-239", 3.8392238435728148e-239},
      {"3.8392238435728152e-239", 3.8392238435728152e-239},
      {"-4.94065645841247e-324", -5e-324},
      {"6.4e-1", 0.64},
      {"+6.4e-1", 0.64},
      {"0x1p-4", 0.0625},
      {"1e-400", 0},
  };
  for (const auto& row : rows) {
    std::string text = CUBE_Q1;
    // The first "( 0 0 0 )" in the cube is the first point of the third face, so only the height
    // of that point changes. The nine characters replaced are the length of that text.
    text.replace(text.find("( 0 0 0 )"), 9, std::string("( 0 0 ") + row.text + " )");
    std::string in = dir.file("in.map");
    WriteFileBytes(in, text);
    map m;
    ASSERT_TRUE(m.readMapFile(in.c_str(), GAME_QUAKE)) << row.text;
    bool found = false;
    for (face_s* f = m.world->objects.next->faces.next; f != &m.world->objects.next->faces; f = f->next)
      if (f->planepts[1][0] == 64 && f->planepts[2][1] == 64 && f->planepts[0][0] == 0) {
        EXPECT_EQ(f->planepts[0][2], row.v) << row.text;
        found = true;
      }
    // Without this the test would pass if the face were missing, as the comparison inside the loop
    // would not run.
    EXPECT_TRUE(found) << row.text;
  }
}

// Goes through the ways a save can end: a folder that is missing, the chooser cancelled, the
// chooser answered, an old file replaced and an empty document refused. Only a finished save may
// clear the modified mark or change the target.
TEST(MapFile, FailedSaveLeavesTheOldFile) {
  ModelLog log;
  TempProgramDir dir;
  std::string in = dir.file("in.map");
  WriteFileBytes(in, CUBE_Q1);
  map m;
  ASSERT_TRUE(m.readMapFile(in.c_str(), GAME_QUAKE));
  // Set by hand, as a map just read is unmodified and a mark wrongly cleared would not show.
  m.modified = 1;
  ScriptedPrompts prompts;
  EXPECT_FALSE(m.writeMapFile(dir.file("no/such/dir.map").c_str(), MAP_WITH_HEADER, MAP_EVERY_BRUSH));
  EXPECT_EQ(m.modified, 1);
  // A target that does not open offers the save chooser, whose name replaces the path.
  char path[256];
  snprintf(path, sizeof(path), "%s", dir.file("no/such/dir.map").c_str());
  {
    // An empty name is the chooser cancelled, and the save then fails as before.
    ScriptedFiles files({""});
    EXPECT_FALSE(m.writeMapFile(path, MAP_WITH_HEADER, MAP_EVERY_BRUSH));
    EXPECT_EQ(files.titles, std::vector<std::string>{"Output MAP File"});
  }
  {
    ScriptedFiles files({dir.file("chosen.map")});
    EXPECT_TRUE(m.writeMapFile(path, MAP_WITH_HEADER, MAP_EVERY_BRUSH));
    // The path is a writable buffer here, and the chosen name is copied into it, so the caller
    // goes on with the new name.
    EXPECT_EQ(std::string(path), dir.file("chosen.map"));
    EXPECT_NE(ReadFileBytes(path).find("BASE_FLOOR"), std::string::npos);
  }
  m.modified = 1;
  // A good save replaces the old file whole and leaves no temporary file.
  WriteFileBytes(dir.file("old.map"), "old");
  EXPECT_TRUE(m.writeMapFile(dir.file("old.map").c_str(), MAP_WITH_HEADER, MAP_EVERY_BRUSH));
  EXPECT_EQ(m.modified, 0);
  EXPECT_NE(ReadFileBytes(dir.file("old.map")).find("BASE_FLOOR"), std::string::npos);
  // The temporary file is named after the target with .zektmp added, and takes the target's place
  // when it is complete.
  EXPECT_FALSE(FileExists(dir.file("old.map.zektmp")));
  map empty;
  EXPECT_FALSE(empty.writeMapFile(dir.file("empty.map").c_str(), MAP_WITH_HEADER, MAP_EVERY_BRUSH));
  EXPECT_EQ(prompts.boxes.back().caption, "ZEK - Save");
  EXPECT_FALSE(FileExists(dir.file("empty.map")));
}

// A target whose name leaves no room for the temporary name beside it is refused: cut short,
// the temporary name would be the target itself, written over in place.
TEST(MapFile, NameWithoutRoomForTheTemporaryFileIsRefused) {
  ModelLog log;
  TempProgramDir dir;
  std::string in = dir.file("in.map");
  WriteFileBytes(in, CUBE_Q1);
  map m;
  ASSERT_TRUE(m.readMapFile(in.c_str(), GAME_QUAKE));
  std::string target = dir.file("");
  while (target.size() < 280) target += "d/";
  // Folders are added until the path has at least 280 characters, then the name is filled up with
  // as many letters as bring the path to 299 with its ending.
  target += std::string(299 - 4 - target.size(), 'n') + ".map";
  ASSERT_EQ(target.size(), 299u);
  WriteFileBytes(target, "keep");
  // Shows that the old file is there before the save, so that finding it unchanged afterwards
  // means something.
  ASSERT_EQ(ReadFileBytes(target), "keep");
  ScriptedPrompts prompts;
  EXPECT_FALSE(m.writeMapFile(target.c_str(), MAP_WITH_HEADER, MAP_EVERY_BRUSH));
  EXPECT_EQ(ReadFileBytes(target), "keep");
  EXPECT_TRUE(log.has("Map file [" + target + "] could not be written: the name leaves no room for its temporary file"))
      << log.text();
}

// A name a few characters short of the system's limit saves, and leaves no temporary file beside it.
TEST(MapFile, NameNearTheSystemLimitSavesAndLeavesNoTemporaryFile) {
  ModelLog log;
  TempProgramDir dir;
  std::string in = dir.file("in.map");
  WriteFileBytes(in, CUBE_Q1);
  map m;
  ASSERT_TRUE(m.readMapFile(in.c_str(), GAME_QUAKE));
  std::string folder = dir.file("");
  while (folder.size() < 200) folder += "d/";
  std::filesystem::create_directories(folder);
  // Counts leftovers by either form of temporary name, the one with .zektmp in it and the one that
  // starts with zek~. A comparison counts as 0 or 1 in the sum.
  auto leftovers = [&] {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::string name = entry.path().filename().string();
      n += name.find(".zektmp") != std::string::npos || name.rfind("zek~", 0) == 0;
    }
    return n;
  };
  // On Windows an ordinary path has room for 259 characters and its closing zero. The seven
  // characters of .zektmp would bring even 255 to 262, so the writer needs a shorter temporary
  // name for all three lengths.
  for (size_t length : {255u, 257u, 259u}) {
    SCOPED_TRACE(length);
    std::string target = folder + std::string(length - 4 - folder.size(), 'n') + ".map";
    ASSERT_EQ(target.size(), length);
    ScriptedPrompts prompts;
    EXPECT_TRUE(m.writeMapFile(target.c_str(), MAP_WITH_HEADER, MAP_EVERY_BRUSH)) << log.text();
    EXPECT_NE(ReadFileBytes(target).find("BASE_FLOOR"), std::string::npos);
    EXPECT_TRUE(prompts.boxes.empty());
    EXPECT_EQ(leftovers(), 0);
    // Removed so that the folder is empty again for the next length.
    std::filesystem::remove(target);
  }
}

// Writes the selected brush with its entity to a merge file, then reads that into another map. The
// entity must arrive as one of its own, with its brush selected, and the target's world must stay
// as it was.
TEST(MapFile, SelectionWrittenAsMergeFileAndMergedBack) {
  ModelLog log;
  TempProgramDir dir;
  std::string in = dir.file("in.map"), mrg = dir.file("sel.mrg");
  std::string brush = strchr(CUBE_Q1 + 1, '{');
  // Takes off the world's closing brace and leaves the brush block, which then goes into a second
  // entity.
  brush.erase(brush.rfind("}"));
  WriteFileBytes(in, CUBE_Q1 + ("{\n\"classname\" \"func_wall\"\n" + brush + "}\n"));
  map m;
  ASSERT_TRUE(m.readMapFile(in.c_str(), GAME_QUAKE));
  ASSERT_EQ(m.numentities, 2);
  Entity* wall = m.world->next == &m.entities ? m.world->prev : m.world->next;
  // The world's brush stays unselected, so it must be absent from the merge file.
  wall->objects.next->setSelected(true);
  m.modified = 1;
  ASSERT_TRUE(m.writeMapFile(mrg.c_str(), MAP_WITH_HEADER, MAP_SELECTED_ONLY));
  EXPECT_EQ(m.modified, 1) << "the selection written out leaves the map unsaved";
  std::string text = ReadFileBytes(mrg);
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  // The world is still written, as an empty block without even a classname, because the first
  // block of a file stands for the world.
  EXPECT_NE(text.find("//ZEKMAPTYPE0000\n{\n}\n{\n"), std::string::npos) << text;

  map target;
  WriteFileBytes(in, CUBE_Q1);
  ASSERT_TRUE(target.readMapFile(in.c_str(), GAME_QUAKE));
  EXPECT_TRUE(target.mergeMapFile(mrg.c_str(), GAME_QUAKE));
  // The target's world and the wall: the empty block has not become a third entity.
  EXPECT_EQ(target.numentities, 2);
  // A merge changes the document, unlike a plain read, which leaves the mark at 0.
  EXPECT_EQ(target.modified, 1);
  EXPECT_EQ(target.world->numobjects, 1);
  Entity* merged = target.world->next == &target.entities ? target.world->prev : target.world->next;
  EXPECT_STREQ(merged->classname, "func_wall");
  // What was merged comes in selected, ready to be moved as one.
  EXPECT_TRUE(merged->objects.next->IsSelected());
}

// Every line end of a save is the system's, as a file written in the system's text mode has them:
// the header's, the group comments', the pairs' and the face lines'.
TEST(MapFile, SaveWritesTheSystemLineEnds) {
  ModelLog log;
  TempProgramDir dir;
  ClassScope classes;
  std::string in = dir.file("in.map"), out = dir.file("out.map");
  WriteFileBytes(in, std::string(CUBE_Q1) + "{\n\"classname\" \"light\"\n\"origin\" \"16 32 48\"\n}\n");
  map m;
  ASSERT_TRUE(m.readMapFile(in.c_str(), GAME_QUAKE));
  ASSERT_TRUE(m.writeMapFile(out.c_str(), MAP_WITH_HEADER, MAP_EVERY_BRUSH));
  std::string written = ReadFileBytes(out), lf = written, expected;
  lf.erase(std::remove(lf.begin(), lf.end(), '\r'), lf.end());
  // The save is reduced to bare line feeds and built up again with the system's line end.
  // Comparing that with the original finds a line end of the wrong kind as well as a doubled
  // carriage return, at any place in the text.
  for (char c : lf) expected += c == '\n' ? Sys_TextLineEnd() : std::string(1, c);
  EXPECT_EQ(written, expected);
  EXPECT_NE(lf.find("//ZEKMAPTYPE0000\n{\n\"classname\"\t\"worldspawn\"\n{\n//\"0000\" \"0\"\n( 16 16 0 )"), std::string::npos) << lf;
  EXPECT_NE(lf.find("\"origin\"\t\"16 32 48\"\n}\n"), std::string::npos) << lf;
}
