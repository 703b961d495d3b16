// Clip events, animator states and button clicks reaching the game through the real
// animator and button.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/characters/WeaponController.h"
#include "game/core/AnimationEventHandlers.h"
#include "game/core/ButtonClickListener.h"
#include "game/core/EffectComponents.h"
#include "game/core/EventKeys.h"
#include "game/core/EventsManager.h"
#include "game/core/PoolManager.h"
#include "game/core/StateMachineBehaviours.h"
#include "game/services/SoundManager.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game {
namespace {

// Notes every bus key it is subscribed to.
struct BusLog : IEventHandler {
  // Keys in order of arrival, repeats included. The tests compare the whole list, so a missing,
  // extra or misplaced event shows up.
  std::vector<std::string> keys;
  void OnEvent(std::string_view eventKey, const EventParams&) override { keys.emplace_back(eventKey); }
  void Listen(std::initializer_list<std::string_view> list) {
    // The false makes a lasting subscription. With true, a key would be heard once and then
    // dropped, and the tests that play the clip twice would miss the second round.
    for (auto key : list) EventsManager::Instance().Subscribe(key, this, false);
  }
};

// Each event name on the clip is picked up by the handlers on the model and turned into a bus key,
// a dust copy, a sound or a weapon switch. The tests add the Animator themselves, after the
// handlers are set up, so that they can first change a handler.
class ClipEventsTest : public testing::CoreTest {
 protected:
  ClipEventsTest() {
    clip.SetName("Open");
    clip.SetLength(1.0f);
    clip.AddEvent(0.25f, "Shake");
    clip.AddEvent(0.5f, "Dust");
    clip.AddEvent(0.75f, "WeaponOn");
    clip.AddEvent(1.0f, "WeaponOff");
    controller.AddState("Open", &clip);

    // A particle system in the scene is the dust effect's source; its copies go to a pool.
    eng::Node* effects = world.CreateNode("Effects");
    EffectSpawnInfo dust;
    dust.SceneSourceEffect = world.CreateNode("Dust", effects)->AddComponent<eng::ParticleSystem>();
    // Ten seconds outlasts the 1.25 s that the frame-by-frame test runs, so a copy stays in the
    // count once it has been spawned.
    dust.LifeTime = 10.0f;
    // The node starts inactive so that info is filled in before the spawner wakes. Adding the
    // component to an active node would wake it with an empty info.
    eng::Node* spawnerNode = world.CreateInactiveNode("DustSpawner");
    spawner = spawnerNode->AddComponent<EffectSpawner>();
    spawner->info = dust;
    spawnerNode->SetActive(true);  // the spawner switches its scene source off

    weapons = world.CreateNode("Weapons")->AddComponent<WeaponController>();
    weapons->Initialize();

    keys = model->AddComponent<AnimationKeysEventHandler>();
    keys->SetInfos({{"Shake", std::string(EventKeys::GameCardShakeEnded)}});
    model->AddComponent<AnimationEffectEventHandler>()->SetEventInfos({{"Dust", spawner}});
    // Two entries share one key on purpose: the second sound must not be played, which shows that
    // the search stops at the first match.
    model->AddComponent<AnimationSoundsEventHandler>()->SetEventInfos({{"Dust", "footstep"}, {"Dust", "never"}});
    model->AddComponent<AnimationWeaponEventHandler>()->SetContent(
        weapons, {{"WeaponOn", true}, {"WeaponOff", false}});
    // A group on the model hands events to a handler elsewhere.
    auto* relay = world.CreateNode("Relay")->AddComponent<AnimationKeysEventHandler>();
    // The relay sits on its own node, out of the animator's direct reach. Hearing "relayed" on the
    // bus therefore proves that the group passed the event on.
    relay->SetInfos({{"WeaponOff", "relayed"}});
    model->AddComponent<AnimationGroupEventHandler>()->SetHandlers({relay});

    bus.Listen({EventKeys::GameCardShakeEnded, "relayed"});
  }

