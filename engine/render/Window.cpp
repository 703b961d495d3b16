/*
 * Opens an SDL window with a GL context of the requested kind and keeps the pair alive for as long
 * as the object lives. Create sets the context attributes, opens the window, makes the context,
 * checks that the driver gave the right dialect and only then announces it through
 * gl::BeginContext; the destructor undoes this in reverse. Each frame, ProcessEvents drains SDL's
 * queue through HandleEvent, which feeds the listeners first and then turns quit, focus and
 * background events into scene state. The size queries keep window units and pixels apart, since
 * the two differ on high-density displays.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include "engine/platform/Log.h"
#include "engine/render/RenderInternal.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

// Must run before SDL_CreateWindow, because SDL picks the window's pixel format from these values.
// The reset drops whatever an earlier window asked for.
void SetContextAttributes(GraphicsApi api) {
  SDL_GL_ResetAttributes();
  if (api == GraphicsApi::Gles30) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

const char* ApiName(GraphicsApi api) { return api == GraphicsApi::Gles30 ? "GL ES 3.0" : "GL 3.3 core"; }

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowDesc& desc) {
  if (desc.width <= 0 || desc.height <= 0) {
    Log::Error("Window: size " + std::to_string(desc.width) + "x" + std::to_string(desc.height) +
               " is not positive");
    return nullptr;
  }
  // SDL counts these calls, so every success needs one matching SDL_QuitSubSystem: on the failure
  // paths below, or in the destructor once a Window exists.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("Window: SDL video could not start: ") + SDL_GetError());
    return nullptr;
  }
  SetContextAttributes(desc.api);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (desc.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (desc.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* sdlWindow = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, desc.width, desc.height, flags);
  if (!sdlWindow) {
    Log::Error(std::string("Window: SDL could not open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
  if (!context) {
    // The message is built before the cleanup calls, which could replace SDL's last error.
    Log::Error(std::string("Window: no ") + ApiName(desc.api) + " context (video driver " +
               SDL_GetCurrentVideoDriver() + "): " + SDL_GetError());
    SDL_DestroyWindow(sdlWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // From here the object owns both handles, so an early return needs no manual cleanup.
  // _contextLive stays false until BeginContext has run, which keeps the destructor from ending a
  // context that was never begun.
  std::unique_ptr<Window> window(new Window());
  window->_window = sdlWindow;
  window->_context = context;
  window->_api = desc.api;
  window->_fullscreen = desc.fullscreen;
  SDL_GL_MakeCurrent(sdlWindow, context);
  // The context can be newer than asked for; what matters is that it speaks the right dialect.
#ifdef __EMSCRIPTEN__
  // WebGL2 is the only context the browser build asks for.
  const bool es = true;
  const bool tooOld = desc.api != GraphicsApi::Gles30;
#else
  const bool es = !epoxy_is_desktop_gl();
  // epoxy gives the version as major times ten plus minor: ES 2.0 reads as 20 and is refused, ES
  // 3.2 reads as 32 and passes.
  const bool tooOld = epoxy_gl_version() < 30;
#endif
  if (es != (desc.api == GraphicsApi::Gles30) || tooOld) {
    Log::Error(std::string("Window: asked for ") + ApiName(desc.api) + ", the driver gave " +
               reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return nullptr;  // the destructor releases context and window
  }
  gl::BeginContext(es);
  window->_contextLive = true;
  // A hidden window does not wait for the display, so off-screen frames run as fast as they can be
  // drawn.
  SDL_GL_SetSwapInterval(desc.vsync && !desc.hidden ? 1 : 0);
  window->_contextDescription = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) +
                                " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  Log::Info("Window: " + window->_contextDescription + " (" + SDL_GetCurrentVideoDriver() + ")");
  return window;
}

// EndContext comes while the context still exists, and the context goes before the window it was
// made for.
Window::~Window() {
  if (_context) {
    if (_contextLive) gl::EndContext();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  }
  if (_window) {
    SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

// Returns false once a quit or close event was seen, but still handles the rest of the queue
// first.
bool Window::ProcessEvents(Scene& scene) {
  bool keepRunning = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(&event, &scene, keepRunning);
  return keepRunning;
}

// Without a scene, focus and background events reach only the listeners; quitting and F11 work as
// usual.
bool Window::ProcessEvents() {
  bool keepRunning = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(&event, nullptr, keepRunning);
  return keepRunning;
}

void Window::HandleEvent(const void* raw, Scene* scene, bool& keepRunning) {
  const auto& event = *static_cast<const SDL_Event*>(raw);
  // Listeners may remove themselves while called: walk a count taken up front, by index.
  for (size_t i = 0, n = _listeners.size(); i < n && i < _listeners.size(); ++i) _listeners[i].call(raw);

  auto quit = [&] {
    // Pause hooks run before the app goes, so progress is saved as on a phone's close.
    if (scene) scene->SetPaused(true);
    keepRunning = false;
  };
  switch (event.type) {
    case SDL_QUIT:
      quit();
      break;
    case SDL_WINDOWEVENT:
      // SDL also sends SDL_QUIT when the last window closes, so quit can run twice for one click;
      // the second run just repeats the same settings.
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit();
      if (scene && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) scene->SetFocused(false);
      if (scene && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) scene->SetFocused(true);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      if (scene) scene->SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      if (scene) scene->SetPaused(false);
      break;
    case SDL_KEYDOWN:
      // Key repeats are skipped, or holding F11 would flip the mode back and forth.
      if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullscreen();
      break;
    default:
      break;
  }
}

// Ids count up and are not reused after a removal, so an old id cannot remove a newer listener.
int Window::AddEventListener(EventListener listener) {
  int id = _nextListenerId++;
  _listeners.push_back({id, std::move(listener)});
  return id;
}

void Window::RemoveEventListener(int id) {
  std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
}

// Uses the desktop's own resolution rather than a mode switch. _fullscreen changes only on
// success, so it keeps matching the real window.
void Window::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(_window),
                              fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Window: fullscreen switch failed: ") + SDL_GetError());
    return;
  }
  _fullscreen = fullscreen;
}

glm::ivec2 Window::Size() const {
  glm::ivec2 s{0};
  SDL_GetWindowSize(static_cast<SDL_Window*>(_window), &s.x, &s.y);
  return s;
}

// In pixels, unlike Size; falls back to the window size when SDL reports an empty drawable.
glm::ivec2 Window::DrawableSize() const {
  glm::ivec2 s{0};
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &s.x, &s.y);
  if (s.x <= 0 || s.y <= 0) s = Size();
  return s;
}

// Pixels per window unit, taken from the width: a drawable 1600 wide in a window 800 wide gives 2.
// A zero width gives 1 instead of dividing by zero.
float Window::PixelScale() const {
  glm::ivec2 points = Size();
  return points.x > 0 ? static_cast<float>(DrawableSize().x) / static_cast<float>(points.x) : 1.0f;
}

void Window::MakeCurrent() {
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(_window), static_cast<SDL_GLContext>(_context));
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window)); }

}  // namespace eng
