#pragma once
// Gives a renderer private copies of all its materials when created, so later changes of
// colour or texture on this object leave every other object that shares the material alone.
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class MeshRenderer;
}

namespace game {

class MaterialCloner : public eng::Component {
 public:
  void SetRenderer(eng::MeshRenderer* renderer) { meshRenderer = renderer; }

  void Describe(eng::Fields& f) override { f("meshRenderer", meshRenderer); }
  void OnCreated() override;
  // Copies every material slot not copied yet (called when created).
  void CloneMaterials();

 private:
  eng::Ref<eng::MeshRenderer> meshRenderer;  // the renderer on this node when content names none
};

}  // namespace game