  // Live copies of the dust effect (the switched-off source does not count).
  static int CopiesUnder(const eng::Node& node) {
    // Copies are recognised by the source's name, so renaming the "Dust" node means changing this
    // test too. Asking for activity in the hierarchy also leaves out copies parked under an
    // inactive parent.
    int n = node.ActiveInHierarchy() && node.Name() == "Dust" ? 1 : 0;
    for (size_t i = 0; i < node.ChildCount(); ++i) n += CopiesUnder(*node.Child(i));
    return n;
  }
  int DustCopies() const {
    int n = 0;
    // The search starts from every root because a copy need not be placed under the source's
    // parent.
    for (size_t i = 0; i < world.RootCount(); ++i) n += CopiesUnder(*world.Root(i));
    return n;
  }

  eng::AnimationClip clip;
  eng::AnimatorController controller;
  // Member initialisers run after the base class is built and before the constructor body, so
  // world already exists here and model is ready when the body adds handlers to it.
  eng::Node* model = world.CreateNode("Model");
  EffectSpawner* spawner = nullptr;
  WeaponController* weapons = nullptr;
  AnimationKeysEventHandler* keys = nullptr;
  BusLog bus;
  // A reference to the recorder's own list, so it grows as sounds are played. Being a member
  // initialiser, it also installs the recording output before the constructor body adds the
  // handlers.
  const std::vector<std::string>& sounds = SoundManager::Instance().UseOutput<RecordingSoundOutput>().played;
};

TEST_F(ClipEventsTest, EventsOfAPlayingClipReachTheHandlersOnTheAnimatedNode) {
  model->AddComponent<eng::Animator>()->SetController(&controller);
  struct Frame {
    std::vector<std::string> bus;  // so far
    // One number serves both checks because a single "Dust" event spawns one copy and plays one
    // sound.
    int dust;  // effect copies and sounds
    bool weaponsOn;
  };
  // Each row holds the full state after its step, not the change. Row i is clip time i * 0.25 s,
  // so row 3 is 0.75 s, and the last row, 1.25 s, lies past the clip's end to show that no event
  // fires twice.
  const Frame frames[] = {
      {{}, 0, false},                                                    // entered, 0 s
      {{"Game/Animations/CardShakeEnded"}, 0, false},                    // 0.25 reached
      {{"Game/Animations/CardShakeEnded"}, 1, false},                    // 0.5
      {{"Game/Animations/CardShakeEnded"}, 1, true},                     // 0.75
      {{"Game/Animations/CardShakeEnded", "relayed"}, 1, false},         // 1.0, through the group
      {{"Game/Animations/CardShakeEnded", "relayed"}, 1, false},         // the clip holds its end
  };
  // A step of zero length enters the state without moving clip time, so row 0 is checked at
  // exactly 0 s.
  world.Step(1, 0.0f);  // the animator enters its state
  for (size_t i = 0; i < std::size(frames); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    if (i > 0) world.Step(1, 0.25f);
    EXPECT_EQ(bus.keys, frames[i].bus);
    EXPECT_EQ(DustCopies(), frames[i].dust);
    EXPECT_EQ(sounds.size(), static_cast<size_t>(frames[i].dust));
    EXPECT_EQ(weapons->IsWeaponsAvailable(), frames[i].weaponsOn);
  }
  EXPECT_EQ(sounds, std::vector<std::string>{"footstep"});  // the first entry for the key only
}

TEST_F(ClipEventsTest, ADisabledHandlerHearsNothingAndAnUnknownKeyDoesNothing) {
  // Disabling affects this one handler. The group on the same node still hands "WeaponOff" to the
  // relay, which is why "relayed" arrives alone.
  keys->SetEnabled(false);
  model->AddComponent<AnimationKeysEventHandler>()->SetInfos({{"Unlisted", "never"}});
  model->AddComponent<eng::Animator>()->SetController(&controller);
  // Eight steps of 0.25 s make 2 s, enough to pass all the events of the one-second clip.
  world.Step(8, 0.25f);
  EXPECT_EQ(bus.keys, std::vector<std::string>{"relayed"});
  keys->SetEnabled(true);
  // Play starts the clip again from its beginning. The second pass adds the shake key and another
  // "relayed" to the one from the first pass, making three.
  model->GetComponent<eng::Animator>()->Play("Open");
  world.Step(8, 0.25f);
  EXPECT_EQ(bus.keys, (std::vector<std::string>{"relayed", "Game/Animations/CardShakeEnded", "relayed"}));
}

TEST_F(ClipEventsTest, AWeaponEventWithoutAnEntryLeavesTheWeaponsAsTheyAre) {
  auto* handler = world.CreateNode("Other")->AddComponent<AnimationWeaponEventHandler>();
  handler->SetContent(weapons, {{"WeaponOn", true}});
  weapons->SwitchWeaponsAvailability(true);
  // The handler is called directly, without an animator. Its list has no "WeaponOff", and a
  // missing entry must not be read as false.
  handler->OnEvent("WeaponOff");
  EXPECT_TRUE(weapons->IsWeaponsAvailable());
  handler->OnEvent("WeaponOn");
  weapons->HideWeapons();
  handler->OnEvent("WeaponOn");  // put away at the finish: stays off
  EXPECT_FALSE(weapons->IsWeaponsAvailable());
}

TEST(StateBehavioursTest, EnterAndExitReachTheGameAndTheBus) {
  eng::TestWorld world;
  BusLog bus;
  bus.Listen({AnimationEventKeys::TransitionAnimationShowed});
  // The first behaviour offers enter and exit events to code, while the second sends its exitKey
  // on the bus. The trigger "Hide" is the only way out of "Shown".
  auto controller = eng::AnimatorController::Parse(R"({
      "parameters": [{"name": "Hide", "type": "trigger"}],
      "states": [
        {"name": "Shown", "behaviours": [{"type": "StateMachineCustomBehaviour"},
                                         {"type": "StateAnimatorListener", "exitKey": "TransitionAnimationShowed"}]},
        {"name": "Hidden"}],
      "transitions": [{"from": "Shown", "to": "Hidden", "conditions": [{"parameter": "Hide"}]}]})",
                                                   "Screens/Transition.controller");
  ASSERT_TRUE(controller);
  auto* animator = world.CreateNode("Popup")->AddComponent<eng::Animator>();
  animator->SetController(controller.get());
  std::vector<StateMachineCustomBehaviour*> found;
  animator->GetBehaviours(found);
  ASSERT_EQ(found.size(), 1u);
  std::vector<std::string> journal;
  eng::Subscription entered = found[0]->OnStateEnterEvent.Add([&](const eng::AnimatorStateInfo& info) {
    journal.push_back(std::string("enter ") + (info.IsName("Shown") ? "Shown" : "?"));
  });
  eng::Subscription left = found[0]->OnStateExitEvent.Add([&] { journal.push_back("exit"); });

  world.Step(2);
  EXPECT_EQ(journal, std::vector<std::string>{"enter Shown"});
  // Only an exit key was given, so entering the state must put nothing on the bus.
  EXPECT_TRUE(bus.keys.empty());
  animator->SetTrigger("Hide");
  world.Step(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter Shown", "exit"}));
  EXPECT_EQ(bus.keys, std::vector<std::string>{"TransitionAnimationShowed"});
  // This test does not use the shared fixture, so it resets the singletons itself. Otherwise the
  // bus would carry over into the next test.
  SingletonRegistry::ResetAll();
}

