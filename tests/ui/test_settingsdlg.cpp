// test_settingsdlg.cpp -- the settings dialog on the registered catalogue: rows from the setting
// information, one change of each kind applied and written as exactly its own line, Cancel and
// Escape, refused text, group switches and the minimum size.
#include "ui/settingsdlg.h"
#include "ui/configdlg_res.h"
#include "core/cset.h"
#include "core/prompt.h"
#include "core/setinfo.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char SETINFO[] = R"(color color_background "Colour of the background"
int clipper_mode {
  info "How clip points make the clip plane"
  value "0" "Normal"
  value "1" "Axial"
}
int camera_size "Size of the camera marks"
int gl_brightness {
  info "Extra brightness"
  range 0 255
}
float gamma {
  info "Gamma"
  min 0.5
}
int gl_fog_far {
  info "Fog end"
  range 0 32768
}
float face_drag {
  info "Face lean"
  range 0.0 1.0
}
int gridsize {
  info "Grid"
  range 1 256
}
)";

void WriteZekCfg() { Cset_SaveConfig("settings/zek.cfg", false); }
void WriteGameCfg() { Cset_SaveConfig("game.cfg", true); }
const ccmd_entry_t WRITERS[] = {
    {"Application", "CM_WRITECFG", WriteZekCfg, nullptr},
    {"Application", "CM_WRITEGAMECFG", WriteGameCfg, nullptr},
};

// The catalogue registered with the fixture's setting information, the two write commands,
// and `set` put back afterwards.
class SettingsDialog : public ::testing::Test {
protected:
  void SetUp() override {
    saved_.reset(new unsigned char[sizeof set]);
    memcpy(saved_.get(), (void*)&set, sizeof set);
    Cset_Initialize();
    WriteFileBytes(home.file("setinfo.cfg"), SETINFO);
    SetInfo_Parse("setinfo.cfg");
    Ccmd_Initialize(WRITERS, 2);
    WriteFileBytes(home.file("settings/keep"), "");
  }
  void TearDown() override {
    Ccmd_Unload();
    Cset_Unload();
    char* heap = set.gl_highres_path;
    memcpy((void*)&set, saved_.get(), sizeof set);
    if (heap != set.gl_highres_path) delete[] heap;
  }
  // Runs the dialog; `drive` acts on it once it shows and must end it.
  INT_PTR Run(const char* group, std::function<void(ZekSettingsDlg&)> drive) {
    ZekSettingsDlg dialog(nullptr, group);
    WhenDialogShows([&](HWND) { drive(dialog); });
    return dialog.Execute();
  }
  static int RowOf(WPropertyGrid* grid, const char* name) {
    int i = 0;
    for (auto* n = grid->items.head; n; n = n->next, i++)
      if (n->item->name && !strcmp(n->item->name, name)) return i;
    return -1;
  }
  std::string Value(const char* name) {
    char text[1024];
    Cset_GetValueString(Cset_FindSet(name), text, sizeof text);
    return text;
  }

