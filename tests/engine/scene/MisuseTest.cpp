// Programming mistakes stop the program with a message naming the likely cause, instead of
// running on into undefined behaviour.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TestWorld.h"

namespace {

// Runs a table of small mistakes and checks that each kills the process with the expected text on
// stderr. EXPECT_DEATH calls the lambda in a child process, so neither the crash nor the world
// built there touches this one. A build without CROWDLOCK_ASSERTS skips the table.
TEST(MisuseDeathTest, MistakesNameTheirLikelyCause) {
#if !defined(CROWDLOCK_ASSERTS)
  GTEST_SKIP() << "asserts are compiled out of this build";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* mistake;
    std::function<void()> make;
    // EXPECT_DEATH searches stderr for this as a regular expression, so regex characters in a new
    // message need escaping.
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a component made with new", [] { eng::Component loose; (void)loose.GetNode(); },
       "component used before it was added to a node"},
      {"a child past the last",
       [] {
         eng::TestWorld world;
         eng::Node* parent = world.CreateNode("Parent");
         world.CreateNode("Only", parent);
         (void)parent->Child(1);
       },
       "child index out of range"},
      {"a component past the last",
       [] {
         eng::TestWorld world;
         (void)world.CreateNode("Bare")->ComponentAt(0);
       },
       "component index out of range"},
      {"a Ref whose node was destroyed",
       [] {
         eng::TestWorld world;
         eng::Ref<eng::Node> gone(world.CreateNode("Gone"));
         world.Destroy(gone.Get());
         // Destruction completes at the end of a frame, so the Ref goes stale only after this
         // step.
         world.Step(1);
         (void)gone->Name();
       },
       "Ref used while empty or after its target was destroyed"},
  };
  for (const Case& c : cases) EXPECT_DEATH(c.make(), c.message) << c.mistake;
#endif
}

}  // namespace
