#include "engine/ui/UiGlRenderer.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/platform/Log.h"

namespace eng {

namespace {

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

GLuint Compile(GLenum kind, const std::string& source) {
  GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    Log::Error(std::string("UiGlRenderer: shader does not compile: ") + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// The GL objects are left to the context: the renderer may outlive it (a closed window),
// and deleting without a current context is an error.
UiGlRenderer::~UiGlRenderer() = default;

bool UiGlRenderer::Setup() {
  std::string header = _gles ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
  GLuint vs = Compile(GL_VERTEX_SHADER, header + VertexSource);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, header + FragmentSource);
  if (!vs || !fs) return false;
  _program = glCreateProgram();
  glAttachShader(_program, vs);
  glAttachShader(_program, fs);
  glLinkProgram(_program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(_program, GL_LINK_STATUS, &ok);
  if (!ok) {
    Log::Error("UiGlRenderer: the interface shader does not link");
    return false;
  }
  _screenLocation = glGetUniformLocation(_program, "uScreen");
  glUseProgram(_program);
  glUniform1i(glGetUniformLocation(_program, "uTexture"), 0);

  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glGenBuffers(1, &_ibo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
  GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
  return true;
}

void UiGlRenderer::Upload(const UiTexture& texture) {
  if (texture.backendId == 0) {
    GLuint id = 0;
    glGenTextures(1, &id);
    texture.backendId = id;
  }
  glBindTexture(GL_TEXTURE_2D, texture.backendId);
  if (texture.backendVersion == texture.Version()) return;
  GLint filter = texture.Smooth() ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.Pixels().data());
  texture.backendVersion = texture.Version();
}

void UiGlRenderer::Draw(const UiDrawList& list, int viewportWidth, int viewportHeight) {
  _drawCalls = 0;
  if (_failed) return;
  if (!_ready) {
    if (!Setup()) {
      _failed = true;
      return;
    }
    _ready = true;
  }
  auto& released = UiTexture::Released();
  if (!released.empty()) {
    glDeleteTextures(static_cast<GLsizei>(released.size()), released.data());
    released.clear();
  }
  if (list.indices.empty()) return;

  GLboolean depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE), blend = glIsEnabled(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, viewportWidth, viewportHeight);

  glUseProgram(_program);
  glUniform2f(_screenLocation, static_cast<float>(viewportWidth), static_cast<float>(viewportHeight));
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  size_t vbytes = list.vertices.size() * sizeof(UiVertex);
  if (vbytes > _vboBytes) {
    _vboBytes = vbytes * 2;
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

  glActiveTexture(GL_TEXTURE0);
  for (const UiBatch& batch : list.batches) {
    if (!batch.texture || batch.indexCount == 0) continue;
    Upload(*batch.texture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
    ++_drawCalls;
  }
  glBindVertexArray(0);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
  if (!blend) glDisable(GL_BLEND);
}

}  // namespace eng
