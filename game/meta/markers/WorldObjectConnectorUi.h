#pragma once
// Markers for world objects. A connector controller, a part of a screen, asks the current
// common level for its connector when the screen shows and keeps one marker per target,
// made from its template and taken down when the target goes or the screen hides. A marker
// follows its target's projected screen position; a target off the screen (or on its
// border) keeps its marker pinned inside the border with an arrow towards it; a target
// behind the camera is pinned at mid-height on the side opposite its projection.
// PlaceMarker is the arithmetic. A marker's moved element is anchored at the bottom-left of
// a parent that covers the screen, so its anchored position is a canvas point.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/content/Clone.h"
#include "engine/content/Fields.h"
#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Subscription.h"
#include "game/core/ObjectsSwitcher.h"
#include "game/levels/common/CommonLevel.h"
#include "game/meta/markers/WorldObjectConnector.h"
#include "game/ui/ScreenTypes.h"

namespace eng {
class Camera;
class Canvas;
class RectTransform;
}  // namespace eng

namespace game {

struct MarkerPlacement {
  glm::vec2 screen{0.0f};  // where the marker goes, pixels from the bottom-left
  float depth = 0.0f;      // the target's distance in front of the camera; 0 behind it
  bool offscreen = false;
  float arrowDegrees = 0.0f;  // towards the target, 0 to 360, counter-clockwise from +x
};

// `projected`: the target's screen point (x, y in pixels, z its depth; negative behind).
MarkerPlacement PlaceMarker(glm::vec3 projected, glm::vec2 screenSize, float borderSize, bool canBeOffscreen);

// The target-free part of a marker: placement, offscreen look and visibility.
class WorldObjectConnectorUiElement : public eng::Component {
 public:
  void Describe(eng::Fields& f) override;
  void OnFrame() override;
  virtual void Dispose() {}
  bool IsOffscreen() const { return _isOffscreen; }
  // The marker's visible objects are on.
  bool IsShown() const { return _activitySwitcher.IsActive().value_or(false); }

  eng::Ref<eng::RectTransform> _targetPoint;  // the interface element moved
  float _positionLerpFactor = 0.3f;           // share of the way covered each frame
  bool _canBeOffscreen = true;
  float _borderSize = 60.0f;                  // pixels
  eng::Ref<eng::RectTransform> _arrowPoint;   // turned towards an off-screen target; optional
  // Interface rectangles do not turn, so the arrow is also moved this far from the marker's
  // centre towards the target (canvas units); 0 leaves it where it is.
  float _arrowRadius = 0.0f;
  ObjectsSwitcher _offscreenSwicher;
  // Nearer than this (world units in front of the camera) an on-screen marker hides; 0
  // shows it whenever its target is in front.
  float _distanceToHideTarget = 0.0f;
  ObjectsSwitcher _activitySwitcher;  // the marker's visible objects

 protected:
  // A known offscreen state, the cameras, and a jump to the target.
  void Begin();
  virtual std::optional<glm::vec3> TargetWorldPosition() const = 0;

 private:
  void TakeCameras();
  void SetPosition(float factor);
  void SetOffscreen(bool offscreen);

  eng::Ref<eng::Camera> _currentCamera;  // the game camera
  // The interface's screen-to-canvas conversion: our canvases overlay the screen, so the
  // marker's own root canvas stands for the interface camera.
  eng::Ref<eng::Canvas> _uiCamera;
  bool _isOffscreen = false;
  bool _offscreenKnown = false;
};

template <class TTarget>
class WorldObjectConnectorUiElementBase : public WorldObjectConnectorUiElement {
 public:
  virtual void Initialize(TTarget* target) {
    _target = target;
    Begin();
  }
  void Dispose() override { _target.Reset(); }
  TTarget* Target() const { return _target.Get(); }

 protected:
  std::optional<glm::vec3> TargetWorldPosition() const override {
    if (TTarget* target = _target.Get()) return target->WorldObjectPosition();
    return std::nullopt;
  }

