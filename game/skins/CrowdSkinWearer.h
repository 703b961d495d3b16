#pragma once
// CrowdSkinWearer: dresses a crowd member in the worn skin of the skin store. When the
// character joins the player's team it takes the worn skin; while it is a living member it
// follows every change of the worn skin at once; leaving the team alive gives back its own
// look. Free figures and guards keep theirs (they never ask the store), and a dead member
// keeps what it died in. A worn skin marked default means the character's own look: its
// own default skin when it has one, else the template's parts in its team's colours.
// Sits on the character's node after CharacterTeamLook, so it hears a team change after the
// team colours are painted. Must not know: the shop, the crowd.
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/characters/CharacterTeam.h"

namespace game {

class CharacterBase;
class CharacterObjectsSkinController;
class CharacterSkinController;
class CharacterTeamLook;
class DefaultSkinReward;

class CrowdSkinWearer : public eng::Component {
 public:
  ~CrowdSkinWearer() override;

  // Puts the worn skin on now (a living member) or the own look (anyone else).
  void Refresh();
  // The skin last put on; none for the character's own look.
  DefaultSkinReward* WornSkin() const { return _worn.Get(); }

  void OnCreated() override;
  void Describe(eng::Fields& f) override;

 private:
  void OnTeamChanged(CharacterTeam oldTeam, CharacterTeam newTeam, CharacterBase& character);
  void Wear(DefaultSkinReward* skin);
  void WearOwnLook();
  bool IsLivingMember() const;

  eng::Ref<CharacterBase> _character;  // empty: the character on this node
  eng::Ref<CharacterSkinController> _skinController;
  eng::Ref<CharacterObjectsSkinController> _objectsSkinController;
  eng::Ref<CharacterTeamLook> _teamLook;  // repaints the team colours for the own look
  eng::Ref<DefaultSkinReward> _worn;
  eng::Subscription _teamChanged, _killed, _skinChanged;
  bool _isDead = false;
  bool _dressed = false;  // something other than the own look is on
};

}  // namespace game
