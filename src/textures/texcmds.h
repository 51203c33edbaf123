// texcmds.h -- what the texture store's loading and writing commands share.
#pragma once
#include <string>
#include <vector>

class TTextureWindow;
struct texWad;

// The .wad files of the wad folder, and the texture folders (not beginning with ".") of the
// texture path, in the order found.
std::vector<std::string> TexCmd_WadFiles();
std::vector<std::string> TexCmd_TextureFolders();
// The .wad files of the wad folder and of its sub-folders, named from it as maps' "wad" keys
// name them ("sub/name.wad").
std::vector<std::string> TexCmd_WadFilesBelow();
// A loaded source of that name, or a new one loaded as a wad (the game type and the used-texture
// loading set aside for the call).
texWad* TexCmd_NamedWad(TTextureWindow* store, const char* name);
