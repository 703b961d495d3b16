#pragma once
// The game's window: an SDL2 window with its GL context (desktop GL 3.3 core or GL ES 3.0).
// The app creates one, hands it to the Renderer and pumps ProcessEvents once a frame. Raw
// SDL events go out to listeners as `const void*` (an SDL_Event), so the input module can read
// them without render knowing input and without SDL in this header.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class Scene;

enum class GraphicsApi { Gl33, Gles30 };

struct WindowDesc {
  int width = 540;          // window size in screen points; portrait by default
  int height = 960;
  std::string title = "Crowdlock";
  bool resizable = true;
  bool highDpi = true;      // ask for a drawable in device pixels
  bool hidden = false;      // tests and screenshots render without showing a window
  bool fullscreen = false;
  bool vsync = true;
  GraphicsApi api = GraphicsApi::Gl33;
};

class Window {
 public:
  using EventListener = std::function<void(const void* sdlEvent)>;

  // Null (and the reason logged) when SDL video or the GL context cannot be had.
  static std::unique_ptr<Window> Create(const WindowDesc& desc);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Pumps SDL events: forwards each to the listeners, handles resize, focus, F11 and
  // closing. Closing pauses the scene (its pause hooks run) and returns false: time to quit.
  bool ProcessEvents(Scene& scene);
  // Same, for callers without a scene (tools).
  bool ProcessEvents();

  // Returns an id for RemoveEventListener.
  int AddEventListener(EventListener listener);
  void RemoveEventListener(int id);

  void SetFullscreen(bool fullscreen);
  bool Fullscreen() const { return _fullscreen; }
  void ToggleFullscreen() { SetFullscreen(!_fullscreen); }

  // Size in screen points (what SDL reports for mouse events) and of the drawable in pixels.
  glm::ivec2 Size() const;
  glm::ivec2 DrawableSize() const;
  // Drawable pixels per screen point (2 on a retina display); pointer positions times this
  // are in the pixels the cameras use.
  float PixelScale() const;

  GraphicsApi Api() const { return _api; }
  bool IsGles() const { return _api == GraphicsApi::Gles30; }
  // "OpenGL ES 3.2 Mesa ..." and the like, for the log and the developer overlay.
  const std::string& ContextDescription() const { return _contextDescription; }

  void MakeCurrent();
  void SwapBuffers();
  // The SDL_Window*, for the few engine modules that need it (text input, safe area).
  void* NativeHandle() const { return _window; }

 private:
  Window() = default;
  void HandleEvent(const void* event, Scene* scene, bool& keepRunning);

  void* _window = nullptr;   // SDL_Window*
  void* _context = nullptr;  // SDL_GLContext
  GraphicsApi _api = GraphicsApi::Gl33;
  bool _fullscreen = false;
  bool _contextLive = false;  // this window's context is the live generation
  std::string _contextDescription;
  struct Listener {
    int id;
    EventListener call;
  };
  std::vector<Listener> _listeners;
  int _nextListenerId = 1;
};

}  // namespace eng
