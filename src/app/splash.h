// splash.h -- the splash window shown while the editor starts.
#pragma once

class TZEKSplashWindow {
public:
  virtual ~TZEKSplashWindow() = default;
  // Show a progress text in the splash.
  virtual void SetText(const char* text);
};

// Set while the splash is shown at start-up; null otherwise.
extern TZEKSplashWindow* splash;
