#pragma once
// Paints a character in its team's colours whenever its team is written: the body parts in
// the body colour, the head in the head colour, and a cap shown only for teams that wear one
// (guards). Content lists one look per team; a team without a look keeps the colours it has.
// A dead character keeps the colours it died in (the crowd frees its dead members, and a
// grey body would read as a free figure).
// Sits on the character's node, subscribes at creation so the start team set by Initialize
// is painted too. Must not know: skins (they swap meshes; this only tints).
#include <vector>

#include "engine/content/Color.h"
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/characters/CharacterTeam.h"

namespace eng {
class MeshRenderer;
class Node;
}  // namespace eng

namespace game {

class CharacterBase;

struct TeamLook {
  CharacterTeam Team = CharacterTeam::None;
  eng::Color Body;
  eng::Color Head;
  bool HasCap = false;
  eng::Color Cap;

  void Describe(eng::Fields& f) {
    f("Team", Team);
    f("Body", Body);
    f("Head", Head);
    f("HasCap", HasCap);
    f("Cap", Cap);
  }
};

class CharacterTeamLook : public eng::Component {
 public:
  ~CharacterTeamLook() override;

  // Paints the look of `team` (nothing when content has none for it).
  void Apply(CharacterTeam team);
  const TeamLook* LookOf(CharacterTeam team) const;

  std::vector<TeamLook>& Looks() { return _looks; }

  void OnCreated() override;
  void Describe(eng::Fields& f) override;

 private:
  void Subscribe();
  void OnTeamChanged(CharacterTeam oldTeam, CharacterTeam newTeam, CharacterBase& character);
  void OnKilled(CharacterBase&) { _isDead = true; }

  eng::Ref<CharacterBase> _character;  // empty: the character on this node
  std::vector<eng::Ref<eng::MeshRenderer>> _bodyRenderers;
  std::vector<eng::Ref<eng::MeshRenderer>> _headRenderers;
  eng::Ref<eng::MeshRenderer> _capRenderer;  // its node is switched on for teams with a cap
  std::vector<TeamLook> _looks;
  eng::Subscription _teamChanged, _killed;
  bool _isDead = false;
};

}  // namespace game
