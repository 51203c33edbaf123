// image.h -- the TGA, PNG, JPEG and PCX loaders: whole files in memory to 32-bit RGBA pixels.
#pragma once
#include "core/path.h"

struct jpeg_decompress_struct;

// Every loader gives a new[] buffer of width x height pixels of red, green, blue, alpha, top
// row first, which the caller frees with delete[]; on failure the pixel pointer is null and the
// reason is logged.
enum { IMAGE_MAX_SIZE = 4096 };

// Load a .tga, .png, .jpg or .pcx file chosen by its extension; true when an image was made.
// `report` logs an extension that has no loader.
bool LoadImageFile(Path path, unsigned char** pixels, int* width, int* height, bool report);

bool LoadTGABuff(const unsigned char* data, int length, unsigned char** pixels, int* width,
                 int* height);
bool LoadPNGBuff(const unsigned char* data, int length, unsigned char** pixels, int* width,
                 int* height);
bool LoadJPGBuff(const unsigned char* data, int length, unsigned char** pixels, int* width,
                 int* height);
// An 8-bit PCX image in the colours of its own palette.
bool LoadPCXBuff(const unsigned char* data, int length, unsigned char** pixels, int* width,
                 int* height);
// Attach a source that hands libjpeg the file image in memory; a file that ends early ends
// with an end-of-image code.
void jpeg_memory_src(jpeg_decompress_struct* cinfo, const unsigned char* data, int length);

// Byte orders of TransformImageBytes.
enum { IMAGE_REVERSE_BYTES = 0, IMAGE_SWAP_RED_BLUE = 1 };
// Reorder the four bytes of every pixel: in place, or into a new[] copy. The result buffer.
unsigned char* TransformImageBytes(unsigned char* pixels, int width, int height, int mode,
                                   bool inPlace);
