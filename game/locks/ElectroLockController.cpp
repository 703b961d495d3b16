/*
 * Runs a lock in which plugs are dragged into sockets of the same type. The drag events pick the
 * plug under the finger and OnFrame moves it, while the overlap callbacks of plugs and sockets
 * record who sits where and whether the types agree. The sockets' InputConnectorChange event makes
 * the controller recount its elements, and the lock opens once all are lit. SetSettings hands out
 * types and materials from the door's settings, and OnDisabled undoes the subscriptions made in
 * OnEnabled.
 */
#include "game/locks/ElectroLockController.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/TweenSystem.h"
#include "engine/content/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/EffectComponents.h"
#include "game/core/EventKeys.h"
#include "game/locks/LockScreens.h"
#include "game/ui/ScreensManager.h"
#include "game/ui/UiTexts.h"

namespace game {

ENG_COMPONENT(Connector);
ENG_COMPONENT(InputConnector);
ENG_COMPONENT(ElectroLockController);

namespace {
Connector* ConnectorOf(eng::Collider& collider) {
  eng::Node& node = collider.GetNode();
  return node.GetComponent<Connector>();
}
InputConnector* SocketOf(eng::Collider& collider) { return collider.GetNode().GetComponent<InputConnector>(); }
void ApplyMaterial(eng::MeshRenderer* renderer, eng::MaterialAsset* material) {
  if (!renderer || !material) return;
  // Every slot gets the same material, and at least one slot is filled even when the renderer
  // reports none.
  std::vector<std::shared_ptr<eng::Material>> slots(std::max<size_t>(renderer->MaterialCount(), 1), material->Get());
  renderer->SetSharedMaterials(std::move(slots));
}
}  // namespace

// --- Connector ---

void Connector::Describe(eng::Fields& f) {
  f("_type", _type);
  f("_meshRenderer", _meshRenderer);
  f("_material", _material);
}

void Connector::Initialization() { ApplyMaterial(_meshRenderer.Get(), _material.Get()); }

void Connector::OnOverlapStay(eng::Collider& other) {
  InputConnector* socket = SocketOf(other);
  if (!socket || socket == this) return;
  // The right type is not enough: the socket must also hold this very plug. A matching plug that
  // overlaps a socket taken by another one stays unconnected.
  _correctlyConnected = socket->CurrentConnector() == this && _type == socket->Type();
  socket->ConnectorChange();
}

void Connector::OnOverlapEnd(eng::Collider& other) {
  InputConnector* socket = SocketOf(other);
  if (!socket || socket == this) return;
  // Leaving a socket of another type does not touch the flag, since such a socket can never have
  // made it true.
  if (_type == socket->Type()) _correctlyConnected = false;
  socket->ConnectorChange();
}

// --- InputConnector ---

void InputConnector::Describe(eng::Fields& f) {
  Connector::Describe(f);
  f("_connectedPoint", _connectedPoint);
  f("_moveTime", _moveTime);
  f("_electricalEffect", _electricalEffect);
  f("DisconnectedMaterial", _disconnectedMaterial);
  f("ConectedMaterial", _connectedMaterial);
}

void InputConnector::ShowMaterial(eng::MaterialAsset* material) { ApplyMaterial(_meshRenderer.Get(), material); }

void InputConnector::SpawnEffect() {
  if (EffectSpawner* effect = _electricalEffect.Get()) EffectsUtils::Spawn(*effect);
}

void InputConnector::OnOverlapBegin(eng::Collider& other) {
  // The first plug in holds the socket until it leaves; others that enter meanwhile are ignored.
  if (_currentConnector) return;
  Connector* plug = ConnectorOf(other);
  // A socket is a Connector too, so the lookup can return another socket, which must not be taken
  // for a plug.
  if (!plug || dynamic_cast<InputConnector*>(plug)) return;
  if (eng::Node* point = _connectedPoint.Get()) {
    auto& tweens = eng::TweenSystem::Of(GetScene());
    tweens.Move(plug->GetNode(), point->Position(), _moveTime);
    // glm::eulerAngles returns radians, hence the conversion to degrees.
    tweens.Rotate(plug->GetNode(), glm::degrees(glm::eulerAngles(point->Rotation())), _moveTime);
  }
  // Set before ConnectorChange, so that whoever reacts to the change already sees the plug in
  // place. A plug of the wrong type is taken and pulled in as well; it only gets the disconnected
  // look.
  _currentConnector = plug;
  bool right = plug->Type() == _type;
  SetCorrectlyConnected(right);
  // Both sides carry the flag, because a lock element is lit by the flags of its two connectors.
  plug->SetCorrectlyConnected(right);
  ShowMaterial(right ? _connectedMaterial.Get() : _disconnectedMaterial.Get());
  SpawnEffect();
  ConnectorChange();
}

void InputConnector::OnOverlapEnd(eng::Collider& other) {
  Connector* plug = ConnectorOf(other);
  // Only the plug being held can free the socket; another one brushing past changes nothing.
  if (!plug || plug != _currentConnector.Get()) return;
  plug->SetCorrectlyConnected(false);
  _currentConnector = nullptr;
  SetCorrectlyConnected(false);
  ShowMaterial(_disconnectedMaterial.Get());
  SpawnEffect();
  // Comes last, so the recount finds both flags already cleared.
  ConnectorChange();
}

// --- LockElement ---

void LockElement::Describe(eng::Fields& f) {
  f("Indicator", Indicator);
  f("Connector1", Connector1);
  f("Connector2", Connector2);
}

// --- ElectroLockController ---

void ElectroLockController::Describe(eng::Fields& f) {
  BaseLockController::Describe(f);
  f("_sensitivity", _sensitivity);
  f("_lockElements", _lockElements);
  f("_inputConnectors", _inputConnectors);
  f("_connectors", _connectors);
  f("_openColor", _openColor);
  f("_closeColor", _closeColor);
  f("_stateText", _stateText);
  f("_openText", _openText);
  f("_closeText", _closeText);
  f("_limitationArea", _limitationArea);
}

void ElectroLockController::SetSettings(const BaseLockSettings& settings) {
  // The base stores the settings and sets the countdown, which is needed even when the settings
  // turn out to be of another kind and the rest is skipped.
  BaseLockController::SetSettings(settings);
  const auto* electro = dynamic_cast<const ElectroLockSettings*>(&settings);
  if (!electro) return;
  if (electro->ConnectorTypes.size() < _inputConnectors.size())
    eng::Log::Error("Electro lock '" + GetNode().Path() + "' has " + std::to_string(_inputConnectors.size()) +
                    " sockets but its door names " + std::to_string(electro->ConnectorTypes.size()) +
                    " types; the sockets left over keep their template type");
  // Types go to sockets by position. With 3 sockets and 2 types, sockets 0 and 1 are set and
  // socket 2 keeps its own type and materials.
  for (size_t i = 0; i < _inputConnectors.size(); ++i) {
    InputConnector* socket = _inputConnectors[i].Get();
    if (!socket || i >= electro->ConnectorTypes.size()) continue;
    socket->SetType(electro->ConnectorTypes[i]);
    // Looked up after SetType, so the materials follow the new type.
    for (const ElectroLockSettingsInfo& look : electro->Settings)
      if (look.Type == socket->Type()) {
        socket->SetDisconnectedMaterial(look.DisconnectedMaterial.Get());
        socket->SetConectedMaterial(look.ConnectedMaterial.Get());
      }
  }
  // Plugs keep the type they have and only take the disconnected material for it. Initialization
  // follows SetMaterial because it is what puts the material on the renderer; a plug without a
  // matching entry shows its own.
  for (auto& ref : _connectors) {
    Connector* plug = ref.Get();
    if (!plug) continue;
    for (const ElectroLockSettingsInfo& look : electro->Settings)
      if (look.Type == plug->Type()) plug->SetMaterial(look.DisconnectedMaterial.Get());
    plug->Initialization();
  }
}

void ElectroLockController::OnEnabled() {
  auto& bus = EventsManager::Instance();
  bus.Subscribe(EventKeys::GameDraggingEnd, this);
  bus.Subscribe(EventKeys::GameDraggingStart, this);
  // Emptied first, so enabling twice does not leave two handlers per socket. The handlers capture
  // this, which is why OnDisabled drops them too.
  _socketSubscriptions.clear();
  for (auto& socket : _inputConnectors)
    if (socket) _socketSubscriptions.push_back(socket->InputConnectorChange.Add([this] { ConnectedChange(); }));
  SetStateText(_closeText);
}

void ElectroLockController::OnDisabled() {
  // Asks for the bus without assuming it is still there, unlike OnEnabled.
  if (EventsManager* bus = EventsManager::TryGetInstance()) {
    bus->Unsubscribe(EventKeys::GameDraggingEnd, this);
    bus->Unsubscribe(EventKeys::GameDraggingStart, this);
  }
  _socketSubscriptions.clear();
  // A disabled lock no longer hears the end of a drag, so the drag is forgotten here; otherwise
  // the plug would go on following the finger once the lock is enabled again.
  _isDragging = false;
  _currentPoint = nullptr;
}

void ElectroLockController::SetStateText(const std::string& key) {
  _stateValue = UiTexts::Get(key);
  if (eng::Text* text = _stateText.Get()) text->SetText(_stateValue);
}

void ElectroLockController::OnEvent(std::string_view eventKey, const EventParams&) {
  if (eventKey == EventKeys::GameDraggingStart) {
    // Set even if no plug is hit below; OnFrame needs both this flag and a plug before it moves
    // anything.
    _isDragging = true;
    eng::Camera* camera = eng::Camera::Main(GetScene());
    auto* physics = GetScene().FindSystem<eng::PhysicsWorld>();
    if (!camera || !physics) return;
    glm::vec2 finger = eng::Input::Of(GetScene()).PointerPosition();
    eng::Camera::Ray ray = camera->ScreenPointToRay(finger);
    auto hit = physics->Raycast(ray.origin, ray.direction, 1e6f);
    if (!hit || !hit->collider) return;
    eng::Node& node = hit->collider->GetNode();
    // Sockets are Connectors as well but must stay where they are, so they are ruled out by name.
    if (node.GetComponent<Connector>() && !node.GetComponent<InputConnector>()) {
      _currentPoint = &node;
      // Starts the drag from the present finger position; without it the first frame would jump by
      // the distance from the last drag.
      _oldMousePosition = glm::vec3(finger, 0.0f);
    }
  } else if (eventKey == EventKeys::GameDraggingEnd) {
    _currentPoint = nullptr;
    _isDragging = false;
  }
}

void ElectroLockController::OnFrame() {
  StepCountdown();
  eng::Node* plug = _currentPoint.Get();
  if (!_isDragging || !plug) return;
  glm::vec3 finger(eng::Input::Of(GetScene()).PointerPosition(), 0.0f);
  glm::vec3 delta = finger - _oldMousePosition;
  _oldMousePosition = finger;
  eng::Camera* camera = eng::Camera::Main(GetScene());
  float width = camera ? camera->PixelRect().z : 0.0f;
  if (width <= 0.0f) return;
  // Divided by the view's width, so a drag over a tenth of it moves the plug by 0.1 * _sensitivity
  // at any resolution. Height uses the width too, which keeps both axes at one scale. The x axis
  // is turned round.
  glm::vec3 move = glm::vec3(-delta.x, delta.y, delta.z) / width * _sensitivity;
  plug->SetLocalPosition(plug->LocalPosition() + move);
  // The step is made in local space but the area is tested in world space, so the plug is moved
  // first and its world position read after. Depth is replaced by the area's centre so that it
  // does not count. A step that ends outside is taken back whole, not cut at the edge.
  if (eng::Collider* area = _limitationArea.Get()) {
    eng::Bounds bounds = area->WorldBounds();
    glm::vec3 at = plug->Position();
    at.z = bounds.Center().z;
    if (!bounds.Contains(at)) plug->SetLocalPosition(plug->LocalPosition() - move);
  }
}

// Uses the same test as ConnectedChange without touching colours or the outcome; a change to what
// counts as lit belongs in both.
int ElectroLockController::LitCount() const {
  int lit = 0;
  for (const LockElement& element : _lockElements)
    if (element.Connector1 && element.Connector2 && element.Connector1->CorrectlyConnected() &&
        element.Connector2->CorrectlyConnected())
      ++lit;
  return lit;
}

// Recounts everything from the flags instead of keeping a running total, so repeated calls while a
// plug rests in a socket do no harm. After the lock has ended, EndGame ignores the extra calls.
void ElectroLockController::ConnectedChange() {
  int lit = 0;
  for (LockElement& element : _lockElements) {
    bool on = element.Connector1 && element.Connector2 && element.Connector1->CorrectlyConnected() &&
              element.Connector2->CorrectlyConnected();
    if (eng::MeshRenderer* indicator = element.Indicator.Get()) {
      const eng::Color& c = on ? _openColor : _closeColor;
      indicator->SetColor({c.r, c.g, c.b, c.a});
    }
    if (on) ++lit;
  }
  if (lit != int(_lockElements.size())) return;
  // The text changes before EndGame, so it is already right when the handlers of OpenLockEvent
  // run.
  SetStateText(_openText);
  EndGame(true, false);
}

void ElectroLockController::ShowLockScreen() {
  if (ScreensManager* screens = ScreensManager::TryGetInstance()) screens->ShowScreen<ElectroLockScreen>();
  // The base runs the stored callback, so it comes after the screen has been asked for, and it
  // runs even when there is no ScreensManager.
  BaseLockController::ShowLockScreen();
}

}  // namespace game
