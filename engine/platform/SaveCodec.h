#pragma once
// SaveCodec<T>: how one value type is written into a save file and read back. Each stored
// value carries its type name ("int", "list<string>", "map<string,datetime>", "record") so
// a read with another type is noticed instead of misread. Built in: int32, bool, float,
// string, DateTime, nlohmann::json records (the raw form of a record), and std::vector and
// std::map<std::string, T> of any of these, nested freely. Described records (a Describe
// method) join through engine/content/SaveRecord.h; another record type joins by
// specialising SaveCodec with TypeName() "record" and JSON object values.
// Used by SaveStore and Preferences; nothing here touches files.
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/DateTime.h"

namespace eng {

template <class T>
struct SaveCodec {
  static_assert(sizeof(T) == 0,
                "no SaveCodec for this type: save int32_t, bool, float, std::string, "
                "eng::DateTime, nlohmann::json, or std::vector / std::map<std::string, ...> of "
                "them; for a described record include engine/content/SaveRecord.h");
};

// A type the save store can hold.
template <class T>
concept Saveable = requires(const T& value, nlohmann::json& out, const nlohmann::json& in, T& into) {
  { SaveCodec<T>::TypeName() } -> std::convertible_to<std::string>;
  SaveCodec<T>::Write(value, out);
  { SaveCodec<T>::Read(in, into) } -> std::same_as<bool>;
};

template <>
struct SaveCodec<int32_t> {
  static std::string TypeName() { return "int"; }
  static void Write(int32_t v, nlohmann::json& out) { out = v; }
  static bool Read(const nlohmann::json& in, int32_t& v) {
    if (in.is_number_unsigned()) {
      const auto u = in.get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
      v = static_cast<int32_t>(u);
      return true;
    }
    if (!in.is_number_integer()) return false;
    const auto i = in.get<int64_t>();
    if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return false;
    v = static_cast<int32_t>(i);
    return true;
  }
};

template <>
struct SaveCodec<bool> {
  static std::string TypeName() { return "bool"; }
  static void Write(bool v, nlohmann::json& out) { out = v; }
  static bool Read(const nlohmann::json& in, bool& v) {
    if (!in.is_boolean()) return false;
    v = in.get<bool>();
    return true;
  }
};

// JSON has no NaN or infinities; they are kept as the words "NaN", "Infinity", "-Infinity".
template <>
struct SaveCodec<float> {
  static std::string TypeName() { return "float"; }
  static void Write(float v, nlohmann::json& out) {
    if (std::isnan(v)) out = "NaN";
    else if (std::isinf(v)) out = v > 0 ? "Infinity" : "-Infinity";
    else out = static_cast<double>(v);
  }
  static bool Read(const nlohmann::json& in, float& v) {
    if (in.is_number()) {
      v = static_cast<float>(in.get<double>());
      return true;
    }
    if (!in.is_string()) return false;
    const auto& s = in.get_ref<const std::string&>();
    if (s == "NaN") v = std::numeric_limits<float>::quiet_NaN();
    else if (s == "Infinity") v = std::numeric_limits<float>::infinity();
    else if (s == "-Infinity") v = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
  }
};

template <>
struct SaveCodec<std::string> {
  static std::string TypeName() { return "string"; }
  static void Write(const std::string& v, nlohmann::json& out) { out = v; }
  static bool Read(const nlohmann::json& in, std::string& v) {
    if (!in.is_string()) return false;
    v = in.get<std::string>();
    return true;
  }
};

template <>
struct SaveCodec<DateTime> {
  static std::string TypeName() { return "datetime"; }
  static void Write(const DateTime& v, nlohmann::json& out) { out = v.ToText(); }
  static bool Read(const nlohmann::json& in, DateTime& v) {
    if (!in.is_string()) return false;
    auto parsed = DateTime::Parse(in.get_ref<const std::string&>());
    if (!parsed) return false;
    v = *parsed;
    return true;
  }
};

// A record in its raw form: any JSON object.
template <>
struct SaveCodec<nlohmann::json> {
  static std::string TypeName() { return "record"; }
  static void Write(const nlohmann::json& v, nlohmann::json& out) { out = v; }
  static bool Read(const nlohmann::json& in, nlohmann::json& v) {
    if (!in.is_object()) return false;
    v = in;
    return true;
  }
};

template <Saveable T>
struct SaveCodec<std::vector<T>> {
  static std::string TypeName() { return "list<" + SaveCodec<T>::TypeName() + ">"; }
  static void Write(const std::vector<T>& v, nlohmann::json& out) {
    out = nlohmann::json::array();
    for (const T& item : v) {
      nlohmann::json element;
      SaveCodec<T>::Write(item, element);
      out.push_back(std::move(element));
    }
  }
  static bool Read(const nlohmann::json& in, std::vector<T>& v) {
    if (!in.is_array()) return false;
    std::vector<T> result;
    result.reserve(in.size());
    for (const nlohmann::json& element : in) {
      T item{};
      if (!SaveCodec<T>::Read(element, item)) return false;
      result.push_back(std::move(item));
    }
    v = std::move(result);
    return true;
  }
};

// std::vector<bool> hands out proxies, not bools; it needs its own loop.
template <>
struct SaveCodec<std::vector<bool>> {
  static std::string TypeName() { return "list<bool>"; }
  static void Write(const std::vector<bool>& v, nlohmann::json& out) {
    out = nlohmann::json::array();
    for (bool item : v) out.push_back(item);
  }
  static bool Read(const nlohmann::json& in, std::vector<bool>& v) {
    if (!in.is_array()) return false;
    std::vector<bool> result;
    for (const nlohmann::json& element : in) {
      if (!element.is_boolean()) return false;
      result.push_back(element.get<bool>());
    }
    v = std::move(result);
    return true;
  }
};

template <Saveable T>
struct SaveCodec<std::map<std::string, T>> {
  static std::string TypeName() { return "map<string," + SaveCodec<T>::TypeName() + ">"; }
  static void Write(const std::map<std::string, T>& v, nlohmann::json& out) {
    out = nlohmann::json::object();
    for (const auto& [key, item] : v) SaveCodec<T>::Write(item, out[key]);
  }
  static bool Read(const nlohmann::json& in, std::map<std::string, T>& v) {
    if (!in.is_object()) return false;
    std::map<std::string, T> result;
    for (auto it = in.begin(); it != in.end(); ++it) {
      T item{};
      if (!SaveCodec<T>::Read(it.value(), item)) return false;
      result.emplace(it.key(), std::move(item));
    }
    v = std::move(result);
    return true;
  }
};

// The stored form of a type: text of any kind is kept as std::string.
template <class T>
using SaveStoredType =
    std::conditional_t<std::is_convertible_v<const T&, std::string_view> &&
                           !std::is_same_v<std::remove_cvref_t<T>, nlohmann::json>,
                       std::string, std::remove_cvref_t<T>>;

}  // namespace eng
