/*
 * Turns shapes in canvas units into one indexed mesh in screen pixels. Alpha is applied when a
 * vertex is added, texture and clip when a triangle is, so all three must be set before the shape.
 * Triangles keep their order, and a change of texture or clip starts a new batch.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/ui/GlyphAtlas.h"

namespace eng {

void UiMeshBuilder::SetTexture(Texture* texture) {
  // Plain colour shares the glyph atlas (it holds a white block), so text and flat panels
  // batch together.
  if (!texture) texture = &GlyphAtlas::Shared().AtlasTexture();
  _texture = texture;
  _textureSet = true;
}

uint32_t UiMeshBuilder::Vertex(glm::vec2 p, glm::vec2 uv, const Color& color) {
  // Triangle does not choose a default texture itself, so this must happen before the first one.
  if (!_textureSet) SetTexture(nullptr);
  Color c = color;
  c.a *= _alpha;
  // Flips y: at scale 2 on a 1080 pixel screen, canvas y 100 lands at 1080 - 200 = 880.
  _list.vertices.push_back({{p.x * _scale, _screenHeight - p.y * _scale}, uv, PackColor(c)});
  return static_cast<uint32_t>(_list.vertices.size() - 1);
}

void UiMeshBuilder::ClipTo(const UiRect& canvasRect) {
  // Canvas y runs up, screen pixels run down from the top.
  UiRect pixels{{canvasRect.min.x * _scale, _screenHeight - canvasRect.max.y * _scale},
                {canvasRect.max.x * _scale, _screenHeight - canvasRect.min.y * _scale}};
  // Nested clips can only shrink; to widen again, restore a saved state with SetClip.
  if (_clip.clipped) {
    pixels.min = glm::max(pixels.min, _clip.pixels.min);
    pixels.max = glm::min(pixels.max, _clip.pixels.max);
  }
  pixels.max = glm::max(pixels.max, pixels.min);  // no overlap: an empty rectangle
  _clip = {true, pixels};
}

glm::vec2 UiMeshBuilder::WhiteUv() { return GlyphAtlas::Shared().WhiteUv(); }

void UiMeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
  // Rectangles are compared only when both sides are clipped.
  const bool sameClip = !_list.batches.empty() && _list.batches.back().clipped == _clip.clipped &&
                        (!_clip.clipped || (_list.batches.back().clip.min == _clip.pixels.min &&
                                            _list.batches.back().clip.max == _clip.pixels.max));
  if (_list.batches.empty() || _list.batches.back().texture != _texture || !sameClip) {
    // Starts empty at the current end of the indices, before the three below are added.
    _list.batches.push_back({_texture, static_cast<uint32_t>(_list.indices.size()), 0, _clip.clipped, _clip.pixels});
  }
  _list.indices.push_back(a);
  _list.indices.push_back(b);
  _list.indices.push_back(c);
  _list.batches.back().indexCount += 3;
}

void UiMeshBuilder::Quad(const UiRect& r, const UiRect& uv, const Color& color) {
  uint32_t a = Vertex(r.min, uv.min, color);
  uint32_t b = Vertex({r.min.x, r.max.y}, {uv.min.x, uv.max.y}, color);
  uint32_t c = Vertex(r.max, uv.max, color);
  uint32_t d = Vertex({r.max.x, r.min.y}, {uv.max.x, uv.min.y}, color);
  Triangle(a, b, c);
  Triangle(a, c, d);
}

}  // namespace eng
