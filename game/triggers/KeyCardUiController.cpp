/*
 * Keeps one counter per card colour in step with a level. Show picks the level, subscribes to its
 * events and fills in the current counts; each later count change goes through SetCounter, which
 * creates a missing counter or updates the existing one. _keyCardUiElements keeps the counters
 * across Hide and Show, so they are reused.
 */
#include "game/triggers/KeyCardUiController.h"

#include "engine/content/Clone.h"
#include "engine/content/Template.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"
#include "game/triggers/KeyCardUiElement.h"

namespace game {

ENG_COMPONENT(KeyCardUiController);

void KeyCardUiController::Describe(eng::Fields& f) {
  f("_keyCardUiElementTemplate", _keyCardUiElementTemplate);
  f("_keyCardsRoot", _keyCardsRoot);
}

void KeyCardUiController::SetContent(eng::Template* elementTemplate, eng::Node* root) {
  _keyCardUiElementTemplate = elementTemplate;
  _keyCardsRoot = root;
}

KeyCardUiElement* KeyCardUiController::CounterOf(KeyCardType type) const {
  auto it = _keyCardUiElements.find(type);
  // Null both for a colour not seen yet and for a counter since destroyed; SetCounter then builds
  // a new one.
  return it == _keyCardUiElements.end() ? nullptr : it->second.Get();
}

void KeyCardUiController::Show() {
  LevelBase* level = _level.Get();
  // A level given through SetLevel wins over the manager's current one.
  if (!level)
    if (LevelsManager* manager = LevelsManager::TryGetInstance()) level = manager->CurrentLevel();
  if (!level) return;
  eng::Ref<KeyCardUiController> self(this);
  _countChanged = level->OnKeyCardsCountChanged.Add([self](KeyCardType type, LevelBase::CardCount count) {
    if (KeyCardUiController* ui = self.Get()) ui->SetCounter(type, count.Item1, count.Item2);
  });
  _cardNotFound = level->OnKeyCardNotFound.Add([self](KeyCardType type) {
    if (KeyCardUiController* ui = self.Get())
      if (KeyCardUiElement* counter = ui->CounterOf(type)) counter->Shake();
  });
  // Counters left from an earlier Show may belong to colours this level lacks, so all are hidden
  // first; SetCounter turns the needed ones back on.
  for (auto& [type, counter] : _keyCardUiElements)
    if (counter) counter->GetNode().SetActive(false);
  for (const auto& [type, count] : level->PickedKeyCards()) SetCounter(type, count.Item1, count.Item2);
}

void KeyCardUiController::Hide() {
  _countChanged.Reset();
  _cardNotFound.Reset();
}

void KeyCardUiController::SetCounter(KeyCardType type, int picked, int total) {
  KeyCardUiElement* counter = CounterOf(type);
  if (!counter) {
    eng::Template* source = _keyCardUiElementTemplate.Get();
    if (!source) {
      eng::Log::Error("Key-card counters on '" + GetNode().Path() + "' have no _keyCardUiElementTemplate");
      return;
    }
    eng::Node* root = _keyCardsRoot.Get() ? _keyCardsRoot.Get() : &GetNode();
    eng::Node* node = eng::Clone(*source, root);
    // The element may sit on a child of the copy, so placing and destroying below act on the
    // copy's root node.
    counter = node ? node->GetComponentInChildren<KeyCardUiElement>() : nullptr;
    if (!counter) {
      eng::Log::Error("Key-card counter template '" + source->ResourcePath() + "' has no KeyCardUiElement");
      if (node) GetScene().Destroy(node);
      return;
    }
    counter->Initialize(type);
    // Stacked downwards in the order the colours first appear.
    if (auto* rect = node->GetComponent<eng::RectTransform>()) {
      // Read before the new counter is stored, so the first gets row 0. With a height of 50, the
      // third (row 2) sits 2 * (50 + 12) = 124 below the template's position.
      float row = static_cast<float>(_keyCardUiElements.size());
      glm::vec2 at = rect->AnchoredPosition();
      rect->SetAnchoredPosition({at.x, at.y - row * (rect->SizeDelta().y + RowSpacing)});
    }
    _keyCardUiElements[type] = counter;
  }
  counter->SetCount(picked, total);
  counter->GetNode().SetActive(true);
}

}  // namespace game
