/*
 * Ties a text input to the stored player name while its screen is shown: Show subscribes and fills
 * the field, Hide drops the subscription.
 */
#include "game/ui/PlayerNameSaver.h"

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "game/core/StatisticsManager.h"

namespace game {

void PlayerNameSaver::Describe(eng::Fields& f) { f("_inputField", _inputField); }

void PlayerNameSaver::OnCreated() {
  if (!_inputField) _inputField = GetNode().GetComponent<eng::InputField>();
}

void PlayerNameSaver::Show() {
  eng::InputField* field = _inputField.Get();
  if (!field) return;
  // The check keeps a second Show without a Hide between from subscribing twice.
  if (!_subscription) _subscription = field->OnValueChanged.Add([this](const std::string& text) { OnValueChanged(text); });
  std::string name = StatisticsManager::Instance().PlayerName();
  // The subscription is already live here, so a notifying call would store the empty text shown
  // for the default name as the player's name.
  field->SetTextWithoutNotify(name == StatisticsManager::DefaultPlayerName() ? std::string() : name);
}

void PlayerNameSaver::Hide() {
  _subscription.Reset();
}

void PlayerNameSaver::OnValueChanged(const std::string& text) { StatisticsManager::Instance().SetPlayerName(text); }

ENG_COMPONENT(PlayerNameSaver);

}  // namespace game
