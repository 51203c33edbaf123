// editwin.h -- the 3D view `editWindow`: its window, render buffers, redraw paths and caption menu.
#pragma once
#include "views/glpresent.h"
#include "toolkit/placement.h"
#include "toolkit/tcwindow.h"
#include "toolkit/wcontrol.h"
#include <windows.h>
#include <cstring>
#include <functional>

class map;
class SetBrush;
struct face_s;

// The largest software render size; the automatic size allocates this once.
const int RENDER_MAX_WIDTH = 1280;
const int RENDER_MAX_HEIGHT = 1024;

// Window-local command ids of the caption menu and the portal buttons.
enum {
  EW_HIDE_CONTROL = 511, EW_YAW_CONTROL = 513, EW_PITCH_CONTROL = 514, EW_FOV_CONTROL = 515,
  EW_TIME_REFRESH = 2399, EW_MOUSE_HELP = 2400, EW_MAX_PORTALS = 2401, EW_STOP_PORTALS = 2402,
  EW_EDGE_KNOBS = 2403, EW_CONNECTIONS = 2405, EW_SETUP_FIRST = 2406, EW_SETUP_LAST = 2415,
  EW_MODE_FIRST = 2426, EW_MODE_LAST = 2445,
  EW_ORIENTATION_DRAG = 512,     // the running action while an orientation control is dragged
};

class TEditWindow : public TCWindow, public WindowPlacement {
public:
  TEditWindow(HWND parent, const char* title);
  ~TEditWindow() override;

  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  // "[3D - %s]" around the text.
  void SetCaption(const char* text) override;
  // Only when the program exits.
  bool CanClose() override;
  bool DoNCRButtonDown(int hitCode, POINTS* point) override;
  HWND WP_GetHwnd() override { return hwnd; }
  const char* WP_WindowName() override { return "3D"; }

  void SetupWindow();
  // How an OpenGL frame starts (see drawScene).
  enum gl_frame_start_t { GL_FRAME_WHOLE, GL_FRAME_OVER_PLAIN };
  // Full frame of the current map.
  void RedrawContents();
  void RedrawContentsMap(map* m, gl_frame_start_t start = GL_FRAME_WHOLE);
  // After an edit of the selection alone: the frame from the saved picture of the unselected
  // brushes, as a full frame would draw it. A full frame when that picture was drawn for another
  // camera or mode, or the selection draws into it (SelectionDrawnApart), and in OpenGL.
  void RedrawSelection();
  // After a change of what is selected alone: the frame as a full one would draw it, in OpenGL
  // from the kept picture of the passes that ignore the selection when it still holds.
  void RedrawSelectionChange();
  // The selection layer over the saved picture of the rest, during drags.
  void UpdateSelected();
  void UpdateSelectedMap(map* m);
  // One brush over the current picture without the depth test, during texture drags.
  void RedrawBrush(SetBrush* b);
  static void UpdateOtherViews();

  // Buffers for a render size (capped at the maximum); false when they cannot be allocated.
  bool ConstructBuffers(int w, int h);
  void RemoveBuffers();
  void StoreBuffers();
  void RestoreBuffers();
  void ConstructMemDC();
  void RemoveMemDC();
  void Paint(HDC dc);
  void SyncAutoRender();
  void TimeRefresh();
  // The "Max. # Portals" button: asks how many of the loaded portals to draw.
  void SetNumPortals();

  // The caption menu as it would be shown now.
  void BuildCaptionMenu(class Popup& menu);

