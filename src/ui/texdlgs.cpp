// texdlgs.cpp -- the texture tool dialogs.
#include "texdlgs.h"
#include "texdlgs_res.h"
#include "core/path.h"
#include "core/findfile.h"
#include "core/report.h"
#include "core/settings.h"
#include "textures/pakfile.h"
#include "textures/texlayout.h"
#include "toolkit/util.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

// ---------------------------------------------------------------- TScanDlg

// The list filled, the flagged line shown: found by its text, as the sorted list has its own order.
static void FillSorted(ListData& lines, HWND list) {
  lines.FillCombo(list);
  for (ListData::node_t* n = lines.first; n; n = n->next)
    if (n->selected) {
      // Starting at -1 makes the search cover the whole list from its first line. If several lines
      // are flagged, the last one found stays selected.
      LRESULT at = SendMessageA(list, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)n->text);
      if (at != CB_ERR) SendMessageA(list, CB_SETCURSEL, (WPARAM)at, 0);
    }
}

// The transfer buffer is kept by pointer and read and written while the dialog runs, so it must
// outlive the dialog.
TScanDlg::TScanDlg(HWND owner, TScanTransferBuffer* b, int resource) : WDialog(owner, resource), buffer(b) {}

INT_PTR TScanDlg::DialogProc(unsigned message, WPARAM wParam, LPARAM) {
  HWND list = hwnd ? GetDlgItem(hwnd, IDC_SCAN_LIST) : nullptr;
  switch (message) {
  case WM_INITDIALOG:
    CenterWindow(hwnd);
    SendMessageA(list, CB_LIMITTEXT, 260, 0);
    FillSorted(buffer->choices, list);
    if (buffer->caption && *buffer->caption) SetWindowTextA(hwnd, buffer->caption);
    ShowWindow(GetDlgItem(hwnd, IDC_SCAN_BROWSE), buffer->browse ? SW_SHOW : SW_HIDE);
    if (buffer->label) SetDlgItemTextA(hwnd, IDC_SCAN_LABEL, buffer->label);
    return TRUE;
  case WM_COMMAND:
    // The answer is the combo's own text, not a selection index, so the caller needs no knowledge
    // of the sorted order.
    if (EndOnOkCancel(LOWORD(wParam), [&] { GetWindowTextA(list, buffer->chosen, sizeof buffer->chosen); }))
      return TRUE;
    // Browse ends the dialog with its own control id as the result, which lets the caller tell it
    // from OK and Cancel; buffer->chosen is left as it was.
    if (LOWORD(wParam) == IDC_SCAN_BROWSE && buffer->browse) {
      EndDialog(hwnd, LOWORD(wParam));
      return TRUE;
    }
    break;
  }
  return FALSE;
}

// ---------------------------------------------------------------- TWalDlg

static const RECT WAL_BOX = {10, 25, 138, 153};

TWalDlg::TWalDlg(HWND owner, TWalTransferBuffer* b) : WDialog(owner, IDD_TEXWAL), buffer(b) {}

// The dialog owns the preview texture, which stays null until a .wal file has loaded.
TWalDlg::~TWalDlg() { delete previewTexture; }

// Serves both lists: wantDirectories picks which kind of entry passes, and data carries the
// control to fill. Names starting with a dot are dropped for directories, which removes "." and
// "..". A file "wall.wal" is listed as "wall", and EvLBNSelChange puts the extension back when it
// builds the path.
static void Found(const char* name, bool directory, void* data, bool wantDirectories) {
  if (directory != wantDirectories || (directory && name[0] == '.')) return;
  char text[128];
  snprintf(text, sizeof text, "%s", name);
  if (!directory) StripExtension(text);
  SendMessageA((HWND)data, directory ? CB_ADDSTRING : LB_ADDSTRING, 0, (LPARAM)text);
}

