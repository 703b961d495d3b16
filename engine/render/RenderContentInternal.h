#pragma once
// Internal: content names of the render enums, for the Describe functions of the render
// components and assets (so content writes "Orthographic" rather than 1).
#include <memory>

#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

template <>
struct eng::EnumNames<eng::Projection> {
  static constexpr eng::EnumName<eng::Projection> Items[] = {{"Perspective", eng::Projection::Perspective},
                                                             {"Orthographic", eng::Projection::Orthographic}};
};
template <>
struct eng::EnumNames<eng::ClearMode> {
  static constexpr eng::EnumName<eng::ClearMode> Items[] = {{"Sky", eng::ClearMode::Sky},
                                                            {"SolidColor", eng::ClearMode::SolidColor},
                                                            {"DepthOnly", eng::ClearMode::DepthOnly},
                                                            {"Nothing", eng::ClearMode::Nothing}};
};
template <>
struct eng::EnumNames<eng::CullMode> {
  static constexpr eng::EnumName<eng::CullMode> Items[] = {
      {"Back", eng::CullMode::Back}, {"Front", eng::CullMode::Front}, {"Off", eng::CullMode::Off}};
};
template <>
struct eng::EnumNames<eng::SimulationSpace> {
  static constexpr eng::EnumName<eng::SimulationSpace> Items[] = {{"Local", eng::SimulationSpace::Local},
                                                                  {"World", eng::SimulationSpace::World}};
};
template <>
struct eng::EnumNames<eng::EmitShape> {
  static constexpr eng::EnumName<eng::EmitShape> Items[] = {
      {"Point", eng::EmitShape::Point}, {"Sphere", eng::EmitShape::Sphere}, {"Cone", eng::EmitShape::Cone}};
};

namespace eng {
// A resource loader for a file kind that is a JSON object of one asset type's fields.
ResourceLoader JsonFieldsLoader(std::unique_ptr<Asset> (*make)());
}  // namespace eng
