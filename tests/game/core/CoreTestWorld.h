#pragma once
// A fresh scene per test, with every service forgotten afterwards.
#include <gtest/gtest.h>

#include "engine/scene/TestWorld.h"
#include "game/core/SingletonSupport.h"

namespace game::testing {

class CoreTest : public ::testing::Test {
 protected:
  ~CoreTest() override { SingletonRegistry::ResetAll(); }

  eng::TestWorld world;
};

}  // namespace game::testing
