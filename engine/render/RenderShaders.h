/*
 * Holds the GLSL for three programs: rigid or skinned meshes, a full-screen sky gradient, and
 * instanced quads for particles and blob shadows. The renderer joins FogFunction in front of the
 * mesh and quad fragment texts, as both call FogFactor; the sky takes no fog. Attribute locations,
 * uniform names and mode numbers are a contract with Renderer.cpp, so a change here needs the same
 * change there.
 */
#pragma once
// Shader sources of the renderer, one text per stage for both GL 3.3 core and GL ES 3.0
// (ShaderProgram prepends the version header). Internal to the render module.
namespace eng::shaders {

// Has to stand before the text that calls it, since GLSL wants a function declared first. Linear
// example with start 0 and end 300: at distance 75 the factor is 225 / 300 = 0.75, so a quarter of
// the result is fog. The max keeps end equal to start from dividing by zero.
inline constexpr const char* FogFunction = R"(
uniform int uFogMode;      // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec4 uFogColor;
uniform vec3 uFogParams;   // density, start, end
float FogFactor(float d) {  // 1: no fog, 0: all fog
  if (uFogMode == 1) return clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
  if (uFogMode == 2) return clamp(exp(-uFogParams.x * d), 0.0, 1.0);
  if (uFogMode == 3) { float f = uFogParams.x * d; return clamp(exp(-f * f), 0.0, 1.0); }
  return 1.0;
}
)";

// A skinned vertex ignores aModel, so the bone matrices must lead straight to world space. Weights
// are used as given and must sum to 1 for world.w to stay 1. The inverse transpose keeps normals
// perpendicular to the surface under uneven scale.
inline constexpr const char* MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in uvec4 aBoneIndex;
layout(location = 5) in vec4 aBoneWeight;
layout(location = 6) in mat4 aModel;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform int uSkinned;
uniform int uBoneCount;
uniform mat4 uBones[48];
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vFromCamera;  // interpolates exactly; its length would not, on large faces
void main() {
  mat4 model = aModel;
  if (uSkinned == 1) {
    int last = uBoneCount - 1;
    model = uBones[min(int(aBoneIndex.x), last)] * aBoneWeight.x
          + uBones[min(int(aBoneIndex.y), last)] * aBoneWeight.y
          + uBones[min(int(aBoneIndex.z), last)] * aBoneWeight.z
          + uBones[min(int(aBoneIndex.w), last)] * aBoneWeight.w;
  }
  vec4 world = model * vec4(aPosition, 1.0);
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vUv = aUv;
  vColor = aColor;
  vFromCamera = world.xyz - uCameraPos;
  gl_Position = uViewProj * world;
}
)";

// uLightDir points the way the light travels, hence the minus sign, and must be of unit length.
// Back faces get their normal turned round, so a mesh drawn without culling is lit on both sides.
// Fog is mixed in last and leaves alpha alone.
inline constexpr const char* MeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vFromCamera;
uniform vec4 uColor;
uniform int uLit;
uniform int uFlat;
uniform int uFogged;
uniform int uUseTexture;
uniform sampler2D uTexture;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 c = uColor * vColor;
  if (uUseTexture == 1) c *= texture(uTexture, vUv);
  if (uLit == 1) {
    vec3 n;
    if (uFlat == 1) {
      // One normal per face, from the surface's own slope: low-poly facets whatever the
      // mesh's vertex normals say. Turned to face the camera, as a front face's would be.
      n = normalize(cross(dFdx(vFromCamera), dFdy(vFromCamera)));
      if (dot(n, vFromCamera) > 0.0) n = -n;
    } else {
      n = normalize(vNormal);
      if (!gl_FrontFacing) n = -n;
    }
    c.rgb *= uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
  }
  if (uFogged == 1) c.rgb = mix(uFogColor.rgb, c.rgb, FogFactor(length(vFromCamera)));
  fragColor = c;
}
)";

// Needs no vertex buffer: gl_VertexID 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), and what lies
// off the screen is clipped.
inline constexpr const char* SkyVertex = R"(
out vec2 vNdc;
void main() {
  // One triangle covering the screen.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

inline constexpr const char* SkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPos;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
uniform float uSharpness;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPos);
  float s = 1.0 / max(uSharpness, 0.01);
  vec4 c = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, s)) : mix(uHorizon, uBottom, pow(-dir.y, s));
  fragColor = vec4(c.rgb, 1.0);
}
)";

// Camera-facing particles and ground-flat blob shadows: a quad per instance.
inline constexpr const char* QuadVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uAxisU;
uniform vec3 uAxisV;
out vec2 vCorner;
out vec4 vColor;
out vec3 vFromCamera;
void main() {
  vec3 p = aCenterSize.xyz + (uAxisU * aCorner.x + uAxisV * aCorner.y) * (aCenterSize.w * 0.5);
  vCorner = aCorner;
  vColor = aColor;
  vFromCamera = p - uCameraPos;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// With uSoftFrom 0.5 an untextured pixel at radius 0.75 keeps half its alpha, and from radius 1
// outwards it is discarded, which turns the square into a disc.
inline constexpr const char* QuadFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vFromCamera;
uniform int uUseTexture;
uniform sampler2D uTexture;
uniform float uSoftFrom;   // radius where the soft edge begins (0..1)
uniform int uFogged;       // 1: colour towards fog, 2: fade out in fog (shadows)
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (uUseTexture == 1) {
    c *= texture(uTexture, vCorner * 0.5 + 0.5);
  } else {
    float r = length(vCorner);
    c.a *= 1.0 - smoothstep(uSoftFrom, 1.0, r);
  }
  float f = FogFactor(length(vFromCamera));
  if (uFogged == 1) c.rgb = mix(uFogColor.rgb, c.rgb, f);
  if (uFogged == 2) c.a *= f;
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

}  // namespace eng::shaders
