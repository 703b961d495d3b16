#pragma once
// What the three singleton bases share: the one-time set-up interface, the binding of an
// instance to the scene it was made in, and the hook through which service templates are
// instantiated. By default the hook clones "<ResourcesPath><TypeName>.prefab" from the
// resource folder (engine/content); tests may put their own spawner in its place.
//
// An instance made while a scene is alive belongs to that scene: once the scene is gone the
// next Instance() makes a fresh one. The game has one scene for the whole run, so this only
// shows in tests, which get clean services per test world. ResetAll() forgets every
// instance at once for tests that run without a scene.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/SceneSystem.h"

namespace eng {
class Node;
class Object;
class Scene;
}  // namespace eng

namespace game {

// One-time set-up, called by the creating bases right after the instance exists.
// Overrides call the base first.
class IInitable {
 public:
  virtual ~IInitable() = default;
  virtual void Initialize() = 0;
};

// Lives as a system of a scene; its token turns false when the scene is destroyed.
class SingletonScope : public eng::SceneSystem {
 public:
  ~SingletonScope() override { *_alive = false; }
  std::shared_ptr<const bool> Token() const { return _alive; }

 private:
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Which scene an instance belongs to; unbound when it was made without a scene.
struct SceneBinding {
  std::shared_ptr<const bool> alive;

  static SceneBinding ToCurrentScene();
  bool Valid() const { return !alive || *alive; }
};

class SingletonRegistry {
 public:
  // Instantiates a service template by resource path ("Prefabs/LevelsManager") and returns
  // its root node, or nullptr when there is no such template.
  using TemplateSpawner = std::function<eng::Node*(eng::Scene&, std::string_view path)>;

  // nullptr puts the content module's spawner back.
  static void SetTemplateSpawner(TemplateSpawner spawner);
  static eng::Node* SpawnTemplate(eng::Scene& scene, std::string_view path);
  // The content module's spawner: a clone of the template "<path>.prefab" as a scene root,
  // or nullptr (silently) when the resource folder has no such file.
  static eng::Node* SpawnFromResources(eng::Scene& scene, std::string_view path);

  // Each base registers how to forget its instance, the first time it makes one.
  static void AddReset(void (*reset)());
  // Forgets every instance of every base (tests). Service nodes stay in their scene.
  static void ResetAll();

  // Logs the error and stops: a service asked for with no scene to live in.
  [[noreturn]] static void FailNoScene(std::string_view typeName);
};

}  // namespace game
