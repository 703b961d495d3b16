#pragma once
// A GL shader program built from one source per stage, written once for both back ends:
// the version header (GL 3.3 core or GL ES 3.0, with default precisions) is prepended here.
// Sources use `in`/`out`, `layout(location = N)` inputs and a declared fragment output.
// Used by the renderer and by the interface toolkit; needs a live GL context.
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace eng {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; on failure logs the name and the driver's message and returns false.
  bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
  bool Valid() const;
  void Use() const;
  // -1 for a uniform the program lacks (setters ignore -1). Look up once, keep the int.
  int Location(const char* uniform) const;

  void Set(int location, int value) const;
  void Set(int location, float value) const;
  void Set(int location, const glm::vec2& value) const;
  void Set(int location, const glm::vec3& value) const;
  void Set(int location, const glm::vec4& value) const;
  void Set(int location, const glm::mat4& value) const;
  void SetMatrices(int location, const glm::mat4* values, int count) const;

  // The header prepended for the live context.
  static std::string VersionHeader();

 private:
  void Release();
  uint32_t _program = 0;
  uint64_t _generation = 0;
  std::string _name;
};

}  // namespace eng
