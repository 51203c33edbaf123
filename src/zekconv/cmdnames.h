// cmdnames.h -- the command-name upgrade: old command names in any text become today's names.
#pragma once
#include <cstddef>
#include <string>

// One entry of the rename table: an old command name (found without regard to case) and the name
// the editor's command registry knows it by (written exactly as spelled).
struct cmdrename_t {
  const char* old_name;
  const char* new_name;
};

// The rename table, in the order the pairs are applied.
extern const cmdrename_t cmd_renames[];
extern const size_t cmd_renames_count;

// A rewritten line must stay below this many characters.
enum { CMD_LINE_LIMIT = 2048 };

// The first place in `line` where `keyword` stands, compared without regard to case and not
// followed by a word character. Word characters before it do not stop a match.
bool FindKeyword(const std::string& line, const char* keyword, size_t* position, size_t* length);

// `line` with `old_length` characters at `position` replaced by `name`, into `result`. Fails
// when the span lies outside the line or when the result would reach CMD_LINE_LIMIT characters.
bool ReplaceAt(size_t position, const std::string& line, const char* name, size_t old_length,
               std::string& result);

// Rewrites every old command name of `text`, line by line, and gives the new text with CR LF line
// ends. Replacements that would make a line too long are left undone and reported in `report`.
std::string UpgradeCommandNames(const std::string& text, std::string& report);
