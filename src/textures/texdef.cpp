// texdef.cpp -- the texture window's current texture definition: the surface fields, picking a
// texture or a face's definition, the reset to the texture's defaults and the step sizes.
#include "texwindow.h"
#include "core/sysui.h"
#include "core/parse.h"
#include "core/settings.h"
#include "model/face.h"
#include "model/map.h"
#include "toolkit/wdialog.h"
#include "texui.h"
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Set while the fields are being read, so a nested read returns at once.
static bool suppress_gets = false;

// ---------------------------------------------------------------- the fields as text

// A number as the scale fields show it ("%f" without its trailing zeros).
static void FloatText(float v, char* out, size_t size) {
  // The longest float in "%f" form has 39 digits before the point and six after it; with the sign
  // and the point that still fits in 64 bytes.
  char text[64];
  snprintf(text, sizeof(text), "%f", v);
  snprintf(out, size, "%s", FixFloatString(text));
}

// Shifts and rotation show whole numbers as such but keep a fraction: a face copied with shift
// 12.75 or rotation 22.5 must come back from the fields unchanged.
static void PositionText(float v, char* out, size_t size) {
  // The fraction is trimmed by FloatText first, so only a whole number can still end in ".0" here.
  FloatText(v, out, size);
  size_t n = strlen(out);
  // The length test keeps at least one character before the cut: "12.0", length 4, becomes "12",
  // while "12.75" does not match and stays.
  if (n > 2 && !strcmp(out + n - 2, ".0")) out[n - 2] = 0;
}

// The inverse of TexDef_ReadField: SetEditBoxes fills the surface fields through it, and
// TexDef_AlignmentText builds its summary from the same texts.
void TexDef_FieldText(int field, const texturedef_s& td, char* out, size_t size) {
  switch (field) {
  case SURF_FIELD_S: PositionText(td.shift[0], out, size); break;
  case SURF_FIELD_T: PositionText(td.shift[1], out, size); break;
  case SURF_FIELD_R: PositionText(td.rotate, out, size); break;
  case SURF_FIELD_SX: FloatText(td.scale[0], out, size); break;
  case SURF_FIELD_SY: FloatText(td.scale[1], out, size); break;
  // A field number not listed above also ends here and shows the value, so callers must pass one
  // of the SURF_FIELD numbers.
  default: snprintf(out, size, "%i", td.value); break;
  }
}

// Lists only what differs from the neutral alignment of shift 0, rotation 0 and scale 1. A pair is
// written whole when either half differs: shift 12.75 and 0 gives "shift 12.75 0". A neutral
// definition leaves an empty text and returns false.
bool TexDef_AlignmentText(const texturedef_s& td, char* out, size_t size) {
  char a[64], b[64];
  std::string text;
  auto add = [&](const char* what, int fa, int fb) {
    TexDef_FieldText(fa, td, a, sizeof a);
    // A negative second field marks a part with a single number, as for the rotation; b is then
    // neither filled nor read.
    if (fb >= 0) TexDef_FieldText(fb, td, b, sizeof b);
    text += (text.empty() ? "" : ", ") + std::string(what) + " " + a + (fb >= 0 ? std::string(" ") + b : "");
  };
  if (td.shift[0] != 0 || td.shift[1] != 0) add("shift", SURF_FIELD_S, SURF_FIELD_T);
  if (td.rotate != 0) add("rotate", SURF_FIELD_R, -1);
  if (td.scale[0] != 1 || td.scale[1] != 1) add("scale", SURF_FIELD_SX, SURF_FIELD_SY);
  // The text is cut to the caller's buffer, but the result is judged on the full string.
  snprintf(out, size, "%s", text.c_str());
  return !text.empty();
}

// Returns true only when it has rewritten the text, which tells GetEditBoxes to put it back into
// the field. The text is therefore both input and output.
bool TexDef_ReadField(int field, char* text, size_t size, texturedef_s* td) {
  bool empty = !text[0];
  float* position = field == SURF_FIELD_S ? &td->shift[0]
                    : field == SURF_FIELD_T ? &td->shift[1]
                    : field == SURF_FIELD_R ? &td->rotate
                                            : nullptr;
  // Shifts and rotation treat an emptied field as 0 and show that "0"; the fields below keep their
  // old number instead.
  if (position) {
    *position = empty ? 0.0f : (float)atof(text);
    if (empty) snprintf(text, size, "0");
    return empty;
  }
  // An empty value or scale field leaves the definition alone, so a user who clears it before
  // typing does not lose the stored number.
  if (empty) return false;
  if (field == SURF_FIELD_VALUE) {
    td->value = atoi(text);
    return false;
  }
  float v = (float)atof(text);
  // The negated comparison also catches NaN, which fails every comparison. So 0, 0.00005 and text
  // without a number all become scale 1, while -0.5 passes because only the magnitude is tested.
  if (!(fabsf(v) >= 0.0001f)) v = 1.0f;
  td->scale[field == SURF_FIELD_SX ? 0 : 1] = v;
  return false;
}

