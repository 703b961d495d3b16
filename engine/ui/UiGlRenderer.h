#pragma once
// Internal: draws a UiDrawList with GL into the current target, one draw call per batch,
// alpha-blended, without depth or culling. Built on render's ShaderProgram (one source for
// GL 3.3 core and GL ES 3.0) and Texture (uploads what changed, survives a new context);
// its own vertex buffers are remade when the context they were made in is gone. Only the
// UI system uses it.
#include <cstdint>

#include "engine/render/ShaderProgram.h"
#include "engine/ui/UiDrawList.h"

namespace eng {

class UiGlRenderer {
 public:
  UiGlRenderer() = default;
  ~UiGlRenderer();
  UiGlRenderer(const UiGlRenderer&) = delete;
  UiGlRenderer& operator=(const UiGlRenderer&) = delete;

  // Returns the draw calls made.
  int Draw(const UiDrawList& list, int viewportWidth, int viewportHeight);

 private:
  bool Setup();
  void ReleaseBuffers();

  ShaderProgram _program;
  bool _failed = false;
  uint32_t _vao = 0, _vbo = 0, _ibo = 0;
  int _screenLocation = -1;
  size_t _vboBytes = 0, _iboBytes = 0;
};

}  // namespace eng
