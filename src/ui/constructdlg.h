// constructdlg.h -- the transfer buffers of the construction and transform dialogs, and the
// simple dialogs that show and read them.
#pragma once
#include "toolkit/wdialog.h"
#include "toolkit/wutil.h"
#include <vector>

class WControl;

// Texts as typed (the opener converts and clamps), check boxes 0 or 1; each buffer starts with
// the defaults an editor run opens with.
struct TCopyTransferBuffer {
  int moveOnly = 0;
  char xOffset[40] = "16", yOffset[40] = "16", zOffset[40] = "0", copies[40] = "1";
};
struct TRotateTransferBuffer {
  char roll[40] = "0", pitch[40] = "0", yaw[40] = "0";
};
struct TLightTransferBuffer {
  char xLights[40] = "2", yLights[40] = "2", zLights[40] = "2", lightValue[40] = "150";
  ListData lightTypes;  // refilled by the opener before each use
  char lightType[64] = "";
};
struct TSphereTransferBuffer {
  char hStrips[40] = "5", vStrips[40] = "5", innerRadius[40] = "100", outerRadius[40] = "200";
  char innerPercent[40] = "50";
  int fromSeed = 0;
};
struct TCylTransferBuffer {
  char sides[40] = "6", strips[40] = "5", innerRadius[40] = "64", outerRadius[40] = "128";
  int fromSeed = 0;
  char innerPercent[40] = "50";
  int changeAxis = 0;
};
struct TNTransferBuffer {
  char sides[40] = "5", radius[40] = "64";
  int changeAxis = 0, fromSeed = 0;
};
struct TScaleTransferBuffer {
  char xScale[40] = "1.0", yScale[40] = "1.0", zScale[40] = "1.0";
};
struct TPyramidTransferBuffer {
  char sides[40] = "5", radius[40] = "64", height[40] = "64";
  int changeAxis = 0, fromSeed = 0;
};
struct TCreateTransferBuffer {
  char originX[40] = "0", originY[40] = "0", originZ[40] = "0";
  char widthX[40] = "64", widthY[40] = "64", widthZ[40] = "64";
};
struct TMergeTransferBuffer {
  int saveFirst = 1, selectedOnly = 1, sameTexture = 1, sameFlags = 1;
  char faceGap[20] = "", normalDelta[20] = "", pointDistance[20] = "", wallThickness[20] = "";
};
struct TSelectTransferBuffer {
  ListData classes;  // refilled by the opener
  char selKey[64] = "", selValue[1024] = "";
  int byEntity = 1, byKey = 0, byValue = 0;
  char className[64] = "";
};
struct TSetHeightsTransferBuffer {
  char baseLevel[40] = "0", height[40] = "80";
};

// The merge tolerances from their settings as they stand.
void InitMergeTransfer(TMergeTransferBuffer* buffer);

// One control of a simple dialog and the buffer field it shows.
struct dlgfield_t {
  enum Kind { EDIT, CHECK, COMBO } kind;
  int id;
  size_t offset;      // of the text, the int, or the combo's ListData
  int size;           // of the text field; the combo's text field follows in textOffset
  size_t textOffset;
};

// A dialog whose controls show buffer fields: filled at WM_INITDIALOG (edits limited to their
// field's size), read back on OK; Cancel leaves the buffer alone.
class TFieldDialog : public WDialog {
public:
  TFieldDialog(HWND owner, int resourceId, void* buffer, const dlgfield_t* fields, int count);
  ~TFieldDialog() override;
  INT_PTR DialogProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

protected:
  char* buffer_;
  const dlgfield_t* fields_;
  int count_;
  std::vector<WControl*> controls_;
};

class TRotateDlg : public TFieldDialog {
public:
  TRotateDlg(HWND owner, TRotateTransferBuffer* buffer);
};
class TScaleDlg : public TFieldDialog {
public:
  TScaleDlg(HWND owner, TScaleTransferBuffer* buffer);
};
class TCreateDlg : public TFieldDialog {
public:
  TCreateDlg(HWND owner, TCreateTransferBuffer* buffer);
};
class TSetHeightsDlg : public TFieldDialog {
public:
  TSetHeightsDlg(HWND owner, TSetHeightsTransferBuffer* buffer);
};
class TCopyDlg : public TFieldDialog {
public:
  TCopyDlg(HWND owner, TCopyTransferBuffer* buffer);
};
class TSphereDlg : public TFieldDialog {
public:
  TSphereDlg(HWND owner, TSphereTransferBuffer* buffer);
};
class TCylDlg : public TFieldDialog {
public:
  TCylDlg(HWND owner, TCylTransferBuffer* buffer);
};
class TNDlg : public TFieldDialog {
public:
  TNDlg(HWND owner, TNTransferBuffer* buffer);
};
class TMergeDlg : public TFieldDialog {
public:
  TMergeDlg(HWND owner, TMergeTransferBuffer* buffer);
};
class TPyramidDlg : public TFieldDialog {
public:
  TPyramidDlg(HWND owner, TPyramidTransferBuffer* buffer);
};
class TLightDlg : public TFieldDialog {
public:
  TLightDlg(HWND owner, TLightTransferBuffer* buffer);
};
class TSelectDlg : public TFieldDialog {
public:
  TSelectDlg(HWND owner, TSelectTransferBuffer* buffer);
};
