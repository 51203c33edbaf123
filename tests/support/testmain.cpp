// testmain.cpp -- the main of every test program: before each test, the program-wide state goes
// back to what a fresh program holds, so one test's leftovers cannot reach another.
#include "statereset.h"
#include <gtest/gtest.h>
#include <vector>

static std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}

void StateReset_Add(void (*reset)()) { Resets().push_back(reset); }

void StateReset_RunAll() {
  for (void (*reset)() : Resets()) reset();
}

namespace {

class StateResetListener : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { StateReset_RunAll(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new StateResetListener);
  return RUN_ALL_TESTS();
}
