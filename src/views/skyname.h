// skyname.h -- the sky-box files: which name a map asks for, the face file of each suffix, the
// names a folder offers.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The six faces, in the order their textures are kept.
extern const char* const skysuffix[6];
// Longest sky name kept (the setting's size less its terminator).
const size_t SKY_NAME_MAX = 63;

// Whether a sky name may go into a search pattern and a path: not empty, at most SKY_NAME_MAX
// characters, no separator, drive colon, "..", "*" or "?".
bool SkyNameAllowed(const char* name);
// The sky name of this run: the map's "sky" value when `automatic` (an empty one gives
// "unit1_"), else the setting. False, with the reason in `why`, when the name is refused.
bool SkyChooseName(bool automatic, const char* mapSky, const char* setting, std::string* name,
                   std::string* why);
// The file of one face: the first name (in name order) matching "<folder>/<name>*<suffix>.*",
// as "<folder>/<file>"; false when none matches. `pattern` receives the pattern searched.
bool SkyFaceFile(const char* folder, const char* name, const char* suffix, std::string* path,
                 std::string* pattern);
// The sky names a folder offers, from its "*bk.*" files in name order: each name cut at the
// first "bk." after its first character, or at the "_" just before it.
std::vector<std::string> SkyListNames(const char* folder);
// The log line for the faces a sky box lacks (their search patterns): none for the built-in name
// of a map that names no sky (`named` false), none when every face was found, and none when the
// same line was the last one told (every texture load reloads the box). `lastTold` keeps it.
std::string SkyMissingLine(bool named, const std::vector<std::string>& missing, std::string* lastTold);
