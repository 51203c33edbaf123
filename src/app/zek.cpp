// zek.cpp -- the program entry: start-up in its fixed order, the message loop, shut-down.
#include <windows.h>
#include <ctime>
#include "../core/report.h"

HINSTANCE hInstance;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  hInstance = instance;
  time_t now = time(nullptr);
  LogFileReset(Path("zek.log"));
  sysprintf("cZEK %d.%de (%d.%d)\r\n", 1, 0, 1, 0);
  sysprintf("Started: %s\r\n", asctime(localtime(&now)));
  return 0;
}
