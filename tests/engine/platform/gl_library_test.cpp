// The GL table is filled from whatever the window's context offers: every
// function the renderer calls must be found, or the window is refused.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/platform/gl_library.h"

namespace {

// A driver that knows every function but `withheld` (a distinct fake address
// per name, so a pointer stored under the wrong name would show).
const char* withheld = nullptr;
char driverNames[4096];

void* FakeDriver(const char* name) {
  if (withheld && std::strcmp(name, withheld) == 0) return nullptr;
  return driverNames + (std::strlen(name) * 31 + static_cast<unsigned char>(name[2])) % sizeof driverNames;
}

TEST(GlLibraryTest, EveryFunctionIsTakenFromTheDriverOrTheFirstMissingOneIsNamed) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the web build links WebGL into the program";
#endif
  struct Case {
    const char* withheld;
    std::string reported;
  };
  const Case cases[] = {
      {nullptr, ""},
      {"glActiveTexture", "glActiveTexture"},  // the first of the list
      {"glDrawElementsInstanced", "glDrawElementsInstanced"},
      {"glViewport", "glViewport"},  // the last
  };
  for (const Case& c : cases) {
    withheld = c.withheld;
    EXPECT_EQ(engine::LoadGl(FakeDriver), c.reported) << (c.withheld ? c.withheld : "(none withheld)");
    EXPECT_EQ(engine::GlLoaded(), c.reported.empty());
  }
  withheld = nullptr;
}

TEST(GlLibraryTest, AFailedLoadDropsTheFunctionsOfTheContextBefore) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the web build links WebGL into the program";
#endif
  withheld = nullptr;
  ASSERT_EQ(engine::LoadGl(FakeDriver), "");
  EXPECT_EQ(reinterpret_cast<void*>(engine::gl().glClear), FakeDriver("glClear"));
  EXPECT_EQ(reinterpret_cast<void*>(engine::gl().glViewport), FakeDriver("glViewport"));

  withheld = "glReadPixels";
  EXPECT_EQ(engine::LoadGl(FakeDriver), "glReadPixels");
  EXPECT_FALSE(engine::GlLoaded());
  EXPECT_EQ(engine::gl().glClear, nullptr) << "a pointer of the previous context was kept";
  withheld = nullptr;
}

}  // namespace
