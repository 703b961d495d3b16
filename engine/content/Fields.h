#pragma once
// Field description. Every component, record and settings asset lists its content fields
// once:
//
//   void Describe(eng::Fields& f) override { f("_speed", _speed); f("_target", _target); }
//
// and that one list drives loading from JSON, saving to JSON (debug dumps, save records),
// cloning (a copy with references remapped) and the content checker. Fields that are not
// described are runtime state: a clone starts them at their code defaults, and a field absent
// from the JSON keeps its code default.
//
// Field types and their JSON forms:
//   bool, integers, float, double, std::string     JSON booleans, numbers, strings
//   glm::vec2 / vec3 / vec4                        [x, y] / [x, y, z] / [x, y, z, w]
//   glm::quat                                      Euler degrees [x, y, z] or [x, y, z, w]
//   eng::Color                                     "#RRGGBB", "#RRGGBBAA" or [r, g, b, a]
//   enums                                          their number, or a name when EnumNames<E>
//                                                  is specialised (saved as the name)
//   std::vector<T>                                 an array of T
//   nested records (any type with Describe)        an object of its fields
//   std::unique_ptr<T>, T a registered Record      {"type": "RewardCoins", ...fields}, or null
//   Ref<T> to a node                               "Body/Hand": path from the template root
//                                                  ("" is the root); "/Services/Audio": a scene
//                                                  path, looked up when loaded; null: empty
//   Ref<T> to a component                          "Body/Hand" (first component of type T on
//                                                  that node) or {"node": "Body/Hand",
//                                                  "component": "Mover" | index}
//   Ref<T> to an asset                             its resource path "Settings/Game.asset"
//   std::shared_ptr<T> (or a vector of them)       not content: never loaded or saved; clones
//                                                  share the same object (meshes, materials
//                                                  a component was handed in code)
//
// Registration: write ENG_COMPONENT(Type), ENG_ASSET(Type) or ENG_RECORD(Type) once in the
// type's .cpp, inside the type's namespace, with the bare type name (it becomes the content
// type name). The macros register through static initialisers; every module library is linked
// whole-archive (cmake/Modules.cmake), so an object file holding only a registration is never
// dropped by the linker.
//
// Must not know: JSON (kept in the .cpp files and FieldsInternal.h), the scene's frame loop.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/content/Color.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace eng {

class Asset;
class Component;
class Node;
struct FieldsState;

// Specialise to load and save an enum by name:
//   template <> struct eng::EnumNames<game::Team> {
//     static constexpr eng::EnumName<game::Team> Items[] = {{"None", game::Team::None}, ...};
//   };
template <class E>
struct EnumName {
  std::string_view name;
  E value;
};
template <class E>
struct EnumNames;

// Base of records held through std::unique_ptr<T> whose concrete kind comes from the
// content ("a list of rewards of several kinds"). Plain value records need no base.
class Record {
 public:
  virtual ~Record() = default;
  virtual void Describe(Fields&) {}
};

// One entry of an enum's name table, with the value widened.
struct EnumItem {
  std::string_view name;
  int64_t value;
};

// What a reference field points at; decides its JSON form.
enum class RefKind : uint8_t { Node, Component, Asset };

class Fields {
 public:
  enum class Mode : uint8_t {
    Load,    // JSON -> fields
    Save,    // fields -> JSON
    Gather,  // clone, first pass: note where each field of the original lives
    Apply,   // clone, second pass: copy each noted field into the copy, remapping references
    Remap,   // references only: point inner references at their copies
  };

  explicit Fields(Mode mode, FieldsState* state = nullptr) : _mode(mode), _state(state) {}
  Fields(const Fields&) = delete;
  Fields& operator=(const Fields&) = delete;

  Mode GetMode() const { return _mode; }
  bool IsLoading() const { return _mode == Mode::Load; }
  bool IsSaving() const { return _mode == Mode::Save; }

  // Visits one described field.
  template <class T>
  void operator()(std::string_view name, T& value);

  // Reports a content error at the field being visited (for checks a Describe adds after
  // loading, e.g. a value out of its range). Ignored outside loading.
  void Error(std::string_view message);

  FieldsState* State() const { return _state; }

  // Stores a target into the Ref at `slot`; false when the target is not of the Ref's type.
  using AssignRef = bool (*)(void* slot, Object* target);

 private:
  template <class T>
  void VisitField(std::string_view name, T& value);
  template <class T>
  void Visit(T& value);
  template <class T>
  void CopyValue(T& dst, const T& src);
  template <class E>
  void VisitEnum(E& value);

  // Structure (Load and Save). EnterField is false when a loaded field is absent.
  bool EnterField(std::string_view name);
  void LeaveField();
  static constexpr size_t NotAList = static_cast<size_t>(-1);
  size_t BeginList(size_t currentSize);  // Load: the JSON array's size; Save: currentSize
  void EnterIndex(size_t index);
  void LeaveIndex();
  void EndList();
  bool BeginRecord();
  void EndRecord();

