#pragma once
// SoundDatabase: the clips the sound service can play, by name. Content lists resource paths
// of tracks and effects ("Sounds/Effects/coin_pickup.wav"); a clip's name is its file name
// without the extension. Clips load on first use, so making the service costs no decoding;
// a later path of the same name replaces an earlier one.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Ref.h"
#include "game/services/SoundTypes.h"

namespace eng {
class Fields;
}

namespace game {

class SoundDatabase {
 public:
  void Describe(eng::Fields& f);

  // Builds the name maps from the lists (and the picker lists).
  void Initialize();
  // The clip or nullptr: unknown name, unreadable file (logged by the loader) or another type.
  eng::AudioClip* GetAudio(ClipType type, std::string_view name);
  bool Has(ClipType type, std::string_view name) const;

  // Names for pickers, an empty entry first.
  const std::vector<std::string>& AvailableTrackNames() const { return _availableTrackNames; }
  const std::vector<std::string>& AvailableEffectsNames() const { return _availableEffectsNames; }

  static std::string ClipNameOfPath(std::string_view path);

  // Content.
  std::vector<std::string> audioTracks;   // resource paths of music tracks
  std::vector<std::string> soundEffects;  // resource paths of effects

 private:
  struct Entry {
    std::string path;
    eng::Ref<eng::AudioClip> clip;
    bool tried = false;  // loaded once or failed once: not read again
  };
  // Looked up by string_view without making a string: playing a sound does not allocate.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  using Map = std::unordered_map<std::string, Entry, NameHash, std::equal_to<>>;
  static void Fill(Map& map, std::vector<std::string>& names, const std::vector<std::string>& paths);

  std::vector<std::string> _availableTrackNames{""};
  std::vector<std::string> _availableEffectsNames{""};
  Map _tracks;
  Map _effects;
};

}  // namespace game
