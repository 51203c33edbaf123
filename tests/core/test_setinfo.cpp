// test_setinfo.cpp -- settings/setinfo.cfg: every kind, both definition forms, and each report.
#include "cset_fixture.h"
#include "core/setinfo.h"
#include <string>
#include <utility>
#include <vector>

namespace {
// Value and label pairs in list order, so comparing two of them checks the order as well.
typedef std::vector<std::pair<std::string, std::string>> Labelled;
Labelled Values(const setinfo_t* info) {
  Labelled out;
  // A setting with no description or no value list gives an empty result.
  if (info && info->values)
    for (auto* n = info->values->head; n; n = n->next) out.emplace_back(n->item->value, n->item->label);
  return out;
}
// The name must be a known setting, since the result of the search is used unchecked. Null means
// the setting exists but hasn't been described.
const setinfo_t* InfoOf(const char* name) { return Cset_FindSet(name)->info; }
}  // namespace

TEST_F(CsetTest, SetInfoEveryKind) {
  WriteFileBytes(home_.file("settings/setinfo.cfg"), R"(// help for the settings dialog
int gridsize { info "Grid spacing" range 1 256 }
BOOL show_grid "Draw the grid"
bool clippers_stay { info "Keep clippers" value "1" "Keep" }
float gamma { min 0.1 }
float scale { max "16" junk info "Zoom" }
int clipper_mode {
  info "How clips work"   # a comment between entries
  value "0" "Split"
  value "1" "Keep front"
}
color color_lock "Locked brushes"
string apptitle { info "a" info "b" range 1 2 }
vector lock_camera_offset /* a block */ "Offset"
int GRIDSIZE { info "Second" min 4 }
)");
  SetInfo_Parse("settings/setinfo.cfg");
  // An empty log shows that the stray word junk and all three comment styles pass without a
  // report.
  EXPECT_EQ(Log(), "");

  const setinfo_t* grid = InfoOf("gridsize");
  ASSERT_NE(grid, nullptr);
  EXPECT_STREQ(grid->info, "Second");  // described twice: the second record only
  EXPECT_TRUE(grid->has_min);
  // The first entry's range 1 256 had set a maximum; none of it is merged into the second.
  EXPECT_FALSE(grid->has_max);
  EXPECT_EQ(grid->min_i, 4);
  EXPECT_EQ(grid->type, CSET_TYPE_INT);

  const setinfo_t* show = InfoOf("show_grid");
  EXPECT_STREQ(show->info, "Draw the grid");
  // A bool without values of its own gets True and False, in that order. A single value entry, as
  // in clippers_stay, replaces both.
  EXPECT_EQ(Values(show), Labelled({{"1", "True"}, {"0", "False"}}));
  EXPECT_EQ(Values(InfoOf("clippers_stay")), Labelled({{"1", "Keep"}}));

  const setinfo_t* gamma = InfoOf("gamma");
  EXPECT_EQ(gamma->type, CSET_TYPE_FLOAT);
  EXPECT_TRUE(gamma->has_min);
  EXPECT_FALSE(gamma->has_max);
  EXPECT_FLOAT_EQ(gamma->min_f, 0.1f);
  // Without an info entry the text is null, not empty.
  EXPECT_EQ(gamma->info, nullptr);
  const setinfo_t* scale = InfoOf("scale");
  EXPECT_TRUE(scale->has_max);
  // A quoted number is read like a bare one.
  EXPECT_FLOAT_EQ(scale->max_f, 16);
  EXPECT_STREQ(scale->info, "Zoom");

  const setinfo_t* mode = InfoOf("clipper_mode");
  EXPECT_STREQ(mode->info, "How clips work");
  EXPECT_EQ(Values(mode), Labelled({{"0", "Split"}, {"1", "Keep front"}}));
  EXPECT_EQ(InfoOf("color_lock")->type, CSET_TYPE_COLOR);
  const setinfo_t* title = InfoOf("apptitle");
  EXPECT_EQ(title->type, CSET_TYPE_STRING);
  // Within one block a later info replaces the earlier one.
  EXPECT_STREQ(title->info, "b");
  // A range on a string setting is stored, not refused.
  EXPECT_TRUE(title->has_min && title->has_max);
  EXPECT_EQ(InfoOf("lock_camera_offset")->type, CSET_TYPE_VECTOR);
  EXPECT_STREQ(InfoOf("lock_camera_offset")->info, "Offset");
}

TEST_F(CsetTest, SetInfoReports) {
  struct Case {
    // In the row with value "1" }, the closing brace is taken as the label, so the block runs into
    // the end of the text.
    const char* text;
    const char* report;
    const char* described;  // a setting described before the stop, or null
    // A setting that must stay undescribed, because its own entry failed or came after the stop.
    const char* undescribed;
  } cases[] = {
      {"int gridsize { range 1 256", "*** SetInfo_Parse: unexpected EOF in file s.cfg (Line 1)\r\n", nullptr, "gridsize"},
      {"bool show_grid \"x\"\ntext foo \"x\"\nint gridsize \"y\"",
       "*** SetInfo_Parse: invalid type 'text' in file s.cfg (Line 2)\r\n", "show_grid", "gridsize"},
      {"int no_such \"x\"\nint gridsize \"y\"", "*** SetInfo_Parse: No setting found with name 'no_such'\r\n",
       "gridsize", nullptr},
      {"int\n", "*** SetInfo_Parse: expected 'Setting name' in file s.cfg (Line 2)\r\n", nullptr, nullptr},
      {"int gridsize", "*** SetInfo_Parse: expected 'Setting definition' in file s.cfg (Line 1)\r\n", nullptr, "gridsize"},
      {"int gridsize { value \"1\" }", "*** SetInfo_Parse: unexpected EOF in file s.cfg (Line 1)\r\n", nullptr, "gridsize"},
      {"bool show_grid \"x\"\n\"open", "*** SetInfo_Parse: Unexpected EOF in file s.cfg (Line 2)\r\n", "show_grid", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Descriptions stay attached to the settings, so these are rebuilt for each row; otherwise an
    // earlier row's gridsize would still be found.
    Cset_Unload();
    Cset_Initialize();
    // Reports are added to the log, so it is emptied to leave this row's alone.
    WriteFileBytes(home_.file("zek.log"), "");
    WriteFileBytes(home_.file("s.cfg"), c.text);
    SetInfo_Parse("s.cfg");
    EXPECT_EQ(Log(), c.report);
    if (c.described) {
      EXPECT_NE(InfoOf(c.described), nullptr);
    }
    if (c.undescribed) {
      EXPECT_EQ(InfoOf(c.undescribed), nullptr);
    }
  }
  WriteFileBytes(home_.file("zek.log"), "");
  SetInfo_Parse("missing.cfg");
  EXPECT_EQ(Log(), "*** SetInfo_Parse: Failed to open missing.cfg\r\n");
}
