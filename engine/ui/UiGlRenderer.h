#pragma once
// Internal: draws a UiDrawList with GL into the current context (GL 3.3 core or GL ES 3.0;
// the same shader sources with the version header of each). Alpha-blended, no depth, no
// culling; the GL state it changes is put back. Creates its GL objects on first use, so it
// must be made and used with a context current. Only the UI system uses it.
#include <cstdint>

#include "engine/ui/UiDrawList.h"

namespace eng {

class UiGlRenderer {
 public:
  explicit UiGlRenderer(bool gles) : _gles(gles) {}
  ~UiGlRenderer();
  UiGlRenderer(const UiGlRenderer&) = delete;
  UiGlRenderer& operator=(const UiGlRenderer&) = delete;

  void Draw(const UiDrawList& list, int viewportWidth, int viewportHeight);
  // Draw calls of the last Draw (one per batch).
  int LastDrawCalls() const { return _drawCalls; }

 private:
  bool Setup();
  void Upload(const UiTexture& texture);

  bool _gles;
  bool _ready = false;
  bool _failed = false;
  uint32_t _program = 0, _vao = 0, _vbo = 0, _ibo = 0;
  int _screenLocation = -1;
  size_t _vboBytes = 0, _iboBytes = 0;
  int _drawCalls = 0;
};

}  // namespace eng
