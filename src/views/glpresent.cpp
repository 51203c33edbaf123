// glpresent.cpp -- how the OpenGL frames of a child window reach the screen: the start-up probe
// of the direct path, and the off-screen frame buffer copied into the window with GDI.
#include "views/glpresent.h"
#include "core/report.h"
#include "core/settings.h"
#include <GL/gl.h>
#include <GL/glext.h>
#include <cstdlib>
#include <cstring>

namespace {

// The probe's answer, found once a run by the first window that asks.
// lifetime: per run.
// threads: main thread only (the window thread).
struct present_run_s {
  bool probed = false, directSeen = false;
};
present_run_s presentRun;

const char kProbeClass[] = "ZekGLProbe";
const COLORREF kProbeColour = RGB(23, 201, 87);

bool Near(COLORREF a, COLORREF b) {
  return abs(GetRValue(a) - GetRValue(b)) <= 8 && abs(GetGValue(a) - GetGValue(b)) <= 8 &&
         abs(GetBValue(a) - GetBValue(b)) <= 8;
}

// A top-most popup at the screen's corner holding a child window, as the 3D view is a child
// window; OpenGL clears the child to the probe colour a few times, and after each frame the screen
// is read where the child stands. False also when another window stays over it.
bool DirectReachesScreen() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kProbeClass;
  RegisterClassA(&wc);
  HWND top = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kProbeClass, "", WS_POPUP | WS_CLIPCHILDREN,
                             0, 0, 48, 48, nullptr, nullptr, wc.hInstance, nullptr);
  HWND child = top ? CreateWindowExA(0, kProbeClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 8, 8, 32, 32, top,
                                     nullptr, wc.hInstance, nullptr)
                   : nullptr;
  if (!child) {
    if (top) DestroyWindow(top);
    return false;
  }
  ShowWindow(top, SW_SHOWNOACTIVATE);
  HDC dc = GetDC(child);
  PIXELFORMATDESCRIPTOR pfd = {};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 24;
  int format = ChoosePixelFormat(dc, &pfd);
  HGLRC rc = format && SetPixelFormat(dc, format, &pfd) ? wglCreateContext(dc) : nullptr;
  bool seen = false;
  if (rc && wglMakeCurrent(dc, rc)) {
    POINT centre = {16, 16};
    ClientToScreen(child, &centre);
    for (int frame = 0; frame < 5 && !seen; frame++) {
      MSG msg;
      while (PeekMessageA(&msg, top, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      glClearColor(GetRValue(kProbeColour) / 255.0f, GetGValue(kProbeColour) / 255.0f,
                   GetBValue(kProbeColour) / 255.0f, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      SwapBuffers(dc);
      glFinish();
      Sleep(20);
      HDC screen = GetDC(nullptr);
      seen = WindowFromPoint(centre) == child && Near(GetPixel(screen, centre.x, centre.y), kProbeColour);
      ReleaseDC(nullptr, screen);
    }
    wglMakeCurrent(nullptr, nullptr);
  }
  if (rc) wglDeleteContext(rc);
  ReleaseDC(child, dc);
  DestroyWindow(top);
  return seen;
}

// The frame buffer object entry points, looked up on the first current context.
// lifetime: per run.
// threads: main thread only (the thread of the GL contexts).
struct fbo_calls_s {
  bool looked = false;
  bool toldMissing = false;  // the user was told once that there are none
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
  PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
  PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
  PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;  // optional: only the kept frame needs it
  // Optional: the kept frame's copy. A software OpenGL copies the images as they lie, where a
  // blit draws them.
  PFNGLCOPYIMAGESUBDATAPROC copyImageSubData = nullptr;
  bool usable() const {
    return genFramebuffers && deleteFramebuffers && bindFramebuffer && genRenderbuffers && deleteRenderbuffers &&
           bindRenderbuffer && renderbufferStorage && framebufferRenderbuffer && checkFramebufferStatus;
  }
};
fbo_calls_s fboCalls;

// Whether the current context lists the extension, a whole word of its list.
bool Advertised(const char* name) {
  const char* list = (const char*)glGetString(GL_EXTENSIONS);
  size_t n = strlen(name);
  for (const char* at = list; at && (at = strstr(at, name)); at += n)
    if ((at == list || at[-1] == ' ') && (at[n] == ' ' || at[n] == 0)) return true;
  return false;
}

// The core name, else the extension's.
template <typename T> void Look(T* call, const char* core, const char* ext) {
  PROC p = wglGetProcAddress(core);
  if (!p) p = wglGetProcAddress(ext);
  *call = (T)(void*)p;
}

const fbo_calls_s& FboCalls() {
  if (fboCalls.looked) return fboCalls;
  fbo_calls_s& f = fboCalls;
  Look(&f.genFramebuffers, "glGenFramebuffers", "glGenFramebuffersEXT");
  Look(&f.deleteFramebuffers, "glDeleteFramebuffers", "glDeleteFramebuffersEXT");
  Look(&f.bindFramebuffer, "glBindFramebuffer", "glBindFramebufferEXT");
  Look(&f.genRenderbuffers, "glGenRenderbuffers", "glGenRenderbuffersEXT");
  Look(&f.deleteRenderbuffers, "glDeleteRenderbuffers", "glDeleteRenderbuffersEXT");
  Look(&f.bindRenderbuffer, "glBindRenderbuffer", "glBindRenderbufferEXT");
  Look(&f.renderbufferStorage, "glRenderbufferStorage", "glRenderbufferStorageEXT");
  Look(&f.framebufferRenderbuffer, "glFramebufferRenderbuffer", "glFramebufferRenderbufferEXT");
  Look(&f.checkFramebufferStatus, "glCheckFramebufferStatus", "glCheckFramebufferStatusEXT");
  Look(&f.blitFramebuffer, "glBlitFramebuffer", "glBlitFramebufferEXT");
  // An entry point may be there for a copy that the implementation does not do.
  if (Advertised("GL_ARB_copy_image")) Look(&f.copyImageSubData, "glCopyImageSubData", "glCopyImageSubDataEXT");
  f.looked = true;
  return f;
}

}  // namespace

gl_present_t glPresentPath() {
  bool forced = set.gl_present == GL_PRESENT_DIRECT || set.gl_present == GL_PRESENT_COPY;
  if (!forced && !presentRun.probed) {
    presentRun.directSeen = DirectReachesScreen();
    presentRun.probed = true;
  }
  gl_present_t path = forced ? (gl_present_t)set.gl_present : presentRun.directSeen ? GL_PRESENT_DIRECT : GL_PRESENT_COPY;
  const char* how = path == GL_PRESENT_COPY ? "drawn off screen and copied to the window" : "drawn straight to the window";
  const char* why = forced ? (path == GL_PRESENT_COPY ? "gl_present 2" : "gl_present 1")
                    : presentRun.directSeen ? "the screen showed a test frame drawn so"
                                            : "the screen did not show a test frame drawn straight to a child window";
  sysprintf("OpenGL: frames %s (%s)\r\n", how, why);
  return path;
}

HDC GLOffscreen::Open() {
  Close();
  // A popup never shown, so it stays out of the window stack and off the screen.
  helper = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 0, 0, 16, 16, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  dc = helper ? GetDC(helper) : nullptr;
  return dc;
}

void GLOffscreen::Close() {
  frame = plain = target_s{};
  plainKept = false;
  if (dc) ReleaseDC(helper, dc);
  if (helper) DestroyWindow(helper);
  helper = nullptr, dc = nullptr;
}

static void ReleaseTarget(const fbo_calls_s& f, GLOffscreen::target_s* t) {
  if (t->fbo) {
    f.deleteFramebuffers(1, &t->fbo);
    f.deleteRenderbuffers(1, &t->colour);
    f.deleteRenderbuffers(1, &t->depth);
  }
  *t = GLOffscreen::target_s{};
}

// The target made, or made again, for w x h and left bound; false when OpenGL refuses it, which
// leaves none.
static bool MakeTarget(const fbo_calls_s& f, GLOffscreen::target_s* t, int w, int h) {
  if (t->fbo && w == t->width && h == t->height) {
    f.bindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    return true;
  }
  if (!t->fbo) {
    f.genFramebuffers(1, &t->fbo);
    f.genRenderbuffers(1, &t->colour);
    f.genRenderbuffers(1, &t->depth);
  }
  f.bindRenderbuffer(GL_RENDERBUFFER, t->colour);
  f.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  f.bindRenderbuffer(GL_RENDERBUFFER, t->depth);
  f.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  f.bindRenderbuffer(GL_RENDERBUFFER, 0);
  f.bindFramebuffer(GL_FRAMEBUFFER, t->fbo);
  f.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t->colour);
  f.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->depth);
  f.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t->depth);
  if (f.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    f.bindFramebuffer(GL_FRAMEBUFFER, 0);
    ReleaseTarget(f, t);
    return false;
  }
  t->width = w, t->height = h;
  return true;
}

