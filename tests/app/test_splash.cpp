// test_splash.cpp -- the splash window and the questions of the start-up: the entity-class and
// model loaders hide it around their warning box and their ".qc" chooser, and it keeps itself on
// top only while no question waits.
#include "app/splash.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "model/eclass.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <memory>
#include <vector>

namespace {

class Splash : public testing::Test {
protected:
  void SetUp() override {
    splash = new TZEKSplashWindow(75);
    ASSERT_TRUE(splash->Create(true));
    anyErrors = false;
  }
  void TearDown() override {
    Prompt_SetResponder(nullptr);
    Prompt_SetFileResponder(nullptr);
    delete splash;
    splash = nullptr;
    anyErrors = false;
  }
  static bool Shown() { return IsWindowVisible(splash->hwnd) != 0; }
  static bool Topmost() { return (GetWindowLongPtrA(splash->hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }
};

}  // namespace

// While the loader's box or its chooser waits the splash is hidden; after it, it shows again.
TEST_F(Splash, HiddenWhileTheLoadersAsk) {
  std::vector<bool> shownWhileAsked;
  Prompt_SetResponder([&](const char*, const char*, unsigned) {
    shownWhileAsked.push_back(Shown());
    return PROMPT_IDOK;
  });
  Prompt_SetFileResponder([&](prompt_file_t&, char*, int) {
    shownWhileAsked.push_back(Shown());
    return false;
  });
  ASSERT_TRUE(Shown());
  EntityError("Load Models", "Unable to open pak or file\n%s, check %s", "pak0.pak", "models.txt");
  EXPECT_TRUE(Shown());

  TempProgramDir home;
  snprintf(set.entity_file, sizeof set.entity_file, "%s", "missing.qc");
  set.no_models = 1;
  EntityClassList list;
  list.initForSourceDirectory(home.dir().c_str());
  EXPECT_TRUE(Shown());
  EXPECT_EQ(shownWhileAsked, (std::vector<bool>{false, false})) << "the box, then the chooser";
}

// Losing the focus puts the splash back on top, unless a question took it: then the splash goes
// under, so the question is seen.
TEST_F(Splash, BackOnTopOnlyWhileNoQuestionWaits) {
  SendMessageA(splash->hwnd, WM_KILLFOCUS, 0, 0);
  EXPECT_TRUE(Topmost());
  bool topmostWhileAsked = true;
  Prompt_SetResponder([&](const char*, const char*, unsigned) {
    SendMessageA(splash->hwnd, WM_KILLFOCUS, 0, 0);
    topmostWhileAsked = Topmost();
    return PROMPT_IDOK;
  });
  Prompt_MessageBox(nullptr, "Couldn't read colors for entity: light", "Load Models", PROMPT_OK);
  EXPECT_FALSE(topmostWhileAsked);
}
