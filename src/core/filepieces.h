// filepieces.h -- `FilePieces`, a file read in pieces for the tokenizer through one buffer.
#pragma once
#include "core/tokenizer.h"
#include <cstddef>
#include <cstdio>
#include <memory>

// The pieces of a file, read as the tokenizer asks for them: copying a large file whole into
// memory the process has never used costs more than reading it, on some machines several times
// what the reading does. A line longer than the buffer grows it.
class FilePieces final : public TextSource {
public:
  // Opens the file for its pieces, each at most about `pieceBytes` long but for a long line.
  explicit FilePieces(const char* name, size_t pieceBytes = 1 << 20);
  ~FilePieces();
  FilePieces(const FilePieces&) = delete;
  FilePieces& operator=(const FilePieces&) = delete;

  // The file opened and holds bytes.
  bool opened() const { return file != nullptr; }
  // Its size when it was opened.
  size_t size() const { return total; }
  // The file held fewer bytes than its size when read, as when another program cuts it: the
  // pieces ended early.
  bool failed() const { return short_read; }

  const char* end() const override { return buffer.get() + piece; }
  const char* next(const char* keep) override;

private:
  // Every byte of the file is in, or the file came up short.
  bool AllRead() const;
  // Reads on until a LF stands at or past `from` among the new bytes, or the file is all read;
  // false when nothing more came.
  bool ReadOn(size_t from);
  // Where the first piece must reach: past the leading lines that start with "/" (one past the
  // bytes read while the last of them has no LF among them).
  size_t HeaderEnd() const;

  FILE* file = nullptr;
  size_t total = 0, read = 0;
  std::unique_ptr<char[]> buffer;
  size_t room = 0;    // the buffer's bytes, its NUL included
  size_t piece = 0;   // the current piece's length; its NUL stands on byte `cut` of the rest
  size_t filled = 0;  // bytes in the buffer: the piece, then the start of a line read past it
  char cut = 0;
  bool started = false;
  bool short_read = false;
};
