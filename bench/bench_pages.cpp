// bench_pages.cpp -- what memory the process has never used costs this machine, the reference
// for the first read of a map, which fills tens of megabytes of it, against wc -w, which fills
// none: bench_pages [megabytes, 64 if none]. Prints, in microseconds a 4 KB page, the median of 5
// rounds each on new memory:
//   fresh_page_us     the first write to each page;
//   prefault_page_us  the system's prefault and then a write to each page, as the brush pool's
//                     helpers make its blocks ready;
//   touched_page_us   a write to each page again, once it is in use.
#include "benchtime.h"
#include "core/sys.h"
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

static const size_t PAGE = 4096;

static void WriteEachPage(char* block, size_t size) {
  for (size_t at = 0; at < size; at += PAGE) static_cast<volatile char*>(block)[at] = 1;
}

int main(int argc, char** argv) {
  long megabytes = argc > 1 ? strtol(argv[1], nullptr, 10) : 64;
  if (argc > 2 || megabytes <= 0 || megabytes > 4096) {
    fprintf(stderr, "usage: bench_pages [megabytes, 1 to 4096]\n");
    return 2;
  }
  const size_t size = (size_t)megabytes << 20;
  const double pages = (double)(size / PAGE);
  std::vector<double> fresh, prefault, touched;
  for (int run = 0; run < 5; run++) {
    // Each round on memory the process has not used: what it frees may go back to the system.
    std::unique_ptr<char[]> first(new char[size]), second(new char[size]);
    fresh.push_back(Milliseconds([&] { WriteEachPage(first.get(), size); }) * 1000 / pages);
    touched.push_back(Milliseconds([&] { WriteEachPage(first.get(), size); }) * 1000 / pages);
    prefault.push_back(Milliseconds([&] {
                         Sys_Prefault(second.get(), size);
                         WriteEachPage(second.get(), size);
                       }) * 1000 / pages);
  }
  printf("fresh_page_us %.3f\n", Median(fresh));
  printf("prefault_page_us %.3f\n", Median(prefault));
  printf("touched_page_us %.3f\n", Median(touched));
  return 0;
}
