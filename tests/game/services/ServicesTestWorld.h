#pragma once
// A fresh scene and a fresh, empty data folder per test, so saved switches and counters
// start from a new install.
#include "engine/platform/DataFolder.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game::testing {

class ServicesTest : public CoreTest {
 protected:
  ServicesTest() { eng::DataFolder::SetOverride(folder.Path()); }
  ~ServicesTest() override {
    SingletonRegistry::ResetAll();
    eng::Resources::UnloadAll();
    eng::DataFolder::ClearOverride();
  }

  eng::testing::TempFolder folder;
};

}  // namespace game::testing
