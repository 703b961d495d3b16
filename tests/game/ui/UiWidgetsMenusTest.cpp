// The settings corner that unfolds and folds, and panel buttons that act as radio buttons
// following the game state.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/ChangeGameStateButton.h"
#include "game/core/DelayManager.h"
#include "game/core/GameStateManager.h"
#include "game/ui/UiWidgets.h"
#include "game/ui/UiWidgetsMenus.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game::testing {
namespace {

// A toggle on its own node, drawn by an image element.
SwitchableUiImage* Toggle(eng::TestWorld& world, const char* name, eng::Node* parent) {
  // All four components share one node, and the element is what the toggle uses to draw its state
  // on the image. Callers can therefore reach the other parts through the returned toggle.
  eng::Node* node = world.CreateNode(name, parent);
  auto* toggle = node->AddComponent<SwitchableUiImage>();
  toggle->_button = node->AddComponent<eng::Button>();
  auto* element = node->AddComponent<SwitchableUiImageElement>();
  element->_image = node->AddComponent<eng::Image>();
  toggle->_switchableUiElement = element;
  return toggle;
}

// A gear button that unfolds two buttons over a background, 0.2 s each, 0.1 s apart.
class SettingsCorner : public CoreTest {
 protected:
  SettingsCorner() {
    DelayManager::Instance().DummyCall();
    eng::Node* corner = world.CreateNode("Corner");
    settings = corner->AddComponent<AnimatedSettingsComponent>();
    // The gear hangs under the corner and not under the buttons' root, so it can still be pressed
    // while that root is inactive.
    gear = Toggle(world, "Gear", corner);
    root = world.CreateNode("Buttons", corner);
    background = root->AddComponent<eng::Image>();
    first = Toggle(world, "Music", root);
    second = Toggle(world, "Sound", root);
    settings->_buttonsRoot = root;
    settings->_settingsButtons = {gear};
    settings->_background = background;
    settings->_animatedShowButtons = {first, second};
    settings->_scalingDuration = 0.2f;
    settings->_delayBetweenShowButtons = 0.1f;
    // As its screen would: create, then initialize and show every part.
    settings->Create();
    // The casts give both parts one common type, which the braced list needs. The two unfolding
    // toggles are not in the list, so the fixture itself neither initializes nor shows them.
    for (IScreenComponent* part : {static_cast<IScreenComponent*>(settings), static_cast<IScreenComponent*>(gear)}) {
      part->Initialize(nullptr);
      part->Show();
    }
  }
  // Converts seconds to steps at 60 a second. Adding 0.5 before the cast rounds to the nearest
  // step, so 0.15 s gives 9 steps even if the product lands just below 9.
  void Seconds(float s) { world.Step(static_cast<int>(s * 60.0f + 0.5f)); }
  float Scale(SwitchableUiImage* button) const { return button->GetNode().LocalScale().x; }

