// test_texbrowser.cpp -- the texture browser on the test display: a map's textures drawn into
// the window's memory pictures, clicks, drags between the strips, the name list's type-ahead,
// the current texture definition, use counts, the context menu and the animation.
#include "textures/texwindow.h"
#include "textures/texcombo.h"
#include "app/frame.h"
#include "app/mapslots.h"
#include "app/zek.h"
#include "core/settings.h"
#include "model/map.h"
#include "docfixture.h"
#include "testsupport.h"
#include "texfixtures.h"
#include "toolkit_fixture.h"
#include "toolkit/wcontrol.h"
#include "toolkit/wdialog_res.h"
#include "ui/surfacefields.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

void Pump() { PumpMessages(); }

std::string SampleWad() {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, sizeof(self));
  std::string dir(self);
  dir = dir.substr(0, dir.find_last_of("\\/"));
  return dir + "\\..\\bin\\sample\\textures\\sample.wad";
}

// The browser in an MDI frame, with a grey game palette (index k shows as grey k).
struct Browser : ::testing::Test {
  void SetUp() override {
    set.tex_timerdelay = 1000000;   // the tests send the ticks themselves
    set.tex_animate = 1;
    for (int k = 0; k < 256; k++) {
      set.palette[k * 3] = set.palette[k * 3 + 1] = set.palette[k * 3 + 2] = (unsigned char)k;
      set.palette_quad[k] = rgbquad_t{(uint8_t)k, (uint8_t)k, (uint8_t)k, 0};
    }
    frame = std::make_unique<TestFrame>();
    w = new TTextureWindow(frame->clientHwnd(), "Textures");
    w->x = w->y = 0;
    w->width = 400, w->height = 560;
    ASSERT_TRUE(w->Create(true));
    texWindow = w;
    Pump();
  }
  void TearDown() override {
    doc.Close();
    set.map_count = set.map_current = 0;
    texWindow = nullptr;
    // The maps' sets point into the store's records: the maps go first.
    for (map* m : maps) delete m;
    delete w;
    frame.reset();
  }

  // A source of 16 x 16 textures, each filled with its own palette index.
  texWad* Source(const char* path, const std::vector<std::pair<std::string, int>>& textures) {
    texWad* s = new texWad();
    snprintf(s->path, sizeof(s->path), "%s", path);
    s->next = w->sources;
    w->sources = w->current = s;
    TTextureWindow::InitSourceList(s);
    for (const auto& [name, fill] : textures) {
      texInfo_t* t = new texInfo_t();
      snprintf(t->name, sizeof(t->name), "%s", name.c_str());
      t->width = t->height = 16;
      t->pixels = new unsigned char[16 * 16 * 85 / 64 + 3];
      memset(t->pixels, fill, 16 * 16 * 85 / 64 + 3);
      w->CompleteTexture(t);
    }
    return s;
  }
  // An open, current map using the sources; its one brush's faces name `faces` in turn.
  map* Map(const std::vector<texWad*>& sources, const std::vector<std::string>& faces = {"NONE"}) {
    map* m = MapOfOneBrush(faces, "c:\\maps\\test.map");
    for (texWad* s : sources) m->wads[m->numwads++] = s;
    doc.Show(m);
    set.map_count = 1;
    maps.push_back(m);
    w->SetUpMap(m);
    w->ChangeToMap(m);
    Pump();
    return m;
  }
  // The client point at the middle of the thumbnail of set entry k.
  POINT CellCentre(int k) {
    int c = k % w->columns, r = k / w->columns - w->top_row;
    return POINT{c * w->cell_width + 5 * set.show_tex_names + set.texture_width / 2,
                 w->grid_top + r * w->cell_height + set.texture_height / 2};
  }
  void Click(unsigned down, unsigned up, POINT p, POINT release, WPARAM keys = 0) {
    PostMessageA(w->hwnd, down, keys, MAKELPARAM(p.x, p.y));
    PostMessageA(w->hwnd, up, keys, MAKELPARAM(release.x, release.y));
    Pump();
  }

  TempProgramDir home;
  TestDocument doc;  // the map in slot 0; it gives back the settings changed here
  ScriptedPrompts prompts;
  std::unique_ptr<TestFrame> frame;
  TTextureWindow* w = nullptr;
  std::vector<map*> maps;
};

