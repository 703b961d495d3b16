/*
 * Runs the interface for a scene: it keeps the list of canvases, routes pointer and text input to
 * components, rebuilds requested layouts and draws. OnInputPhase goes from screen size to layout
 * to pointer to text, so hits are tested against rebuilt rectangles and a press can move the focus
 * before typed text is handed out. Draw later rebuilds what was requested since, collects the
 * meshes of all active separate canvases into one list and passes it to UiGlRenderer. Drawing and
 * hit testing share the canvas order and walk it in opposite directions.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiGlRenderer.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiVisual.h"

namespace eng {

namespace {

// Sibling indices from the scene root down; compares two nodes in hierarchy (draw) order.
int PathOf(const Node& node, int (&path)[64]) {
  int reversed[64];
  int depth = 0;
  const Node* n = &node;
  // Stopping at 63 leaves the last of the 64 slots for the root index.
  for (; n->Parent() && depth < 63; n = n->Parent()) reversed[depth++] = n->SiblingIndex();
  int rootIndex = 0;
  Scene& scene = node.GetScene();
  for (size_t i = 0; i < scene.RootCount(); ++i)
    if (scene.Root(i) == n) rootIndex = static_cast<int>(i);
  reversed[depth++] = rootIndex;
  // Turned round to start at the root: the second child of the first child of the third root gives
  // 2, 0, 1.
  for (int i = 0; i < depth; ++i) path[i] = reversed[depth - 1 - i];
  return depth;
}

// A parent's path is a prefix of its child's, so the parent compares as less and is drawn first:
// 2, 0 comes before 2, 0, 1.
bool HierarchyLess(const Node& a, const Node& b) {
  int pa[64], pb[64];
  int da = PathOf(a, pa), db = PathOf(b, pb);
  return std::lexicographical_compare(pa, pa + da, pb, pb + db);
}

// The first component on the node or above it that implements interface I.
template <class I>
Component* FindReceiver(Node* node) {
  // A disabled receiver does not end the search; the next one up can still take the event. A null
  // node, meaning nothing was hit, gives null.
  for (Node* n = node; n; n = n->Parent()) {
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
      Component* c = n->ComponentAt(i);
      if (c->Enabled() && c->IsAlive() && dynamic_cast<I*>(c)) return c;
    }
  }
  return nullptr;
}

// Both branch walkers stop at such a node, because the canvas loops visit it on its own. A node
// whose canvas is disabled fails this test and is treated as part of the canvas above it.
bool IsSeparateCanvas(const Node& node) {
  auto* canvas = node.GetComponent<Canvas>();
  return canvas && canvas->Enabled() && canvas->IsSeparate();
}

bool RaycasterOn(const Canvas& canvas) {
  auto* raycaster = canvas.GetNode().GetComponent<UiRaycaster>();
  return raycaster && raycaster->Enabled();
}

// Last drawn first: children from the last, then the node itself.
Node* HitInBranch(Node& node, const GroupState& parent, glm::vec2 point, bool isCanvasRoot) {
  if (!node.ActiveInHierarchy()) return nullptr;
  if (!isCanvasRoot && IsSeparateCanvas(node)) return nullptr;  // hit-tested as its own canvas
  GroupState state = GroupState::Combine(parent, node);
  // A group that does not block the pointer removes its whole branch from the test, children
  // included.
  if (!state.blocksPointer) return nullptr;
  auto* mask = node.GetComponent<ClipMask>();
  // The mask limits only the children; the node's own visuals are still tested outside the clip
  // rectangle.
  const bool childrenReachable = !(mask && mask->Enabled()) || mask->ClipRect().Contains(point);
  if (childrenReachable)
    for (size_t i = node.ChildCount(); i-- > 0;)
      if (Node* hit = HitInBranch(*node.Child(i), state, point, false)) return hit;
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    auto* visual = dynamic_cast<UiVisual*>(node.ComponentAt(i));
    if (visual && visual->Enabled() && visual->RaycastTarget() && visual->HitTest(point)) return &node;
  }
  return nullptr;
}

void DrawBranch(Node& node, const GroupState& parent, UiMeshBuilder& out, bool isCanvasRoot) {
  if (!node.ActiveInHierarchy()) return;
  if (!isCanvasRoot && IsSeparateCanvas(node)) return;
  GroupState state = GroupState::Combine(parent, node);
  // Tints are refreshed before any mesh of this node is built, and also at zero alpha.
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.ComponentAt(i);
    if (auto* selectable = dynamic_cast<Selectable*>(c)) selectable->RefreshTint(state.interactable);
  }
  // Only this node's own visuals are skipped at zero alpha. The children are still walked, so
  // their tints stay up to date.
  if (state.alpha > 0.0f) {
    out.SetAlphaMultiplier(state.alpha);
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
      auto* visual = dynamic_cast<UiVisual*>(node.ComponentAt(i));
      if (visual && visual->Enabled()) visual->BuildMesh(out);
    }
  }
  auto* mask = node.GetComponent<ClipMask>();
  if (!(mask && mask->Enabled())) {
    for (size_t i = 0; i < node.ChildCount(); ++i) DrawBranch(*node.Child(i), state, out, false);
    return;
  }
  // Saved and put back after the children, so the clip does not reach siblings drawn later.
  UiMeshBuilder::ClipState outer = out.Clip();
  out.ClipTo(mask->ClipRect());
  for (size_t i = 0; i < node.ChildCount(); ++i) DrawBranch(*node.Child(i), state, out, false);
  out.SetClip(outer);
}

// Group state of the canvas node's parents (for a nested canvas of its own).
GroupState StateAbove(const Node& node) {
  return node.Parent() ? GroupState::Of(*node.Parent()) : GroupState{};
}

}  // namespace

UiSystem::UiSystem() = default;
// The scene keeps its systems in ascending order and destroys them first to last, so the
// renderer (order 100) is still alive here.
UiSystem::~UiSystem() {
  // The renderer holds a pointer to this system as an overlay pass and must not call it once it is
  // destroyed.
  if (_renderer) _renderer->RemoveOverlayPass(this);
}

void UiSystem::RegisterCanvas(Canvas& canvas) {
  // Registering twice keeps one entry; a duplicate would be drawn twice.
  if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) _canvases.push_back(&canvas);
}

// Does nothing for a canvas that is not in the list. The list holds plain pointers, so a canvas
// has to leave it before it is destroyed.
void UiSystem::UnregisterCanvas(Canvas& canvas) {
  _canvases.erase(std::remove(_canvases.begin(), _canvases.end(), &canvas), _canvases.end());
}

// Lowest sorting order first, then hierarchy order, so the last canvas is on top. Callers sort
// before each use because orders and parents can change without notice to this system.
void UiSystem::SortCanvases() const {
  std::stable_sort(_canvases.begin(), _canvases.end(), [](const Canvas* a, const Canvas* b) {
    if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
    return HierarchyLess(a->GetNode(), b->GetNode());
  });
}

const std::vector<Canvas*>& UiSystem::SortedCanvases() {
  SortCanvases();
  return _canvases;
}

UiHit UiSystem::Raycast(glm::vec2 screenPoint) const {
  SortCanvases();
  // Runs from the topmost canvas down, and the first hit wins. A canvas without an enabled
  // UiRaycaster is passed over, so the ones beneath it can be hit through it.
  for (size_t i = _canvases.size(); i-- > 0;) {
    Canvas* canvas = _canvases[i];
    if (!canvas->IsActiveAndEnabled() || !canvas->IsSeparate() || !RaycasterOn(*canvas)) continue;
    glm::vec2 point = canvas->ScreenToCanvas(screenPoint);
    if (Node* hit = HitInBranch(canvas->GetNode(), StateAbove(canvas->GetNode()), point, true)) return {hit, canvas};
  }
  return {};
}

// --- pointer routing ---

void UiSystem::FeedPointer(const PointerSample& sample) {
  if (_hasFedPointer) {
    // Several feeds in one frame: keep every edge.
    _fedPointer.position = sample.position;
    // Position and held take the latest value while the edges add up: a press and a release fed in
    // one frame leave held false with both edges set, which RoutePointer splits again.
    _fedPointer.held = sample.held;
    _fedPointer.wentDown = _fedPointer.wentDown || sample.wentDown;
    _fedPointer.wentUp = _fedPointer.wentUp || sample.wentUp;
  } else {
    _fedPointer = sample;
    _hasFedPointer = true;
  }
}

void UiSystem::RoutePointer(const PointerSample& sample) {
  // A release with no press seen (the press happened over nothing, or before we existed)
  // only ends what is in progress; a press while one is in progress ends the old one first.
  if (sample.wentDown) {
    // The old press gets a release at the new position, so its receivers see an end before the new
    // press replaces them.
    if (_pressing) {
      PointerSample end = sample;
      end.wentDown = false;
      end.wentUp = true;
      Deliver(end);
    }
    PointerSample down = sample;
    down.wentUp = false;
    Deliver(down);
    // A tap shorter than a frame arrives with both edges and is delivered as a press followed by a
    // release, so it can still click.
    if (sample.wentUp) {
      PointerSample up = sample;
      up.wentDown = false;
      Deliver(up);
    }
    return;
  }
  Deliver(sample);
}

void UiSystem::Deliver(const PointerSample& s) {
  PointerEvent e;
  e.position = s.position;
  // Measured from the previous delivery, hovering included, so when one sample is split in two the
  // second part has a zero delta.
  e.delta = s.position - _lastPosition;
  _lastPosition = s.position;

  if (s.wentDown) {
    UiHit hit = Raycast(s.position);
    // Set even when nothing was hit, so the matching release is still handled and clears the
    // state.
    _pressing = true;
    _dragging = false;
    _pressPosition = s.position;
    _pressedNode = hit.node;
    // A press anywhere but on the focused field ends its editing.
    if (InputField* focused = _focused.Get()) {
      bool onField = false;
      for (Node* n = hit.node; n; n = n->Parent())
        if (n == &focused->GetNode()) onField = true;
      if (!onField) SetFocus(nullptr);
    }
    e.hit = e.pressed = hit.node;
    e.pressPosition = s.position;
    // Each kind of receiver is searched for separately, so one press can serve several components:
    // a button may take the click while a list above it takes the drag.
    _downReceiver = FindReceiver<PointerDownReceiver>(hit.node);
    _clickReceiver = FindReceiver<PointerClickReceiver>(hit.node);
    _dragReceiver = FindReceiver<DragReceiver>(hit.node);
    if (auto* r = dynamic_cast<PointerDownReceiver*>(_downReceiver.Get())) r->OnPointerDown(e);
    return;
  }
  if (!_pressing) return;
  e.pressPosition = _pressPosition;
  e.pressed = _pressedNode.Get();

  if (s.held || s.wentUp) {
    // Also checked on release, so a fast swipe whose movement arrives together with the release
    // still begins and ends as a drag.
    if (!_dragging && _dragReceiver && glm::length(s.position - _pressPosition) >= DragThreshold) {
      _dragging = true;
      e.dragging = true;
      if (auto* r = dynamic_cast<DragReceiver*>(_dragReceiver.Get())) r->OnDragBegin(e);
    }
    // A still pointer sends no OnDrag. The first one carries only the movement since the last
    // sample, not the whole way from the press position.
    if (_dragging && e.delta != glm::vec2(0.0f)) {
      e.dragging = true;
      if (auto* r = dynamic_cast<DragReceiver*>(_dragReceiver.Get())) r->OnDrag(e);
    }
  }
  if (!s.wentUp) return;

  UiHit hit = Raycast(s.position);
  e.hit = hit.node;
  e.dragging = _dragging;
  _pressing = false;
  if (auto* r = dynamic_cast<PointerUpReceiver*>(_downReceiver.Get())) r->OnPointerUp(e);
  // A click needs the release to lead to the same receiver as the press. Pressing one child of a
  // button and releasing over another still clicks, since both searches end at the button.
  Component* clickNow = FindReceiver<PointerClickReceiver>(hit.node);
  auto* drag = dynamic_cast<DragReceiver*>(_dragReceiver.Get());
  if (_dragging && drag && drag->DragCancelsClick()) clickNow = nullptr;
  if (clickNow && clickNow == _clickReceiver.Get())
    if (auto* r = dynamic_cast<PointerClickReceiver*>(clickNow)) r->OnPointerClick(e);
  // The order on release is up, click, drag end. The receiver is looked up again for each call
  // because an earlier callback may have destroyed it.
  if (_dragging)
    if (auto* r = dynamic_cast<DragReceiver*>(_dragReceiver.Get())) r->OnDragEnd(e);
  _dragging = false;
  _downReceiver.Reset();
  _clickReceiver.Reset();
  _dragReceiver.Reset();
  _pressedNode.Reset();
}

// --- text ---

void UiSystem::FeedText(std::string_view utf8) { _fedText.append(utf8); }
void UiSystem::FeedBackspace() { ++_fedBackspaces; }
void UiSystem::FeedSubmit() { _fedSubmit = true; }

void UiSystem::SetFocus(InputField* field) {
  InputField* old = _focused.Get();
  if (old == field) return;
  // The new focus is in place before either callback runs, so a callback that asks for the focus
  // or changes it works from the new state.
  _focused = field;
  if (old) old->OnFocusLost();
  if (field) field->OnFocusGained();
}

// --- layout ---

void UiSystem::MarkLayoutForRebuild(RectTransform& rect) {
  // A rectangle requested several times is rebuilt once.
  for (auto& pending : _pendingLayout)
    if (pending.Get() == &rect) return;
  _pendingLayout.push_back(&rect);
}

void UiSystem::RebuildLayouts() {
  // Rebuilding may ask for more rebuilds (a text resized by a fitter); those run next time.
  _layoutScratch.swap(_pendingLayout);
  _pendingLayout.clear();
  // Requests for destroyed or inactive nodes are dropped here, not kept until the node is active
  // again.
  for (auto& rect : _layoutScratch)
    if (RectTransform* r = rect.Get(); r && r->GetNode().ActiveInHierarchy()) LayoutRebuild::Now(*r);
  _layoutScratch.clear();
}

// --- the frame ---

void UiSystem::JoinRenderer(Scene& scene) {
  // Looked up in both phases that call this, so a renderer added later is still found; the
  // comparison keeps the pass from being added twice.
  Renderer* renderer = scene.FindSystem<Renderer>();
  if (!renderer || renderer == _renderer) return;
  renderer->AddOverlayPass(this);
  _renderer = renderer;
}

void UiSystem::OnAnimate(Scene& scene, const Clock&) { JoinRenderer(scene); }

void UiSystem::OnInputPhase(Scene& scene) {
  JoinRenderer(scene);
  if (_renderer) {
    glm::ivec2 size = _renderer->ViewportSize();
    // An empty viewport leaves the last good size in place.
    if (size.x > 0 && size.y > 0) UiScreen::SetSize(glm::vec2(size));
  }
  RebuildLayouts();
  Input* input = scene.FindSystem<Input>();
  // Fed input replaces the real pointer for this frame instead of mixing with it.
  if (_hasFedPointer) {
    RoutePointer(_fedPointer);
    _hasFedPointer = false;
    _fedPointer.wentDown = _fedPointer.wentUp = false;
  } else if (input) {
    RoutePointer({input->PointerPosition(), input->PointerHeld(), input->PointerDown(), input->PointerUp()});
  }
  if (input) {
    // The platform's text input runs while a live field has the focus.
    InputField* field = _focused.Get();
    // Read after the pointer was routed, so a press that focuses a field turns text input on in
    // the same frame.
    input->SetTextInputWanted(field && field->IsActiveAndEnabled());
    _fedText.append(input->Text());
    if (input->KeyPressed(Key::Backspace)) ++_fedBackspaces;
    if (input->KeyPressed(Key::Enter)) _fedSubmit = true;
  }
  if (InputField* field = _focused.Get()) {
    if (!_fedText.empty()) field->InsertText(_fedText);
    // Text goes in first, then the backspaces, then the submit, whatever order they arrived in
    // during the frame.
    for (int i = 0; i < _fedBackspaces; ++i) field->Backspace();
    if (_fedSubmit) field->Submit();
  }
  // Cleared even without a focused field, so stray typing does not turn up in the next field that
  // gains the focus.
  _fedText.clear();
  _fedBackspaces = 0;
  _fedSubmit = false;
}

const UiDrawList& UiSystem::BuildDrawList() {
  // Catches layout requests made after the input phase, so they show in this frame.
  RebuildLayouts();
  _drawList.Clear();
  SortCanvases();
  float screenHeight = UiScreen::Size().y;
  for (Canvas* canvas : _canvases) {
    if (!canvas->IsActiveAndEnabled() || !canvas->IsSeparate()) continue;
    // Each canvas gets its own builder for its scale factor, while all of them append to the same
    // list.
    UiMeshBuilder out(_drawList, canvas->ScaleFactor(), screenHeight);
    DrawBranch(canvas->GetNode(), StateAbove(canvas->GetNode()), out, true);
  }
  return _drawList;
}

void UiSystem::Draw(const OverlayContext& context) {
  glm::ivec2 size = context.viewportSize;
  if (size.x <= 0 || size.y <= 0) return;
  // The size of the target being drawn replaces the one from the input phase, and must be set
  // before the list is built from it.
  UiScreen::SetSize(glm::vec2(size));
  BuildDrawList();
  // Made on the first draw, so a system that never draws needs no GL.
  if (!_gl) _gl = std::make_unique<UiGlRenderer>();
  _lastDrawCalls = _gl->Draw(_drawList, size.x, size.y);
  if (context.stats) {
    context.stats->drawCalls += _lastDrawCalls;
    // Three indices make a triangle, so 600 indices count as 200. The whole list is counted,
    // including batches the renderer skips.
    context.stats->triangles += static_cast<int>(_drawList.indices.size() / 3);
  }
}

}  // namespace eng
