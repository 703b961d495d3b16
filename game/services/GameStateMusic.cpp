/*
 * Polls the game state each frame and, when it changes, starts the track listed for it on the main
 * music player. The first entry that matches the state wins.
 */
#include "game/services/GameStateMusic.h"

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "game/core/GameStateManager.h"
#include "game/services/SoundManager.h"

namespace game {

void GameStateMusic::StateTrack::Describe(eng::Fields& f) {
  f("State", State);
  f("Track", Track);
}

void GameStateMusic::Describe(eng::Fields& f) {
  f("_stateTracks", _stateTracks);
  // Holds a reference, so values read through this local adapter land directly in _settings.
  struct SettingsFields {
    PlaybackSettings& settings;
    void Describe(eng::Fields& fields) {
      fields("_volume", settings._volume);
      fields("_loop", settings._loop);
    }
  } settings{_settings};
  f("_settings", settings);
}

void GameStateMusic::OnFrame() {
  GameStateManager* states = GameStateManager::TryGetInstance();
  if (!states) return;
  const GameState state = states->GetGameState();
  if (state == _seen) return;
  // Recorded before the search, so a state without an entry is looked up once and leaves the
  // current music playing.
  _seen = state;
  for (const StateTrack& entry : _stateTracks) {
    if (entry.State != state) continue;
    SoundManager& sound = SoundManager::Instance();
    AudioSourceUnit* main = sound.Pool().TrackUnitFirst();
    // Already the music of this state (the level manager may have started it): let it run.
    if (main && main->IsPlaying() && !main->IsStopping() && main->Name() == entry.Track) return;
    sound.PlayMainAudio(entry.Track, _settings);
    return;
  }
}

ENG_COMPONENT(GameStateMusic);

}  // namespace game
