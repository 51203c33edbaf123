// prompt.cpp -- message boxes and file choosers, or the scripted responders while they are set.
#include "prompt.h"
#ifdef _WIN32
#include <windows.h>
#include <commdlg.h>
#include <cderr.h>
#include <cstdio>
#else
#include <cstdio>
#endif

// The scripted answers, the owner of the boxes and the questions open.
// lifetime: the whole run: a responder from the call that sets it to the one that clears it, the
// frame while it exists; Prompt_Reset empties it all.
// threads: the main thread, the only one that asks.
struct prompt_run_s {
  PromptResponder responder;
  PromptFileResponder file_responder;
  PromptColorResponder color_responder;
  void* frame_window;
  int waiting;  // questions asked and not yet answered
};
static prompt_run_s prompts;

void Prompt_Reset() { prompts = prompt_run_s(); }

void Prompt_SetResponder(PromptResponder r) { prompts.responder = std::move(r); }
void Prompt_SetFileResponder(PromptFileResponder r) { prompts.file_responder = std::move(r); }

namespace {
struct Question {
  Question() { prompts.waiting++; }
  ~Question() { prompts.waiting--; }
};
}  // namespace

bool Prompt_Waiting() { return prompts.waiting > 0; }

void Prompt_SetFrame(void* window) { prompts.frame_window = window; }

#ifdef _WIN32
// A box belongs to a top-level window, the frame unless a dialog asks: the system then keeps it
// in front of that window and disables the window while the box waits. A child window handed in
// stands for its top-level window; as the owner itself it would leave the frame's menu and the
// other views live under the box. While a modal dialog holds that window disabled, the question
// is the dialog's: owned by the window under it, the box would hand the activation back to that
// disabled window when it closes, and the dialog would sit behind it out of reach of the keys.
static HWND BoxOwner(void* owner) {
  HWND w = (HWND)(owner ? owner : prompts.frame_window);
  if (!w || !IsWindow(w)) return nullptr;
  HWND root = GetAncestor(w, GA_ROOT);
  if (IsWindowEnabled(root)) return root;
  HWND dialog = GetLastActivePopup(root);
  return dialog && dialog != root && IsWindowEnabled(dialog) && IsWindowVisible(dialog) ? dialog : root;
}
#endif

int Prompt_MessageBox(void* owner, const char* text, const char* caption, unsigned style) {
  Question asked;
  if (prompts.responder) return prompts.responder(text, caption, style);
#ifdef _WIN32
  return MessageBoxA(BoxOwner(owner), text, caption, style);
#else
  // The native build has no boxes: show the text and take the default button.
  (void)owner;
  fprintf(stderr, "[%s] %s\n", caption, text);
  if ((style & 0xF) != PROMPT_YESNO && (style & 0xF) != PROMPT_YESNOCANCEL) return PROMPT_IDOK;
  return style & PROMPT_DEFBUTTON2 ? PROMPT_IDNO : PROMPT_IDYES;
#endif
}

bool Prompt_FileName(prompt_file_t& request, char* file, int size) {
  Question asked;
  if (prompts.file_responder) return prompts.file_responder(request, file, size);
#ifdef _WIN32
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = BoxOwner(request.owner);
  ofn.lpstrFilter = request.filter;
  ofn.lpstrFile = file;
  ofn.nMaxFile = (DWORD)size;
  ofn.lpstrTitle = request.title;
  ofn.lpstrDefExt = request.defext;
  ofn.lpstrInitialDir = request.initialdir;
  ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  if (request.save) ofn.Flags |= OFN_OVERWRITEPROMPT;
  if (request.must_exist) ofn.Flags |= OFN_FILEMUSTEXIST;
  ofn.nFilterIndex = (DWORD)request.filter_index;
  bool ok = request.save ? GetSaveFileNameA(&ofn) != 0 : GetOpenFileNameA(&ofn) != 0;
  if (ok) {
    request.chosen_filter = (int)ofn.nFilterIndex;
    return true;
  }
  // Only a cancel leaves no error: any other end of the chooser says why nothing happens.
  DWORD error = CommDlgExtendedError();
  if (!error) return false;
  char text[200];
  if (error == FNERR_BUFFERTOOSMALL)
    snprintf(text, sizeof text, "The file name chosen is too long for this program: a full name holds at most %d characters.",
             size - 1);
  else
    snprintf(text, sizeof text, "The file chooser failed (error 0x%lx): no file was chosen.", (unsigned long)error);
  Prompt_MessageBox(request.owner, text, request.title ? request.title : "ZEK", PROMPT_OK | PROMPT_ICONWARNING);
  return false;
#else
  (void)request, (void)file, (void)size;
  return false;
#endif
}

void Prompt_SetColorResponder(PromptColorResponder r) { prompts.color_responder = std::move(r); }
const PromptColorResponder& Prompt_ColorResponder() { return prompts.color_responder; }
