// glpresent.h -- how the OpenGL frames of a child window reach the screen: drawn straight into
// the window, or drawn off screen and copied into it with GDI where the system shows no OpenGL
// child window (Wine draws one into an X window of its own and its copy never reaches the screen).
#pragma once
#include <windows.h>
#include <vector>

// The values of gl_present.
enum gl_present_t { GL_PRESENT_AUTO = 0, GL_PRESENT_DIRECT = 1, GL_PRESENT_COPY = 2 };

// The path of this run: the one gl_present names, or for GL_PRESENT_AUTO the answer of a probe
// made the first time it is asked (a child window cleared by OpenGL to a known colour, read back
// from the screen through the desktop DC). Said in the console: a window asks once, when it is made.
gl_present_t glPresentPath();

// The off-screen target of one window: a hidden top-level window whose DC carries the pixel
// format and context, and a frame buffer object of the window's client size that the frames are
// drawn into and read back from. A second one of the same size can keep the frame as it stood
// part way (see KeepPlain), to start a later frame from there.
class GLOffscreen {
public:
  GLOffscreen() = default;
  GLOffscreen(const GLOffscreen&) = delete;
  GLOffscreen& operator=(const GLOffscreen&) = delete;
  ~GLOffscreen() { Close(); }
  // The hidden window's DC to set the pixel format on; null when the window cannot be made.
  HDC Open();
  // The frame buffer objects go with the context, which the caller deletes first.
  void Close();
  // Binds the frame buffer, made again when the size changed; on the current context, which was
  // made on Open's DC. False when OpenGL has no frame buffer objects or refuses this size.
  bool Bind(int w, int h);
  // The bound frame's w x h pixels into the client area of the window, through GDI.
  void CopyTo(HWND window, int w, int h);
  // The bound frame's colour, depth and stencil as they stand, kept; false when OpenGL cannot
  // copy frames, and then none is kept.
  bool KeepPlain();
  // The kept frame back into the bound one; false when none is kept for the bound size.
  bool RestorePlain();
  void ForgetPlain() { plainKept = false; }

  // A frame buffer object with its colour and its depth and stencil.
  struct target_s {
    unsigned fbo = 0, colour = 0, depth = 0;
    int width = 0, height = 0;
  };

private:
  HWND helper = nullptr;
  HDC dc = nullptr;
  target_s frame, plain;
  bool plainKept = false;
  std::vector<unsigned char> pixels;  // the frame as blue, green, red, alpha bytes, rows bottom up
};
