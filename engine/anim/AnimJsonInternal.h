#pragma once
// JSON readers shared by the anim module's loaders (curves, clips, controllers). Not for
// users of the module: nlohmann stays out of the public headers.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Curve.h"

namespace eng::animjson {

// Logs "<where>: <message>" at error level.
void Fail(const std::string& where, const std::string& message);

// Reads a curve (object or bare key array); logs with `where` as the path and returns false
// on a bad value.
bool ReadCurve(const nlohmann::json& j, const std::string& where, Curve& out);

// Optional typed members: absent leaves `out` as it is; a wrong type logs and returns false.
bool ReadFloat(const nlohmann::json& obj, const char* key, const std::string& where, float& out);
bool ReadBool(const nlohmann::json& obj, const char* key, const std::string& where, bool& out);
bool ReadInt(const nlohmann::json& obj, const char* key, const std::string& where, int& out);
bool ReadString(const nlohmann::json& obj, const char* key, const std::string& where, std::string& out);

// Parses text; logs "<source>: <parser message>" and returns a discarded value on failure.
nlohmann::json ParseText(std::string_view text, const std::string& source);
// Reads a whole file; false if it cannot be read (the caller reports it). Any thread.
bool ReadFile(const std::string& path, std::string& out);

}  // namespace eng::animjson
