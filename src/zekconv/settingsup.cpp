// settingsup.cpp -- the settings upgrade of zek.ini and the game folders' game.ini files.
#include "zekconv/settingsup.h"
#include "zekconv/convtext.h"
#include <climits>
#include <cstdlib>
#include <cstring>

// ============================================================================================
// Key tables
// ============================================================================================

static const char* const dropped_keys[] = {
    "group_resize",    "group_button_height", "group_button_width",  "forcequakepal",
    "show_tabs",       "use_mipmaps",         "noundo",              "backup",
    "granularity",     "num_xy_views",        "camera_w",            "camera_h",
    "camera_mode",     "camera_minmax",       "camera_steps",        "tex_button_height",
    "tex_field_width", "tex_label_width",     "entity_field_size",   "pos_directory",
    "colormap_file",   "group_list_size",     "group_field_size",    "allow_interruption",
    "finish_after_interrupt", "interrupt_idle",
};

// One rename: the value is carried over as it stands and only the name changes.
struct keyrename_t {
  const char* old_key;
  const char* new_key;
};

// Searched after dropped_keys and before converted_keys, so a key listed in more than one table
// follows the first of them.
static const keyrename_t renamed_keys[] = {
    {"showeye", "show_eye"},
    {"cloneDeltaX", "clone_delta_x"},
    {"cloneDeltaY", "clone_delta_y"},
    {"cloneDeltaDisable", "clone_delta_disable"},
    {"showtexturedrag", "show_texturedrag"},
    {"UndoClipper", "undo_clipper"},
    {"fgcolor", "color_foreground"},
    {"bgcolor", "color_background"},
    {"majorgrid", "color_gridmajor"},
    {"minorgrid", "color_gridminor"},
    {"lock_color", "color_lock"},
    {"color_curfacecolor", "color_curface"},
    {"drag_vertex", "vertex_select_mode"},
    {"color_hitcolor", "color_hitbrush"},
    {"brush_outline", "color_brushoutline"},
    {"select_outline", "color_selectoutline"},
    {"face_outline", "color_faceoutline"},
    {"groupmode", "group_mode"},
    {"full_res_texture", "gl_full_res_texture"},
    {"show_dots", "show_camera_angle"},
    {"num_dots", "camera_angle_length"},
    {"box_size", "camera_size"},
    {"newmap", "default_mapfile"},
    {"numfav", "tex_numfav"},
    {"numfrq", "tex_numfrq"},
    {"t_small_h", "tex_small_height"},
    {"t_small_w", "tex_small_width"},
    {"t_animatesky", "tex_animatesky"},
    {"t_skyspeed", "tex_skyspeed"},
    {"animate", "tex_animate"},
    {"timerdelay", "tex_timerdelay"},
    {"selected_texture", "color_selectedtexture"},
    {"color_wire_use_group", "gl_wire_use_groupcolor"},
    {"shiftstep", "tex_shiftstep"},
    {"rotatestep", "tex_rotatestep"},
    {"scalestep", "tex_scalestep"},
    {"xy_rotate_step", "rotate_step"},
    {"smallmajor", "grid_smallmajor"},
    {"start_scale", "scale"},
    {"wireents", "wire_ents"},
    {"undothreshold", "undo_threshold"},
    {"entity_qc_directory", "entity_directory"},
    {"entities", "entity_file"},
    {"q2_pak_file", "pak_file"},
    {"noquerysplits", "querysplits"},
};

// The three CONV_LOCK values must stay consecutive and in x, y, z order: Converted subtracts
// CONV_LOCK_X to get the index 0, 1 or 2.
enum convert_e { CONV_INVERT, CONV_PERCENT, CONV_FONT, CONV_LOCK_X, CONV_LOCK_Y, CONV_LOCK_Z };

struct keyconvert_t {
  const char* old_key;
  const char* new_key;
  convert_e how;
};

// Keys whose value changes as well. center_knobs_scale keeps its name but must be listed, or it
// would pass through as a percentage. The three lock entries share one new name because they end
// up in one line.
static const keyconvert_t converted_keys[] = {
    {"gl_no_model_bbox", "gl_model_bbox", CONV_INVERT},
    {"no_warn_spaces", "warn_spaces", CONV_INVERT},
    {"no_angle_control", "angle_control", CONV_INVERT},
    {"center_knobs_scale", "center_knobs_scale", CONV_PERCENT},
    {"face_drag_percent", "face_drag", CONV_PERCENT},
    {"box_font_size", "camera_font_size", CONV_FONT},
    {"lock_camera_ofs_x", "lock_camera_offset", CONV_LOCK_X},
    {"lock_camera_ofs_y", "lock_camera_offset", CONV_LOCK_Y},
    {"lock_camera_ofs_z", "lock_camera_offset", CONV_LOCK_Z},
};