  // Leaves (Load and Save).
  void BoolValue(bool& v);
  void IntegerValue(int64_t& v, int64_t min, int64_t max);
  void UnsignedValue(uint64_t& v);
  void DoubleValue(double& v);
  void StringValue(std::string& v);
  void FloatsValue(float* v, int count);
  void QuatValue(glm::quat& v);
  void ColorValue(Color& v);
  void EnumValue(int64_t& v, const EnumItem* items, size_t count);
  // Reference fields (AssignRef is public, below).
  void RefValue(void* slot, Object* current, RefKind kind, const std::type_info& type,
                AssignRef assign);
  Object* RemapTarget(Object* target) const;
  // Polymorphic records: Load makes the kind named by the JSON "type" (nullptr for null or an
  // error); Save writes the record's registered type name.
  std::unique_ptr<Record> MakeRecord(std::string_view baseName);
  void WriteRecordType(const Record& record);

  // Clone passes.
  void GatherSlot(std::shared_ptr<void> copy, const std::type_info& type);
  void* NextGathered(const std::type_info& type, std::string_view name);
  std::unique_ptr<Record> CloneRecord(const Record& record);
  void CopyRecord(void* dst, const void* src, void (*describe)(void*, Fields&));

  Mode _mode;
  FieldsState* _state;
};

// --- implementation of the field templates -------------------------------------------------

namespace fields_detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {
  using Element = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T, class A>
struct IsSharedPtr<std::vector<std::shared_ptr<T>, A>> : std::true_type {};
template <class T>
concept Describable = requires(T& t, Fields& f) { t.Describe(f); };
template <class E>
concept NamedEnum = requires { EnumNames<E>::Items; };

// Whether a field type can hold a reference (the Remap pass skips those that cannot).
template <class T>
constexpr bool MayHoldRefs() {
  if constexpr (IsSharedPtr<T>::value)
    return false;
  else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat> ||
                std::is_same_v<T, Color>)
    return false;
  else if constexpr (IsVector<T>::value)
    return MayHoldRefs<typename IsVector<T>::Element>();
  else
    return true;
}

// Whether a field copies with its copy assignment (vectors of owned records do not).
template <class T>
constexpr bool PlainCopy() {
  if constexpr (IsUniquePtr<T>::value)
    return false;
  else if constexpr (IsVector<T>::value)
    return PlainCopy<typename IsVector<T>::Element>();
  else
    return std::is_copy_assignable_v<T>;  // false for records that own records
}

template <class T>
constexpr RefKind RefKindOf() {
  if constexpr (std::is_base_of_v<Node, T>)
    return RefKind::Node;
  else if constexpr (std::is_base_of_v<Component, T>)
    return RefKind::Component;
  else
    return RefKind::Asset;
}
template <class>
inline constexpr bool AlwaysFalse = false;
}  // namespace fields_detail

template <class T>
void Fields::operator()(std::string_view name, T& value) {
  if constexpr (fields_detail::IsSharedPtr<T>::value) {
    // Run-time shares: only clones see them, and they copy the pointer.
    if (_mode == Mode::Gather) {
      GatherSlot(std::make_shared<T>(value), typeid(T));
    } else if (_mode == Mode::Apply) {
      if (void* held = NextGathered(typeid(T), name)) value = std::move(*static_cast<T*>(held));
    }
  } else {
    VisitField(name, value);
  }
}

template <class T>
void Fields::VisitField(std::string_view name, T& value) {
  switch (_mode) {
    // Clones visit records field by field and copy only the leaves, so a Describe may
    // describe through a wrapper or a local (`int n = _x; f("x", n); _x = n;`).
    case Mode::Gather:
      if constexpr (fields_detail::Describable<T>) {
        value.Describe(*this);
      } else {
        auto held = std::make_shared<T>();
        CopyValue(*held, value);  // copied and remapped now; the copy only moves it in
        GatherSlot(std::move(held), typeid(T));
      }
      return;
    case Mode::Apply:
      if constexpr (fields_detail::Describable<T>) {
        value.Describe(*this);
      } else if (void* held = NextGathered(typeid(T), name)) {
        value = std::move(*static_cast<T*>(held));
      }
      return;
    case Mode::Remap:
      if constexpr (fields_detail::MayHoldRefs<T>()) Visit(value);
      return;
    case Mode::Load:
    case Mode::Save:
      if (EnterField(name)) {
        Visit(value);
        LeaveField();
      }
      return;
  }
}

template <class T>
void Fields::CopyValue(T& dst, const T& src) {
  using namespace fields_detail;
  if constexpr (IsUniquePtr<T>::value) {
    using R = typename IsUniquePtr<T>::Element;
    static_assert(std::is_base_of_v<Record, R>, "unique_ptr fields hold eng::Record kinds");
    dst.reset();
    if (src) {
      std::unique_ptr<Record> copy = CloneRecord(*src);
      if (auto* typed = dynamic_cast<R*>(copy.get())) {
        copy.release();
        dst.reset(typed);
      }
    }
  } else if constexpr (IsVector<T>::value && !PlainCopy<T>()) {
    dst.clear();
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) CopyValue(dst[i], src[i]);
  } else if constexpr (std::is_copy_assignable_v<T>) {
    dst = src;
    if constexpr (MayHoldRefs<T>()) {
      Mode saved = _mode;
      _mode = Mode::Remap;
      Visit(dst);
      _mode = saved;
    }
  } else if constexpr (Describable<T>) {
    // A record that cannot be assigned (it owns records): copied field by field.
    CopyRecord(&dst, &src, [](void* object, Fields& f) { static_cast<T*>(object)->Describe(f); });
  } else {
    static_assert(AlwaysFalse<T>, "field type can be neither copied nor described");
  }
}

