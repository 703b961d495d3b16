/*
 * Compiles a vertex and a fragment source into one GL program and sets its uniforms. Build drops
 * the old program, compiles both stages, links them, and stores the program together with the
 * generation of the context it was made in. Valid and Release compare that generation with the
 * live one, so a program from a lost context is neither reported usable nor deleted. The setters
 * write to whichever program is current, so call Use first.
 */
#include "engine/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/Log.h"
#include "engine/render/RenderInternal.h"

namespace eng {

namespace {

// Returns a shader the caller must delete, or 0 after logging the driver's message.
GLuint Compile(std::string_view name, GLenum stage, std::string_view body) {
  std::string source = ShaderProgram::VersionHeader();
  // Restarts line numbering after the header, so driver messages count lines from the top of the
  // body.
  source += "#line 1\n";
  source += body;
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetShaderInfoLog(shader, sizeof(info), nullptr, info);
    Log::Error("Shader '" + std::string(name) + "' " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               " stage does not compile: " + info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::string ShaderProgram::VersionHeader() {
  // ES fragment shaders have no default float precision, so one must be declared before a source
  // uses plain floats; desktop GL needs only the version.
  if (gl::IsEs())
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision mediump sampler2D;\n";
  return "#version 330 core\n";
}

ShaderProgram::~ShaderProgram() { Release(); }

void ShaderProgram::Release() {
  // After a context change the same number may name another object, so it is deleted only while
  // its own context lives.
  if (_program && gl::Alive(_generation)) glDeleteProgram(_program);
  _program = 0;
  _generation = 0;
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
  // Releasing first means a failed rebuild leaves the object empty, not holding the previous
  // program.
  Release();
  _name = name;
  if (gl::LiveGeneration() == 0) {
    Log::Error("Shader '" + _name + "': no GL context to build it in");
    return false;
  }
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // GL only marks attached shaders for deletion and frees them with the program, so no later
  // cleanup is needed on either the success or the failure path.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetProgramInfoLog(program, sizeof(info), nullptr, info);
    Log::Error("Shader '" + _name + "' does not link: " + info);
    glDeleteProgram(program);
    return false;
  }
  _program = program;
  _generation = gl::LiveGeneration();
  return true;
}

bool ShaderProgram::Valid() const { return _program != 0 && gl::Alive(_generation); }
void ShaderProgram::Use() const { glUseProgram(_program); }
int ShaderProgram::Location(const char* uniform) const {
  return _program ? glGetUniformLocation(_program, uniform) : -1;
}

void ShaderProgram::Set(int l, int v) const { if (l >= 0) glUniform1i(l, v); }
void ShaderProgram::Set(int l, float v) const { if (l >= 0) glUniform1f(l, v); }
void ShaderProgram::Set(int l, const glm::vec2& v) const { if (l >= 0) glUniform2fv(l, 1, glm::value_ptr(v)); }
void ShaderProgram::Set(int l, const glm::vec3& v) const { if (l >= 0) glUniform3fv(l, 1, glm::value_ptr(v)); }
void ShaderProgram::Set(int l, const glm::vec4& v) const { if (l >= 0) glUniform4fv(l, 1, glm::value_ptr(v)); }
void ShaderProgram::Set(int l, const glm::mat4& v) const {
  if (l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(v));
}
void ShaderProgram::SetMatrices(int l, const glm::mat4* v, int count) const {
  // The count is tested before v[0] is read, so an empty array is fine. The matrices lie back to
  // back and glm stores columns first, hence no transpose.
  if (l >= 0 && count > 0) glUniformMatrix4fv(l, count, GL_FALSE, glm::value_ptr(v[0]));
}

}  // namespace eng
