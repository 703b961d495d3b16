/*
 * Ties each enumerator of six interface enums to the string that content uses for it, through one
 * constexpr table per EnumNames specialization. A source file needs these tables in view before it
 * first uses EnumNames with one of the enums, because C++ wants an explicit specialization
 * declared before a use that would instantiate it. Each entry pairs a name with an enumerator
 * rather than with a position, so reordering an enum leaves content intact, while changing a
 * string breaks the content that uses it.
 */
#pragma once
// Internal: content names of the toolkit's enums, for the Describe functions of its
// components (so content writes "Sliced" rather than 1).
#include "engine/content/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiTypes.h"

// Three rows of three, row name first and column second. The compiler does not notice an
// enumerator without an entry, so a new one has to be added here by hand.
template <>
struct eng::EnumNames<eng::TextAnchor> {
  static constexpr eng::EnumName<eng::TextAnchor> Items[] = {
      {"UpperLeft", eng::TextAnchor::UpperLeft},     {"UpperCenter", eng::TextAnchor::UpperCenter},
      {"UpperRight", eng::TextAnchor::UpperRight},   {"MiddleLeft", eng::TextAnchor::MiddleLeft},
      {"MiddleCenter", eng::TextAnchor::MiddleCenter}, {"MiddleRight", eng::TextAnchor::MiddleRight},
      {"LowerLeft", eng::TextAnchor::LowerLeft},     {"LowerCenter", eng::TextAnchor::LowerCenter},
      {"LowerRight", eng::TextAnchor::LowerRight}};
};
template <>
struct eng::EnumNames<eng::ImageType> {
  static constexpr eng::EnumName<eng::ImageType> Items[] = {
      {"Simple", eng::ImageType::Simple}, {"Sliced", eng::ImageType::Sliced}, {"Filled", eng::ImageType::Filled}};
};
template <>
struct eng::EnumNames<eng::FillMethod> {
  static constexpr eng::EnumName<eng::FillMethod> Items[] = {{"Horizontal", eng::FillMethod::Horizontal},
                                                             {"Vertical", eng::FillMethod::Vertical},
                                                             {"Radial360", eng::FillMethod::Radial360}};
};
// All four edges share one table, so nothing here ties an origin to a FillMethod: "Top" is a known
// name beside "Horizontal" too.
template <>
struct eng::EnumNames<eng::FillOrigin> {
  static constexpr eng::EnumName<eng::FillOrigin> Items[] = {{"Left", eng::FillOrigin::Left},
                                                             {"Right", eng::FillOrigin::Right},
                                                             {"Bottom", eng::FillOrigin::Bottom},
                                                             {"Top", eng::FillOrigin::Top}};
};
template <>
struct eng::EnumNames<eng::CanvasScaleMode> {
  static constexpr eng::EnumName<eng::CanvasScaleMode> Items[] = {
      {"ConstantPixelSize", eng::CanvasScaleMode::ConstantPixelSize},
      {"ScaleWithScreen", eng::CanvasScaleMode::ScaleWithScreen},
      {"FitReference", eng::CanvasScaleMode::FitReference}};
};
// The name selects only the mode; the number of columns or rows is not part of it.
template <>
struct eng::EnumNames<eng::GridConstraint> {
  static constexpr eng::EnumName<eng::GridConstraint> Items[] = {
      {"Flexible", eng::GridConstraint::Flexible},
      {"FixedColumnCount", eng::GridConstraint::FixedColumnCount},
      {"FixedRowCount", eng::GridConstraint::FixedRowCount}};
};
template <>
struct eng::EnumNames<eng::InputContent> {
  static constexpr eng::EnumName<eng::InputContent> Items[] = {{"Standard", eng::InputContent::Standard},
                                                               {"IntegerNumber", eng::InputContent::IntegerNumber},
                                                               {"DecimalNumber", eng::InputContent::DecimalNumber},
                                                               {"Alphanumeric", eng::InputContent::Alphanumeric}};
};