void TWalDlg::SetupWindow() {
  CenterWindow(hwnd);
  HWND folders = GetDlgItem(hwnd, IDC_WAL_FOLDERS);
  SendMessageA(folders, CB_LIMITTEXT, 256, 0);
  SendMessageA(folders, CB_RESETCONTENT, 0, 0);
  SendDlgItemMessageA(hwnd, IDC_WAL_FILES, LB_RESETCONTENT, 0, 0);
  Sys_FindFiles(Path("%s\\*.*", set.texture_path).text,
                [](const char* n, bool d, void* data) { Found(n, d, data, true); }, folders);
  // Without any folder the lists stay empty and EvPaint shows its prompt.
  if (SendMessageA(folders, CB_GETCOUNT, 0, 0) <= 0) return;
  // CB_SETCURSEL sends no CBN_SELCHANGE to the dialog, so the file list is loaded by hand below.
  // No file is selected yet, so there is no preview at first.
  SendMessageA(folders, CB_SETCURSEL, 0, 0);
  char folder[256];
  GetWindowTextA(folders, folder, sizeof folder);
  LoadListBox(folder);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void TWalDlg::LoadListBox(const char* folder) {
  HWND files = GetDlgItem(hwnd, IDC_WAL_FILES);
  SendMessageA(files, LB_RESETCONTENT, 0, 0);
  // The folder name goes into a search path, so it is checked first. As the list was cleared
  // before this, a rejected name leaves it empty.
  if (!IsSafeTextureName(folder)) return;
  Sys_FindFiles(Path("%s\\%s\\*.wal", set.texture_path, folder).text,
                [](const char* n, bool d, void* data) { Found(n, d, data, false); }, files);
}

// Loads the selected .wal file into a new preview texture and paints it. Every early return leaves
// the previous preview in place.
void TWalDlg::EvLBNSelChange() {
  HWND files = GetDlgItem(hwnd, IDC_WAL_FILES);
  int k = (int)SendMessageA(files, LB_GETCURSEL, 0, 0);
  char folder[256] = "", line[128] = "";
  GetDlgItemTextA(hwnd, IDC_WAL_FOLDERS, folder, sizeof folder);
  // LB_GETTEXT takes no buffer size, so the length is tested beforehand. It excludes the
  // terminator: 127 characters still fit in line. A k below 0 means that nothing is selected.
  if (k < 0 || SendMessageA(files, LB_GETTEXTLEN, k, 0) >= (LRESULT)sizeof line) return;
  SendMessageA(files, LB_GETTEXT, k, (LPARAM)line);
  if (!line[0] || !folder[0]) return;
  Path path("%s/%s/%s.wal", set.texture_path, folder, line);
  int length = 0;
  unsigned char* data = path.valid ? (unsigned char*)file_get_contents(path, &length) : nullptr;
  wal_t wal;
  char why[160] = "";
  if (!data || !Wal_Parse(data, length, &wal, why, sizeof why)) {
    syserror("Error: loading .wal \"%s\" failed!%s%s\n", path.text, why[0] ? " " : "", why);
    delete[] data;
    return;
  }
  texInfo_t* t = new texInfo_t();
  t->width = wal.width, t->height = wal.height;
  t->q2_flags = wal.flags, t->q2_contents = wal.contents, t->q2_value = wal.value;
  // Four mip levels, each a quarter of the one before: 1 + 1/4 + 1/16 + 1/64 = 85/64. A 64 x 64
  // texture takes 4096 * 85 / 64 = 5440 bytes, which is 4096 + 1024 + 256 + 64.
  size_t bytes = (size_t)wal.width * wal.height * 85 / 64;
  // The trailing parentheses zero the array, so the wal.width + 1 bytes beyond the mip levels read
  // as 0.
  t->pixels = new unsigned char[bytes + wal.width + 1]();
  // The pixels must be copied before data is freed, because wal was parsed from that buffer.
  memcpy(t->pixels, wal.mips, bytes);
  delete[] data;
  t->bitmap = GamePaletteBitmap(t->width, t->height);
  delete previewTexture;
  previewTexture = t;
  EvPaint();
}

void TWalDlg::EvCBNSelChange() {
  char folder[256] = "";
  if (SendDlgItemMessageA(hwnd, IDC_WAL_FOLDERS, CB_GETCOUNT, 0, 0) <= 0) return;
  GetDlgItemTextA(hwnd, IDC_WAL_FOLDERS, folder, sizeof folder);
  if (folder[0]) LoadListBox(folder);
  // LB_SETCURSEL sends no notification either, hence the direct call that follows. In an empty
  // list it selects nothing, and EvLBNSelChange returns at its index test.
  SendDlgItemMessageA(hwnd, IDC_WAL_FILES, LB_SETCURSEL, 0, 0);
  EvLBNSelChange();
}

// Paints the preview box and sets the three attribute labels. It takes its own DC because it runs
// outside WM_PAINT too, straight after a file has loaded.
void TWalDlg::EvPaint() {
  HDC dc = GetDC(hwnd);
  HBRUSH back = CreateSolidBrush(set.color_background);
  FillRect(dc, &WAL_BOX, back);
  DeleteObject(back);
  texInfo_t* t = previewTexture;
  char text[64];
  if (t && t->pixels && t->bitmap) {
    texrect_t s = {}, d;
    TexLayout_DisplayRects(WAL_BOX.left, WAL_BOX.top, t->width, t->height, 128, 128, true, true, &s, &d);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, d.left, d.top, d.right - d.left, d.bottom - d.top, s.left, s.top, s.right - s.left,
                  s.bottom - s.top, t->pixels, (BITMAPINFO*)t->bitmap, DIB_RGB_COLORS, SRCCOPY);
    snprintf(text, sizeof text, "Contents:  %i", t->q2_contents);
    SetDlgItemTextA(hwnd, IDC_WAL_CONTENTS, text);
    snprintf(text, sizeof text, "Flags:  %i", t->q2_flags);
    SetDlgItemTextA(hwnd, IDC_WAL_FLAGS, text);
    snprintf(text, sizeof text, "Value:  %i", t->q2_value);
    SetDlgItemTextA(hwnd, IDC_WAL_VALUE, text);
  } else {
    SetTextColor(dc, set.color_foreground);
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 12, 27, "Select a .wal file", 18);
    TextOutA(dc, 12, 41, "from the list...", 16);
    SetDlgItemTextA(hwnd, IDC_WAL_CONTENTS, "Contents");
    SetDlgItemTextA(hwnd, IDC_WAL_FLAGS, "Flags");
    SetDlgItemTextA(hwnd, IDC_WAL_VALUE, "Value");
  }
  // One pixel larger than WAL_BOX on each side, so the one-pixel frame surrounds the 128 x 128
  // picture without covering it.
  RECT frame = {9, 24, 139, 154};
  HBRUSH fore = CreateSolidBrush(set.color_foreground);
  FrameRect(dc, &frame, fore);
  DeleteObject(fore);
  ReleaseDC(hwnd, dc);
}

