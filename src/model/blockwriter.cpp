// blockwriter.cpp -- kept text buffers, and blocks written and flushed on a thread of their own.
#include "model/blockwriter.h"
#include "core/sys.h"
#include <algorithm>

namespace {
// Buffers in use at once by one writer: enough for the formatting to go on through a flush.
const int IN_FLIGHT = 16;
// The fewest written bytes worth a flush to the disk of their own.
const size_t FLUSH_LEAST = 512 << 10;
// Buffers of earlier writes, for the next.
// lifetime: the whole run, never reset.
// threads: the saving thread only (the main thread); a writer's own thread never touches it.
struct textbuffers_run_s {
  std::vector<textbuffer_s> kept;
};
textbuffers_run_s textbuffers;
}  // namespace

textbuffer_s TextBuffer_Take(size_t size) {
  auto largest = std::max_element(textbuffers.kept.begin(), textbuffers.kept.end(),
                                  [](const textbuffer_s& a, const textbuffer_s& b) { return a.size < b.size; });
  textbuffer_s buffer;
  if (largest != textbuffers.kept.end() && largest->size >= size) {
    buffer = std::move(*largest);
    textbuffers.kept.erase(largest);
    return buffer;
  }
  buffer.text.reset(new char[size]);
  buffer.size = size;
  return buffer;
}

// As many as a writer takes at once, the largest.
void TextBuffer_Keep(textbuffer_s buffer) {
  if (!buffer.text) return;
  if ((int)textbuffers.kept.size() < IN_FLIGHT) {
    textbuffers.kept.push_back(std::move(buffer));
    return;
  }
  auto smallest = std::min_element(textbuffers.kept.begin(), textbuffers.kept.end(),
                                   [](const textbuffer_s& a, const textbuffer_s& b) { return a.size < b.size; });
  if (smallest->size < buffer.size) *smallest = std::move(buffer);
}

BlockWriter::BlockWriter(FILE* file, size_t bufferSize) : f(file), size(bufferSize), thread([this] { run(); }) {}

BlockWriter::~BlockWriter() { finish(); }

textbuffer_s BlockWriter::write(textbuffer_s full, size_t used) {
  std::unique_lock<std::mutex> hold(lock);
  queued.emplace_back(std::move(full), used);
  changed.notify_all();
  if (empty.empty() && buffers < IN_FLIGHT) {
    buffers++;
    hold.unlock();
    return TextBuffer_Take(size);
  }
  changed.wait(hold, [&] { return !empty.empty(); });
  textbuffer_s next = std::move(empty.back());
  empty.pop_back();
  return next;
}

// Blocks are written as they come; the disk is flushed whenever the writer has caught up, so that
// it flushes as often as the formatting leaves it time for.
void BlockWriter::run() {
  size_t unflushed = 0;
  std::unique_lock<std::mutex> hold(lock);
  for (;;) {
    changed.wait(hold, [&] { return !queued.empty() || closing; });
    if (queued.empty()) return;
    std::pair<textbuffer_s, size_t> block = std::move(queued.front());
    queued.pop_front();
    hold.unlock();
    fwrite(block.first.text.get(), 1, block.second, f);
    unflushed += block.second;
    hold.lock();
    empty.push_back(std::move(block.first));
    changed.notify_all();
    if (queued.empty() && !closing && unflushed >= FLUSH_LEAST) {
      hold.unlock();
      bool ok = Sys_FlushFile(f);
      unflushed = 0;
      hold.lock();
      flushed = flushed && ok;
    }
  }
}

bool BlockWriter::finish() {
  if (thread.joinable()) {
    {
      std::lock_guard<std::mutex> hold(lock);
      closing = true;
      changed.notify_all();
    }
    thread.join();
    for (textbuffer_s& buffer : empty) TextBuffer_Keep(std::move(buffer));
    empty.clear();
  }
  return flushed;
}
