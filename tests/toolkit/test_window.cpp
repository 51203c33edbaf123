// test_window.cpp -- window objects: creation once, class registration, the router, MDI children, destruction.
#include "toolkit/window.h"
#include "toolkit/tcwindow.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records every message that reaches the object.
class Recorder : public Window {
public:
  // The class name and style must be in place before Create, which registers the class from them.
  // Without a log the object only passes messages on.
  Recorder(const char* className, UINT classStyle = 0, std::vector<unsigned>* log = nullptr)
      : Window(nullptr, "recorder"), log_(log) {
    wc.lpszClassName = className;
    wc.style = classStyle;
    x = y = 10;
    width = 200, height = 100;
  }
  LRESULT WndProc(unsigned message, WPARAM wParam, LPARAM lParam) override {
    // Recorded before the default handling, so messages that this handling sends in turn come
    // later in the log.
    if (log_) log_->push_back(message);
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }

private:
  // Not owned. The tests declare the vector before the recorder, so it outlives the window that
  // writes to it.
  std::vector<unsigned>* log_;
};

bool Seen(const std::vector<unsigned>& log, unsigned message) {
  for (unsigned m : log)
    if (m == message) return true;
  return false;
}

TEST(Window, CreatesOnceEvenAfterAFailedFirstTry) {
  Recorder ok("ZEK_TEST_ONCE");
  EXPECT_TRUE(ok.Create(false));
  HWND first = ok.hwnd;
  EXPECT_FALSE(ok.Create(false));
  EXPECT_EQ(first, ok.hwnd);

  Recorder orphan("ZEK_TEST_ONCE");
  orphan.style = WS_CHILD;   // a child without a parent cannot be made
  EXPECT_FALSE(orphan.Create(false));
  EXPECT_FALSE(orphan.IsValid());
  // The style would work now, but the failed try has used up the object: Create runs once,
  // whatever its outcome.
  orphan.style = WS_OVERLAPPEDWINDOW;
  EXPECT_FALSE(orphan.Create(false));
  EXPECT_EQ(nullptr, orphan.hwnd);
}

TEST(Window, FirstClassRegistrationWins) {
  // A window class belongs to the whole process and is found by its name, so the second object
  // gets the class as the first registered it. That is why each test here uses a class name of its
  // own.
  Recorder a("ZEK_TEST_CLASS", CS_DBLCLKS), b("ZEK_TEST_CLASS", CS_HREDRAW | CS_VREDRAW);
  ASSERT_TRUE(a.Create(false));
  ASSERT_TRUE(b.Create(false));
  EXPECT_EQ((ULONG_PTR)CS_DBLCLKS, GetClassLongPtrA(b.hwnd, GCL_STYLE));
}

TEST(Window, RouterBindsAtCreateAtFullPointerWidth) {
  std::vector<unsigned> log;
  Recorder r("ZEK_TEST_ROUTE", 0, &log);
  ASSERT_TRUE(r.Create(true));
  EXPECT_EQ((LONG_PTR)&r, GetWindowLongPtrA(r.hwnd, GWLP_USERDATA));
  EXPECT_TRUE(Seen(log, WM_CREATE));
  EXPECT_FALSE(Seen(log, WM_NCCREATE));   // before WM_CREATE: default processing
  // Clears out the creation messages, so that what is found next can only come from the send
  // below.
  log.clear();
  r.SendMessageA(WM_USER + 7, 1, 2);
  EXPECT_TRUE(Seen(log, WM_USER + 7));
}

TEST(Window, CaptionIsCutTo255Characters) {
  std::string longText(300, 'c');
  Recorder r("ZEK_TEST_CAPTION");
  // There is no window yet: the object keeps the caption, cut from 300 to 255 characters plus
  // terminator, and Create hands it on.
  r.SetCaption(longText.c_str());
  EXPECT_EQ(255u, strlen(r.caption));
  ASSERT_TRUE(r.Create(false));
  char back[400];
  GetWindowTextA(r.hwnd, back, sizeof back);
  EXPECT_EQ(std::string(255, 'c'), back);
  r.SetCaption(nullptr);
  EXPECT_STREQ("", r.caption);
}