  // The mouse (drag3d.cpp): a button went down, the mouse moved, a button went up.
  void StartMouse(unsigned wParam, POINT* point, int button);
  void EvMouseMove(unsigned wParam, POINT* point);
  void StopMouse(POINT* point, int button);
  // The current 3D mouse set-up in the help window.
  void MouseHelp();
  // The face under a window point into REN_bestBrush and REN_bestFace (null for none).
  void PickFace(POINT point);
  // An edge knob of the selection within a few pixels of a render-buffer point: its edge from
  // a to b. The hover asks only whether there is one.
  bool EdgeKnobAt(int x, int y, float* a, float* b);
  bool mouseOnEdgeKnob(int x, int y);
  // The edge drag of every selected brush with the edge a-b, after its undo record.
  bool EdgeDragFrom(float* a, float* b);
  // Drag starters: the knob at the press, the picked brush's current face, the shear of the
  // picked face, the selection.
  bool currentEdgeDragFrom();
  bool currentFaceDragFrom();
  bool shearCurrentFace();
  bool selectionDragFrom(int code);
  // The caption menu's list of 3D set-ups, and its set-up and help commands (false for others).
  void AddSetupItems(class Popup& menu);
  bool MouseCommand(int id);
  // The face at a window point, in either mode, into REN_bestBrush and REN_bestFace: the
  // selection mode of OpenGL, or the software pick over the live buffers.
  void getRenBrush(int x, int y);

  // OpenGL (glscene.cpp).
  void SetupGL();
  void RemoveGL();
  bool MakeCurrent();
  bool bSetupPixelFormat(HDC dc);
  void initializeGL();
  // Viewport and projection from the client size; nothing while the window has no area.
  void resize();
  // A whole frame, which keeps the picture of the passes that ignore the selection, or one for a
  // change of the selection (GL_FRAME_OVER_PLAIN) that starts from that picture when it was kept
  // for this map and camera.
  void drawScene(gl_frame_start_t start = GL_FRAME_WHOLE);
  // A map's passes: those that draw the same whatever is selected, then the rest over them.
  void glRenderScene(map* m);
  void glRenderPlain(map* m);
  void glRenderOverPlain();
  void mapRenderNumber(map* m);
  void setRenderBrush(map* m, int name);
  bool glPointOnEdgeKnob(int x, int y);
  bool glClickOnEdgeKnob(int x, int y);

  // Overlays of both paths (overlays3d.cpp).
  void glDraw3DGrid();
  void glDrawAxes();
  void DrawAxes();
  void ShowLeaks();
  void ShowPortals();
  // The current camera's yaw or pitch, or the field of view, from a point on the control.
  void SetYaw(POINT* p);
  void SetPitch(POINT* p);
  void SetFov(POINT* p);
  // A press offered to the orientation control (button 0 left, 1 middle, 2 right); true when
  // the control took it.
  bool OrientationPress(int x, int y, int button);
  // A move of the control drag that the press started.
  void OrientationMove(int x, int y);


  HDC memDC;
  HBITMAP memBitmap;
  HGDIOBJ oldBitmap;
  float* zbuffer;
  unsigned char* picbuffer;
  float* savedZbuffer;
  unsigned char* savedPicbuffer;
  // The unselected brushes alone, kept while the ghosts go into the saved pair.
  float* plainZbuffer = nullptr;
  unsigned char* plainPicbuffer = nullptr;
  int bufferWidth, bufferHeight;     // the size the four buffers were made for
  // Mouse drag state (the 3D view's mouse setups).
  int mouseX, mouseY, curX, curY, deltaX, deltaY, offsetX, offsetY, lastOffsetX, lastOffsetY;
  int currentAction;
  int actionButton = 0;              // the button that started currentAction (0 left .. 4 X2)
  int forcedMode;                    // caption-menu "Mode": 0, or an id of the mode table
  WButton* portalButton;
  int numPortalsToDraw;
  WButton* stopButton;
  BITMAPINFOHEADER dibHeader;
  BITMAPINFO* bitmapInfo;            // header and 256 colours, handed to StretchDIBits
  HDC glDC;                          // kept for the whole life of the window
  HGLRC glRC;
  // Where the platform shows no OpenGL child window: glDC is the off-screen target's, the frames
  // go into its frame buffer and are copied into the window.
  bool glCopy = false;
  GLOffscreen glOffscreen;
  // What the kept picture of the passes that ignore the selection was drawn for (no map when
  // none is kept), and what those passes left for the rest. Any other change to what they draw
  // redraws the view whole, which keeps a new picture.
  struct gl_plain_frame_s {
    const map* m = nullptr;
    float clip[16] = {};  // projection times camera
    int modes[9] = {};    // the drawing modes' settings (PlainModes)
    int brushCount = 0, skyboxNotEmpty = 0;
  };
  gl_plain_frame_s plainFrame;
  HFONT glFont;
  unsigned fontBase;                 // the first of 256 glyph display lists
  int orientationDrag;               // the control that started the running drag (1 yaw, 2 pitch, 3 FOV)