TEST_F(Browser, ShowsTheSampleWadAndAClickMakesATextureCurrent) {
  texWad* s = new texWad();
  std::string wad = SampleWad();
  ASSERT_TRUE(FileExists(wad)) << wad;
  w->AddWad(s, "sample.wad", wad.c_str(), GAME_QUAKE);
  ASSERT_EQ(s->count, 18);
  map* m = Map({s});
  ASSERT_EQ(m->texture_count, 18);
  EXPECT_STREQ(w->caption, "[Texture - sample.wad]");

  // Each drawn thumbnail is its texture's pixels through the palette, read back from the grid
  // memory picture (grid coordinates start at the grid's top).
  texInfo_t* metal = w->GetTextureByName(m, "METAL1");
  ASSERT_NE(metal, nullptr);
  int k = w->IndexOf(metal);
  ASSERT_GE(k, 0);
  POINT cell = CellCentre(k);
  for (POINT d : {POINT{0, 0}, POINT{3, 7}, POINT{20, 30}}) {
    int x = cell.x - set.texture_width / 2 + d.x, y = cell.y - set.texture_height / 2 + d.y;
    unsigned char p = metal->pixels[d.y * metal->width + d.x];
    EXPECT_EQ(GetPixel(w->grid_dc, x, y - w->grid_top), RGB(p, p, p)) << d.x << "," << d.y;
  }

  Click(WM_LBUTTONDOWN, WM_LBUTTONUP, cell, cell);
  EXPECT_EQ(w->current_index, k);
  EXPECT_STREQ(m->current_texture, "METAL1");
  texturedef_s td;
  w->getTextureDef(&td);
  EXPECT_STREQ(td.name, "METAL1");
  char listed[64] = "";
  w->name_list->GetText(listed, sizeof(listed));
  EXPECT_STREQ(listed, "METAL1");
  EXPECT_EQ(w->mouse_mode, 0);
  EXPECT_EQ(GetCapture(), nullptr);

  // A Shift press 50 pixels from the left edge zooms the first texture at 50 / 20 = 2.5x; the
  // release ends it without changing the current texture.
  POINT zoom = {50, w->grid_top + 10};
  Click(WM_LBUTTONDOWN, WM_LBUTTONUP, zoom, zoom, MK_SHIFT);
  EXPECT_STREQ(w->header_text, "BRICK1 64x64 2.5x");
  EXPECT_EQ(w->current_index, k);
  EXPECT_EQ(w->mouse_mode, 0);
}

// In a window three cells wide, a name longer than its cell is cut at the cell's edge: the gap
// before the next cell's name stays empty.
TEST_F(Browser, LongNamesStayInsideTheirCells) {
  set.show_tex_names = 1;
  MoveWindow(w->hwnd, 0, 0, 200, 560, TRUE);
  Pump();
  map* m = Map({Source("a.wad", {{"WWWWWWWWWWWWWWW", 1}, {"MMMMMMMMMMMMMMM", 2}, {"WIDE_NAME_THREE", 3}})});
  ASSERT_EQ(m->texture_count, 3);
  ASSERT_EQ(w->columns, 3);
  w->RedrawContents();
  int inked = 0, inGaps = 0;
  for (int y = w->cell_height - 13; y < w->cell_height; y++)
    for (int x = 0; x < 3 * w->cell_width; x++) {
      if (GetPixel(w->grid_dc, x, y) == set.color_texturewindow) continue;
      inked++;
      inGaps += x % w->cell_width < 5;
    }
  EXPECT_GT(inked, 30) << "the names are drawn";
  EXPECT_EQ(inGaps, 0);
}

TEST_F(Browser, DragFromTheFrequentsToTheThirdFavourite) {
  texWad* s = Source("a.wad", {{"ALPHA", 10}, {"BRAVO", 20}, {"CHARLIE", 30}, {"DELTA", 40}});
  set.autocalc_frequents = 1;
  map* m = Map({s}, {"DELTA", "DELTA", "BRAVO"});
  ASSERT_EQ(m->frequents[0], w->GetTextureByName(m, "DELTA"));
  ASSERT_EQ(m->frequents[1], w->GetTextureByName(m, "BRAVO"));
  EXPECT_EQ(m->frequents[2], nullptr);

  int n = set.show_tex_names;
  POINT from = {w->frq_strip.left + 5 * n + 4, w->frq_strip.top + 4};
  POINT to = {w->fav_strip.left + 2 * (set.height_fav + 10 * n) + 5 * n + 4, w->fav_strip.top + 4};
  Click(WM_LBUTTONDOWN, WM_LBUTTONUP, from, to);
  EXPECT_EQ(m->favorites[2], w->GetTextureByName(m, "DELTA"));
  EXPECT_EQ(w->current_index, w->IndexOf(m->favorites[2]));
  EXPECT_STREQ(m->current_texture, "DELTA");

  // Released on the frequents strip itself: that texture just becomes current.
  POINT second = {w->frq_strip.left + (set.height_fav + 10 * n) + 5 * n + 4, w->frq_strip.top + 4};
  Click(WM_LBUTTONDOWN, WM_LBUTTONUP, from, second);
  EXPECT_STREQ(m->current_texture, "BRAVO");
  EXPECT_EQ(m->favorites[2], w->GetTextureByName(m, "DELTA"));
}