 private:
  eng::Ref<TTarget> _target;
};

template <class TTarget, class TElement>
class WorldObjectConnectorUiControllerBase : public eng::Component, public IScreenComponent {
  static_assert(std::is_base_of_v<WorldObjectConnectorUiElementBase<TTarget>, TElement>,
                "a controller's markers follow the connector's kind of target");

 public:
  void Describe(eng::Fields& f) override {
    f("_type", _type);
    f("_elementTemplate", _elementTemplate);
    f("_targetsRoot", _targetsRoot);
  }
  void Create() override {
    if (eng::Node* templ = _elementTemplate.Get()) templ->SetActive(false);
  }
  void Initialize(const ScreenShowData&) override {}
  void Show() override {
    Clear();  // shown again without a hide: start afresh
    CommonLevel* level = CommonLevel::Current();
    auto* connector = level ? level->template GetWorldObjectConnector<WorldObjectConnectorBase<TTarget>>(_type) : nullptr;
    _targetsController = connector;
    if (!connector) return;  // this level shows no markers of the type
    _added = connector->OnTargetAdded.Add(this, &WorldObjectConnectorUiControllerBase::CreateElement);
    _removed = connector->OnTargetRemoved.Add(this, &WorldObjectConnectorUiControllerBase::RemoveElement);
    for (const auto& target : connector->CurrentTargets())
      if (TTarget* live = target.Get()) CreateElement(live);
  }
  void Hide() override { Clear(); }

  const std::vector<eng::Ref<TElement>>& Elements() const { return _targetsUi; }
  WorldObjectConnectorBase<TTarget>* Connector() const { return _targetsController.Get(); }

  std::string _type = WorldObjectConnectorTypes::Default;
  eng::Ref<eng::Node> _elementTemplate;  // a marker kept switched off in the screen
  eng::Ref<eng::Node> _targetsRoot;      // the markers' parent; this node when unset

 private:
  void CreateElement(TTarget* target) {
    eng::Node* templ = _elementTemplate.Get();
    if (!templ) {
      eng::Log::Error("marker controller '" + GetNode().Name() + "': no marker template");
      return;
    }
    eng::Node* copy = eng::Clone(*templ, _targetsRoot ? _targetsRoot.Get() : &GetNode());
    TElement* element = copy->GetComponent<TElement>();
    if (!element) {
      eng::Log::Error("marker controller '" + GetNode().Name() + "': its template has no marker of the controller's kind");
      GetScene().Destroy(copy);
      return;
    }
    copy->SetActive(true);
    element->Initialize(target);
    _targetsUi.emplace_back(element);
  }
  void RemoveElement(TTarget* target) {
    for (size_t i = 0; i < _targetsUi.size(); ++i) {
      TElement* element = _targetsUi[i].Get();
      if (!element || element->Target() != target) continue;
      _targetsUi.erase(_targetsUi.begin() + static_cast<std::ptrdiff_t>(i));
      Take(element);
      return;
    }
  }
  // Every marker, last first, and the subscriptions.
  void Clear() {
    while (!_targetsUi.empty()) {
      TElement* element = _targetsUi.back().Get();
      _targetsUi.pop_back();
      if (element) Take(element);
    }
    _added.Reset();
    _removed.Reset();
    _targetsController.Reset();
  }
  void Take(TElement* element) {
    element->Dispose();
    GetScene().Destroy(&element->GetNode());
  }

  eng::Ref<WorldObjectConnectorBase<TTarget>> _targetsController;
  std::vector<eng::Ref<TElement>> _targetsUi;
  eng::Subscription _added;
  eng::Subscription _removed;
};

class TransformWorldObjectConnectorUiElement : public WorldObjectConnectorUiElementBase<WorldObjectConnectorTransformTarget> {};

class TransformWorldObjectConnectorUiController
    : public WorldObjectConnectorUiControllerBase<WorldObjectConnectorTransformTarget, TransformWorldObjectConnectorUiElement> {};

}  // namespace game
