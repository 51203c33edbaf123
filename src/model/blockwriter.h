// blockwriter.h -- a file's text handed to the system in large blocks: the buffers, kept from one
// write to the next, and a writer that writes and flushes them on a thread of its own.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// A block's buffer; its bytes are never zeroed, as every byte handed on is written first.
struct textbuffer_s {
  std::unique_ptr<char[]> text;
  size_t size = 0;
};

// A buffer of at least `size` bytes, the largest kept from an earlier write if there is one. The
// first touch of a page costs more than formatting into it, and a large buffer of its own would
// come from new pages on every save. Called from one thread only, as saves are.
textbuffer_s TextBuffer_Take(size_t size);
void TextBuffer_Keep(textbuffer_s buffer);

// Blocks written to the stream in order on a thread of their own while the caller fills the next,
// and flushed to the disk whenever the writer has caught up: the flush before a file replaces
// another then finds little left to write. The stream is the writer's until finish().
class BlockWriter {
public:
  // Buffers it hands back hold at least `size` bytes.
  BlockWriter(FILE* f, size_t size);
  ~BlockWriter();
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;
  // Queues the first `used` bytes of the buffer; gives back an empty one.
  textbuffer_s write(textbuffer_s full, size_t used);
  // Every queued block written; false when a flush on the way failed (a failed write shows in the
  // stream's error flag).
  bool finish();

private:
  // The writer thread's body: takes the queued blocks under the lock and writes them to the
  // stream, which only it touches until finish() joins it.
  void run();
  FILE* f;
  size_t size;
  std::mutex lock;
  std::condition_variable changed;
  std::deque<std::pair<textbuffer_s, size_t>> queued;
  std::vector<textbuffer_s> empty;
  int buffers = 1;
  bool closing = false;
  bool flushed = true;
  std::thread thread;
};