TEST_F(Browser, TypedNamesPickByPrefixOrByOrder) {
  texWad* s = Source("a.wad", {{"CLIP", 1}, {"CRATE1", 2}, {"DOOR1", 3}, {"FLOOR1", 4}, {"WBRICK", 5}});
  map* m = Map({s});
  struct { const char* typed; const char* picked; } cases[] = {
    {"wbr", "WBRICK"}, {"flo", "FLOOR1"}, {"cm", "CRATE1"}, {"zzz", "CLIP"},
  };
  for (const auto& c : cases) {
    SetWindowTextA(w->name_list->hwnd, c.typed);
    SendMessageA(w->hwnd, WM_COMMAND, MAKEWPARAM(326, CBN_KILLFOCUS), (LPARAM)w->name_list->hwnd);
    EXPECT_STREQ(m->current_texture, c.picked) << c.typed;
    EXPECT_EQ(w->current_index, w->IndexOf(w->GetTextureByName(m, c.picked))) << c.typed;
  }
}

TEST_F(Browser, TypedNamesKeepEveryCharacterOfATextureName) {
  // Fifteen characters, as Quake names may have: the last one tells the two apart.
  texWad* s = Source("a.wad", {{"LONGNAMETEXTUR1", 1}, {"LONGNAMETEXTUR2", 2}, {"LONGNAMETEXTUR3", 3}});
  map* m = Map({s});
  SetWindowTextA(w->name_list->hwnd, "longnametextur3");
  SendMessageA(w->hwnd, WM_COMMAND, MAKEWPARAM(326, CBN_KILLFOCUS), (LPARAM)w->name_list->hwnd);
  EXPECT_STREQ(m->current_texture, "LONGNAMETEXTUR3");
  EXPECT_EQ(w->current_index, 2);

  // Picked from the list, the whole name becomes the map's current texture.
  SendMessageA(w->name_list->hwnd, CB_SETCURSEL, 0, 0);
  SendMessageA(w->hwnd, WM_COMMAND, MAKEWPARAM(326, CBN_SELCHANGE), (LPARAM)w->name_list->hwnd);
  EXPECT_STREQ(m->current_texture, "LONGNAMETEXTUR1");
  EXPECT_EQ(w->current_index, 0);
}

TEST_F(Browser, Quake2PicksTakeDirectoryAndAttributesWithinTheirFields) {
  GameScope quake2(GAME_QUAKE2);
  texWad* s = Source("e1u1", {{"FLOOR", 1}, {"WALL", 2}});
  // A directory name as long as the record holds: with its separator it must still fit.
  std::string dir(31, 'd');
  for (texInfo_t* t = s->head->next; t->next; t = t->next) {
    t->kind = TEX_KIND_WAL;
    snprintf(t->source_name, sizeof(t->source_name), "%s", dir.c_str());
    t->q2_flags = 0x10, t->q2_contents = 0x20, t->q2_value = 7;
  }
  map* m = Map({s});
  texturedef_s td;
  w->getTextureDef(&td);
  EXPECT_STREQ(td.name, "FLOOR");
  EXPECT_EQ(strlen(td.dir), sizeof(td.dir) - 1);
  EXPECT_EQ(td.dir[sizeof(td.dir) - 2], '/');
  EXPECT_EQ(td.flags, 0x10);
  EXPECT_EQ(td.contents, 0x20);
  EXPECT_EQ(td.value, 7);
  EXPECT_STREQ(m->current_texdir, dir.c_str());
}

