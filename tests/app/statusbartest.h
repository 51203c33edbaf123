// statusbartest.h -- a status bar on a hidden window of its own, so the commands' messages can be
// read back.
#pragma once
#include "app/frame.h"
#include "toolkit/wstatus.h"
#include <windows.h>
#include <string>

class StatusBar {
public:
  StatusBar() {
    hwnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 60, nullptr, nullptr, nullptr, nullptr);
    status = new WStatus(hwnd, STATUS_PARTS);
    Show("");
  }
  ~StatusBar() {
    delete status;
    status = nullptr;
    DestroyWindow(hwnd);
  }
  StatusBar(const StatusBar&) = delete;
  StatusBar& operator=(const StatusBar&) = delete;
  static void Show(const char* text) { status->SetText(STATUS_MESSAGE, text, false); }
  static std::string Message() { return status->parts[STATUS_MESSAGE].text; }
  HWND hwnd;
};