  AnimatedSettingsComponent* settings = nullptr;
  SwitchableUiImage *gear = nullptr, *first = nullptr, *second = nullptr;
  eng::Node* root = nullptr;
  eng::Image* background = nullptr;
};

TEST_F(SettingsCorner, StartsFoldedUnfoldsButtonAfterButtonAndFoldsAway) {
  EXPECT_FALSE(settings->IsOpen());
  Seconds(0.3f);  // the show folds it again (already folded) and hides the root
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_EQ(background->FillAmount(), 0.0f);
  EXPECT_EQ(Scale(first), 0.0f);

  gear->_button->Press();
  EXPECT_TRUE(settings->IsOpen());
  EXPECT_TRUE(root->ActiveSelf());
  // At 0.15 s the first button is three quarters through its 0.2 s, while the second, starting 0.1
  // s later, has had only about 0.05 s.
  Seconds(0.15f);
  EXPECT_GT(Scale(first), Scale(second)) << "the second button waits for the first";
  // This makes 0.45 s since the press, past the 0.1 + 0.2 = 0.3 s the second button needs to
  // finish.
  Seconds(0.3f);
  EXPECT_EQ(background->FillAmount(), 1.0f);
  EXPECT_EQ(Scale(first), 1.0f);
  EXPECT_EQ(Scale(second), 1.0f);

  gear->_button->Press();
  EXPECT_FALSE(settings->IsOpen());
  EXPECT_TRUE(root->ActiveSelf()) << "folds away before it hides";
  // The fold takes 0.2 s, so 0.3 s leaves room for the root to be hidden after it.
  Seconds(0.3f);
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_EQ(background->FillAmount(), 0.0f);
  EXPECT_EQ(Scale(second), 0.0f);
}

TEST_F(SettingsCorner, OpeningRightAfterClosingKeepsTheButtonsUp) {
  gear->_button->Press();
  Seconds(0.5f);
  gear->_button->Press();  // closing: the root is to hide in 0.2 s
  Seconds(0.05f);
  gear->_button->Press();  // open again
  // The hide asked for by the closing press would fall due about 0.15 s into this wait. Waiting
  // 0.5 s goes well past it, so a hide that was still pending would be caught by the check on the
  // root.
  Seconds(0.5f);
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_EQ(Scale(second), 1.0f);
}

TEST_F(SettingsCorner, ItClosesWithItsScreen) {
  gear->_button->Press();
  Seconds(0.5f);
  // Hiding closes the corner without a press: IsOpen changes at once, while the root goes inactive
  // only after the fold has had its time.
  settings->Hide();
  EXPECT_FALSE(settings->IsOpen());
  Seconds(0.3f);
  EXPECT_FALSE(root->ActiveSelf());
  settings->Show();  // shown again: still closed
  Seconds(0.3f);
  EXPECT_FALSE(settings->IsOpen());
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_EQ(Scale(first), 0.0f);
}

// A popup with a Menu panel and a Shop panel.
class MenuPanels : public CoreTest {
 protected:
  // The panels stand for the Game and Shop states and none stands for Menu, which is why going to
  // Menu leaves nothing selected. Showing is left to the test, so that it can set a game state
  // first.
  MenuPanels() {
    eng::Node* node = world.CreateNode("Panels");
    popup = node->AddComponent<MenuPanelPopupBase>();
    home = Panel("Home", node, GameState::Game);
    shop = Panel("Shop", node, GameState::Shop);
    popup->_menuPanelButtons = {home, shop};
    popup->Create();
  }
  MenuPanelButton* Panel(const char* name, eng::Node* parent, GameState state) {
    SwitchableUiImage* toggle = Toggle(world, name, parent);
    auto* panel = toggle->GetNode().AddComponent<MenuPanelButton>();
    auto* stateButton = toggle->GetNode().AddComponent<ChangeGameStateButton>();
    // The state button is given the toggle's own button, so a single press reaches both the
    // selection and the change of game state.
    stateButton->SetContent(toggle->_button.Get(), state);
    panel->_selectSwitchableUiImage = toggle;
    panel->_changeGameStateButton = stateButton;
    return panel;
  }
  void Show() {
    popup->Initialize(nullptr);
    popup->Show();
  }
  static void Press(MenuPanelButton* panel) { panel->_selectSwitchableUiImage->_button->Press(); }

  MenuPanelPopupBase* popup = nullptr;
  MenuPanelButton *home = nullptr, *shop = nullptr;
};

TEST_F(MenuPanels, OnePanelIsSelectedAtATimeAndTheMenuDeselectsAll) {
  // Set before the popup is shown, so the first selection has to come from the current state and
  // not from a press.
  GameStateManager::Instance().SetGameState(GameState::Shop);
  Show();
  EXPECT_FALSE(home->IsSelected());
  EXPECT_TRUE(shop->IsSelected()) << "the panel of the current state";

  Press(home);
  EXPECT_TRUE(home->IsSelected());
  EXPECT_FALSE(shop->IsSelected());
  EXPECT_EQ(GameStateManager::Instance().GetGameState(), GameState::Game);

  // The state changes here without any press, so the panels have to follow the manager itself and
  // not just their own buttons.
  GameStateManager::Instance().SetGameState(GameState::Menu);
  EXPECT_FALSE(home->IsSelected());
  EXPECT_FALSE(shop->IsSelected());
}

}  // namespace
}  // namespace game::testing
