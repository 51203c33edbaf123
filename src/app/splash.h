// splash.h -- the splash window shown while the editor starts.
#pragma once
#include "toolkit/window.h"

class WStatic;

class TZEKSplashWindow : public Window {
public:
  explicit TZEKSplashWindow(int bitmap);
  ~TZEKSplashWindow() override;
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  // Show a progress text in the splash's text line.
  virtual void SetText(const char* text);

  WStatic* text;
  int bitmap_id;
  int picture_width, picture_height;
  HBITMAP picture;

private:
  void Paint(HDC dc);
};

// Set while the splash is shown at start-up; null otherwise.
extern TZEKSplashWindow* splash;
