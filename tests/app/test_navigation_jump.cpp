// test_navigation_jump.cpp -- the jump command's input box under Wine: it offers the current camera position, and OK with a
// typed point moves the camera there; a text of two numbers or Cancel changes nothing.
#include "app/handlers.h"
#include "app/mapslots.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "model/map.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <string>

namespace {

struct answer_t {
  const char* typed;  // null: Cancel
  std::string offered;
  bool seen;
};
answer_t* answer = nullptr;

// The box of this test's own thread: the shuffled whole-program runs of this file show theirs on
// the same display at the same time.
BOOL CALLBACK FindJumpBox(HWND hwnd, LPARAM found) {
  char caption[64];
  if (!GetWindowTextA(hwnd, caption, sizeof caption) || strcmp(caption, "ZEK - Jump To")) return TRUE;
  *(HWND*)found = hwnd;
  return FALSE;
}

// Runs inside the box's modal loop: answers the box once it is up.
void CALLBACK AnswerJump(HWND, UINT, UINT_PTR id, DWORD) {
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindJumpBox, (LPARAM)&box);
  HWND edit = box ? FindWindowExA(box, nullptr, "EDIT", nullptr) : nullptr;
  if (!edit || !answer || answer->seen) return;
  answer->seen = true;
  KillTimer(nullptr, id);
  char text[260];
  GetWindowTextA(edit, text, sizeof text);
  answer->offered = text;
  if (answer->typed) SetWindowTextA(edit, answer->typed);
  PostMessageA(box, WM_COMMAND, answer->typed ? IDOK : IDCANCEL, 0);
}

void Jump(answer_t& a) {
  answer = &a;
  UINT_PTR timer = SetTimer(nullptr, 0, 20, AnswerJump);
  CmJump();
  KillTimer(nullptr, timer);
  answer = nullptr;
}

}  // namespace

TEST(NavigationJump, TheBoxOffersTheCameraAndTakesThreeNumbers) {
  TempProgramDir home;
  CmNew();
  map* m = CurrentMap();
  float* c = m->cameras[m->current_camera];
  c[0] = 10.7f, c[1] = -20.2f, c[2] = 3;

  answer_t two{"100 200", "", false};
  Jump(two);
  ASSERT_TRUE(two.seen);
  EXPECT_EQ(two.offered, "10 -20 3");
  EXPECT_EQ(c[0], 10.7f) << "two numbers change nothing";

  answer_t cancel{nullptr, "", false};
  Jump(cancel);
  ASSERT_TRUE(cancel.seen);
  EXPECT_EQ(c[0], 10.7f);

  answer_t three{"100 200 50", "", false};
  Jump(three);
  ASSERT_TRUE(three.seen);
  EXPECT_EQ(c[0], 100);
  EXPECT_EQ(c[1], 200);
  EXPECT_EQ(c[2], 50);

  ScriptedPrompts no({PROMPT_IDNO});
  CmClose();
}