TEST_F(Browser, TextureDefinitionFollowsPicksAndFaces) {
  texWad* s = Source("a.wad", {{"ALPHA", 10}, {"BRAVO", 20}});
  map* m = Map({s});
  texturedef_s td;
  w->getTextureDef(&td);
  EXPECT_STREQ(td.name, "ALPHA");   // ChangeToMap takes the first texture

  texturedef_s face = {};
  snprintf(face.name, sizeof(face.name), "BRAVO");
  face.shift[0] = 12.75f;
  face.rotate = 22.5f;
  face.scale[0] = face.scale[1] = 0.5f;
  w->setTextureDef(&face);
  EXPECT_EQ(w->current_index, 1);
  EXPECT_STREQ(m->current_texture, "BRAVO");
  w->getTextureDef(&td);
  EXPECT_FLOAT_EQ(td.shift[0], 12.75f);
  EXPECT_FLOAT_EQ(td.rotate, 22.5f);

  // Point-entity faces change nothing; an unknown name becomes the definition only.
  texturedef_s entity = face;
  snprintf(entity.name, sizeof(entity.name), "entity");
  entity.shift[0] = 99;
  w->setTextureDef(&entity);
  w->getTextureDef(&td);
  EXPECT_STREQ(td.name, "BRAVO");
  texturedef_s unknown = face;
  snprintf(unknown.name, sizeof(unknown.name), "NOSUCH");
  w->setTextureDef(&unknown);
  w->getTextureDef(&td);
  EXPECT_STREQ(td.name, "NOSUCH");
  EXPECT_EQ(w->current_index, 1);

  // Reset with the name "none" takes the first texture and makes it current.
  snprintf(w->texdef->name, sizeof(w->texdef->name), "none");
  w->texdef->shift[1] = 5;
  w->ResetDefaults();
  EXPECT_STREQ(w->texdef->name, "ALPHA");
  EXPECT_EQ(w->texdef->shift[1], 0);
  EXPECT_EQ(w->current_index, 0);
}

TEST(TextureFields, PositionsKeepTheirDigitsAndScalesNeverReadZero) {
  texturedef_s td = {};
  td.shift[0] = 12.75f;
  td.shift[1] = -3;
  td.rotate = 22.5f;
  td.scale[0] = 0.25f;
  td.scale[1] = 1;
  struct { int field; const char* text; } shown[] = {
    {SURF_FIELD_S, "12.75"}, {SURF_FIELD_T, "-3"}, {SURF_FIELD_R, "22.5"}, {SURF_FIELD_SX, "0.25"},
    {SURF_FIELD_SY, "1.0"},
  };
  for (const auto& c : shown) {
    char text[20];
    TexDef_FieldText(c.field, td, text, sizeof(text));
    EXPECT_STREQ(text, c.text) << c.field;
    texturedef_s back = {};
    TexDef_ReadField(c.field, text, sizeof(text), &back);
    texturedef_s again = back;
    TexDef_ReadField(c.field, text, sizeof(text), &again);
    EXPECT_EQ(memcmp(&back, &again, sizeof(back)), 0);
  }
  texturedef_s read = td;
  char s[20] = "12.75";
  TexDef_ReadField(SURF_FIELD_S, s, sizeof(s), &read);
  EXPECT_FLOAT_EQ(read.shift[0], 12.75f);

  struct { int field; const char* text; float scale; bool rewritten; } reads[] = {
    {SURF_FIELD_SX, "0", 1.0f, false},          // nearly 0 reads as 1
    {SURF_FIELD_SX, "0.00005", 1.0f, false},
    {SURF_FIELD_SX, "", 0.25f, false},          // empty keeps the scale
    {SURF_FIELD_SX, "abc", 1.0f, false},
    {SURF_FIELD_SX, "2", 2.0f, false},
  };
  for (const auto& c : reads) {
    texturedef_s d = td;
    char text[20];
    snprintf(text, sizeof(text), "%s", c.text);
    EXPECT_EQ(TexDef_ReadField(c.field, text, sizeof(text), &d), c.rewritten);
    EXPECT_FLOAT_EQ(d.scale[0], c.scale) << c.text;
  }
  texturedef_s d = td;
  char empty[20] = "";
  EXPECT_TRUE(TexDef_ReadField(SURF_FIELD_R, empty, sizeof(empty), &d));
  EXPECT_STREQ(empty, "0");
  EXPECT_EQ(d.rotate, 0);
}

// Runs of a box's six faces naming one texture in different cases, broken by names no source holds: each
// face counts once, for its own texture.
TEST_F(Browser, CountsUsesAcrossRunsOfFaces) {
  texWad* s = Source("a.wad", {{"BRICK", 5}, {"METAL", 6}, {"WALL", 7}});
  struct { std::vector<std::string> faces; int brick, metal, wall; } cases[] = {
    {{"WALL", "NOPE", "WALL", "WALL", "NOPE", "NOPE"}, 0, 0, 3},
    {{"NOPE", "NOPE", "WALL", "NOPE", "METAL", "NOPE"}, 0, 1, 1},
    {{"wall", "WALL", "Wall", "METAL", "metal", "WALL"}, 0, 2, 4},
    {{"METAL", "WALL", "METAL", "METAL", "BRICK", "brick"}, 2, 3, 1},
    {{"BRICK", "BRICKS", "BRICK", "BRICKS", "BRICKS", "BRICK"}, 3, 0, 0},
  };
  for (const auto& c : cases) {
    map* m = Map({s}, c.faces);
    w->CalcFrequents();
    EXPECT_EQ(w->GetTextureByName(m, "BRICK")->use_count, c.brick) << c.faces[0];
    EXPECT_EQ(w->GetTextureByName(m, "METAL")->use_count, c.metal) << c.faces[0];
    EXPECT_EQ(w->GetTextureByName(m, "WALL")->use_count, c.wall) << c.faces[0];
  }
}

