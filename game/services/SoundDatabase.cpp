/*
 * Turns the two lists of resource paths into maps from clip name to entry, then answers lookups
 * from them. Initialize has to run after the lists are filled and before the first lookup, since
 * until then both maps are empty. GetAudio loads a clip on its first request and keeps the
 * reference in its entry, which later requests reuse.
 */
#include "game/services/SoundDatabase.h"

#include "engine/content/Fields.h"
#include "engine/content/Resources.h"

namespace game {

void SoundDatabase::Describe(eng::Fields& f) {
  f("audioTracks", audioTracks);
  f("soundEffects", soundEffects);
}

std::string SoundDatabase::ClipNameOfPath(std::string_view path) {
  std::string name(path);
  if (auto slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
  // Only the last extension goes: "coin.v2.wav" gives "coin.v2". A leading dot stays, so ".wav" is
  // not cut to an empty name.
  if (auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

void SoundDatabase::Fill(Map& map, std::vector<std::string>& names, const std::vector<std::string>& paths) {
  map.clear();
  names.assign(1, std::string());
  for (const std::string& path : paths) {
    std::string name = ClipNameOfPath(path);
    if (name.empty()) continue;
    // A repeated name keeps its first place in the picker list: "A/hit.wav" then "B/hit.wav" lists
    // "hit" once and loads B's file.
    if (!map.contains(name)) names.push_back(name);
    map[name] = Entry{path, {}, false};
  }
}

void SoundDatabase::Initialize() {
  Fill(_tracks, _availableTrackNames, audioTracks);
  Fill(_effects, _availableEffectsNames, soundEffects);
}

bool SoundDatabase::Has(ClipType type, std::string_view name) const {
  const Map* map = type == ClipType::AudioTrack ? &_tracks : type == ClipType::Sfx ? &_effects : nullptr;
  return map && map->find(name) != map->end();
}

eng::AudioClip* SoundDatabase::GetAudio(ClipType type, std::string_view name) {
  Map* map = type == ClipType::AudioTrack ? &_tracks : type == ClipType::Sfx ? &_effects : nullptr;
  if (!map) return nullptr;
  auto it = map->find(name);
  if (it == map->end()) return nullptr;
  Entry& entry = it->second;
  // Loaded again after the resources were released (tests unload everything between runs).
  if (!entry.clip && (!entry.tried || entry.clip.WasSet())) {
    // Set before the load, so a file that fails is still marked as tried.
    entry.tried = true;
    entry.clip = eng::Resources::Load<eng::AudioClip>(entry.path);
  }
  return entry.clip.Get();
}

}  // namespace game
