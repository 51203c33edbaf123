// textoolui_win32.cpp -- the texture store's tool dialogs and the 3D view's picture.
#include "textures/textoolui.h"
#include "core/settings.h"
#include "ui/texdlgs.h"
#include "views/editwin.h"

// Runs the texture store's modal dialogs and turns their answers into plain results, so the store
// needs no dialog classes. The list choosers fill a transfer buffer through Fill, execute the
// dialog and copy the chosen line out; the other two hand the caller's own structure to the
// dialog. The last function opens nothing and lends out the 3D view's picture buffer.
static void Fill(ListData& list, const std::vector<std::string>& lines, int flagged) {
  for (size_t i = 0; i < lines.size(); i++) list.Add(lines[i].c_str(), (int)i == flagged);
}

static int Choose(void* owner, const char* caption, const char* label, const std::vector<std::string>& lines,
                  char* chosen, int size, bool browse) {
  TScanTransferBuffer buffer;
  // No index equals -1, so no line is flagged.
  Fill(buffer.choices, lines, -1);
  buffer.caption = caption;
  buffer.label = label;
  buffer.browse = browse;
  TScanDlg dialog((HWND)owner, &buffer);
  INT_PTR answer = dialog.Execute();
  // Browse is tested before the chosen text, so it needs no selection and leaves the caller's
  // buffer untouched.
  if (answer == IDC_SCAN_BROWSE) return TEXTOOL_BROWSE;
  // OK with nothing selected counts as a cancel.
  if (answer != IDOK || !buffer.chosen[0]) return TEXTOOL_CANCEL;
  snprintf(chosen, size, "%s", buffer.chosen);
  return TEXTOOL_CHOSEN;
}

bool TexTool_Choose(void* owner, const char* caption, const char* label, const std::vector<std::string>& lines,
                    char* chosen, int size) {
  return Choose(owner, caption, label, lines, chosen, size, false) == TEXTOOL_CHOSEN;
}

int TexTool_ChooseOrBrowse(void* owner, const char* caption, const std::vector<std::string>& lines, char* chosen,
                           int size) {
  return Choose(owner, caption, nullptr, lines, chosen, size, true);
}

bool TexTool_ChooseFilter(void* owner, const std::vector<std::string>& filters, int flagged, char* chosen,
                          int size) {
  TScanTransferBuffer buffer;
  // The flag goes to the line at index `flagged`, counted from 0: 2 marks the third filter.
  Fill(buffer.choices, filters, flagged);
  TScanDlg dialog((HWND)owner, &buffer, IDD_TEXGL);
  if (dialog.Execute() != IDOK || !buffer.chosen[0]) return false;
  snprintf(chosen, size, "%s", buffer.chosen);
  return true;
}

bool TexTool_ChooseWal(void* owner, texwal_choice_t* choice) {
  TWalDlg dialog((HWND)owner, choice);
  return dialog.Execute() == IDOK;
}

bool TexTool_GrabMipMap(void* owner, texgrab_t* grab, const unsigned char* image, int w, int h) {
  // Without pixels or with an empty size there is nothing to grab, and the dialog does not open.
  if (!image || w <= 0 || h <= 0) return false;
  TMipMapDlg dialog((HWND)owner, grab, image, w, h);
  return dialog.Execute() == IDOK;
}

const unsigned char* TexTool_SoftwarePicture(int* width, int* height) {
  if (!editWindow || !editWindow->picbuffer || editWindow->bufferWidth <= 0 || editWindow->bufferHeight <= 0)
    return nullptr;
  *width = editWindow->bufferWidth;
  *height = editWindow->bufferHeight;
  // The pointer is to the view's own buffer, not a copy, so the caller must not free it or keep it
  // beyond the view's use of it. On a null return the width and height are left unset.
  return editWindow->picbuffer;
}
