// prompt.h -- every question to the user passes here (message boxes, file choosers), so tests
// can answer by script.
#pragma once
#include <functional>

// Box styles and answers; the values are those of the Win32 message box.
enum {
  PROMPT_OK = 0x0, PROMPT_OKCANCEL = 0x1, PROMPT_YESNOCANCEL = 0x3, PROMPT_YESNO = 0x4,
  PROMPT_ICONERROR = 0x10, PROMPT_ICONQUESTION = 0x20, PROMPT_ICONWARNING = 0x30,
  PROMPT_ICONINFORMATION = 0x40, PROMPT_DEFBUTTON2 = 0x100,
};
enum { PROMPT_IDOK = 1, PROMPT_IDCANCEL = 2, PROMPT_IDYES = 6, PROMPT_IDNO = 7 };

// A responder answers message boxes instead of the user (scripted tests); null restores the boxes.
typedef std::function<int(const char* text, const char* caption, unsigned style)> PromptResponder;
void Prompt_SetResponder(PromptResponder responder);

// The program's frame window, which owns the questions asked without an owner; null for none.
void Prompt_SetFrame(void* window);
// A modal message box owned by the top-level window of `owner` (the frame when null); its answer.
int Prompt_MessageBox(void* owner, const char* text, const char* caption, unsigned style);
// True while a question (a box or a chooser, shown or scripted) waits for its answer: the
// program's windows then take no clicks, keys, commands or close requests.
bool Prompt_Waiting();

// An open or save file chooser.
struct prompt_file_t {
  void* owner;            // window handle, or null
  const char* title;
  const char* filter;     // pairs of description and pattern, each ending in NUL, then a NUL
  const char* defext;     // default extension without its dot, or null
  const char* initialdir; // or null
  bool save;              // a save chooser (asks before overwriting) rather than an open one
  bool must_exist;        // an open chooser only accepts existing files
  int filter_index = 0;   // the filter shown first, from 1; 0 for the first
  int chosen_filter = 0;  // set on OK: the filter the user chose, from 1
};

// The responder for choosers: fills `file` and answers true, or answers false for Cancel.
typedef std::function<bool(prompt_file_t& request, char* file, int size)> PromptFileResponder;
void Prompt_SetFileResponder(PromptFileResponder responder);

// Show the chooser, owned as a box is, with `file` as the initial name; true with the chosen full name in `file`,
// false when cancelled.
bool Prompt_FileName(prompt_file_t& request, char* file, int size);

// The responder for colour choosers: gets the title (or null), the initial colour and the 16
// custom colours, which it may change like the user can; fills `chosen` and answers true, or
// answers false for Cancel.
typedef std::function<bool(const char* title, unsigned long initial, unsigned long* custom,
                           unsigned long* chosen)>
    PromptColorResponder;
void Prompt_SetColorResponder(PromptColorResponder responder);
// The responder set, or an empty one while the real chooser is wanted.
const PromptColorResponder& Prompt_ColorResponder();

// Back to a fresh program's state: no responders, no frame, no question open.
void Prompt_Reset();
