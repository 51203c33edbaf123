// xyview.h -- the plan views `xyWindow`: top, front and right, each drawn through memory layers
// (plain, base, finished, work) over one shared eye point and scale.
#pragma once
#include "toolkit/placement.h"
#include "toolkit/tcwindow.h"
#include "views/xybrush.h"
#include "views/xymath.h"
#include <windows.h>
#include <utility>
#include <vector>

// The view's own command ids, sent by its caption menus.
enum {
  XY_CMD_SCALEPOPUP = 301,
  XY_CMD_GRIDPOPUP = 302,
  XY_CMD_FLIP = 303,
  XY_CMD_CAMERA1 = 305,  // to 309
  XY_CMD_CAMERA5 = 309,
  XY_CMD_TOGGLECAMERAS = 311,
  XY_CMD_CAMERALOCK = 312,
  XY_CMD_MOUSESETUP1 = 950,  // to 959
  XY_CMD_MOUSESETUP10 = 959,
  XY_CMD_MOUSEHELP = 980,
  XY_CMD_ALIGN_TOP = 982,  // then vertical centres, bottoms, left sides, horizontal centres, right sides
  XY_CMD_RAISE_TOP = 520,
  XY_CMD_LOWER_TOP = 521,
  XY_CMD_RAISE_BOTTOM = 522,
  XY_CMD_LOWER_BOTTOM = 523,
  XY_CMD_PRINT = 990,
};

// Hit codes of the caption's grid and scale boxes.
enum { XY_HIT_GRIDBOX = 300, XY_HIT_SCALEBOX = 310 };
enum { XY_FACE_TOP, XY_FACE_BOTTOM };

// The grid box (3 caption heights wide, right of the system box, one pixel higher than the
// caption) and the scale box (4 wide) right after it, in window coordinates.
void XY_CaptionBoxes(const RECT& caption, int ch, RECT* grid, RECT* scale);

// Open polylines gathered for one PolyPolyline of the pen they are drawn with; each starts the
// pen's pattern afresh as a polyline of its own would.
struct xylines_t {
  std::vector<POINT> points;
  std::vector<DWORD> counts;
};
void XY_AddLine(xylines_t& lines, const POINT* points, int n);
// Draws the gathered lines with the DC's pen and empties the record.
void XY_DrawLines(HDC hdc, xylines_t& lines);

// While one lives, the brushes drawn into its DC share its pens: each kind is made once and the
// one in use stays selected from one brush to the next, since a whole-map redraw outlines every
// brush with one of a handful of pens and under Wine each GDI call crosses into the host. The
// lines of consecutive brushes with one pen are gathered and drawn in one call when the pen
// changes, when a brush draws something else (Flush) and at the scope's end, so the picture is
// drawn in the same order as brush by brush. At its end the DC's own pen is selected again and
// the pens are deleted. A scope belongs to the thread that opened it (each band worker opens its
// own): brushes drawn on that thread into its DC use it.
class XYPenScope {
public:
  explicit XYPenScope(HDC dc);
  ~XYPenScope();
  XYPenScope(const XYPenScope&) = delete;
  XYPenScope& operator=(const XYPenScope&) = delete;
  HDC dc() const { return dc_; }
  void Select(const xypen_t& pen);
  // The lines waiting for the selected pen.
  xylines_t& Lines() { return lines_; }
  void Flush() { XY_DrawLines(dc_, lines_); }

private:
  HDC dc_;
  XYPenScope* outer_;
  HGDIOBJ original_ = nullptr;
  HPEN current_ = nullptr;
  std::vector<std::pair<xypen_t, HPEN>> pens_;
  xylines_t lines_;
};

// While one lives, the plan views drawn share one walk of the map for its selection: its owner
// redraws several views and changes no selection meanwhile.
class XYSelectionScope {
public:
  XYSelectionScope();
  ~XYSelectionScope();
  XYSelectionScope(const XYSelectionScope&) = delete;
  XYSelectionScope& operator=(const XYSelectionScope&) = delete;
};

struct mouseobject_t;
class map;
class Popup;

class TXYViewWindow : public TCWindow, public WindowPlacement {
public:
  // viewType 0 top, 1 right (side), 2 front.
  TXYViewWindow(HWND parent, const char* caption, int viewType);
  ~TXYViewWindow() override;

  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  bool CanClose() override;
  HWND WP_GetHwnd() override { return hwnd; }
  const char* WP_WindowName() override;

  // The layers in the client size; the window's DC is their model (the screen's without a window).
  void ConstructMemDC();
  void RemoveMemDC();