// ---------------------------------------------------------------- the definition

void TTextureWindow::InitTextureDef() {
  // Clearing the whole record also leaves the scales at 0, so they must be set to 1 after it, not
  // before.
  memset(texdef, 0, sizeof(*texdef));
  // ResetDefaults looks for exactly this name, without regard to case, when it replaces a
  // definition that has no texture yet.
  snprintf(texdef->name, sizeof(texdef->name), "none");
  texdef->scale[0] = texdef->scale[1] = 1.0f;
  if (Game_Profile(Settings_Game()).texture_dirs) {
    texdef->split_marker = 1;
    snprintf(texdef->dir, sizeof(texdef->dir), "UNKNOWN%c", set.dirsep);
  }
}

// Reads the surface fields into the definition. Writing a normalised text back can lead to another
// read, which the flag turns away until the loop is done.
void TTextureWindow::GetEditBoxes() {
  if (suppress_gets) return;
  suppress_gets = true;
  int rows = Game_Profile(Settings_Game()).surface_rows;
  // The game's row count is the upper bound of the field number, so members whose fields the game
  // does not offer keep their values.
  for (int field = SURF_FIELD_S; field < rows; field++) {
    char text[20];
    // A field that cannot be fetched is skipped, and its member of the definition stays as it was.
    if (!TexUI_GetSurfaceField(field, text, sizeof(text))) continue;
    if (TexDef_ReadField(field, text, sizeof(text), texdef)) TexUI_SetSurfaceField(field, text);
  }
  suppress_gets = false;
}

// The other direction from GetEditBoxes: the definition overwrites what the fields show, including
// anything typed but not yet read.
void TTextureWindow::SetEditBoxes() {
  int rows = Game_Profile(Settings_Game()).surface_rows;
  for (int field = SURF_FIELD_S; field < rows; field++) {
    char text[20];
    TexDef_FieldText(field, *texdef, text, sizeof(text));
    TexUI_SetSurfaceField(field, text);
  }
  if (Game_Profile(Settings_Game()).surface_flags) {
    TexUI_SetSurfaceFlags(texdef->flags);
    TexUI_SetSurfaceContents(texdef->contents);
  }
  TexUI_ShowSurfaceCaption();
}

// The fields are read first, so the copy handed out includes numbers the user has typed since the
// last read.
void TTextureWindow::getTextureDef(texturedef_s* out) {
  GetEditBoxes();
  *out = *texdef;
}

// The directory field: a source name and the separator, cut to the field.
static void SetDir(texturedef_s* td, const char* source) {
  // The precision leaves two bytes of the field free, one for the separator and one for the
  // terminating null, so a long source name loses its end and not its separator.
  snprintf(td->dir, sizeof(td->dir), "%.*s%c", (int)sizeof(td->dir) - 2, source, set.dirsep);
}

// Only the name changes, with the folder, flags, contents and value in Quake 2. Shift, rotation
// and scale carry over to the newly picked texture.
void TTextureWindow::NewCurrentTexture(texInfo_t* t) {
  if (!set.map_open || !t) return;
  snprintf(texdef->name, sizeof(texdef->name), "%s", t->name);
  if (Settings_Game() == GAME_QUAKE2) {
    SetDir(texdef, t->source_name);
    texdef->flags = t->q2_flags;
    texdef->contents = t->q2_contents;
    texdef->value = t->q2_value;
  }
  SetEditBoxes();
}