template <class E>
void Fields::VisitEnum(E& value) {
  int64_t n = static_cast<int64_t>(value);
  if constexpr (fields_detail::NamedEnum<E>) {
    static const std::vector<EnumItem> items = [] {
      std::vector<EnumItem> out;
      for (const auto& item : EnumNames<E>::Items)
        out.push_back({item.name, static_cast<int64_t>(item.value)});
      return out;
    }();
    EnumValue(n, items.data(), items.size());
  } else {
    using U = std::underlying_type_t<E>;
    IntegerValue(n, static_cast<int64_t>(std::numeric_limits<U>::min()),
                 static_cast<int64_t>(std::numeric_limits<U>::max()));
  }
  value = static_cast<E>(n);
}

template <class T>
void Fields::Visit(T& value) {
  using namespace fields_detail;
  if (_mode == Mode::Remap) {
    if constexpr (!MayHoldRefs<T>()) return;
  }
  if constexpr (std::is_same_v<T, bool>) {
    if (_mode != Mode::Remap) BoolValue(value);
  } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T> && sizeof(T) == 8) {
    if (_mode != Mode::Remap) UnsignedValue(value);
  } else if constexpr (std::is_integral_v<T>) {
    if (_mode == Mode::Remap) return;
    int64_t n = static_cast<int64_t>(value);
    IntegerValue(n, static_cast<int64_t>(std::numeric_limits<T>::min()),
                 static_cast<int64_t>(std::numeric_limits<T>::max()));
    value = static_cast<T>(n);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (_mode == Mode::Remap) return;
    double d = static_cast<double>(value);
    DoubleValue(d);
    value = static_cast<T>(d);
  } else if constexpr (std::is_enum_v<T>) {
    if (_mode != Mode::Remap) VisitEnum(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (_mode != Mode::Remap) StringValue(value);
  } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                       std::is_same_v<T, glm::vec4>) {
    if (_mode != Mode::Remap) FloatsValue(&value.x, T::length());
  } else if constexpr (std::is_same_v<T, glm::quat>) {
    if (_mode != Mode::Remap) QuatValue(value);
  } else if constexpr (std::is_same_v<T, Color>) {
    if (_mode != Mode::Remap) ColorValue(value);
  } else if constexpr (IsVector<T>::value) {
    if (_mode == Mode::Remap) {
      for (auto& element : value) Visit(element);
      return;
    }
    size_t count = BeginList(value.size());
    if (count == NotAList) return;
    if (_mode == Mode::Load) {
      value.clear();
      value.resize(count);
    }
    for (size_t i = 0; i < count && i < value.size(); ++i) {
      EnterIndex(i);
      Visit(value[i]);
      LeaveIndex();
    }
    EndList();
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    if (_mode == Mode::Remap) {
      if (Object* target = value.Get()) {
        Object* mapped = RemapTarget(target);
        if (mapped != target) value = dynamic_cast<Target*>(mapped);
      }
      return;
    }
    AssignRef assign = [](void* slot, Object* target) {
      auto* typed = dynamic_cast<Target*>(target);
      if (target && !typed) return false;
      *static_cast<Ref<Target>*>(slot) = typed;
      return true;
    };
    RefValue(&value, value.Get(), RefKindOf<Target>(), typeid(Target), assign);
  } else if constexpr (IsUniquePtr<T>::value) {
    using R = typename IsUniquePtr<T>::Element;
    static_assert(std::is_base_of_v<Record, R>, "unique_ptr fields hold eng::Record kinds");
    if (_mode == Mode::Remap) {
      if (value) value->Describe(*this);
      return;
    }
    if (_mode == Mode::Load) {
      std::unique_ptr<Record> made = MakeRecord(TypeRegistry::NameOf(typeid(R)));
      value.reset();
      if (!made) return;
      if (auto* typed = dynamic_cast<R*>(made.get())) {
        made.release();
        value.reset(typed);
      } else {
        Error("record type is not a kind of the field's type");
        return;
      }
    }
    if (!BeginRecord()) return;
    if (value) {
      if (_mode == Mode::Save) WriteRecordType(*value);
      value->Describe(*this);
    }
    EndRecord();
  } else if constexpr (Describable<T>) {
    if (_mode == Mode::Remap) {
      value.Describe(*this);
      return;
    }
    if (!BeginRecord()) return;
    value.Describe(*this);
    EndRecord();
  } else {
    static_assert(AlwaysFalse<T>, "this field type is not supported by eng::Fields");
  }
}

}  // namespace eng