INT_PTR TWalDlg::DialogProc(unsigned message, WPARAM wParam, LPARAM) {
  switch (message) {
  case WM_INITDIALOG:
    SetupWindow();
    return TRUE;
  case WM_PAINT:
    EvPaint();
    // GetDC does not validate the update region. Returning FALSE passes the message on to the
    // default dialog handling, which does.
    return FALSE;
  case WM_COMMAND:
    if (EndOnOkCancel(LOWORD(wParam), [this] {
          GetDlgItemTextA(hwnd, IDC_WAL_FOLDERS, buffer->folder, sizeof buffer->folder);
          HWND files = GetDlgItem(hwnd, IDC_WAL_FILES);
          int k = (int)SendMessageA(files, LB_GETCURSEL, 0, 0);
          // Cleared first, so that no selection, or a name too long for the buffer, gives the
          // caller an empty name.
          buffer->walName[0] = 0;
          if (k >= 0 && SendMessageA(files, LB_GETTEXTLEN, k, 0) < (LRESULT)sizeof buffer->walName)
            SendMessageA(files, LB_GETTEXT, k, (LPARAM)buffer->walName);
        }))
      return TRUE;
    switch (LOWORD(wParam)) {
    case IDC_WAL_FILES:
      if (HIWORD(wParam) == LBN_SELCHANGE) EvLBNSelChange();
      return TRUE;
    case IDC_WAL_FOLDERS:
      if (HIWORD(wParam) == CBN_SELCHANGE) EvCBNSelChange();
      return TRUE;
    }
    break;
  }
  return FALSE;
}

// ---------------------------------------------------------------- TMipMapDlg

enum { PREVIEW_W = 320, PREVIEW_H = 200 };

// The image is not copied and must outlive the dialog. Width and height must not be zero, since
// DrawnRect divides by them.
TMipMapDlg::TMipMapDlg(HWND owner, TMipMapTransferBuffer* b, const unsigned char* img, int w, int h)
    : WDialog(owner, IDD_TEXGRAB), buffer(b), image(img), imageWidth(w), imageHeight(h) {}

TMipMapDlg::~TMipMapDlg() { RemoveMemDC(); }

// Writing an edit field raises EN_CHANGE at once, so callers set updating around it to keep
// DialogProc from reading the fields back.
static void SetInt(HWND dialog, int id, int v) { SetDlgItemInt(dialog, id, (UINT)v, TRUE); }

// Empty or non-numeric text gives 0. The buffer holds the 40 characters that SetupWindow allows in
// a number field.
static int GetInt(HWND dialog, int id) {
  char text[41] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return atoi(text);
}

