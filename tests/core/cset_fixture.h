// cset_fixture.h -- a registered catalogue over a private program directory, with `set` put back
// as it was afterwards.
#pragma once
#include "core/cset.h"
#include "core/settings.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>

class CsetTest : public testing::Test {
protected:
  void SetUp() override {
    saved_.reset(new unsigned char[sizeof set]);
    memcpy(saved_.get(), (void*)&set, sizeof set);
    Cset_Initialize();
  }
  void TearDown() override {
    Cset_Unload();
    char* heap = set.gl_highres_path;
    memcpy((void*)&set, saved_.get(), sizeof set);
    if (heap != set.gl_highres_path) delete[] heap;
  }
  // The log of this test so far.
  std::string Log() const { return ReadFileBytes(home_.file("zek.log")); }
  std::string Value(const char* name) const {
    char text[1024];
    EXPECT_TRUE(Cset_GetValueString(Cset_FindSet(name), text, sizeof text)) << name;
    return text;
  }

  TempProgramDir home_;

private:
  std::unique_ptr<unsigned char[]> saved_;
};
