/*
 * Turns a finished UiDrawList into GL draw calls. Draw builds the shader, vertex array and buffers
 * through Setup when the program is not valid, which covers both the first call and a new context.
 * It then uploads all vertices and indices once and walks the batches in list order, so later
 * batches land on top of earlier ones. All of it needs a current GL context.
 */
#include "engine/ui/UiGlRenderer.h"

#include "engine/render/GlHeader.h"

#include <cmath>
#include <cstddef>

#include "engine/platform/Log.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

// Maps positions measured from the top-left corner, y down, to clip space, where y runs up. On a
// 1080 x 1920 target the point (540, 480) becomes x = 0 and y = 1 - 0.25 * 2 = 0.5.
const char* VertexSource = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* FragmentSource = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

UiGlRenderer::~UiGlRenderer() {
  // Buffers of a context that is gone are gone with it; deleting them would hit another.
  if (_program.Valid()) ReleaseBuffers();
}

void UiGlRenderer::ReleaseBuffers() {
  if (_vao) glDeleteVertexArrays(1, &_vao);
  if (_vbo) glDeleteBuffers(1, &_vbo);
  if (_ibo) glDeleteBuffers(1, &_ibo);
  // Zeroed names and sizes make a second call harmless and keep the sizes true to the stores that
  // exist.
  _vao = _vbo = _ibo = 0;
  _vboBytes = _iboBytes = 0;
}

bool UiGlRenderer::Setup() {
  // A new context: the old names mean nothing in it.
  _vao = _vbo = _ibo = 0;
  // Sizes of 0 force the next Draw to allocate both stores before it writes to them.
  _vboBytes = _iboBytes = 0;
  if (!_program.Build("Interface", VertexSource, FragmentSource)) return false;
  _screenLocation = _program.Location("uScreen");
  _program.Use();
  // Unit 0 matches the Bind(0) that Draw does for each batch's texture.
  _program.Set(_program.Location("uTexture"), 0);

  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glGenBuffers(1, &_ibo);
  // The vertex array is bound first because it records the index buffer binding and the attribute
  // layout set below.
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
  GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  // Normalized bytes: 255 reaches the shader as 1.0 and 51 as 0.2.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
  return true;
}

int UiGlRenderer::Draw(const UiDrawList& list, int viewportWidth, int viewportHeight) {
  if (list.indices.empty() || viewportWidth <= 0 || viewportHeight <= 0) return 0;
  if (!_program.Valid()) {
    if (_failed) return 0;  // logged once when the shader failed
    if (!Setup()) {
      _failed = true;
      Log::Error("Interface: cannot draw, the interface shader did not build");
      return 0;
    }
  }

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // radial fills wind both ways
  glEnable(GL_BLEND);
  // Alpha has its own source factor of one, so coverage adds up properly in the target: alpha 0.5
  // over an empty target leaves 0.5, where GL_SRC_ALPHA would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, viewportWidth, viewportHeight);

  _program.Use();
  _program.Set(_screenLocation, glm::vec2(static_cast<float>(viewportWidth), static_cast<float>(viewportHeight)));
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  size_t vbytes = list.vertices.size() * sizeof(UiVertex);
  // With 10000 bytes needed and a smaller store, 20000 are allocated, and later lists up to that
  // size only overwrite the front of it.
  if (vbytes > _vboBytes) {
    _vboBytes = vbytes * 2;  // room to grow without a new store every frame
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vboBytes), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), list.vertices.data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
  size_t ibytes = list.indices.size() * sizeof(uint32_t);
  if (ibytes > _iboBytes) {
    _iboBytes = ibytes * 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_iboBytes), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), list.indices.data());

  int calls = 0;
  for (const UiBatch& batch : list.batches) {
    // Skipped batches are not counted in the result.
    if (!batch.texture || batch.indexCount == 0) continue;
    if (batch.clipped) {
      if (batch.clip.Width() <= 0.0f || batch.clip.Height() <= 0.0f) continue;
      // The batch's rectangle runs down from the top; GL's scissor runs up from the bottom.
      glEnable(GL_SCISSOR_TEST);
      // With a viewport 1920 high, a clip from y = 100 to 300 gets its lower edge at 1920 - 300 =
      // 1620 and a height of 200.
      glScissor(static_cast<GLint>(std::floor(batch.clip.min.x)),
                static_cast<GLint>(std::floor(static_cast<float>(viewportHeight) - batch.clip.max.y)),
                static_cast<GLsizei>(std::ceil(batch.clip.Width())), static_cast<GLsizei>(std::ceil(batch.clip.Height())));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    batch.texture->Bind(0);
    // firstIndex counts indices while GL wants a byte offset: index 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
    ++calls;
  }
  // Scissoring would also cut later clears and draws, so it must not stay on after the last
  // clipped batch.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  return calls;
}

}  // namespace eng