void TMipMapDlg::SetupWindow() {
  CenterWindow(hwnd);
  SendDlgItemMessageA(hwnd, IDC_GRAB_NAME, EM_LIMITTEXT, 33, 0);
  for (int id : {IDC_GRAB_WIDTH, IDC_GRAB_HEIGHT, IDC_GRAB_TOP, IDC_GRAB_LEFT})
    SendDlgItemMessageA(hwnd, id, EM_LIMITTEXT, 40, 0);
  updating = true;
  SetDlgItemTextA(hwnd, IDC_GRAB_NAME, buffer->name);
  SetInt(hwnd, IDC_GRAB_WIDTH, buffer->width);
  SetInt(hwnd, IDC_GRAB_HEIGHT, buffer->height);
  SetInt(hwnd, IDC_GRAB_TOP, buffer->top);
  SetInt(hwnd, IDC_GRAB_LEFT, buffer->left);
  updating = false;
  // The member order is top, left, width, height, unlike a RECT.
  grabRect = {buffer->top, buffer->left, buffer->width, buffer->height};
  PrepareImage();
  ConstructMemDC();
}

void TMipMapDlg::ConstructMemDC() {
  HDC dc = GetDC(hwnd);
  // A new memory DC holds a 1 x 1 monochrome bitmap, so the preview bitmap is made from the
  // window's DC to get its colours.
  memDC = CreateCompatibleDC(dc);
  memBitmap = CreateCompatibleBitmap(dc, PREVIEW_W, PREVIEW_H);
  oldBitmap = SelectObject(memDC, memBitmap);
  ReleaseDC(hwnd, dc);
}

void TMipMapDlg::RemoveMemDC() {
  if (!memDC) return;
  // The bitmap has to be deselected before it can be deleted. Clearing memDC makes a second call
  // harmless and stops MemDraw.
  SelectObject(memDC, oldBitmap);
  DeleteObject(memBitmap);
  DeleteDC(memDC);
  memDC = nullptr;
  memBitmap = nullptr;
}

// The grab rectangle scaled from image to preview pixels, relative to the preview's own corner. In
// a 640-wide image, left 64 and width 128 give left 32 and right 96.
RECT TMipMapDlg::DrawnRect() const {
  RECT r;
  r.left = grabRect.left * PREVIEW_W / imageWidth;
  r.top = grabRect.top * PREVIEW_H / imageHeight;
  r.right = (grabRect.left + grabRect.width) * PREVIEW_W / imageWidth;
  r.bottom = (grabRect.top + grabRect.height) * PREVIEW_H / imageHeight;
  return r;
}

void TMipMapDlg::PrepareImage() {
  imageInfo.h.biSize = 40;
  imageInfo.h.biWidth = imageWidth;
  // A negative height marks the rows as running from top to bottom.
  imageInfo.h.biHeight = -imageHeight;
  imageInfo.h.biPlanes = 1;
  imageInfo.h.biBitCount = set.sin_mode ? 24 : 8;
  if (!set.sin_mode) memcpy(imageInfo.colours, set.palette_quad, sizeof imageInfo.colours);
  imageBits = image;
  if (set.sin_mode && imageWidth * 3 % 4) {
    // Rows of a 24-bit bitmap are padded to four bytes.
    int stride = (imageWidth * 3 + 3) & ~3;
    // With a width of 101 a row has 303 bytes and the stride is 304. imageBits then points into
    // paddedRows, which must stay unchanged while the preview is drawn.
    paddedRows.assign((size_t)stride * imageHeight, '\0');
    for (int y = 0; y < imageHeight; y++)
      memcpy(&paddedRows[(size_t)y * stride], image + (size_t)y * imageWidth * 3, (size_t)imageWidth * 3);
    imageBits = (const unsigned char*)paddedRows.data();
  }
}

void TMipMapDlg::Redraw(HDC dc) {
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, 0, 0, PREVIEW_W, PREVIEW_H, 0, 0, imageWidth, imageHeight, imageBits,
                (BITMAPINFO*)&imageInfo, DIB_RGB_COLORS, SRCCOPY);
  RECT r = DrawnRect();
  // DrawFocusRect inverts pixels, so it needs the freshly drawn image beneath it; a second call on
  // the same spot would erase the outline.
  DrawFocusRect(dc, &r);
}

// Composes the picture off screen and copies it in one step, which avoids flicker while dragging.
// It does nothing until ConstructMemDC has run.
void TMipMapDlg::MemDraw() {
  if (!memDC) return;
  Redraw(memDC);
  HDC dc = GetDC(hwnd);
  BitBlt(dc, previewRect.left, previewRect.top, PREVIEW_W, PREVIEW_H, memDC, 0, 0, SRCCOPY);
  ReleaseDC(hwnd, dc);
}

