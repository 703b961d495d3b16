#pragma once
// A fresh scene per test, with every service forgotten and every loaded asset released
// afterwards.
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/scene/TestWorld.h"
#include "game/core/SingletonSupport.h"

namespace game::testing {

class CoreTest : public ::testing::Test {
 protected:
  ~CoreTest() override {
    SingletonRegistry::ResetAll();
    eng::Resources::UnloadAll();
  }

  eng::TestWorld world;
};

}  // namespace game::testing