TEST_F(Browser, CountsFrequentsAndSelections) {
  texWad* s = Source("a.wad", {{"+0LAVA", 1}, {"+1LAVA", 2}, {"+2LAVA", 3}, {"+3LAVA", 4}, {"BRICK", 5},
                               {"METAL", 6}, {"WALL", 7}, {"ZINC", 8}});
  map* m = Map({s}, {"WALL", "WALL", "WALL", "BRICK", "brick", "METAL"});
  ASSERT_EQ(m->texture_count, 5);
  w->CalcFrequents();
  EXPECT_EQ(m->frequents[0], w->GetTextureByName(m, "WALL"));
  EXPECT_EQ(m->frequents[1], w->GetTextureByName(m, "BRICK"));
  EXPECT_EQ(m->frequents[2], w->GetTextureByName(m, "METAL"));
  for (int i = 3; i < 10; i++) EXPECT_EQ(m->frequents[i], nullptr) << i;
  EXPECT_EQ(m->frequents[0]->use_count, 3);

  w->SelectUsed();
  EXPECT_EQ(w->NumSelected(), 3);
  w->GetTextureByName(m, "+0LAVA")->selected = 1;   // a chain head counts its frames
  EXPECT_EQ(w->NumSelected(), 7);
  w->DeselectAll();
  EXPECT_EQ(w->NumSelected(), 0);
  w->SelectAll();
  EXPECT_EQ(w->NumSelected(), 8);
}

TEST_F(Browser, ContextMenuOffersWhatTheClickHit) {
  texWad* s = Source("a.wad", {{"ALPHA", 10}, {"BRAVO", 20}});
  map* m = Map({s});
  auto items = [&] {
    texmenu_entry_t entries[64];
    int n = TexMenu_Items(w, entries, 64);
    return std::vector<texmenu_entry_t>(entries, entries + n);
  };
  int index;
  POINT strip = {60, w->grid_top - 5};
  EXPECT_FALSE(w->WasTextureClicked(&strip, &index, m));
  w->right_clicked = nullptr;
  for (const auto& e : items()) EXPECT_NE(e.id, 1994);

  POINT cell = CellCentre(1);
  ASSERT_TRUE(w->WasTextureClicked(&cell, &index, m));
  w->right_clicked = m->texture_list[index];
  bool copy = false;
  for (const auto& e : items())
    if (e.id == 1994) copy = !strcmp(e.text, "Copy [BRAVO] To Clipboard...");
  EXPECT_TRUE(copy);
  for (const auto& e : items()) {
    if (e.id == 346) {
      EXPECT_EQ(e.checked, set.show_tex_names != 0);
    }
    EXPECT_NE(e.id, 1987);   // Quake 2 items only in Quake 2
  }
  // Unloading the source forgets the right-clicked record before it is freed.
  w->UnloadWad("a.wad", false);
  EXPECT_EQ(w->right_clicked, nullptr);
}

TEST_F(Browser, NamesToggleAndSmallThumbnailsRebuildTheLayout) {
  texWad* s = Source("a.wad", {{"ALPHA", 10}, {"BRAVO", 20}, {"CHARLIE", 30}});
  Map({s});
  int width = set.texture_width, names = set.show_tex_names;
  SendMessageA(w->hwnd, WM_COMMAND, 10402, 0);   // small thumbnails
  EXPECT_EQ(set.texture_width, set.tex_small_width);
  EXPECT_EQ(set.show_tex_names, 0);
  EXPECT_EQ(w->cell_width, set.tex_small_width);
  EXPECT_NE(w->grid_dc, nullptr);
  SendMessageA(w->hwnd, WM_COMMAND, 10402, 0);
  EXPECT_EQ(set.texture_width, width);
  EXPECT_EQ(set.show_tex_names, names);

  int top = w->grid_top;
  SendMessageA(w->hwnd, WM_COMMAND, 343, 0);   // favourites off
  EXPECT_LT(w->grid_top, top);
  SendMessageA(w->hwnd, WM_COMMAND, 343, 0);
  EXPECT_EQ(w->grid_top, top);
  // A resize keeps the current texture.
  w->Select(2, true);
  MoveWindow(w->hwnd, 0, 0, 300, 400, TRUE);
  Pump();
  EXPECT_EQ(w->current_index, 2);
}