  // Full redraw of every layer, shown in the window.
  void RedrawContents();
  // Base layer plus the selection, clipper and overlays; into the window with toWindow.
  void UpdateSelected(bool toWindow);
  // After an edit of the selection alone: every layer from the saved picture of the unselected
  // brushes, as a full redraw would make them, into the window. Redraws whole when that picture
  // was drawn for another view of the map or the selection draws into it (SelectionDrawnApart).
  void RedrawSelection();
  // After a change of the selection of these brushes alone: the picture of the unselected
  // brushes is drawn again only about them, clipped there, then every layer from it as
  // RedrawSelection makes them. Whole where RedrawSelection would be, and when a changed brush
  // is an entity's first, which draws beyond its bounds.
  void RedrawSelectionOf(const std::vector<SetBrush*>& changed);
  // The finished layer into the window, the cameras over it.
  void RedrawFromBase();
  // Every plan view, then the 3D view, while a map is open.
  void UpdateWindows();
  // Draws background, grid, brushes, clipper and overlays into the work layer and fills the plain,
  // base and finished layers on the way; the cameras go into the work layer last.
  void ComposeLayers();

  // The caption text with grid and scale, into the window.
  void SetCaption();
  void CmChangeViewNormal();

  void ConvertPoint(POINT window, float world[3]);
  void ConvertPoint(const float uv[2], POINT* window);
  void snapPoint(float uv[2]);
  // The mapping of this view around an eye point.
  xymap_t Mapping(const float* eye) const;

  // The unselected brushes in view, then the entity names; with an area, only the brushes that
  // may draw into it. The whole picture in the work layer is drawn band by band on the
  // processors where there are several.
  void XYTraverseUnselected(HDC hdc, const RECT* area = nullptr);
  void XYTraverseSelected(HDC hdc);
  void DrawPlain(const RECT& area, const RECT* only);
  // The selected drawable brushes in map order without the current one, which is drawn last
  // with its current face.
  struct xyselection_t {
    std::vector<SetBrush*> brushes;
    SetBrush* current = nullptr;
  };
  void GatherSelection(map* m, xyselection_t* out);
  void DrawSelection(HDC hdc, const xyselection_t& selection);

  // Grid and overlays.
  void DrawGrid();
  void ShowWorldMins();
  void DrawZeroCrosshair(HDC hdc);
  void DrawEye(HDC hdc, int width, int height);
  void ShowRegions();
  void ShowLeaks();
  void DrawCameras(HDC hdc);

  // The mouse: dispatch of a button press through the current set-up, the drag bookkeeping, the
  // hover read-out, the view's timers 1 to 4 and the help text of the set-up.
  void StartMouse(unsigned keyFlags, POINT p, int button);
  void EvMouseMove(unsigned keyFlags, POINT p);
  // The release of a button: only the button that started the drag ends it.
  void StopMouse(POINT p, int button);
  // Ends the running drag with its release step, as the button's release would: also when the
  // view loses the capture, on cancel mode and before the map it works on closes or changes.
  void EndDrag();
  // Escape: the running drag is undone (the map as before the press) and ended; false when none
  // was running.
  bool CancelDrag();
  void EvTimer(unsigned id);
  void TranslateFlyOver(mouseobject_t& hit, unsigned keyFlags);
  void MouseHelp();

  // Camera commands of the caption menu.
  void CameraSelect(int n);
  void ToggleCameras();
  void ToggleCameraLock();

  // The own caption with its grid and scale boxes; a click on a box opens its popup of
  // registered commands, a right click on the caption the view's context menu.
  int DoNCHitTest(POINT* screenPoint) override;
  bool DoNCLButtonDown(int hitCode, POINTS* point) override;
  bool DoNCRButtonDown(int hitCode, POINTS* point) override;
  void PaintCaption(bool active) override;
  void GetGridBoxRect(RECT* r);
  void GetScaleBoxRect(RECT* r);
  void PaintGridBox(HDC dc);
  void PaintScaleBox(HDC dc);
  void FillGridMenu(Popup& menu);
  void FillScaleMenu(Popup& menu);
  void FillCaptionMenu(Popup& menu);
  void CmG();
  void CmS();
  // The selection lined up along the view's vertical (tops, centres, bottoms) or horizontal
  // (left sides, centres, right sides) axis; the commands take the undo record and report.
  void CmAlign(int id);
  // The top or bottom faces of the selected brushes moved by direction grid steps.
  void FaceTransFunc(const char* statusText, const char* undoLabel, int direction, int side);
  // The caption menus' align, face and popup commands; false for other ids.
  bool CaptionCommand(int id);