// Every pixel of one target into the other of the same size, copied as images where OpenGL can,
// else blitted; `bound` is left bound after.
static void Blit(const fbo_calls_s& f, const GLOffscreen::target_s& from, const GLOffscreen::target_s& to,
                 unsigned bound) {
  if (f.copyImageSubData) {
    f.copyImageSubData(from.colour, GL_RENDERBUFFER, 0, 0, 0, 0, to.colour, GL_RENDERBUFFER, 0, 0, 0, 0, from.width,
                       from.height, 1);
    f.copyImageSubData(from.depth, GL_RENDERBUFFER, 0, 0, 0, 0, to.depth, GL_RENDERBUFFER, 0, 0, 0, 0, from.width,
                       from.height, 1);
    f.bindFramebuffer(GL_FRAMEBUFFER, bound);
    return;
  }
  f.bindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo);
  f.bindFramebuffer(GL_DRAW_FRAMEBUFFER, to.fbo);
  f.blitFramebuffer(0, 0, from.width, from.height, 0, 0, to.width, to.height,
                    GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
  f.bindFramebuffer(GL_FRAMEBUFFER, bound);
}

bool GLOffscreen::Bind(int w, int h) {
  const fbo_calls_s& f = FboCalls();
  if (!f.usable()) {
    if (!fboCalls.toldMissing) syserror("OpenGL has no frame buffer objects: the 3D view cannot be drawn off screen");
    fboCalls.toldMissing = true;
    return false;
  }
  if (w != frame.width || h != frame.height) plainKept = false;
  if (MakeTarget(f, &frame, w, h)) return true;
  syserror("OpenGL refused an off-screen frame of %d x %d for the 3D view", w, h);
  return false;
}

bool GLOffscreen::KeepPlain() {
  const fbo_calls_s& f = FboCalls();
  plainKept = false;
  if (!frame.fbo || !f.blitFramebuffer || !MakeTarget(f, &plain, frame.width, frame.height)) {
    if (frame.fbo) f.bindFramebuffer(GL_FRAMEBUFFER, frame.fbo);
    return false;
  }
  Blit(f, frame, plain, frame.fbo);
  plainKept = true;
  return true;
}

bool GLOffscreen::RestorePlain() {
  if (!plainKept || !frame.fbo || plain.width != frame.width || plain.height != frame.height) return false;
  Blit(FboCalls(), plain, frame, frame.fbo);
  return true;
}

void GLOffscreen::CopyTo(HWND window, int w, int h) {
  pixels.resize((size_t)w * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = h;  // bottom up, as OpenGL reads the rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  HDC windowDC = GetDC(window);
  SetDIBitsToDevice(windowDC, 0, 0, (DWORD)w, (DWORD)h, 0, 0, 0, (UINT)h, pixels.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(window, windowDC);
}
