#pragma once
// Small values the sound service and its callers share: the two kinds of clips and how one
// is played.
namespace game {

enum class ClipType { AudioTrack = 0, Sfx = 1 };

struct PlaybackSettings {
  float _volume = 1.0f;  // 0..1
  bool _loop = false;

  PlaybackSettings() = default;
  PlaybackSettings(bool loop, float volume) : _volume(volume), _loop(loop) {}
  static PlaybackSettings Default() { return {false, 1.0f}; }
  static PlaybackSettings DefaultLoop() { return {true, 1.0f}; }
};

}  // namespace game