// Compared with the brackets included and without regard to case, so "[zek]" matches and "[ ZEK ]"
// does not.
static const char* const converted_sections[] = {"[ZEK]", "[ZEKColors]", "[ZEKGame]"};

template <typename T, size_t N>
static const T* FindByKey(const T (&table)[N], const std::string& key) {
  for (const T& entry : table)
    if (Text_EqualNoCase(entry.old_key, key.c_str())) return &entry;
  return nullptr;
}

template <size_t N>
static bool InList(const char* const (&list)[N], const std::string& name) {
  for (const char* entry : list)
    if (Text_EqualNoCase(entry, name.c_str())) return true;
  return false;
}

// ============================================================================================
// Lines and numbers
// ============================================================================================

static bool AtLineEnd(const std::string& line, size_t at) {
  // The size test comes first so that `at` may lie past the end. A NUL inside the line ends it as
  // well, and whatever follows the NUL is not read.
  return at >= line.size() || line[at] == '\0' || line[at] == '\r' || line[at] == '\n';
}

static size_t SkipBlanks(const std::string& line, size_t at) {
  while (at < line.size() && Text_IsBlank(line[at])) at++;
  return at;
}

// Walks the line once with `at`: key, "=", value. A false return may already have overwritten
// `key`, but `value` is set only on success.
bool ParseIniLine(const std::string& line, std::string& key, std::string& value) {
  size_t at = SkipBlanks(line, 0);
  if (AtLineEnd(line, at)) return false;
  size_t start = at;
  while (at < line.size() && Text_IsWordChar(line[at])) at++;
  // The longest key accepted has 2046 characters; the value check below lets through 2047.
  if (at - start >= INI_FIELD_LIMIT - 1) return false;
  key.assign(line, start, at - start);
  at = SkipBlanks(line, at);
  // A key with any other character in it fails here: "my-key = 1" stops at the "-", which is not
  // "=".
  if (at >= line.size() || line[at] != '=') return false;
  at = SkipBlanks(line, at + 1);
  // An empty value is refused, so a caller can rely on at least one character. Both value.back()
  // below and value[0] in Converted need that.
  if (AtLineEnd(line, at)) return false;
  start = at;
  while (!AtLineEnd(line, at)) at++;
  // A longer value would have been cut; it is refused instead.
  if (at - start >= INI_FIELD_LIMIT) return false;
  value.assign(line, start, at - start);
  // The first character is not a blank, so removing one at the end cannot empty the value. Of two
  // trailing blanks, one stays.
  if (Text_IsBlank(value.back())) value.pop_back();
  return true;
}

char* TrimTrailingZeros(char* text) {
  // Without a point the text is left alone; otherwise "100" would lose zeros that count.
  char* point = strchr(text, '.');
  if (!point) return text;
  char* end = text + strlen(text);
  while (end > point + 2 && end[-1] == '0') *--end = '\0';
  return text;
}

// Turns a percentage into a fraction: "75" becomes "0.750000" and then "0.75". Text that is no
// number reads as 0 and gives "0.0".
static std::string Percent(const std::string& value) {
  std::string text = Text_Format("%f", strtod(value.c_str(), nullptr) / 100.0);
  TrimTrailingZeros(&text[0]);
  // The trimming only writes NULs into the buffer, so the string must be cut to its new length or
  // it would carry them into the setting line.
  text.resize(strlen(text.c_str()));
  return text;
}

// Bounded before the subtraction: strtoll saturates, and long is 32 bits on Win64.
static int FontSize(const std::string& value) {
  long long size = strtoll(value.c_str(), nullptr, 10);
  // The result has a floor of 6: both 4 and 9 give 6, while 12 gives 9. Text that is no number
  // reads as 0 and also gives 6.
  if (size < 9) return 6;
  if (size > INT_MAX) size = INT_MAX;
  return (int)(size - 3);
}

// Nothing in the value is escaped here, so text taken from the old file has to pass Readable
// first.
static std::string SettingLine(const char* name, const std::string& value) {
  return Text_Format("%s \"%s\"\r\n", name, value.c_str());
}

// ============================================================================================
// The upgrade
// ============================================================================================

// The three parts of the camera lock offset become one setting once all three have been read.
// The state belongs to one file: parts of an earlier file never complete a later one.
struct lockoffset_t {
  // Indexed x, y, z. UpgradeSettings starts the whole struct at zero for each text it converts.
  float part[3];
  bool seen[3];
  bool written;
};

