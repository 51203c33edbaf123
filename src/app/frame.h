// frame.h -- the frame window `frame` and the MDI client `client` as the rest of the program sees them.
#pragma once

class TZEKApp {
public:
  virtual ~TZEKApp() = default;
  // The frame's title around the given text.
  virtual void SetCaption(const char* text);
};

class TZEKWindow;

extern TZEKApp* frame;
extern TZEKWindow* client;

// The MDI client's window handle, owner of information boxes; null while there is none.
void* Frame_ClientWindow();