TEST_F(Browser, AnimationStepsAChainOneFramePerTick) {
  texWad* s = Source("a.wad", {{"+0LAVA", 1}, {"+1LAVA", 2}, {"+2LAVA", 3}, {"+3LAVA", 4}, {"BRICK", 5}});
  map* m = Map({s});
  texInfo_t* head = w->GetTextureByName(m, "+0LAVA");
  ASSERT_NE(head, nullptr);
  ASSERT_EQ(head->frame_count, 4);
  int tick = w->anim_tick;
  for (int step = 1; step <= 5; step++) {
    SendMessageA(w->hwnd, WM_TIMER, 2, 0);
    EXPECT_EQ(head->current_frame, step % 4) << step;
  }
  EXPECT_EQ(w->anim_tick, tick + 5);

  // On the window: frame 1's picture, and under it the frame dots, frame 1's yellow.
  int k = w->IndexOf(head);
  int x = (k % w->columns) * w->cell_width + 5 * set.show_tex_names;
  int y = w->grid_top + (k / w->columns - w->top_row) * w->cell_height;
  HDC dc = GetDC(w->hwnd);
  EXPECT_EQ(GetPixel(dc, x + 8, y + 8), RGB(2, 2, 2));
  int dotY = y + set.texture_height - 4;
  for (int j = 0; j < 4; j++)
    EXPECT_EQ(GetPixel(dc, x + 2 + j * 3, dotY), j == 1 ? RGB(255, 255, 0) : RGB(255, 0, 0)) << j;
  ReleaseDC(w->hwnd, dc);

  // Nothing moves while a texture is zoomed.
  POINT cell = CellCentre(w->IndexOf(head));
  PostMessageA(w->hwnd, WM_LBUTTONDOWN, MK_SHIFT, MAKELPARAM(cell.x, cell.y));
  Pump();
  EXPECT_EQ(w->mouse_mode, 2);
  SendMessageA(w->hwnd, WM_TIMER, 2, 0);
  EXPECT_EQ(head->current_frame, 1);
  PostMessageA(w->hwnd, WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(cell.x, cell.y));
  Pump();
  EXPECT_EQ(w->mouse_mode, 0);

  // Switched off, the next tick stops the timer and draws nothing.
  set.tex_animate = 0;
  SendMessageA(w->hwnd, WM_TIMER, 2, 0);
  EXPECT_EQ(head->current_frame, 1);
}

TEST_F(Browser, SkiesScrollOnlyWhileAskedLiquidsAlwaysRipple) {
  texWad* s = new texWad();
  std::string wad = SampleWad();
  w->AddWad(s, "sample.wad", wad.c_str(), GAME_QUAKE);
  map* m = Map({s});
  texInfo_t* sky = w->GetTextureByName(m, "SKY1");
  texInfo_t* water = w->GetTextureByName(m, "*WATER1");
  ASSERT_TRUE(sky && sky->sky && water && water->sky);
  int saved = set.tex_animatesky;
  auto waterPixels = [&] { return std::string((const char*)water->pixels, water->width * water->height); };
  for (int on : {1, 0}) {
    set.tex_animatesky = on;
    int col = sky->sky->col;
    std::string before = waterPixels();
    SendMessageA(w->hwnd, WM_TIMER, 2, 0);
    SendMessageA(w->hwnd, WM_TIMER, 2, 0);
    EXPECT_EQ(sky->sky->col != col, on != 0) << on;
    EXPECT_NE(waterPixels(), before) << on;
  }
  set.tex_animatesky = saved;
}

TEST_F(Browser, AChainInTheCutOffRowStaysStill) {
  // Fillers up to the last fully shown row; the chain sorts after them into the row below.
  std::vector<std::pair<std::string, int>> textures;
  for (int i = 0; i < w->columns * w->visible_rows; i++) {
    char name[16];
    snprintf(name, sizeof(name), "A%03d", i);
    textures.push_back({name, 9});
  }
  for (const char* frame : {"+0ZZZ", "+1ZZZ", "+2ZZZ"}) textures.push_back({frame, 3});
  // Two more rows after it, so the grid can scroll.
  for (int i = 0; i < 2 * w->columns; i++) {
    char name[16];
    snprintf(name, sizeof(name), "ZZZZ%03d", i);
    textures.push_back({name, 9});
  }
  texWad* s = Source("a.wad", textures);
  map* m = Map({s});
  texInfo_t* head = w->GetTextureByName(m, "+0ZZZ");
  ASSERT_NE(head, nullptr);
  ASSERT_EQ(w->IndexOf(head) / w->columns, w->visible_rows);
  SendMessageA(w->hwnd, WM_TIMER, 2, 0);
  EXPECT_EQ(head->current_frame, 0);
  // Scrolled down a row, it is fully shown and moves.
  SendMessageA(w->hwnd, WM_VSCROLL, SB_LINEDOWN, 0);
  SendMessageA(w->hwnd, WM_TIMER, 2, 0);
  EXPECT_EQ(head->current_frame, 1);
}

