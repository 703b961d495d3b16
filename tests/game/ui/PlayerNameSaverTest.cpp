/*
 * Checks that PlayerNameSaver keeps an InputField and the name held by StatisticsManager in step.
 * Show fills the field from the stored name, an edit made while shown is stored at once and raises
 * the change event, and Hide cuts the link.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "game/core/StatisticsManager.h"
#include "game/ui/PlayerNameSaver.h"
#include "tests/game/services/ServicesTestWorld.h"

namespace game {
namespace {

class PlayerName : public testing::ServicesTest {
 protected:
  PlayerName() {
    eng::Node* node = world.CreateNode("Name");
    field = node->AddComponent<eng::InputField>();
    saver = node->AddComponent<PlayerNameSaver>();
  }
  eng::InputField* field = nullptr;
  PlayerNameSaver* saver = nullptr;
};

TEST_F(PlayerName, TheDefaultNameShowsAsAnEmptyFieldAndEachChangeIsStored) {
  EXPECT_EQ(saver->_inputField.Get(), field);  // found on its own node
  saver->Show();
  EXPECT_EQ(field->GetText(), "");
  int changes = 0;
  // Subscribed after Show, so only the two edits below are counted.
  eng::Subscription heard = StatisticsManager::Instance().OnPlayerNameChanged.Add([&] { ++changes; });
  field->SetText("Jo");
  field->SetText("Joe");
  EXPECT_EQ(StatisticsManager::Instance().PlayerName(), "Joe");
  EXPECT_EQ(changes, 2);
  field->SetText("");  // clearing stores an empty name
  EXPECT_EQ(StatisticsManager::Instance().PlayerName(), "");

  // The store was left empty by the clear above, so "After" would be noticed if it still got
  // through.
  saver->Hide();
  field->SetText("After");
  EXPECT_EQ(StatisticsManager::Instance().PlayerName(), "");
}

TEST_F(PlayerName, AStoredNameIsShown) {
  StatisticsManager::Instance().SetPlayerName("Ann");
  saver->Show();
  EXPECT_EQ(field->GetText(), "Ann");
}

}  // namespace
}  // namespace game
