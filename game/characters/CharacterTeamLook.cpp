/*
 * Tints a character's renderers from a table of looks, one colour set per team. Subscribe hooks
 * the team and death events and paints the current team; after that each team write goes through
 * OnTeamChanged to Apply, until a kill sets _isDead. Apply does not test _isDead itself, so a
 * direct call still repaints a dead character.
 */
#include "game/characters/CharacterTeamLook.h"
#include "engine/content/TypeRegistry.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "game/characters/CharacterBase.h"

namespace game {

ENG_COMPONENT(CharacterTeamLook);

CharacterTeamLook::~CharacterTeamLook() = default;

void CharacterTeamLook::Describe(eng::Fields& f) {
  f("_character", _character);
  f("_bodyRenderers", _bodyRenderers);
  f("_headRenderers", _headRenderers);
  f("_capRenderer", _capRenderer);
  f("_looks", _looks);
}

void CharacterTeamLook::OnCreated() { Subscribe(); }

void CharacterTeamLook::Subscribe() {
  _teamChanged.Reset();
  _killed.Reset();
  CharacterBase* character = _character ? _character.Get() : GetNode().GetComponent<CharacterBase>();
  if (!character) return;
  _teamChanged = character->OnCharacterTeamChanged.Add(this, &CharacterTeamLook::OnTeamChanged);
  // Subscribed at creation, so heard before the crowd's handler frees the dead member.
  _killed = character->OnCharacterKilled.Add(this, &CharacterTeamLook::OnKilled);
  // A team written before this subscription raised no event here, so it is painted now.
  Apply(character->GetCharacterTeam());
}

void CharacterTeamLook::OnTeamChanged(CharacterTeam, CharacterTeam newTeam, CharacterBase&) {
  if (!_isDead) Apply(newTeam);
}

const TeamLook* CharacterTeamLook::LookOf(CharacterTeam team) const {
  // When two looks name the same team, the first in the list is used.
  for (const TeamLook& look : _looks)
    if (look.Team == team) return &look;
  return nullptr;
}

void CharacterTeamLook::Apply(CharacterTeam team) {
  const TeamLook* look = LookOf(team);
  if (!look) return;
  for (auto& renderer : _bodyRenderers)
    if (renderer) renderer->SetColor(look->Body.ToVec4());
  for (auto& renderer : _headRenderers)
    if (renderer) renderer->SetColor(look->Head.ToVec4());
  if (eng::MeshRenderer* cap = _capRenderer.Get()) {
    cap->GetNode().SetActive(look->HasCap);
    if (look->HasCap) cap->SetColor(look->Cap.ToVec4());
  }
}

}  // namespace game
