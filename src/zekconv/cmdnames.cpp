// cmdnames.cpp -- the command-name upgrade of tool-bar, group-bar and key-binding files.
#include "zekconv/cmdnames.h"
#include "zekconv/convtext.h"

// Whole-word matches keep the repeated search finite: no new name holds its old name at a word
// end, and "CM_M1" is never found inside "CM_M10". Commands that no longer exist become the
// editor's no-op command.
const cmdrename_t cmd_renames[] = {
    {"CM_FILEEXIT2", "CM_EXIT"},
    {"CM_STOP_LEAKS2", "CM_STOP_PORTALS"},
    {"CM_SHOW_LEAKS2", "CM_SHOW_PORTALS"},
    {"CM_TLOAD_PAKQ2", "CM_TLOADPAKQ2"},
    {"CM_EDITFLOOR_UP", "CM_FLOOR_UP"},
    {"CM_0", "CM_HIT0"},
    {"CM_1", "CM_HIT1"},
    {"CM_2", "CM_HIT2"},
    {"CM_3", "CM_HIT3"},
    {"CM_4", "CM_HIT4"},
    {"CM_5", "CM_HIT5"},
    {"CM_6", "CM_HIT6"},
    {"CM_7", "CM_HIT7"},
    {"CM_8", "CM_HIT8"},
    {"CM_9", "CM_HIT9"},
    {"CM_M1", "SelectMap1"},
    {"CM_M2", "SelectMap2"},
    {"CM_M3", "SelectMap3"},
    {"CM_M4", "SelectMap4"},
    {"CM_M5", "SelectMap5"},
    {"CM_M6", "SelectMap6"},
    {"CM_M7", "SelectMap7"},
    {"CM_M8", "SelectMap8"},
    {"CM_M9", "SelectMap9"},
    {"CM_M10", "SelectMap10"},
    {"CM_U", "CM_MOVEUP"},
    {"CM_MB", "CM_MOVEUP"},
    {"CM_D", "CM_MOVEDOWN"},
    {"CM_MF", "CM_MOVEDOWN"},
    {"CM_F", "CM_FORWARD"},
    {"CM_B", "CM_BACK"},
    {"CM_L", "CM_MOVELEFT"},
    {"CM_R", "CM_MOVERIGHT"},
    {"CM_P_UP", "CM_PITCH_UP"},
    {"CM_P_DOWN", "CM_PITCH_DOWN"},
    {"CM_MOVE_UP", "CM_CLIP_MOVE_UP"},
    {"CM_MOVE_DOWN", "CM_CLIP_MOVE_DOWN"},
    {"CM_FILE_ARRANGE", "CM_SAVE_WINDOWS"},
    {"CM_WINDOW_POSITION", "CM_LOAD_WINDOWS"},
    {"CM_SETDIRECTORIES", "CM_SETGAME"},
    {"CM_FILEPREFERENCES", "CM_NOOP"},
    {"CM_ML", "CM_NOOP"},
    {"CM_MR", "CM_NOOP"},
};
const size_t cmd_renames_count = sizeof cmd_renames / sizeof cmd_renames[0];

bool FindKeyword(const std::string& line, const char* keyword, size_t* position, size_t* length) {
  size_t n = 0;
  while (keyword[n]) n++;
  // An empty keyword would match without consuming anything, and a caller that repeats the search
  // would never finish.
  if (n == 0) return false;
  // Adding n to the left side, instead of subtracting it from the size, keeps a line shorter than
  // the keyword from wrapping the unsigned value.
  for (size_t at = 0; at + n <= line.size(); at++) {
    if (!Text_IsWordChar(line[at])) continue;
    size_t i = 0;
    while (i < n && Text_Lower(line[at + i]) == Text_Lower(keyword[i])) i++;
    if (i < n) continue;
    // A match at the very end of the line has no following character to test and is accepted.
    if (at + n < line.size() && Text_IsWordChar(line[at + n])) continue;
    *position = at;
    *length = n;
    return true;
  }
  return false;
}

bool ReplaceAt(size_t position, const std::string& line, const char* name, size_t old_length,
               std::string& result) {
  // The length is tested first so that the subtraction can't wrap. In a line of 10 characters a
  // span of 4 may start at 6 at the latest.
  if (old_length > line.size() || position > line.size() - old_length) return false;
  std::string name_text(name);
  // The new length is worked out before anything is built. Replacing CM_1 by CM_HIT1 adds 3, so a
  // line of 2044 characters becomes 2047 and passes, while one of 2045 would reach 2048 and is
  // refused.
  if (line.size() - old_length + name_text.size() >= CMD_LINE_LIMIT) return false;
  // `result` must be a different string from `line`, whose tail is still read after this
  // assignment.
  result.assign(line, 0, position);
  result += name_text;
  result.append(line, position + old_length, std::string::npos);
  return true;
}

// Applies the whole table to one line before reading the next, so a later pair sees what earlier
// pairs have written.
std::string UpgradeCommandNames(const std::string& text, std::string& report) {
  std::string out, line, replaced;
  // An eighth more room, 9000 bytes for a text of 8000, since many new names are longer; the
  // string still grows when that isn't enough.
  out.reserve(text.size() + text.size() / 8);
  textlines_t lines = Text_Lines(text);
  bool ended = false;
  while (Text_NextLine(lines, line, ended)) {
    for (size_t r = 0; r < cmd_renames_count; r++) {
      const cmdrename_t& pair = cmd_renames[r];
      size_t position, length;
      // Each round searches from the start of the line again, so "CM_1 CM_1" takes two
      // replacements and a third search that finds nothing.
      while (FindKeyword(line, pair.old_name, &position, &length)) {
        if (!ReplaceAt(position, line, pair.new_name, length, replaced)) {
          report += Text_Format("Error replacing '%s' to '%s' in line: %s\n", pair.old_name,
                                pair.new_name, line.c_str());
          // Without leaving the loop the same place would be found and refused forever. Later
          // pairs are still tried on this line.
          break;
        }
        // Swapping hands over the new text without copying it and lets the old buffer be reused.
        line.swap(replaced);
      }
    }
    out += line;
    if (ended) out += "\r\n";
  }
  return out;
}
