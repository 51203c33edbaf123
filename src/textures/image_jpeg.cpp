// image_jpeg.cpp -- the JPEG decoder: libjpeg with a memory source and an error manager that
// hands a failed decode back to the loader.
#include "image.h"
#include "core/report.h"
#include <cstddef>
#include <cstdio>
#include <csetjmp>
#include <cstring>
#include <jpeglib.h>

// ---------------------------------------------------------------- memory source

enum { JPEG_BUFFER_SIZE = 32768 };

struct jpeg_memory_source_t {
  jpeg_source_mgr pub;
  const JOCTET* position;
  JOCTET* buffer;
  boolean start_of_file;
  size_t remaining;
};

static void MemInitSource(j_decompress_ptr cinfo) {
  ((jpeg_memory_source_t*)cinfo->src)->start_of_file = TRUE;
}

// The next piece of the file; past its end an end-of-image code, so a truncated file ends
// the image instead of stalling.
static boolean MemFillInputBuffer(j_decompress_ptr cinfo) {
  jpeg_memory_source_t* src = (jpeg_memory_source_t*)cinfo->src;
  size_t n = src->remaining < (size_t)JPEG_BUFFER_SIZE ? src->remaining : (size_t)JPEG_BUFFER_SIZE;
  if (n == 0) {
    src->buffer[0] = 0xFF;
    src->buffer[1] = JPEG_EOI;
    src->pub.bytes_in_buffer = 2;
  } else {
    memcpy(src->buffer, src->position, n);
    src->position += n;
    src->remaining -= n;
    src->pub.bytes_in_buffer = n;
  }
  src->pub.next_input_byte = src->buffer;
  src->start_of_file = FALSE;
  return TRUE;
}

static void MemSkipInputData(j_decompress_ptr cinfo, long count) {
  if (count <= 0) return;
  jpeg_source_mgr* src = cinfo->src;
  while (count > (long)src->bytes_in_buffer) {
    count -= (long)src->bytes_in_buffer;
    MemFillInputBuffer(cinfo);
  }
  src->next_input_byte += count;
  src->bytes_in_buffer -= (size_t)count;
}

static void MemTermSource(j_decompress_ptr) {}

void jpeg_memory_src(jpeg_decompress_struct* cinfo, const unsigned char* data, int length) {
  if (!cinfo->src) {
    jpeg_memory_source_t* src = (jpeg_memory_source_t*)(*cinfo->mem->alloc_small)(
        (j_common_ptr)cinfo, JPOOL_PERMANENT, sizeof(jpeg_memory_source_t));
    src->buffer = (JOCTET*)(*cinfo->mem->alloc_small)((j_common_ptr)cinfo, JPOOL_PERMANENT,
                                                      JPEG_BUFFER_SIZE);
    cinfo->src = &src->pub;
  }
  jpeg_memory_source_t* src = (jpeg_memory_source_t*)cinfo->src;
  src->pub.init_source = MemInitSource;
  src->pub.fill_input_buffer = MemFillInputBuffer;
  src->pub.skip_input_data = MemSkipInputData;
  src->pub.resync_to_restart = jpeg_resync_to_restart;
  src->pub.term_source = MemTermSource;
  src->pub.bytes_in_buffer = 0;
  src->pub.next_input_byte = nullptr;
  src->position = data;
  src->remaining = length > 0 ? (size_t)length : 0;
}

// ---------------------------------------------------------------- error manager

struct jpeg_error_t {
  jpeg_error_mgr pub;
  jmp_buf back;
};

// libjpeg's errors end the decode, not the program.
static void JPEGErrorExit(j_common_ptr cinfo) {
  char text[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, text);
  syserror("Invalid JPEG image: %s", text);
  longjmp(((jpeg_error_t*)cinfo->err)->back, 1);
}

// Warnings about damaged data do not stop the decode and are not worth a line each.
static void JPEGOutputMessage(j_common_ptr) {}

// ---------------------------------------------------------------- decoder

bool LoadJPGBuff(const unsigned char* data, int length, unsigned char** pixels, int* width,
                 int* height) {
  if (!pixels) return false;
  *pixels = nullptr;
  if (!data) return false;
  jpeg_decompress_struct cinfo;
  memset(&cinfo, 0, sizeof(cinfo));
  jpeg_error_t err;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = JPEGErrorExit;
  err.pub.output_message = JPEGOutputMessage;
  unsigned char* volatile image = nullptr;
  JSAMPLE* volatile row = nullptr;
  if (setjmp(err.back)) {
    delete[] image;
    delete[] row;
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_memory_src(&cinfo, data, length);
  jpeg_read_header(&cinfo, TRUE);
  // Checked on the header's size: a progressive image gets its whole coefficient buffer as the
  // decode starts, so a small file that claims a huge picture would take the memory first.
  if (cinfo.image_width > IMAGE_MAX_SIZE || cinfo.image_height > IMAGE_MAX_SIZE) {
    syserror("JPEG image exceeds maximum supported dimensions");
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
    syserror("Unsupported JPEG image: CMYK colour");
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  bool grey = cinfo.jpeg_color_space == JCS_GRAYSCALE;
  cinfo.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&cinfo);
  int w = (int)cinfo.output_width, h = (int)cinfo.output_height;
  int components = cinfo.output_components;
  image = new unsigned char[(size_t)w * h * 4];
  row = new JSAMPLE[(size_t)w * components];
  while (cinfo.output_scanline < cinfo.output_height) {
    unsigned char* out = image + (size_t)cinfo.output_scanline * w * 4;
    JSAMPROW rows[1] = {row};
    if (jpeg_read_scanlines(&cinfo, rows, 1) != 1) {
      syserror("Invalid JPEG image: no scanline decoded");
      longjmp(err.back, 1);
    }
    // Grey images become equal red, green and blue.
    for (int x = 0; x < w; x++, out += 4) {
      const JSAMPLE* p = row + x * components;
      out[0] = p[0];
      out[1] = components >= 3 ? p[1] : p[0];
      out[2] = components >= 3 ? p[2] : p[0];
      out[3] = 255;
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  delete[] row;
  *pixels = image;
  *width = w;
  *height = h;
  return true;
}
