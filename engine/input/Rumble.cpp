/*
 * Finds a game controller that can rumble and keeps it open in g_controller for later calls.
 * IsAvailable and Play both go through Controller(), so either one may start the SDL subsystem or
 * open a device.
 */
#include "engine/input/Rumble.h"

#include <SDL.h>

#include <algorithm>

namespace eng {
namespace {

SDL_GameController* g_controller = nullptr;

// The open controller, reopened when it was unplugged; nullptr when none can rumble.
SDL_GameController* Controller() {
  if (g_controller && SDL_GameControllerGetAttached(g_controller)) return g_controller;
  if (g_controller) {
    // The handle of an unplugged controller must be closed before the search for another one
    // begins.
    SDL_GameControllerClose(g_controller);
    g_controller = nullptr;
  }
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
  SDL_GameControllerUpdate();
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* c = SDL_GameControllerOpen(i);
    if (!c) continue;
    if (SDL_GameControllerHasRumble(c)) return g_controller = c;
    // Controllers without rumble are closed again, so only the chosen one stays open.
    SDL_GameControllerClose(c);
  }
  return nullptr;
}

// Scales 0..1 to SDL's 16-bit range; clamping first keeps the conversion from overflowing.
Uint16 Motor(float strength) { return static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF); }

}  // namespace

bool Rumble::IsAvailable() { return Controller() != nullptr; }

bool Rumble::Play(float lowStrength, float highStrength, uint32_t milliseconds) {
  SDL_GameController* c = Controller();
  if (!c || milliseconds == 0) return false;
  return SDL_GameControllerRumble(c, Motor(lowStrength), Motor(highStrength), milliseconds) == 0;
}

}  // namespace eng
