#pragma once
// A small fixture for interface tests: a test world on a 1080 x 1920 screen (one canvas
// unit per pixel) and helpers that build rectangles in canvas units.
#include <string>

#include "engine/scene/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

struct UiScene {
  eng::TestWorld world;
  eng::UiSystem* ui;

  UiScene() {
    eng::UiScreen::SetSize({1080.0f, 1920.0f});
    eng::UiScreen::SetSafeAreaOverride(std::nullopt);
    ui = world.GetOrAddSystem<eng::UiSystem>();
  }

  eng::Node* MakeCanvas(const std::string& name, int sortingOrder, bool raycaster = true) {
    eng::Node* node = world.CreateNode(name);
    auto* canvas = node->AddComponent<eng::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    if (raycaster) node->AddComponent<eng::UiRaycaster>();
    return node;
  }

  // A rectangle with its bottom-left corner at `position` in its parent (anchored at the
  // parent's bottom-left corner).
  eng::Node* MakeRect(const std::string& name, eng::Node* parent, glm::vec2 position, glm::vec2 size) {
    eng::Node* node = world.CreateNode(name, parent);
    auto* rect = node->AddComponent<eng::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.0f, 0.0f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return node;
  }

  eng::Node* MakeImage(const std::string& name, eng::Node* parent, glm::vec2 position, glm::vec2 size) {
    eng::Node* node = MakeRect(name, parent, position, size);
    node->AddComponent<eng::Image>();
    return node;
  }

  // Screen pixels of a canvas point, on this 1:1 screen (both count from the bottom-left).
  static glm::vec2 Screen(glm::vec2 canvasPoint) { return canvasPoint; }

  void Click(glm::vec2 canvasPoint) {
    ui->RoutePointer({Screen(canvasPoint), true, true, false});
    ui->RoutePointer({Screen(canvasPoint), false, false, true});
  }
};

}  // namespace uitest
