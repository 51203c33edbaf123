// filebytes.h -- what the pak and wad readers share: little-endian numbers and the bounds check
// of a range against the file it lies in.
#pragma once

// The little-endian 32-bit number at p.
inline int File_Int32(const unsigned char* p) {
  return (int)((unsigned)p[0] | (unsigned)p[1] << 8 | (unsigned)p[2] << 16 | (unsigned)p[3] << 24);
}

// True when [offset, offset + size) lies inside a file of `length` bytes.
inline bool File_Inside(long long offset, long long size, long long length) {
  return offset >= 0 && size >= 0 && offset + size <= length;
}
