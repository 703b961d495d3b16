#pragma once
// GameStateMusic: the music that goes with each game state (the menu's track, the level's
// track), played on the sound service's main unit when the state changes; a state without a
// track keeps whatever plays. It watches the state manager once per frame rather than
// subscribing, so it never brings the state manager into being before the game's start-up
// does. Lives on the sound service's node.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/GameState.h"
#include "game/services/SoundTypes.h"

namespace game {

class GameStateMusic : public eng::Component {
 public:
  struct StateTrack {
    GameState State = GameState::None;
    std::string Track;  // a track name of the sound database
    void Describe(eng::Fields& f);
  };

  void Describe(eng::Fields& f) override;
  void OnFrame() override;

  // Content, for components built in code.
  void SetStateTracks(std::vector<StateTrack> tracks) { _stateTracks = std::move(tracks); }

 private:
  std::vector<StateTrack> _stateTracks;
  PlaybackSettings _settings = PlaybackSettings::DefaultLoop();  // usually volume 0.8, looping
  GameState _seen = GameState::None;
};

}  // namespace game
