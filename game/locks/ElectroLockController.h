#pragma once
// The electro lock: a wiring puzzle. Loose plugs dragged by a finger snap into the sockets they
// touch; a plug in a socket of its own type is correctly connected. Each lock element watches
// two connectors and lights its indicator when both are correctly connected; all lit opens the
// lock. Socket types come from the door's settings, so one template serves many puzzles.
//
// A plug counts as connected only while the socket it touches holds that very plug, so a plug
// resting against a full socket's rim lights nothing.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/content/Color.h"
#include "engine/render/MaterialAsset.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/core/EventsManager.h"
#include "game/locks/BaseLockController.h"

namespace eng {
class Collider;
class MeshRenderer;
class Node;
class Text;
}  // namespace eng

namespace game {

class EffectSpawner;
class InputConnector;

// A plug, and the base of a socket.
class Connector : public eng::Component {
 public:
  ConnectorType Type() const { return _type; }
  void SetType(ConnectorType type) { _type = type; }
  eng::MaterialAsset* Material() const { return _material.Get(); }
  void SetMaterial(eng::MaterialAsset* material) { _material = material; }
  bool CorrectlyConnected() const { return _correctlyConnected; }
  void SetCorrectlyConnected(bool connected) { _correctlyConnected = connected; }
  // Puts the material into every slot of the renderer.
  void Initialization();
  eng::MeshRenderer* Renderer() const { return _meshRenderer.Get(); }

  void OnOverlapStay(eng::Collider& other) override;
  void OnOverlapEnd(eng::Collider& other) override;
  void Describe(eng::Fields& f) override;

 protected:
  ConnectorType _type = ConnectorType::None;
  eng::Ref<eng::MeshRenderer> _meshRenderer;
  eng::Ref<eng::MaterialAsset> _material;
  bool _correctlyConnected = false;
};

// A socket: holds at most one plug, snapped to its connection point.
class InputConnector : public Connector {
 public:
  eng::Event<> InputConnectorChange;

  void ConnectorChange() { InputConnectorChange(); }
  Connector* CurrentConnector() const { return _currentConnector.Get(); }
  eng::MaterialAsset* DisconnectedMaterial() const { return _disconnectedMaterial.Get(); }
  void SetDisconnectedMaterial(eng::MaterialAsset* m) { _disconnectedMaterial = m; }
  eng::MaterialAsset* ConectedMaterial() const { return _connectedMaterial.Get(); }
  void SetConectedMaterial(eng::MaterialAsset* m) { _connectedMaterial = m; }

  void OnOverlapBegin(eng::Collider& other) override;
  void OnOverlapStay(eng::Collider&) override {}
  void OnOverlapEnd(eng::Collider& other) override;
  void Describe(eng::Fields& f) override;

 private:
  void ShowMaterial(eng::MaterialAsset* material);
  void SpawnEffect();

  eng::Ref<eng::Node> _connectedPoint;
  float _moveTime = 0.5f;
  eng::Ref<EffectSpawner> _electricalEffect;
  eng::Ref<Connector> _currentConnector;
  eng::Ref<eng::MaterialAsset> _disconnectedMaterial;
  eng::Ref<eng::MaterialAsset> _connectedMaterial;
};

struct LockElement {
  eng::Ref<eng::MeshRenderer> Indicator;
  eng::Ref<Connector> Connector1;
  eng::Ref<Connector> Connector2;
  void Describe(eng::Fields& f);
};

class ElectroLockController : public BaseLockController, public IEventHandler {
 public:
  std::string_view CameraType() const override { return "OpenElectroLock"; }
  std::string_view LoseType() const override { return "electro_lock_lose"; }
  game::TutorialType TutorialType() const override { return TutorialType::OpenElectroLock; }

  void SetSettings(const BaseLockSettings& settings) override;

  const std::vector<eng::Ref<InputConnector>>& Sockets() const { return _inputConnectors; }
  const std::vector<eng::Ref<Connector>>& Plugs() const { return _connectors; }
  const std::vector<LockElement>& Elements() const { return _lockElements; }
  // How many elements are lit now.
  int LitCount() const;
  eng::Node* HeldPlug() const { return _currentPoint.Get(); }
  // What the state text shows now, in the player's language.
  const std::string& StateText() const { return _stateValue; }

  void OnEvent(std::string_view eventKey, const EventParams& pars) override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void Describe(eng::Fields& f) override;

 protected:
  void ShowLockScreen() override;

 private:
  void ConnectedChange();
  void SetStateText(const std::string& key);

  float _sensitivity = 0.1f;
  std::vector<LockElement> _lockElements;
  std::vector<eng::Ref<InputConnector>> _inputConnectors;
  std::vector<eng::Ref<Connector>> _connectors;
  eng::Color _openColor = eng::Color(0.2f, 0.9f, 0.4f, 1.0f);
  eng::Color _closeColor = eng::Color(0.95f, 0.25f, 0.2f, 1.0f);
  eng::Ref<eng::Text> _stateText;
  std::string _openText = "lock.electro.open";  // text keys
  std::string _closeText = "lock.electro.locked";
  eng::Ref<eng::Collider> _limitationArea;
  bool _isDragging = false;
  eng::Ref<eng::Node> _currentPoint;
  glm::vec3 _oldMousePosition{0.0f};
  std::string _stateValue;
  std::vector<eng::Subscription> _socketSubscriptions;
};

}  // namespace game
