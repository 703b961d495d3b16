#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLine, UnderstandsEveryOption) {
  auto r = app::ParseCommandLine({"--headless", "--frames", "120", "--seed", "7", "--data-dir", "/tmp/x",
                                  "--autoplay", "--level", "3", "--levels", "2", "--screenshot",
                                  "out.png", "--gles"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_TRUE(r.options.gles);
  EXPECT_EQ(*r.options.frames, 120);
  EXPECT_EQ(*r.options.seed, 7u);
  EXPECT_EQ(*r.options.dataDir, "/tmp/x");
  EXPECT_EQ(*r.options.level, 3);
  EXPECT_EQ(*r.options.levels, 2);
  EXPECT_EQ(*r.options.screenshot, "out.png");
}

TEST(CommandLine, RejectsUnknownAndMalformedArguments) {
  const std::vector<std::vector<std::string>> bad = {
      {"--fly"},          {"--frames"},         {"--frames", "ten"}, {"--frames", "-1"},
      {"--frames", "5x"}, {"--seed", "--headless"}, {"--level", "0"},  {"--data-dir"},
      {"headless"},
  };
  for (const auto& args : bad) {
    auto r = app::ParseCommandLine(args);
    EXPECT_FALSE(r.ok()) << args[0];
  }
}

}  // namespace