TEST_F(Browser, StepSizesAndThumbnailSizeAreClampedOrRefused) {
  texWad* s = Source("a.wad", {{"ALPHA", 10}});
  Map({s});
  float saved[3] = {set.tex_shiftstep, set.tex_scalestep, set.tex_rotatestep};
  int width = set.texture_width;
  auto answer = [](const char* typed, int button) {
    std::string text = typed;
    WhenDialogShows([text, button](HWND d) {
      SetDlgItemTextA(d, IDC_INPUT_EDIT, text.c_str());
      PostMessageA(d, WM_COMMAND, button, 0);
    });
  };
  struct { int command; const char* typed; int button; float* setting; float expected; } cases[] = {
    {10405, "5", IDOK, &set.tex_scalestep, 1.0f},
    {10405, "0.25", IDOK, &set.tex_scalestep, 0.25f},
    {10408, "0", IDOK, &set.tex_rotatestep, 0.0001f},
    {10407, "200", IDOK, &set.tex_shiftstep, 128.0f},
    {10407, "abc", IDOK, &set.tex_shiftstep, 0.0001f},
    {10407, "8", IDCANCEL, &set.tex_shiftstep, 0.0001f},
  };
  for (const auto& c : cases) {
    answer(c.typed, c.button);
    SendMessageA(w->hwnd, WM_COMMAND, c.command, 0);
    EXPECT_FLOAT_EQ(*c.setting, c.expected) << c.command << " " << c.typed;
  }
  answer("300", IDOK);   // outside 4 to 256: nothing changes
  SendMessageA(w->hwnd, WM_COMMAND, 10404, 0);
  EXPECT_EQ(set.texture_width, width);
  answer("64", IDOK);
  SendMessageA(w->hwnd, WM_COMMAND, 10404, 0);
  EXPECT_EQ(set.texture_width, 64);
  EXPECT_EQ(set.texture_height, 64);
  EXPECT_EQ(w->cell_width, 64 + 10 * set.show_tex_names);
  set.texture_width = set.texture_height = width;
  set.tex_shiftstep = saved[0], set.tex_scalestep = saved[1], set.tex_rotatestep = saved[2];
}

TEST_F(Browser, AMapWithoutTexturesSaysSo) {
  map* m = new map();
  maps.push_back(m);
  doc.Show(m);
  w->ChangeToMap(m);
  EXPECT_STREQ(w->caption, "[Texture - NO TEXTURES]");
  EXPECT_EQ(w->current_index, 0);
  EXPECT_STREQ(m->current_texture, "");
}

}  // namespace

namespace {

// One entry of the tool-bar list drawn into a memory picture of 200 x 34, light grey outside
// the entry's rectangle, read back pixel by pixel.
struct DrawnEntry {
  DrawnEntry(TTextureComboBox& list, int index, UINT state) {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    bmp = CreateCompatibleBitmap(screen, 200, 34);
    old = SelectObject(dc, bmp);
    ReleaseDC(nullptr, screen);
    RECT all = {0, 0, 200, 34};
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    DRAWITEMSTRUCT d = {};
    d.CtlType = ODT_COMBOBOX;
    d.CtlID = 347;
    d.itemID = index;
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = state;
    d.hwndItem = list.hwnd;
    d.hDC = dc;
    d.rcItem = all;
    d.itemData = index >= 0 ? (ULONG_PTR)list.GetItemData(index) : 0;
    SendMessageA(list.hwnd, WM_DRAWITEM, 347, (LPARAM)&d);
  }
  ~DrawnEntry() {
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
  COLORREF at(int x, int y) const { return GetPixel(dc, x, y); }
  // Pixels of colour c in the columns [x0, x1) of the rows [y0, y1).
  int count(COLORREF c, int x0, int x1, int y0, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) n += at(x, y) == c;
    return n;
  }
  HDC dc;
  HBITMAP bmp;
  HGDIOBJ old;
};

}  // namespace

