#pragma once
// The interface's part of the frame. In the input phase it runs pending layout rebuilds,
// then routes the pointer: it finds the top-most element under it (canvases by sorting
// order, highest first; within a canvas the last drawn first) and delivers down, up, click
// and drag to the receivers above that element (see PointerReceivers.h), and hands typed
// text to the focused input field. It is an overlay pass of the scene's renderer: after the
// cameras it builds one draw list for every canvas, batched by texture, and draws it over
// the 3D scene. The screen size follows the renderer's target.
//
// Pointer and text come from the input module when it is present; tests and tools can feed
// them directly with FeedPointer / FeedText. Canvases register themselves when enabled.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/OverlayPass.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/PointerReceivers.h"
#include "engine/ui/UiDrawList.h"

namespace eng {

class Canvas;
class Component;
class InputField;
class Node;
class RectTransform;
class UiGlRenderer;

// The pointer as one frame saw it. A press and a release in the same frame set both edges.
struct PointerSample {
  glm::vec2 position{0.0f};  // screen pixels, origin bottom-left, y up (as eng::Input)
  bool held = false;
  bool wentDown = false;
  bool wentUp = false;
};

struct UiHit {
  Node* node = nullptr;  // the element under the point (its visual caught it)
  Canvas* canvas = nullptr;
  explicit operator bool() const { return node != nullptr; }
};

class Renderer;

class UiSystem : public SceneSystem, public OverlayPass {
 public:
  static constexpr float DragThreshold = 10.0f;  // pixels of movement before a drag begins

  UiSystem();
  ~UiSystem() override;

  void OnInputPhase(Scene& scene) override;
  // Before the renderer's render phase: joins it as an overlay pass.
  void OnAnimate(Scene& scene, const Clock& clock) override;
  int Order() const override { return 50; }  // after input (-100), before the renderer (100)

  // --- pointer ---
  // Used this frame instead of the input module's pointer.
  void FeedPointer(const PointerSample& sample);
  // Routes one sample now (tests; the input phase calls it).
  void RoutePointer(const PointerSample& sample);
  // The top-most element under a screen point, or nothing.
  UiHit Raycast(glm::vec2 screenPoint) const;
  bool PointerOverInterface(glm::vec2 screenPoint) const { return static_cast<bool>(Raycast(screenPoint)); }

  // --- text for the focused input field ---
  void FeedText(std::string_view utf8);
  void FeedBackspace();
  void FeedSubmit();
  InputField* Focused() const { return _focused.Get(); }
  void SetFocus(InputField* field);

  // --- layout ---
  void MarkLayoutForRebuild(RectTransform& rect);
  void RebuildLayouts();

  // --- drawing ---
  // Fills the draw list for the current screen size (the render phase calls it).
  const UiDrawList& BuildDrawList();
  const UiDrawList& DrawList() const { return _drawList; }
  // OverlayPass: builds and draws the list into the renderer's target.
  void Draw(const OverlayContext& context) override;
  // Draw calls of the last overlay draw (one per batch).
  int LastDrawCalls() const { return _lastDrawCalls; }

  // Canvases call these from their enable hooks.
  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);
  // The canvases that draw on their own, bottom first.
  const std::vector<Canvas*>& SortedCanvases();

 private:
  void JoinRenderer(Scene& scene);
  void SortCanvases() const;
  void Deliver(const PointerSample& sample);

  mutable std::vector<Canvas*> _canvases;
  std::vector<Ref<RectTransform>> _pendingLayout;
  std::vector<Ref<RectTransform>> _layoutScratch;
  UiDrawList _drawList;
  std::unique_ptr<UiGlRenderer> _gl;
  Renderer* _renderer = nullptr;  // the renderer we joined; not owned (both are the scene's)
  int _lastDrawCalls = 0;

  bool _hasFedPointer = false;
  PointerSample _fedPointer;
  std::string _fedText;
  int _fedBackspaces = 0;
  bool _fedSubmit = false;
  Ref<InputField> _focused;

  // The press in progress.
  bool _pressing = false;
  bool _dragging = false;
  glm::vec2 _pressPosition{0.0f};
  glm::vec2 _lastPosition{0.0f};
  Ref<Node> _pressedNode;
  Ref<Component> _downReceiver;
  Ref<Component> _clickReceiver;
  Ref<Component> _dragReceiver;
};

}  // namespace eng