TEST(Window, VisibilityOfAMinimisedWindow) {
  Recorder r("ZEK_TEST_VISIBLE");
  // With no window behind the object, the queries answer false.
  EXPECT_FALSE(r.IsWindowVisible());
  EXPECT_FALSE(r.IsVisible());
  EXPECT_FALSE(r.IsIconic());
  ASSERT_TRUE(r.Create(true));
  EXPECT_TRUE(r.IsVisible());
  r.ShowWindow(SW_MINIMIZE);
  EXPECT_TRUE(r.IsIconic());
  // Minimising leaves WS_VISIBLE set, so the system's test still says yes. IsVisible also asks
  // that the window is not an icon.
  EXPECT_TRUE(r.IsWindowVisible());
  EXPECT_FALSE(r.IsVisible());
}

TEST(Window, DeletingTheObjectDestroysItsWindowUnseen) {
  std::vector<unsigned> log;
  auto* r = new Recorder("ZEK_TEST_DELETE", 0, &log);
  ASSERT_TRUE(r->Create(true));
  HWND hwnd = r->hwnd;
  log.clear();
  delete r;
  EXPECT_FALSE(IsWindow(hwnd));
  // When the Window base destroys the window, the Recorder part of the object is already gone.
  // WM_DESTROY must therefore not reach the object, and the log stays without it.
  EXPECT_FALSE(Seen(log, WM_DESTROY));
}

TEST(Window, AWindowDestroyedFirstLeavesNoHandleBehind) {
  std::vector<unsigned> log;
  auto* r = new Recorder("ZEK_TEST_CLOSED", 0, &log);
  ASSERT_TRUE(r->Create(true));
  // Here the object is still whole, so it does receive WM_DESTROY, and its handle is cleared
  // afterwards.
  DestroyWindow(r->hwnd);
  EXPECT_TRUE(Seen(log, WM_DESTROY));
  EXPECT_EQ(nullptr, r->hwnd);
  EXPECT_FALSE(r->IsValid());
  // A window made now may get the old handle; deleting the object must leave it alone.
  Recorder other("ZEK_TEST_CLOSED");
  ASSERT_TRUE(other.Create(true));
  delete r;
  EXPECT_TRUE(IsWindow(other.hwnd));
}

TEST(Window, NullCreateParameterLeavesTheWindowUnbound) {
  TempProgramDir dir;
  std::vector<unsigned> log;
  Recorder r("ZEK_TEST_UNBOUND", 0, &log);
  // The router takes the object from this parameter at WM_CREATE. Without it the window is still
  // made, but none of its messages reach the object and the log stays empty.
  r.createParam = nullptr;
  ASSERT_TRUE(r.Create(false));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(0, GetWindowLongPtrA(r.hwnd, GWLP_USERDATA));
  EXPECT_NE(std::string::npos, ReadFileBytes(dir.file("zek.log")).find("Window failed to initialize"));
  DestroyWindow(r.hwnd);
}

TEST(MDI, ClientAndChildren) {
  TestFrame frame;
  ASSERT_NE(nullptr, frame.clientHwnd());
  char name[32];
  GetClassNameA(frame.clientHwnd(), name, sizeof name);
  EXPECT_STREQ("MDIClient", name);
  // The client belongs to a system class with its own window procedure, so the router never stores
  // an object in it.
  EXPECT_EQ(0, GetWindowLongPtrA(frame.clientHwnd(), GWLP_USERDATA));   // never bound

  // Declared after the frame and so destroyed before it, while the MDI client that is its parent
  // still exists.
  TCWindow child(frame.clientHwnd(), "child");
  child.x = child.y = 10;
  child.width = 200, child.height = 150;
  ASSERT_TRUE(child.Create(true));
  EXPECT_EQ(frame.clientHwnd(), GetParent(child.hwnd));
  EXPECT_TRUE(GetWindowLongPtrA(child.hwnd, GWL_EXSTYLE) & WS_EX_MDICHILD);
  EXPECT_EQ((LONG_PTR)&child, GetWindowLongPtrA(child.hwnd, GWLP_USERDATA));
  // A newly created, visible MDI child becomes the active one.
  EXPECT_EQ(child.hwnd, (HWND)SendMessageA(frame.clientHwnd(), WM_MDIGETACTIVE, 0, 0));
}

}  // namespace
