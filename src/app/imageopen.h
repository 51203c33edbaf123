// imageopen.h -- an image file opened in an image view of its own.
#pragma once

class ImageView;
struct HWND__;
// A .tga, .png, .jpg or .pcx file shown in a new image view of the MDI client `parent`, captioned with
// the file's name and sized to the image; null (nothing shown) for another or unreadable file.
ImageView* OpenImageView(HWND__* parent, const char* file);
