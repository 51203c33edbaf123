// filepieces.cpp -- a file read in pieces that end at a line's end.
#include "core/filepieces.h"
#include <cstring>

FilePieces::FilePieces(const char* name, size_t pieceBytes) {
  FILE* f = fopen(name, "rb");
  if (!f) return;
  long size = -1;
  if (fseek(f, 0, SEEK_END) == 0) size = ftell(f);
  if (size <= 0 || fseek(f, 0, SEEK_SET) != 0) {
    fclose(f);
    return;
  }
  file = f;
  total = (size_t)size;
  room = (pieceBytes < total ? pieceBytes : total) + 1;
  buffer.reset(new char[room]);
}

FilePieces::~FilePieces() {
  if (file) fclose(file);
}

bool FilePieces::AllRead() const { return read == total || short_read; }

size_t FilePieces::HeaderEnd() const {
  const char* text = buffer.get();
  size_t at = filled >= 3 && memcmp(text, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
  for (;;) {
    // Whether the next line starts with "/" is not known until its first byte is read.
    if (at == filled) return AllRead() ? at : filled + 1;
    if (text[at] != '/') return at;
    const char* lf = static_cast<const char*>(memchr(text + at, '\n', filled - at));
    if (!lf) return AllRead() ? filled : filled + 1;
    at = (size_t)(lf - text) + 1;
  }
}

bool FilePieces::ReadOn(size_t from) {
  size_t before = filled;
  while (!AllRead()) {
    if (filled + 1 == room) {
      // A line longer than the buffer.
      size_t grown = room * 2 > total + 1 ? total + 1 : room * 2;
      std::unique_ptr<char[]> larger(new char[grown]);
      memcpy(larger.get(), buffer.get(), filled);
      buffer.swap(larger);
      room = grown;
    }
    size_t want = room - 1 - filled;
    if (want > total - read) want = total - read;
    size_t got = fread(buffer.get() + filled, 1, want, file);
    filled += got;
    read += got;
    short_read = got < want;
    size_t search = from > before ? from : before;
    if (search < filled && memchr(buffer.get() + search, '\n', filled - search)) break;
  }
  return filled > before;
}

const char* FilePieces::next(const char* keep) {
  if (!file || (started && piece == filled && AllRead())) return nullptr;
  char* text = buffer.get();
  size_t least = 0;
  if (started) {
    size_t from = keep ? (size_t)(keep - text) : piece;
    least = piece - from;
    text[piece] = cut;
    memmove(text, text + from, filled - from);
    filled -= from;
  }
  // What follows the last piece's last LF holds none: what is read next ends the new piece.
  ReadOn(least);
  if (!started) {
    started = true;
    while (HeaderEnd() > filled && ReadOn(filled)) {}
  }
  text = buffer.get();
  size_t end = filled;
  if (!AllRead())
    while (text[end - 1] != '\n') end--;
  piece = end;
  cut = text[piece];
  text[piece] = 0;
  return text;
}