// Takes over a whole definition, such as one copied from a face. The definition and the fields
// change even when the map's set has no such texture; only the selection then stays where it was.
void TTextureWindow::setTextureDef(texturedef_s* td) {
  if (SameNoCase(td->name, "ENTITY")) return;
  map* m = TexWin_SlotMap();
  if (m) {
    *texdef = *td;
    SetEditBoxes();
    // The search is case-sensitive, skips null entries and stops at the first match, since k is
    // part of the loop condition.
    int k = -1;
    for (int i = 0; m->texture_list && i < m->texture_count && k < 0; i++)
      if (m->texture_list[i] && !strcmp(m->texture_list[i]->name, td->name)) k = i;
    if (k < 0) return;
    texInfo_t* t = m->texture_list[k];
    snprintf(m->current_texture, sizeof(m->current_texture), "%s", t->name);
    if (Game_Profile(Settings_Game()).texture_dirs)
      snprintf(m->current_texdir, sizeof(m->current_texdir), "%s", t->source_name);
    SetNameText(t->name);
    ToolbarSelect(k);
    Select(k, true);
  }
  *texdef = *td;
  SetEditBoxes();
}

// Works in two stages: everything except the name goes to neutral values, then the texture's own
// flags, contents, value and folder replace them if it is found. Each early return leaves the
// neutral values in place. The fields on screen are not touched.
void TTextureWindow::ResetDefaults() {
  texdef->rotate = texdef->shift[0] = texdef->shift[1] = 0;
  texdef->value = texdef->contents = texdef->flags = 0;
  texdef->scale[0] = texdef->scale[1] = 1.0f;
  snprintf(texdef->dir, sizeof(texdef->dir), "UNKNOWN%c", set.dirsep);
  map* m = TexWin_SlotMap();
  if (!set.map_open || !m) return;
  texInfo_t* t = GetTextureByName(m, texdef->name);
  if (!t) {
    // Only the placeholder name falls back to the first texture of the set; a real name that is
    // not loaded is kept.
    if (!SameNoCase(texdef->name, "none")) return;
    if (!m->texture_list || m->texture_count <= 0 || !m->texture_list[0]) return;
    t = m->texture_list[0];
    snprintf(texdef->name, sizeof(texdef->name), "%s", t->name);
    current_index = 0;
    Select(0, true);
  }
  texdef->value = t->q2_value;
  texdef->contents = t->q2_contents;
  texdef->flags = t->q2_flags;
  SetDir(texdef, t->source_name);
}

// ResetDefaults changes only the record, so the fields must follow. Otherwise the next
// GetEditBoxes would read the old numbers back over the reset.
void TTextureWindow::ResetButton() {
  ResetDefaults();
  SetEditBoxes();
}

// ---------------------------------------------------------------- step sizes

struct step_dialog_t {
  const char* caption;
  const char* prompt;
  float maximum;
  // The setting itself: its current number is offered as the default and it is overwritten on OK.
  float* setting;
  // A printf format with one %g, filled with the step as stored after clamping.
  const char* message;
};

// Asks for a step size and stores it clamped to 0.0001 .. the maximum.
static void AskStep(HWND owner, const step_dialog_t& d) {
  if (!set.map_open) return;
  char buffer[64];
  snprintf(buffer, sizeof(buffer), "%g", *d.setting);
  InputDialog dialog(owner, d.caption, d.prompt, buffer, sizeof(buffer));
  if (dialog.Execute() != IDOK) return;
  float v = (float)atof(buffer);
  // Negated so that NaN is caught too. Text without a number reads as 0 and becomes 0.0001; 500
  // entered for the shift step is cut to 128 by the next line.
  if (!(v > 0.0001f)) v = 0.0001f;
  if (v > d.maximum) v = d.maximum;
  *d.setting = v;
  char text[80];
  snprintf(text, sizeof(text), d.message, *d.setting);
  TexWin_Status(text);
}

void TTextureWindow::SetShiftStep() {
  // The braces build a temporary step_dialog_t that lives until AskStep returns, so passing it by
  // reference is enough.
  AskStep(hwnd, {"Change Shift Step...", "New Shift Step [0.0001 - 128.0] ? ", 128.0f, &set.tex_shiftstep,
                 "Shift step set to %g..."});
}

void TTextureWindow::SetScaleStep() {
  AskStep(hwnd, {"Change Scale Step...", "New Scale Step [0.0001 - 1.0] ? ", 1.0f, &set.tex_scalestep,
                 "Scale step set to %g..."});
}

void TTextureWindow::SetRotateStep() {
  AskStep(hwnd, {"Change Rotation Step...", "New Rotation Step [0.0001 - 90.0] ? ", 90.0f,
                 &set.tex_rotatestep, "Rotation step set to %g..."});
}
