#pragma once
// The interface of one frame as a single mesh in screen pixels, cut into batches that share
// a texture. The UI system refills it every frame (buffers are kept, so a steady frame does
// not allocate); the GL back end draws it. Visuals append through UiMeshBuilder, which
// works in canvas units and converts.
#include <cstdint>
#include <vector>

#include "engine/ui/UiTypes.h"

namespace eng {

class Texture;

struct UiBatch {
  Texture* texture = nullptr;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  // Drawn only inside this rectangle of screen pixels (origin top-left, y down) when set.
  bool clipped = false;
  UiRect clip;
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiBatch> batches;
  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
};

class UiMeshBuilder {
 public:
  UiMeshBuilder(UiDrawList& list, float scaleFactor, float screenHeight)
      : _list(list), _scale(scaleFactor), _screenHeight(screenHeight) {}

  // Everything appended until the next call samples this texture and has its alpha
  // multiplied (canvas groups). A null texture means the shared white pixel.
  void SetTexture(Texture* texture);
  void SetAlphaMultiplier(float alpha) { _alpha = alpha; }
  // Everything appended from now on is cut to this canvas rectangle (intersected with the
  // clip already set); ClearClip draws unclipped again. Clip() is the current one, for
  // restoring after a masked branch.
  void ClipTo(const UiRect& canvasRect);
  struct ClipState {
    bool clipped = false;
    UiRect pixels;
  };
  ClipState Clip() const { return _clip; }
  void SetClip(const ClipState& clip) { _clip = clip; }
  void ClearClip() { _clip = {}; }

  // Index of the vertex, for Triangle.
  uint32_t Vertex(glm::vec2 canvasPoint, glm::vec2 uv, const Color& color);
  void Triangle(uint32_t a, uint32_t b, uint32_t c);
  void Quad(const UiRect& canvasRect, const UiRect& uv, const Color& color);

  // Where the white block sits in the shared texture (for untextured shapes).
  static glm::vec2 WhiteUv();
  float ScaleFactor() const { return _scale; }
  UiDrawList& List() { return _list; }

 private:
  UiDrawList& _list;
  float _scale;
  float _screenHeight;
  float _alpha = 1.0f;
  Texture* _texture = nullptr;
  bool _textureSet = false;
  ClipState _clip;
};

}  // namespace eng