TEST_F(Browser, ToolbarListDrawsThumbnailNameAndSizeAndMakesTheChoiceCurrent) {
  TTextureComboBox list(frame->hwnd, 347, 0, 0, 200, 300, 40);
  ASSERT_TRUE(list.Create());
  texWad* s = Source("c:\\quake\\id1\\a.wad", {{"RED", 40}, {"BLUE", 200}});
  map* m = Map({s});
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetSelIndex(), 0);
  auto* first = (texlist_item_t*)list.GetItemData(0);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->name, "BLUE");

  const COLORREF grey = RGB(192, 192, 192), black = RGB(0, 0, 0), white = RGB(255, 255, 255);
  {
    // Entry 1, not selected: its 16 x 16 thumbnail unstretched at the top left of the 32 x 32
    // square, the name from x 34, the size near the bottom from x 36, a black last row.
    DrawnEntry e(list, 1, 0);
    EXPECT_EQ(e.at(8, 8), RGB(40, 40, 40));
    EXPECT_EQ(e.at(15, 15), RGB(40, 40, 40));
    EXPECT_EQ(e.at(24, 8), grey);
    EXPECT_EQ(e.at(190, 33), black);
    EXPECT_EQ(e.at(190, 32), white) << "the row above the line stays as it was";
    EXPECT_EQ(e.count(black, 0, 34, 0, 32), 0);
    EXPECT_GT(e.count(black, 34, 100, 0, 16), 0) << "name";
    EXPECT_GT(e.count(black, 36, 120, 19, 32), 0) << "size";
  }
  {
    // Selected: black behind white text, the line in its own colour.
    DrawnEntry e(list, 0, ODS_SELECTED);
    EXPECT_EQ(e.at(8, 8), RGB(200, 200, 200));
    EXPECT_EQ(e.at(150, 10), black);
    EXPECT_EQ(e.at(100, 33), RGB(200, 192, 186));
    EXPECT_GT(e.count(white, 34, 100, 0, 16), 0);
  }
  {
    // An entry without its record draws the background only.
    DrawnEntry e(list, -1, 0);
    EXPECT_EQ(e.at(8, 8), grey);
  }

  // Choosing entry 1 makes RED current in the map and the browser.
  list.SetSelIndex(1);
  SendMessageA(list.hwnd, WM_COMMAND, MAKEWPARAM(347, CBN_SELCHANGE), (LPARAM)list.hwnd);
  EXPECT_STREQ(m->current_texture, "RED");
  EXPECT_EQ(w->current_index, 1);

  // With no map open nothing is drawn and a choice changes nothing.
  set.map_open = 0;
  {
    DrawnEntry e(list, 1, 0);
    EXPECT_EQ(e.at(8, 8), white);
    EXPECT_EQ(e.at(100, 33), white);
  }
  list.SetSelIndex(0);
  SendMessageA(list.hwnd, WM_COMMAND, MAKEWPARAM(347, CBN_SELCHANGE), (LPARAM)list.hwnd);
  EXPECT_STREQ(m->current_texture, "RED");
  set.map_open = 1;

  // A map without textures empties the list.
  map empty;
  w->ChangeToMap(&empty);
  EXPECT_EQ(list.GetCount(), 0);
}

// Quake 2 textures of one name in two folders are told apart: where the names collide the
// window's labels and the tool bar list show the folder with the name; a name of one folder alone
// stays short.
TEST_F(Browser, SameNamesOfTwoFoldersShowTheirFolder) {
  GameScope quake2(GAME_QUAKE2);
  SettingScope<int> names(set.show_tex_names, 1);
  TTextureComboBox list(frame->hwnd, 347, 0, 0, 200, 300, 40);
  ASSERT_TRUE(list.Create());
  texWad* sources[2] = {Source("e1u1", {{"FLOOR1", 7}, {"WALL", 9}}), Source("e2u3", {{"FLOOR1", 7}})};
  for (texWad* s : sources)
    for (texInfo_t* t = s->head->next; t->next; t = t->next) {
      t->kind = TEX_KIND_WAL;
      snprintf(t->source_name, sizeof(t->source_name), "%s", s->path);
    }
  map* m = Map({sources[0], sources[1]});
  ASSERT_EQ(m->texture_count, 3);
  ASSERT_GE(w->columns, 3);
  std::vector<std::string> listed;
  for (int i = 0; i < list.GetCount(); i++) listed.push_back(((texlist_item_t*)list.GetItemData(i))->name);
  EXPECT_EQ(listed, (std::vector<std::string>{"e1u1/FLOOR1", "e2u3/FLOOR1", "WALL"}));

  // The two same-looking thumbnails carry different labels.
  w->RedrawContents();
  int differ = 0;
  for (int y = w->cell_height - 13; y < w->cell_height; y++)
    for (int x = 0; x < w->cell_width; x++)
      differ += GetPixel(w->grid_dc, x, y) != GetPixel(w->grid_dc, w->cell_width + x, y);
  EXPECT_GT(differ, 10);
}