  // The software frame's brushes on the renderer's camera and buffers: every drawable brush of
  // m whose selection matches, in the map's order, drawn on the band workers. Counted in
  // brushCount.
  static void DrawBrushes(map* m, bool selected);

private:
  // Points the renderer at the live or saved pair for the current camera of m, turned to yaw;
  // false when the buffers cannot hold the render size.
  bool SetupCamera(map* m, float yaw, bool saved, bool modeFlags);
  // The render size: the settings, within 1 .. the maximum.
  void RenderSize(int* w, int* h);
  bool Drawable(map* m);
  void FinishFrame(map* m, float yaw);
  // What the plain pair was drawn for; a selection redraw for anything else draws a full frame.
  struct plainkey_s {
    const void* m;
    const void* current;
    float origin[3], angles[3];
    int w, h, drawmode, ghosts, grid, axes;
    bool operator==(const plainkey_s& o) const {
      return m == o.m && current == o.current && !memcmp(origin, o.origin, sizeof origin) &&
             !memcmp(angles, o.angles, sizeof angles) && w == o.w && h == o.h && drawmode == o.drawmode &&
             ghosts == o.ghosts && grid == o.grid && axes == o.axes;
    }
  };
  plainkey_s plainKey = {};
  plainkey_s PlainKey(map* m) const;
  void RefreshDIB();
  // Copies the picture into the memory DC and from there to the window.
  void Blit(map* m, HDC windowDC);
  // The parts of the mouse (drag3d.cpp): an action's start (a start_t), the status picture of
  // the hover, the drag's offsets and the steps of each kind of action.
  int StartAction(int code);
  void HoverKnob(POINT point);
  void DragOffsets();
  void TextureStep(map* m, SetBrush* b, face_s* f, char* text, size_t size);
  void GeometryStep(map* m, SetBrush* b, face_s* f, char* text, size_t size);
  void CameraStep(map* m);
  void SoftPick(int x, int y);
  int PickNames(map* m, int x, int y, int size, unsigned* buffer, const std::function<void()>& draw);
  int PickKnobs(map* m, int x, int y, unsigned* buffer);
};

// Null until the MDI client creates the tool windows.
extern TEditWindow* editWindow;

// The 3D view's client size lives with the renderer (EditSize); its rectangle here.
extern RECT EditClip;
// Brushes drawn in the current software frame.
extern int brushCount;
// Raised once the automatic render size has been given to the buffers; cleared to size them anew.
extern int render_auto_synced;
// Selected brushes show their edge handles.
extern bool show_edge_knobs;

// The last render's start and end in milliseconds, shown with "-time".
extern double startTime, endTime;

// The destination and source rectangles of the blit (left, top, width, height): the whole
// client and the whole render size, or 100 x 100 each when a size is 0. Untouched without a map.
void CalcBltRects(int cx, int cy, int rw, int rh, RECT* dst, RECT* src);
// The automatic render size for a client size: plus 1 to 4 pixels to a multiple of 4, capped.
void AutoRenderSize(int cx, int cy, int* w, int* h);

// The direction of the edge an edge drag moves, a unit vector.
extern float edgeNormal[3];

// The screen pixel of a world point in the 3D view, and whether it is visible.
bool REN_PointToScreen(const float* p, POINT* pt);
