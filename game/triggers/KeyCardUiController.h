#pragma once
// KeyCardUiController: the row of key-card counters on the game screen. While shown it
// follows the loaded level: one counter per colour the level's cards hold (a copy of
// _keyCardUiElementTemplate under _keyCardsRoot, made on first need), updated on every count
// change, and shaken when a door asks for a colour the player lacks. Counters stack downwards. Subscribes in Show,
// unsubscribes in Hide.
#include <map>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/levels/KeyCardType.h"
#include "game/ui/ScreenTypes.h"

namespace eng {
class Node;
class Template;
}  // namespace eng

namespace game {

class KeyCardUiElement;
class LevelBase;

class KeyCardUiController : public eng::Component, public IScreenComponent {
 public:
  void Create() override {}
  void Initialize(const ScreenShowData&) override {}
  void Show() override;
  void Hide() override;

  KeyCardUiElement* CounterOf(KeyCardType type) const;
  void SetContent(eng::Template* elementTemplate, eng::Node* root);
  // The level to follow; empty (the default): the loaded one.
  void SetLevel(LevelBase* level) { _level = level; }

  void Describe(eng::Fields& f) override;

 private:
  static constexpr float RowSpacing = 12.0f;  // reference pixels between stacked counters

  void SetCounter(KeyCardType type, int picked, int total);

  eng::Ref<eng::Template> _keyCardUiElementTemplate;  // one counter, with a KeyCardUiElement
  eng::Ref<eng::Node> _keyCardsRoot;                   // parent of the counters; this node when empty
  std::map<KeyCardType, eng::Ref<KeyCardUiElement>> _keyCardUiElements;

  eng::Ref<LevelBase> _level;
  eng::Subscription _countChanged;
  eng::Subscription _cardNotFound;
};

}  // namespace game
