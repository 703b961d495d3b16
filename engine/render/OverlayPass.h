#pragma once
// A pass the renderer draws after every camera, over the whole target: the interface
// toolkit draws its batched canvases through one, so render never knows ui. Draw runs with
// the target bound, depth testing off and alpha blending on; it may change GL state (the
// renderer sets what it needs again next frame).
#include <glm/glm.hpp>

namespace eng {

class Renderer;
struct RenderStats;

struct OverlayContext {
  glm::ivec2 viewportSize{0};  // pixels of the target, origin bottom-left
  bool gles = false;           // shaders built through ShaderProgram get the right header anyway
  RenderStats* stats = nullptr;  // add the pass's own draw calls and triangles here
  Renderer* renderer = nullptr;
};

class OverlayPass {
 public:
  virtual ~OverlayPass() = default;
  virtual void Draw(const OverlayContext& context) = 0;
  // Lower draws first; usually 0.
  virtual int Order() const { return 0; }
};

}  // namespace eng
