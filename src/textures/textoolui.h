// textoolui.h -- the texture tool dialogs that the texture store's commands open: the one-choice
// list, the .wal browser, the OpenGL filter choice and the mip grab. Bound by the program.
#pragma once
#include <string>
#include <vector>

// The one-choice list with the caption (empty: "Load Textures...") and the text over the list
// (null: "Choose Directory To Load:"); true with the chosen line, in upper case, on OK.
bool TexTool_Choose(void* owner, const char* caption, const char* label, const std::vector<std::string>& lines,
                    char* chosen, int size);
// The same list with a "Browse..." button: TEXTOOL_CHOSEN with the chosen line, TEXTOOL_BROWSE
// for the button, TEXTOOL_CANCEL otherwise.
enum { TEXTOOL_CANCEL = 0, TEXTOOL_CHOSEN = 1, TEXTOOL_BROWSE = 2 };
int TexTool_ChooseOrBrowse(void* owner, const char* caption, const std::vector<std::string>& lines, char* chosen,
                           int size);
// The OpenGL filter names, `flagged` the one proposed; true with the chosen name on OK.
bool TexTool_ChooseFilter(void* owner, const std::vector<std::string>& filters, int flagged, char* chosen,
                          int size);

// The .wal browser's choice: the texture folder and the file's name without extension.
struct texwal_choice_t {
  char folder[256];
  char walName[128];
};
bool TexTool_ChooseWal(void* owner, texwal_choice_t* choice);

// The mip grab's record: name, size and offsets in picture pixels.
struct texgrab_t {
  char name[33];
  int width, height, top, left;
};
// The grab dialog over a picture of w x h pixels (one palette index, or in SiN mode three bytes
// blue, green, red, per pixel); true with the record filled on OK.
bool TexTool_GrabMipMap(void* owner, texgrab_t* grab, const unsigned char* image, int w, int h);
// The grab rectangle fitted to a picture: sizes rounded up to multiples of 16, then moved
// inside; false when either size is not above 0 or the picture is too small for it.
bool TexGrab_Fit(texgrab_t* grab, int pictureWidth, int pictureHeight);

// The 3D view's software picture (as for the grab) and its size; null when there is none.
const unsigned char* TexTool_SoftwarePicture(int* width, int* height);
