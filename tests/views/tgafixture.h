// tgafixture.h -- a small solid-colour uncompressed TGA image for the sky-box tests.
#pragma once
#include <string>

inline std::string SolidTga(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
  std::string bytes(18, '\0');
  bytes[2] = 2;  // uncompressed true colour
  bytes[12] = (char)(w & 255), bytes[13] = (char)(w >> 8);
  bytes[14] = (char)(h & 255), bytes[15] = (char)(h >> 8);
  bytes[16] = 24;
  bytes[17] = 0x20;  // top row first
  for (int i = 0; i < w * h; i++) bytes += std::string{(char)b, (char)g, (char)r};
  return bytes;
}