TEST(ButtonClickListenerTest, ClicksGoOnTheBusOnlyWhileEnabled) {
  eng::TestWorld world;
  BusLog bus;
  bus.Listen({"Menu/Start"});
  eng::Node* node = world.CreateNode("StartButton");
  auto* button = node->AddComponent<eng::Button>();
  auto* listener = node->AddComponent<ButtonClickListener>();  // finds the button on its node
  listener->SetKey("Menu/Start");

  button->Press();
  EXPECT_EQ(bus.keys.size(), 1u);
  listener->SetEnabled(false);
  button->Press();
  EXPECT_EQ(bus.keys.size(), 1u);
  listener->SetEnabled(true);
  // Enabling an enabled listener must not attach it to the button a second time, or the next press
  // would send two keys and the count would jump from 1 to 3.
  listener->SetEnabled(true);
  button->Press();  // listened to once, however often enabled
  EXPECT_EQ(bus.keys.size(), 2u);
  // Calling the handler directly sends the key just as a press does, which accounts for the third
  // entry.
  listener->OnButtonClicked();
  EXPECT_EQ(bus.keys, (std::vector<std::string>{"Menu/Start", "Menu/Start", "Menu/Start"}));
  SingletonRegistry::ResetAll();
}

}  // namespace
}  // namespace game