  HDC workDC = nullptr;
  HBITMAP workBitmap = nullptr;
  HDC finishedDC = nullptr;
  HBITMAP finishedBitmap = nullptr;
  HDC baseDC = nullptr;
  HBITMAP baseBitmap = nullptr;
  // Background, grid, world bounds and the unselected brushes: the base layer without ghosts.
  HDC plainDC = nullptr;
  HBITMAP plainBitmap = nullptr;
  HFONT boxFont = nullptr;
  int dragAction = 0;
  int dragButton = 0;  // the MOUSE_ button that started the drag
  unsigned char dragSnap = 0;
  float dragStart[2] = {0, 0};
  float rotateStart = 0;
  float dragCurrent[2] = {0, 0};
  float dragStep[2] = {0, 0};
  float dragTotal[2] = {0, 0};
  int viewType;
  int axisU, axisV, axisDepth;
  float eyeDir[3];
  int viewIndex = 0;
  int winWidth, winHeight;
  RECT clientRect;

private:
  HGDIOBJ oldWork = nullptr, oldFinished = nullptr, oldBase = nullptr, oldPlain = nullptr;
  // Rows top to bottom (exclusive) of the work layer, drawn apart on a thread of their own in
  // a DC whose logical rows are the layer's.
  // lifetime: per memory layers (made and dropped with them); brushes per redraw.
  // threads: made and filled on the main thread; during DrawUnselectedInBands each band is read
  // and drawn into by the one worker that takes it.
  struct band_s {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
    int top, bottom;
    std::vector<SetBrush*> brushes;  // of the redraw under way
  };
  std::vector<band_s> bands;
  void ConstructBands(HDC model, int width);
  // An unselected brush to draw and the rows its drawing may reach, bottom exclusive.
  struct reach_s {
    SetBrush* brush;
    int top, bottom;
  };
  std::vector<reach_s> unselected;  // of the redraw under way
  void GatherUnselected(map* m, const xymap_t& mp, const RECT& area);
  // Hands the bands to the workers: Parallel_Run's jobs draw them, each calling
  // SetBrush::XYDrawSelf for its band's brushes inside its own pen scope. Frozen while they run:
  // the map and its brushes, the settings, this view and `xy_eye`; the main thread waits in
  // Parallel_Run, then copies the bands into the work layer.
  void DrawUnselectedInBands();
  // What the picture of the unselected brushes was drawn for; the map's brush count tells a
  // brush added or taken away without a redraw.
  struct plainkey_s {
    const void* m;
    const void* current;
    float eu, ev, depthDir, scale;
    int w, h, gridsize, brushes;
    bool operator==(const plainkey_s& o) const {
      return m == o.m && current == o.current && eu == o.eu && ev == o.ev && depthDir == o.depthDir &&
             scale == o.scale && w == o.w && h == o.h && gridsize == o.gridsize && brushes == o.brushes;
    }
  };
  plainkey_s plainKey = {};
  plainkey_s PlainKey() const;
  bool Drawable() const;
  void ComposeSelection(HGDIOBJ* oldFont);
};

// `xy_count` entries (top, front, right); null until the MDI client creates them.
extern TXYViewWindow** xyWindow;

// The eye point (view centre) that the three plan views share.
extern float xy_eye[3];

// Every plan view in index order, then the 3D view.
void UpdateWindows();
// The same after a change of the selection of these brushes alone (see RedrawSelectionOf).
void UpdateWindowsForSelectionOf(const std::vector<SetBrush*>& changed);

// Whether the selected brushes of m draw nothing into the picture of the unselected ones, so
// that moving or changing them alone leaves that picture as it is: false when one of them is
// the first brush of a non-world entity (its name, and the connections of a target, are drawn
// from that brush with the rest).
bool SelectionDrawnApart(map* m);

// Ends the drag of every plan view (see EndDrag), so none outlives the map it works on.
void XY_EndDrags();
// Escape: cancels the drag of any plan view (see CancelDrag); false when none was running.
bool XY_CancelDrags();

// Places the current camera of the current map at the point plus `lock_camera_offset`.
void MoveEyePosition(const float* point);

// The scale as the captions show it; its length.
int GetScaleText(char* out, int size);
// The base and height of new brushes on a plan view's depth axis, in the status bar's base part
// while the bar exists; drawn at once or left for the next paint.
void XY_ShowBaseHeight(int base, int height, bool drawNow);

// The scale steps of CM_SCALE_UP and CM_SCALE_DOWN on `set.scale` (1/64 to 16), without flag or
// status: the new scale.
const float SCALE_MIN = 1.0f / 64, SCALE_MAX = 16;
float ScaleUp();
float ScaleDown();
