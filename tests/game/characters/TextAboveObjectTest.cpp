// The marker above a character: its selection effect plays for the asked time, a newer call
// decides when it ends, and nothing fires after Dispose.
#include "engine/render/ParticleSystem.h"
#include "game/characters/TextAboveObject.h"
#include "game/core/DelayManager.h"
#include "tests/game/characters/CharacterTestWorld.h"

namespace game::testing {
namespace {

class TextAboveObjectTest : public CharacterTest {
 protected:
  TextAboveObjectTest() {
    DelayManager::Instance().DummyCall();
    marker = world.CreateNode("Marker", level);
    text = marker->AddComponent<TextAboveObject>();
    effectNode = world.CreateNode("Selection", marker);
    effect = effectNode->AddComponent<eng::ParticleSystem>();
    text->SetSelectionEffect(effect);
    text->Initialize();
  }
  // Seconds of game time at the test step.
  void Seconds(float s) { Steps(static_cast<int>(s / Step + 0.5f)); }

  eng::Node* marker = nullptr;
  TextAboveObject* text = nullptr;
  eng::Node* effectNode = nullptr;
  eng::ParticleSystem* effect = nullptr;
};

TEST_F(TextAboveObjectTest, StartsHiddenPlaysForItsTimeThenFadesOutAndHides) {
  Seconds(0.6f);
  EXPECT_FALSE(effectNode->ActiveSelf());  // switched off at Initialize, hidden after the fade

  text->PlaySelectionEffect({1.0f});
  EXPECT_TRUE(effectNode->ActiveSelf());
  EXPECT_TRUE(effect->IsPlaying());
  Seconds(0.9f);
  EXPECT_TRUE(effect->IsPlaying());
  Seconds(0.2f);
  EXPECT_FALSE(effect->IsPlaying());  // stopped: its particles fade
  EXPECT_TRUE(effectNode->ActiveSelf());
  Seconds(0.6f);
  EXPECT_FALSE(effectNode->ActiveSelf());
}

TEST_F(TextAboveObjectTest, ANewerCallDecidesWhenTheEffectEndsAndAFreshPlayIsNotHiddenByAnOldFade) {
  text->PlaySelectionEffect({1.0f});
  Seconds(0.5f);
  text->PlaySelectionEffect({1.0f});  // the member joins again: one more second from now
  Seconds(0.7f);                      // past the first call's end
  EXPECT_TRUE(effect->IsPlaying());
  Seconds(0.4f);
  EXPECT_FALSE(effect->IsPlaying());

  // Played again while the last fade-out waits to hide it: it stays shown.
  Seconds(0.2f);
  text->PlaySelectionEffect({2.0f});
  Seconds(0.5f);
  EXPECT_TRUE(effectNode->ActiveSelf());
  EXPECT_TRUE(effect->IsPlaying());
}

TEST_F(TextAboveObjectTest, DisposeCancelsThePendingSwitchOffAndAMarkerWithoutEffectIsQuiet) {
  text->PlaySelectionEffect({0.5f});
  text->Dispose();
  Seconds(1.5f);
  EXPECT_TRUE(effect->IsPlaying());  // nothing pending fired after Dispose

  eng::Node* bare = world.CreateNode("Bare", level);
  auto* quiet = bare->AddComponent<TextAboveObject>();
  quiet->Initialize();
  quiet->PlaySelectionEffect({0.2f});
  Seconds(1.0f);
  quiet->Dispose();
}

}  // namespace
}  // namespace game::testing