void TMipMapDlg::EvLButtonDown(POINT p) {
  if (dragMode || !PtInRect(&previewRect, p)) return;
  // Capture keeps the mouse messages coming when the pointer leaves the window during a drag.
  SetCapture(hwnd);
  dragAnchor = dragLast = p;
  RECT r = DrawnRect();
  OffsetRect(&r, previewRect.left, previewRect.top);
  // Mode 2 moves the rectangle when the press lands inside it; mode 1 resizes it. The outline was
  // shifted to window coordinates first to match p.
  dragMode = PtInRect(&r, p) ? 2 : 1;
}

// If high is below low, low wins: a 256-high grab in a 200-high image gives high = -56, and top
// becomes 0.
static int Clamp(int v, int low, int high) { return v < low ? low : v > high ? (high < low ? low : high) : v; }

void TMipMapDlg::EvMouseMove(POINT p) {
  if (!dragMode || (p.x == dragLast.x && p.y == dragLast.y)) return;
  updating = true;
  if (dragMode == 1) {
    // The size follows the whole distance from the anchor, rounded up to a multiple of 16. In a
    // 640-wide image, 50 preview pixels are 100 image pixels, and (100 + 15) / 16 * 16 = 112.
    grabRect.width = (abs(p.x - dragAnchor.x) * imageWidth / PREVIEW_W + 15) / 16 * 16;
    grabRect.height = (abs(p.y - dragAnchor.y) * imageHeight / PREVIEW_H + 15) / 16 * 16;
    SetInt(hwnd, IDC_GRAB_WIDTH, grabRect.width);
    SetInt(hwnd, IDC_GRAB_HEIGHT, grabRect.height);
  } else {
    // Moving adds the step since the last position, not the distance from the anchor, so dragLast
    // must be updated after each move.
    grabRect.top = Clamp(grabRect.top + (p.y - dragLast.y) * imageHeight / PREVIEW_H, 0, imageHeight - grabRect.height);
    grabRect.left = Clamp(grabRect.left + (p.x - dragLast.x) * imageWidth / PREVIEW_W, 0, imageWidth - grabRect.width);
  }
  SetInt(hwnd, IDC_GRAB_TOP, grabRect.top);
  SetInt(hwnd, IDC_GRAB_LEFT, grabRect.left);
  updating = false;
  dragLast = p;
  MemDraw();
}

INT_PTR TMipMapDlg::DialogProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  // The casts to short keep coordinates negative when a captured pointer is left of or above the
  // window.
  POINT p = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
  switch (message) {
  case WM_INITDIALOG:
    SetupWindow();
    return TRUE;
  case WM_PAINT:
    MemDraw();
    return FALSE;
  case WM_LBUTTONDOWN: EvLButtonDown(p); return TRUE;
  case WM_MOUSEMOVE: EvMouseMove(p); return TRUE;
  case WM_LBUTTONUP:
    if (dragMode) ReleaseCapture();
    dragMode = 0;
    return TRUE;
  case WM_COMMAND: {
    int id = LOWORD(wParam);
    // The result comes from the fields, not from grabRect, so typed numbers are returned without
    // rounding or clamping.
    if (EndOnOkCancel(id, [this] {
          GetDlgItemTextA(hwnd, IDC_GRAB_NAME, buffer->name, sizeof buffer->name);
          buffer->width = GetInt(hwnd, IDC_GRAB_WIDTH);
          buffer->height = GetInt(hwnd, IDC_GRAB_HEIGHT);
          buffer->top = GetInt(hwnd, IDC_GRAB_TOP);
          buffer->left = GetInt(hwnd, IDC_GRAB_LEFT);
        }))
      return TRUE;
    // Relies on the ids from IDC_GRAB_NAME to IDC_GRAB_LEFT enclosing the edit fields. The two
    // flags let through changes typed by the user and hold back those that SetupWindow and
    // EvMouseMove write.
    if (id >= IDC_GRAB_NAME && id <= IDC_GRAB_LEFT && HIWORD(wParam) == EN_CHANGE && !updating && !dragMode) {
      grabRect = {GetInt(hwnd, IDC_GRAB_TOP), GetInt(hwnd, IDC_GRAB_LEFT), GetInt(hwnd, IDC_GRAB_WIDTH),
                  GetInt(hwnd, IDC_GRAB_HEIGHT)};
      MemDraw();
      return TRUE;
    }
    break;
  }
  }
  return FALSE;
}
