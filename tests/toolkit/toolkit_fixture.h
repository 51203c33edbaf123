// toolkit_fixture.h -- what the toolkit tests share: a frame with an MDI client on the test
// display, message pumping, pixel reads and answering modal dialogs.
#pragma once
#include "toolkit/window.h"
#include <windows.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A plain top-level window that records the WM_COMMAND ids it gets.
class TestWindow : public Window {
public:
  TestWindow(const char* caption = "test", int w = 640, int h = 480);
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  std::vector<unsigned> commands;
};

// A frame window with an MDI client filling it, as the editor's frame has.
class TestFrame : public Window {
public:
  TestFrame();
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  std::unique_ptr<MDIClient> client;
  HWND clientHwnd() const { return client->hwnd; }
};

// Dispatches what is waiting in this thread's queue.
void PumpMessages();
// The colour of one pixel of a window as drawn, read back through a memory DC (window
// coordinates, non-client area included).
COLORREF WindowPixel(HWND hwnd, int x, int y);
// Runs `answer` on the first dialog box of this thread to appear, from a timer that fires
// inside the dialog's modal loop.
void WhenDialogShows(std::function<void(HWND)> answer);
// The caption height and font the MDI client makes for the tool windows.
void UseCaptionMetrics();
