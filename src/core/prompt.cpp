// prompt.cpp -- message boxes, or the scripted responder while one is set.
#include "prompt.h"
#ifdef _WIN32
#include <windows.h>
#else
#include <cstdio>
#endif

static PromptResponder responder;

void Prompt_SetResponder(PromptResponder r) { responder = std::move(r); }

int Prompt_MessageBox(void* owner, const char* text, const char* caption, unsigned style) {
  if (responder) return responder(text, caption, style);
#ifdef _WIN32
  return MessageBoxA((HWND)owner, text, caption, style);
#else
  // The native build has no boxes: show the text and take the first button.
  (void)owner;
  fprintf(stderr, "[%s] %s\n", caption, text);
  return (style & 0xF) == PROMPT_YESNO || (style & 0xF) == PROMPT_YESNOCANCEL ? PROMPT_IDYES : PROMPT_IDOK;
#endif
}
