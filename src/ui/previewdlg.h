// previewdlg.h -- the arch, wedge and stairs dialogs: a wire perspective preview of what the
// builder makes from a copy of the selected brush, turned by buttons or the mouse.
#pragma once
#include "toolkit/wdialog.h"
#include <vector>

class Entity;
class SetBrush;
class WControl;
class map;

struct TArchTransferBuffer {
  char stones[40] = "8", postWidth[40] = "20";
  int onXAxis = 0, rectTop = 0;
};
struct TWedgeTransferBuffer {
  char axis[40] = "0";
  int flip = 0;
};
// Numbers, not texts: the dialog converts.
struct TStairTransferBuffer {
  int steps = 12, stepWidth = 64, gap = 0;
  float turns = 2.0f;
  int distance = 20;
  int regular = 1, spiral = 0, block = 0;
  int onXAxis = 0, goingDown = 0;
};

// The builders with a buffer's parameters, converted and clamped as the dialogs and the
// commands both use them; their results as the map's builders give them.
int BuildArch(map* m, Entity* owner, SetBrush* seed, int apply, const TArchTransferBuffer& b);
int BuildWedge(map* m, Entity* owner, SetBrush* seed, int apply, const TWedgeTransferBuffer& b);
int BuildStairs(map* m, Entity* owner, SetBrush* seed, int apply, const TStairTransferBuffer& b);

// What the three dialogs share. Every preview works on a copy of the buffer and on a scratch
// entity; the buffer takes the copy only on OK, and the map is not touched.
class TPreviewDlg : public WDialog {
public:
  ~TPreviewDlg() override;
  INT_PTR DialogProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

  void ConstructMemDC();
  void RemoveMemDC();
  // A fresh scratch entity with a new copy of the current map's selected brush, built from.
  void Reconstruct();
  void Redraw(HDC hdc);
  void MemDraw();
  void Preview();
  void PUp();
  void PDown();
  void RUp();
  void RDown();
  void LeftButton();
  void RightButton();
  void EvLButtonDown(POINT p, bool shift);
  void EvMouseMove(POINT p);
  void EvLButtonUp();

  HDC memDC;
  HBITMAP memBitmap;
  RECT previewRect;
  SIZE previewSize;
  Entity* scratch;
  SetBrush* seedCopy;
  float yawAngle, pitchAngle, rollAngle, zoom;
  float baseDistance, halfExtent, halfHeight, projScale;
  float centre[3];
  float view[4][4];
  POINT dragAnchor, dragLast;
  int dragMode;
  float buildResult;

  // The view buttons' ids: reset, pitch + and -, roll + and -, left, right, in, out.
  struct viewids_t {
    int reset, pitchUp, pitchDown, rollUp, rollDown, left, right, in, out;
  };

protected:
  TPreviewDlg(HWND owner, int resourceId, RECT rect, COLORREF border, int borderWidth, const viewids_t& ids);
  virtual void SetupControls() = 0;
  // The controls into the working copy.
  virtual void ReadControls() = 0;
  virtual int Build(map* m) = 0;
  virtual bool IsParameter(int id, int code) = 0;
  virtual void Commit() = 0;
  virtual void Texts(HDC hdc, int roll, int pitch, int yaw) = 0;
  virtual void Ok();
  std::vector<WControl*> controls_;
  bool seedFirst_ = false;  // the seed drawn before the new brushes
  bool ready_ = false;      // the controls hold the working copy

private:
  void ResetView();
  void Step(float* angle, bool up);
  COLORREF borderColour_;
  int borderWidth_;
  viewids_t ids_;
  HFONT font_;
};

// A preview dialog over a working copy of its transfer buffer: the buffer takes the copy only
// on OK, so Cancel keeps nothing of the previews.
template <class Buffer>
class TBufferedPreviewDlg : public TPreviewDlg {
public:
  Buffer* buffer;
  Buffer work;

protected:
  TBufferedPreviewDlg(HWND owner, int resourceId, RECT rect, COLORREF border, int borderWidth, const viewids_t& ids,
                      Buffer* b)
      : TPreviewDlg(owner, resourceId, rect, border, borderWidth, ids), buffer(b), work(*b) {}
  void Commit() override { *buffer = work; }
};

class TArchDlg : public TBufferedPreviewDlg<TArchTransferBuffer> {
public:
  TArchDlg(HWND owner, TArchTransferBuffer* buffer);
  void get_Transfer();
  void set_Transfer();

protected:
  void SetupControls() override;
  void ReadControls() override { set_Transfer(); }
  int Build(map* m) override;
  bool IsParameter(int id, int code) override;
  void Texts(HDC hdc, int roll, int pitch, int yaw) override;
};

class TWedgeDlg : public TBufferedPreviewDlg<TWedgeTransferBuffer> {
public:
  TWedgeDlg(HWND owner, TWedgeTransferBuffer* buffer);

protected:
  void SetupControls() override;
  void ReadControls() override;
  int Build(map* m) override;
  bool IsParameter(int id, int code) override;
  void Texts(HDC hdc, int roll, int pitch, int yaw) override;
};

class TStairDlg : public TBufferedPreviewDlg<TStairTransferBuffer> {
public:
  TStairDlg(HWND owner, TStairTransferBuffer* buffer);
  // Asks before a step that cannot be walked up; the buffer takes the last preview's values.
  void CmOk();

protected:
  void SetupControls() override;
  void ReadControls() override;
  int Build(map* m) override;
  bool IsParameter(int id, int code) override;
  void Texts(HDC hdc, int roll, int pitch, int yaw) override;
  void Ok() override { CmOk(); }
};
