#pragma once
// Lets the save store keep described records: any type with Describe(eng::Fields&) saves
// as a "record" entry holding an object of its described fields, and loads back through the
// same description (absent fields keep their code defaults; unknown fields are warned about,
// so records can grow between versions of the game). Include it where records are saved.
// A record whose fields fail to load answers the caller's default, as any bad value does.
#include "engine/content/Fields.h"
#include "engine/content/FieldsInternal.h"
#include "engine/platform/SaveCodec.h"

namespace eng {

template <fields_detail::Describable T>
struct SaveCodec<T> {
  static std::string TypeName() { return "record"; }
  static void Write(const T& value, nlohmann::json& out) {
    FieldsState state;
    state.file = "saved record";
    // Describe is not const, but a Save pass only reads the fields.
    out = SaveFields(const_cast<T&>(value), state);
  }
  static bool Read(const nlohmann::json& in, T& value) {
    if (!in.is_object()) return false;
    FieldsState state;
    state.file = "saved record";
    T loaded{};
    if (LoadFields(loaded, in, state) != 0) return false;
    value = std::move(loaded);
    return true;
  }
};

}  // namespace eng
