/*
 * Keeps one character's look in step with its team and the worn skin. Team changes, store changes
 * and outside calls all lead to Refresh, which reads the current state afresh and hands over to
 * Wear or WearOwnLook; those two keep _worn and _dressed in line with what is on. A kill sets
 * _isDead for good, and from then on Refresh changes nothing.
 */
#include "game/skins/CrowdSkinWearer.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterObjectsSkinController.h"
#include "game/characters/CharacterSkinController.h"
#include "game/characters/CharacterTeamLook.h"
#include "game/skins/DefaultSkinResourceHandler.h"

namespace game {

ENG_COMPONENT(CrowdSkinWearer);

CrowdSkinWearer::~CrowdSkinWearer() = default;

void CrowdSkinWearer::Describe(eng::Fields& f) {
  f("_character", _character);
  f("_skinController", _skinController);
  f("_objectsSkinController", _objectsSkinController);
  f("_teamLook", _teamLook);
}

void CrowdSkinWearer::OnCreated() {
  eng::Node& node = GetNode();
  // References set in content win; the node is searched only for the empty ones.
  if (!_character) _character = node.GetComponent<CharacterBase>();
  if (!_skinController) _skinController = node.GetComponent<CharacterSkinController>();
  if (!_objectsSkinController) _objectsSkinController = node.GetComponent<CharacterObjectsSkinController>();
  if (!_teamLook) _teamLook = node.GetComponent<CharacterTeamLook>();
  if (CharacterBase* character = _character.Get()) {
    _teamChanged = character->OnCharacterTeamChanged.Add(this, &CrowdSkinWearer::OnTeamChanged);
    _killed = character->OnCharacterKilled.Add([this](CharacterBase&) { _isDead = true; });
  }
}

bool CrowdSkinWearer::IsLivingMember() const {
  CharacterBase* character = _character.Get();
  return character && !_isDead && character->GetCharacterTeam() == CharacterTeam::Player;
}

// Refresh asks the character for its team instead of using newTeam, so the character must already
// hold the new team when it raises this event.
void CrowdSkinWearer::OnTeamChanged(CharacterTeam, CharacterTeam newTeam, CharacterBase&) {
  if (_isDead) return;
  if (newTeam == CharacterTeam::Player && !_skinChanged) {
    // Only members ask the store, so free figures and guards never create it.
    _skinChanged = DefaultSkinResourceHandler::Instance().OnChangeUsedSkin.Add([this](DefaultSkinReward*) {
      // The subscription outlasts membership, hence the test. Refresh reads the store again rather
      // than taking the skin from the event.
      if (IsLivingMember()) Refresh();
    });
  }
  Refresh();
}

void CrowdSkinWearer::Refresh() {
  if (_isDead) return;
  if (!IsLivingMember()) {
    // A figure that wears nothing from here is left alone, without a needless repaint.
    if (_dressed) WearOwnLook();
    return;
  }
  DefaultSkinReward* skin = DefaultSkinResourceHandler::Instance().UsedSkinReward();
  if (!skin || skin->IsDefault()) {
    // The character's own default skin stands for the default look when it has one.
    CharacterBase* character = _character.Get();
    DefaultSkinReward* own = character ? character->DefaultSkin() : nullptr;
    // An own skin with parts is put on. One that is the worn skin itself, or that has no parts,
    // falls through to the own look.
    if (own && own != skin && !own->SkinInfo().SkinElements.empty()) {
      Wear(own);
      return;
    }
    WearOwnLook();
    return;
  }
  Wear(skin);
}

void CrowdSkinWearer::Wear(DefaultSkinReward* skin) {
  CharacterSkinController* parts = _skinController.Get();
  if (parts) {
    if (skin->SkinInfo().SkinElements.empty()) {
      // A skin of props only: the figure keeps its own parts in the team's colours.
      parts->RestoreOwnLook();
      if (CharacterTeamLook* look = _teamLook.Get())
        if (CharacterBase* character = _character.Get()) look->Apply(character->GetCharacterTeam());
    } else {
      parts->SetSkin(&skin->SkinInfo(), true);
    }
  }
  if (CharacterObjectsSkinController* props = _objectsSkinController.Get()) {
    // Cleared first so that props of the previous skin do not stay on.
    props->Clear();
    props->SetSkin(&skin->ObjectSkin());
  }
  _worn = skin;
  _dressed = true;
}

void CrowdSkinWearer::WearOwnLook() {
  // The parts come back before the colours are applied, so the paint meets the restored parts.
  if (CharacterSkinController* parts = _skinController.Get()) parts->RestoreOwnLook();
  if (CharacterObjectsSkinController* props = _objectsSkinController.Get()) props->Clear();
  if (CharacterTeamLook* look = _teamLook.Get())
    if (CharacterBase* character = _character.Get()) look->Apply(character->GetCharacterTeam());
  _worn.Reset();
  _dressed = false;
}

}  // namespace game