  TempProgramDir home;

private:
  std::unique_ptr<unsigned char[]> saved_;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

TEST_F(SettingsDialog, RowsFromTheSettingInformation) {
  struct Shown {
    std::vector<std::string> headers;
    int rows = 0;
    std::string groupShown, colourValue, listValue;
    int colourKind = -1, colourSwatch = -1, colourBack = -1, listKind = -1;
  } colours, all;
  auto look = [&](ZekSettingsDlg& d, Shown& s) {
    WPropertyGrid* grid = d.grid;
    for (auto* n = grid->items.head; n; n = n->next) {
      WPropItem* item = n->item;
      if (item->header) {
        s.headers.push_back(item->name);
        continue;
      }
      s.rows++;
      if (!strcmp(item->name, "color_background"))
        s.colourValue = item->value, s.colourKind = item->editKind, s.colourSwatch = item->swatchWidth,
        s.colourBack = item->bkColor;
      if (!strcmp(item->name, "clipper_mode")) s.listValue = item->value, s.listKind = item->editKind;
    }
    char text[64] = "";
    d.groups->GetText(text, sizeof text);
    s.groupShown = text;
    PostMessageA(d.hwnd, WM_COMMAND, IDC_SET_CANCEL, 0);
  };
  set.color_background = RGB(0x12, 0x34, 0x56);
  EXPECT_EQ(Run("colors", [&](ZekSettingsDlg& d) { look(d, colours); }), IDCANCEL);
  EXPECT_EQ(colours.headers, std::vector<std::string>{"Colors"});
  EXPECT_EQ(colours.groupShown, "Colors");
  EXPECT_EQ(colours.colourValue, "#123456");
  EXPECT_EQ(colours.colourKind, PG_EDIT_BROWSE);
  EXPECT_EQ(colours.colourSwatch, 130);
  EXPECT_EQ(colours.colourBack, (int)RGB(0x12, 0x34, 0x56));
  EXPECT_TRUE(colours.listValue.empty());

  set.clipper_mode = 1;
  EXPECT_EQ(Run(nullptr, [&](ZekSettingsDlg& d) { look(d, all); }), IDCANCEL);
  int groups = 0, settings = 0;
  for (cset_group_t* g = cset_groups; g; g = g->next) groups++, settings += g->count;
  EXPECT_EQ((int)all.headers.size(), groups);
  EXPECT_EQ(all.rows, settings);
  EXPECT_EQ(all.groupShown, "All");
  EXPECT_EQ(all.listValue, "Axial");  // the label of the value
  EXPECT_EQ(all.listKind, PG_EDIT_LIST);
}

// One change of each kind, then the write button of its file: the file differs from the one
// written before in exactly that setting's line; OK keeps the change applied.
TEST_F(SettingsDialog, OneChangeOfEachKindWritesExactlyItsLine) {
  static const struct {
    const char* name;
    const char* typed;  // null: choose the list's entry `entry`
    int entry;
    bool game;          // a setting of game.cfg
    const char* line;
  } cases[] = {
      {"camera_size", "20", 0, false, "camera_size \"20\""},
      {"caption_font", "courier new", 0, false, "caption_font \"courier new\""},
      {"color_background", "#ff8000", 0, false, "color_background \"#FF8000\""},
      {"clipper_mode", nullptr, 1, false, "clipper_mode \"1\""},
      {"apptitle", "My Editor", 0, true, "apptitle \"My Editor\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = home.file(c.game ? "game.cfg" : "settings/zek.cfg");
    c.game ? WriteGameCfg() : WriteZekCfg();
    std::vector<std::string> before = Lines(ReadFileBytes(file));
    ScriptedPrompts yes({PROMPT_IDYES});
    std::string description;
    EXPECT_EQ(Run(nullptr,
                  [&](ZekSettingsDlg& d) {
                    WPropertyGrid* grid = d.grid;
                    grid->Select(RowOf(grid, c.name));
                    description = ItemText(d.hwnd, IDC_SET_DESCRIPTION);
                    if (c.typed) {
                      grid->ShowEdit(PG_PART_VALUE);
                      grid->edit->SetText(c.typed);
                    } else {
                      // A double click drops the list down; a double click on an entry picks it.
                      ::SendMessageA(d.hwnd, PG_DBLCLICK, (WPARAM)grid->SelectedItem(), PG_PART_VALUE);
                      grid->SendMessageA(PG_LISTPICK, c.entry, 0);
                    }
                    SendMessageA(d.hwnd, WM_COMMAND, c.game ? IDC_SET_WRITEGAME : IDC_SET_WRITEZEK, 0);
                    PostMessageA(d.hwnd, WM_COMMAND, IDOK, 0);
                  }),
              IDOK);
    ASSERT_EQ(yes.boxes.size(), 1u);
    EXPECT_EQ(yes.boxes[0].text, c.game ? "Apply changes and update game.cfg?" : "Apply changes and update zek.cfg?");
    std::vector<std::string> after = Lines(ReadFileBytes(file));
    ASSERT_EQ(after.size(), before.size());
    std::vector<std::string> changed;
    for (size_t i = 0; i < after.size(); i++)
      if (after[i] != before[i]) changed.push_back(after[i]);
    EXPECT_EQ(changed, std::vector<std::string>{c.line});
    if (!strcmp(c.name, "clipper_mode")) {
      EXPECT_EQ(description, "How clip points make the clip plane");
    }
  }
  EXPECT_EQ(set.camera_size, 20);
  EXPECT_EQ(set.color_background, RGB(255, 0x80, 0));
  EXPECT_EQ(set.clipper_mode, 1);
}

TEST_F(SettingsDialog, CancelAndEscapeApplyNothing) {
  const int size = set.camera_size;
  auto change = [&](ZekSettingsDlg& d) {
    d.grid->Select(RowOf(d.grid, "camera_size"));
    d.grid->ShowEdit(PG_PART_VALUE);
    d.grid->edit->SetText("99");
  };
  {
    ScriptedPrompts none;
    EXPECT_EQ(Run(nullptr,
                  [&](ZekSettingsDlg& d) {
                    change(d);
                    PostMessageA(d.hwnd, WM_COMMAND, IDC_SET_CANCEL, 0);
                  }),
              IDCANCEL);
    EXPECT_TRUE(none.boxes.empty());  // the Cancel button asks nothing
  }
  // Escape asks first: No keeps the dialog open, Yes closes it.
  ScriptedPrompts answers({PROMPT_IDNO, PROMPT_IDYES});
  bool openAfterNo = false;
  EXPECT_EQ(Run(nullptr,
                [&](ZekSettingsDlg& d) {
                  change(d);
                  SendMessageA(d.hwnd, WM_COMMAND, IDCANCEL, 0);
                  openAfterNo = d.hwnd && IsWindowVisible(d.hwnd);
                  PostMessageA(d.hwnd, WM_COMMAND, IDCANCEL, 0);
                }),
            IDCANCEL);
  EXPECT_TRUE(openAfterNo);
  ASSERT_EQ(answers.boxes.size(), 2u);
  EXPECT_EQ(answers.boxes[0].text, "Changes have not been saved. Discard changes?");
  EXPECT_EQ(answers.boxes[0].caption, "Confirm Close");
  EXPECT_EQ(set.camera_size, size);
  EXPECT_FALSE(FileExists(home.file("settings/zek.cfg")));
}

// A text the setting would refuse keeps the edit open with the reason; nothing is applied.
TEST_F(SettingsDialog, RefusedTextKeepsTheEditOpen) {
  static const struct {
    const char* name;
    const char* typed;
  } cases[] = {{"color_background", "nonsense"}, {"apptitle", "say \"hi\""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string old = Value(c.name);
    bool stillEditing = false, stillOpen = false;
    std::string shown;
    Run(nullptr, [&](ZekSettingsDlg& d) {
      d.grid->Select(RowOf(d.grid, c.name));
      d.grid->ShowEdit(PG_PART_VALUE);
      d.grid->edit->SetText(c.typed);
      SendMessageA(d.hwnd, WM_COMMAND, IDOK, 0);
      stillOpen = d.hwnd && IsWindowVisible(d.hwnd);
      stillEditing = d.grid->editing;
      shown = ItemText(d.hwnd, IDC_SET_DESCRIPTION);
      d.grid->HideEdit(false);
      PostMessageA(d.hwnd, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(stillEditing);
    EXPECT_NE(shown.find(std::string("Setting ") + c.name + " refused"), std::string::npos) << shown;
    EXPECT_EQ(Value(c.name), old);
  }
}

// A number outside the setting's range and a colour read as a palette index are taken as the
// value the setting will hold: the row shows it and the text below says what was changed. A
// refusal's text goes once the value is mended, or once the edit goes back to the row's value.
TEST_F(SettingsDialog, ChangedValuesAreNamedAndRefusalsCleared) {
  set.palette[7 * 3] = 0x11, set.palette[7 * 3 + 1] = 0x22, set.palette[7 * 3 + 2] = 0x33;
  set.palette[255 * 3] = 0xAA, set.palette[255 * 3 + 1] = 0xBB, set.palette[255 * 3 + 2] = 0xCC;
  static const struct {
    const char* name;
    const char* typed;
    const char* row;          // the row's text once the edit closed
    const char* description;  // the text below the grid then
    const char* stored;       // the setting after OK
  } cases[] = {
      {"gl_brightness", "300", "255", "Setting gl_brightness: 300 is above the largest value 255: 255 is used", "255"},
      {"gl_brightness", "-4", "0", "Setting gl_brightness: -4 is below the least value 0: 0 is used", "0"},
      {"gl_brightness", "40", "40", "Extra brightness", "40"},
      {"gamma", "0.25", "0.5", "Setting gamma: 0.25 is below the least value 0.5: 0.5 is used", nullptr},
      {"color_background", "7f00g0", "#112233",
       "Setting color_background: \"7f00g0\" is read as palette colour 7: #112233 is used", "#112233"},
      {"color_background", "300", "#AABBCC",
       "Setting color_background: \"300\" is read as palette colour 255: #AABBCC is used", "#AABBCC"},
      {"color_background", "#7f0000", "#7f0000", "Colour of the background", "#7F0000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.typed);
    std::string row, shown;
    EXPECT_EQ(Run(nullptr,
                  [&](ZekSettingsDlg& d) {
                    d.grid->Select(RowOf(d.grid, c.name));
                    d.grid->ShowEdit(PG_PART_VALUE);
                    d.grid->edit->SetText(c.typed);
                    d.grid->HideEdit(true);
                    row = d.grid->SelectedItem()->value;
                    shown = ItemText(d.hwnd, IDC_SET_DESCRIPTION);
                    PostMessageA(d.hwnd, WM_COMMAND, IDOK, 0);
                  }),
              IDOK);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(shown, c.description);
    if (c.stored)
      EXPECT_EQ(Value(c.name), c.stored);
    else
      EXPECT_FLOAT_EQ(set.gamma, 0.5f);
  }

  // Refused, then mended, or refused, then typed back to the row's own value.
  for (const char* mended : {"#102030", ""}) {
    SCOPED_TRACE(mended);
    std::string refused, after;
    Run(nullptr, [&](ZekSettingsDlg& d) {
      d.grid->Select(RowOf(d.grid, "color_background"));
      d.grid->ShowEdit(PG_PART_VALUE);
      std::string before = d.grid->SelectedItem()->value;
      d.grid->edit->SetText("nonsense");
      EXPECT_FALSE(d.grid->HideEdit(true));
      refused = ItemText(d.hwnd, IDC_SET_DESCRIPTION);
      d.grid->edit->SetText(*mended ? mended : before.c_str());
      EXPECT_TRUE(d.grid->HideEdit(true));
      after = ItemText(d.hwnd, IDC_SET_DESCRIPTION);
      PostMessageA(d.hwnd, WM_COMMAND, IDC_SET_CANCEL, 0);
    });
    EXPECT_NE(refused.find("refused"), std::string::npos) << refused;
    EXPECT_EQ(after, "Colour of the background");
  }
}

// A text that is not a number of the setting's kind is refused with the setting's name and
// range; a number outside the range is taken as the bound with a note. Neither moves another
// setting: the fog's start stays where it was whatever the fog's end is given.
TEST_F(SettingsDialog, NumbersAreCheckedAgainstTheRangeTable) {
  static const struct {
    const char* name;
    const char* typed;
    const char* description;  // the text below the grid once the edit closed (or was refused)
    const char* stored;       // the setting after OK
  } cases[] = {
      {"gl_fog_far", "abc", "Setting gl_fog_far refused: \"abc\" is not a whole number (range 0 - 32768)", "1024"},
      {"gl_fog_far", "", "Setting gl_fog_far refused: \"\" is not a whole number (range 0 - 32768)", "1024"},
      {"gl_fog_far", "1e9", "Setting gl_fog_far refused: \"1e9\" is not a whole number (range 0 - 32768)", "1024"},
      {"gl_fog_far", "99999", "Setting gl_fog_far: 99999 is above the largest value 32768: 32768 is used", "32768"},
      {"gridsize", "banana", "Setting gridsize refused: \"banana\" is not a whole number (range 1 - 256)", "8"},
      {"gridsize", "100000", "Setting gridsize: 100000 is above the largest value 256: 256 is used", "256"},
      {"face_drag", "abc", "Setting face_drag refused: \"abc\" is not a number (range 0 - 1)", "0.5"},
      {"face_drag", "", "Setting face_drag refused: \"\" is not a number (range 0 - 1)", "0.5"},
      {"face_drag", "1e9", "Setting face_drag: 1e9 is above the largest value 1: 1 is used", "1.0"},
      {"face_drag", "-2", "Setting face_drag: -2 is below the least value 0: 0 is used", "0.0"},
      {"color_background", "abc", "Setting color_background refused: \"abc\" names no colour", "#010203"},
      {"color_background", "", "Setting color_background refused: \"\" names no colour", "#010203"},
      {"color_background", "1e9", "Setting color_background: \"1e9\" is read as palette colour 1: #445566 is used",
       "#445566"},
      {"color_background", "999", "Setting color_background: \"999\" is read as palette colour 255: #AABBCC is used",
       "#AABBCC"},
  };
  set.palette[255 * 3] = 0xAA, set.palette[255 * 3 + 1] = 0xBB, set.palette[255 * 3 + 2] = 0xCC;
  set.palette[3] = 0x44, set.palette[4] = 0x55, set.palette[5] = 0x66;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " \"" + c.typed + "\"");
    set.gl_fog_near = 300, set.gl_fog_far = 1024, set.gridsize = 8, set.face_drag = 0.5f;
    set.color_background = RGB(1, 2, 3);
    std::string shown;
    EXPECT_EQ(Run(nullptr,
                  [&](ZekSettingsDlg& d) {
                    d.grid->Select(RowOf(d.grid, c.name));
                    d.grid->ShowEdit(PG_PART_VALUE);
                    d.grid->edit->SetText(c.typed);
                    bool taken = d.grid->HideEdit(true);
                    shown = ItemText(d.hwnd, IDC_SET_DESCRIPTION);
                    if (!taken) d.grid->HideEdit(false);
                    PostMessageA(d.hwnd, WM_COMMAND, IDOK, 0);
                  }),
              IDOK);
    EXPECT_EQ(shown, c.description);
    EXPECT_EQ(Value(c.name), c.stored);
    EXPECT_EQ(set.gl_fog_near, 300);
  }
}

// The "..." button opens the colour chooser; the picked colour shows as six upper-case digits.
TEST_F(SettingsDialog, ColourChooserSetsTheRow) {
  Prompt_SetColorResponder([](const char*, unsigned long initial, unsigned long*, unsigned long* chosen) {
    EXPECT_EQ(initial, (unsigned long)set.color_background);
    *chosen = RGB(0x01, 0xAB, 0xCD);
    return true;
  });
  std::string value;
  int back = -1;
  bool modified = false;
  Run("Colors", [&](ZekSettingsDlg& d) {
    d.grid->Select(RowOf(d.grid, "color_background"));
    d.grid->ShowEdit(PG_PART_VALUE);
    d.grid->ClickEditButton();
    WPropItem* item = d.grid->SelectedItem();
    value = item->value, back = item->bkColor, modified = item->modified && d.grid->modified;
    PostMessageA(d.hwnd, WM_COMMAND, IDOK, 0);
  });
  Prompt_SetColorResponder(nullptr);
  EXPECT_EQ(value, "#01ABCD");
  EXPECT_EQ(back, (int)RGB(0x01, 0xAB, 0xCD));
  EXPECT_TRUE(modified);
  EXPECT_EQ(set.color_background, RGB(0x01, 0xAB, 0xCD));
}

TEST_F(SettingsDialog, GroupSwitchAndTabAndSize) {
  ScriptedPrompts answers({PROMPT_IDCANCEL, PROMPT_IDNO});
  std::string firstAfterCancel, firstAfterNo;
  bool keptChange = false;
  int tabbedTo = -1;
  RECT narrow = {100, 100, 110, 110};
  Run("Colors", [&](ZekSettingsDlg& d) {
    d.grid->Select(RowOf(d.grid, "color_background"));
    d.grid->ShowEdit(PG_PART_VALUE);
    d.grid->edit->SetText("#010203");
    d.ChangePropertyView("Game");
    firstAfterCancel = d.grid->GetItem(0)->item->name;
    keptChange = d.grid->GetItem(RowOf(d.grid, "color_background"))->item->modified;
    d.ChangePropertyView("Game");
    firstAfterNo = d.grid->GetItem(0)->item->name;
    // Tab on the last row opens the first row's value (a heading: nothing opens).
    d.grid->Select(d.grid->items.count - 1);
    SendMessageA(d.hwnd, PG_TAB, 0, 0);
    tabbedTo = d.grid->selected;
    d.Sizing(WMSZ_BOTTOMLEFT, &narrow);
    PostMessageA(d.hwnd, WM_COMMAND, IDC_SET_CANCEL, 0);
  });
  EXPECT_EQ(firstAfterCancel, "Colors");
  EXPECT_TRUE(keptChange);
  EXPECT_EQ(firstAfterNo, "Game");
  EXPECT_EQ(tabbedTo, 0);
  EXPECT_NE(set.color_background, RGB(1, 2, 3));
  EXPECT_EQ(narrow.bottom - narrow.top, 200);
  EXPECT_EQ(narrow.right, 110);  // a left edge moves the left side
  EXPECT_GT(narrow.right - narrow.left, 100);
}

// Each question of the dialog, with a real box, is owned by the dialog; once it is answered the
// dialog is the active window with the focus inside it, over an owner that stays disabled.
TEST_F(SettingsDialog, EveryQuestionIsOwnedByTheDialogAndLeavesItOnTop) {
  UseCaptionMetrics();
  TestFrame frame;
  Prompt_SetFrame(frame.hwnd);
  ZekSettingsDlg dialog(frame.clientHwnd(), nullptr);
  struct Question {
    const char* name;
    int answer;
    std::function<void()> ask;
    QuestionSeen seen;
  } questions[] = {
      {"switching views with changes", IDCANCEL, [&] { dialog.ChangePropertyView("Game"); }, {}},
      {"writing zek.cfg", IDNO, [&] { SendMessageA(dialog.hwnd, WM_COMMAND, IDC_SET_WRITEZEK, 0); }, {}},
      {"closing with changes", IDNO, [&] { SendMessageA(dialog.hwnd, WM_COMMAND, IDCANCEL, 0); }, {}},
  };
  HWND shown = nullptr;
  WhenDialogShows([&](HWND) {
    shown = dialog.hwnd;
    for (Question& q : questions) {
      dialog.grid->Select(RowOf(dialog.grid, "camera_size"));
      dialog.grid->ShowEdit(PG_PART_VALUE);
      dialog.grid->edit->SetText("99");
      q.seen = AnswerQuestion(shown, q.answer, q.ask);
    }
    PostMessageA(shown, WM_COMMAND, IDC_SET_CANCEL, 0);
  });
  dialog.Execute();
  Prompt_SetFrame(nullptr);
  for (const Question& q : questions) {
    SCOPED_TRACE(q.name);
    ExpectOwnedByDialog(q.seen, shown);
    EXPECT_TRUE(q.seen.focusInDialog) << "keys reach the dialog";
  }
}

}  // namespace