// A value written into quotes must be one token for the editor's reader: no double quote inside,
// and no longer than its token buffer.
static bool Readable(const std::string& key, const std::string& value, const char* source,
                     int line, std::string& report) {
  const char* problem = nullptr;
  // The limit itself is accepted: 1023 characters pass and 1024 do not. The messages spell the
  // number out, so they must change together with CFG_TOKEN_LIMIT.
  if (key.size() > CFG_TOKEN_LIMIT)
    problem = "the name is longer than 1023 characters";
  else if (value.size() > CFG_TOKEN_LIMIT)
    problem = "the value is longer than 1023 characters";
  else if (value.find('"') != std::string::npos)
    problem = "the value holds a double quote";
  if (!problem) return true;
  report += Text_Format("Error: %s line %d: %s, which the editor cannot read; skipping '%.40s'\n",
                        source, line, problem, key.c_str());
  return false;
}

static std::string Converted(const keyconvert_t& conv, const std::string& value, lockoffset_t& lock) {
  switch (conv.how) {
  case CONV_INVERT:
    // Only the first character counts: a value starting with "0" gives "1", anything else gives
    // "0".
    return SettingLine(conv.new_key, value[0] == '0' ? "1" : "0");
  case CONV_PERCENT:
    return SettingLine(conv.new_key, Percent(value));
  case CONV_FONT:
    return Text_Format("%s \"%d\"\r\n", conv.new_key, FontSize(value));
  case CONV_LOCK_X:
  case CONV_LOCK_Y:
  case CONV_LOCK_Z: {
    int part = conv.how - CONV_LOCK_X;
    // The first value of a part wins; a repeated key adds nothing.
    if (lock.seen[part]) return std::string();
    lock.part[part] = (float)strtod(value.c_str(), nullptr);
    lock.seen[part] = true;
    // The setting is written at the place where the last of the three parts is read, in whatever
    // order they come. Parts 1, 2 and 3.5 give "1.000000 2.000000 3.500000". If a part never
    // comes, no line is written and nothing is reported.
    if (lock.written || !lock.seen[0] || !lock.seen[1] || !lock.seen[2]) return std::string();
    lock.written = true;
    return Text_Format("%s \"%f %f %f\"\r\n", conv.new_key, lock.part[0], lock.part[1],
                       lock.part[2]);
  }
  }
  return std::string();
}

// Each key goes through a fixed chain in which the first match decides: dropped, renamed,
// converted, else kept under its own name. Output lines follow the order of the input. `report` is
// appended to, not cleared.
std::string UpgradeSettings(const std::string& text, const char* source, std::string& report) {
  std::string out, line, key, value;
  lockoffset_t lock = {};
  bool in_section = false;
  int number = 0;
  bool ended = false;
  textlines_t lines = Text_Lines(text);
  while (Text_NextLine(lines, line, ended)) {
    // Counted before any line is skipped, so the numbers in the report match the file, blank lines
    // and comments included.
    number++;
    size_t at = SkipBlanks(line, 0);
    // strchr also finds the terminator of its list, so a line whose first character after the
    // blanks is a NUL is skipped too.
    if (at >= line.size() || strchr("\r\n;#", line[at])) continue;
    if (line[at] == '[') {
      size_t close = line.find(']', at);
      // Text after the "]" is ignored. Without a "]" the rest of the line is taken, which matches
      // no entry of the table, so the settings below it are left out.
      std::string section = line.substr(at, close == std::string::npos ? std::string::npos : close - at + 1);
      in_section = InList(converted_sections, section);
      continue;
    }
    if (!in_section) continue;
    if (!ParseIniLine(line, key, value)) {
      report += "Debug: skipping line: " + line.substr(at) + (ended ? "\n" : "") + "\n";
      continue;
    }
    // Tested before Readable, so a dropped key disappears without a message even if its value
    // could not be read.
    if (InList(dropped_keys, key)) continue;
    if (const keyrename_t* rename = FindByKey(renamed_keys, key)) {
      if (Readable(key, value, source, number, report)) out += SettingLine(rename->new_key, value);
    } else if (const keyconvert_t* conv = FindByKey(converted_keys, key)) {
      // No Readable check is needed here: the line is built from a table name and freshly
      // formatted numbers, not from the old value's text.
      out += Converted(*conv, value, lock);
    } else if (Readable(key, value, source, number, report)) {
      out += SettingLine(key.c_str(), value);
    }
  }
  return out;
}
