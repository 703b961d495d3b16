// ui_sample: builds a test screen of the interface toolkit over a small 3D scene (a level
// title in the CJK fallback font, counters, a rounded panel with a rich-text line, a filled
// progress bar and a radial timer, buttons in their normal, pressed and disabled looks, a
// toggle, an input field, a drop-down and a 3 x 2 grid of cards) and writes a screenshot.
//   ui_sample [output.png, default out/ui/ui_sample.png] [--gles]
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace eng;

// A white rounded rectangle with a soft edge, for nine-slice panels and buttons.
std::shared_ptr<Sprite> RoundedSprite(int side, float radius) {
  std::vector<uint8_t> px(static_cast<size_t>(side) * side * 4, 255);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      glm::vec2 inner = glm::clamp(p, glm::vec2(radius), glm::vec2(static_cast<float>(side) - radius));
      float d = glm::length(p - inner) - radius;
      px[(static_cast<size_t>(y) * side + x) * 4 + 3] = static_cast<uint8_t>(glm::clamp(0.5f - d, 0.0f, 1.0f) * 255.0f);
    }
  float b = radius + 2.0f;
  return Sprite::Whole(Texture::Create(side, side, px, "Rounded"), {b, b, b, b});
}

struct Builder {
  Scene& scene;
  std::shared_ptr<Sprite> rounded = RoundedSprite(96, 40.0f);

  Node* Rect(const std::string& name, Node* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
             glm::vec2 position, glm::vec2 size) {
    Node* node = scene.CreateNode(name, parent);
    auto* rect = node->AddComponent<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return node;
  }
  Image* Panel(Node* node, Color color, bool roundedCorners = true) {
    auto* image = node->AddComponent<Image>();
    image->SetColor(color);
    if (roundedCorners) {
      image->SetSprite(rounded);
      image->SetType(ImageType::Sliced);
    }
    return image;
  }
  Text* Label(Node* parent, const std::string& value, float size, TextAnchor alignment, Color color = {}) {
    Node* node = scene.CreateNode("Text", parent);
    node->AddComponent<RectTransform>()->Stretch();
    auto* text = node->AddComponent<Text>();
    text->SetText(value);
    text->SetFontSize(size);
    text->SetAlignment(alignment);
    text->SetColor(color);
    text->SetRaycastTarget(false);
    return text;
  }
  Button* MakeButton(Node* parent, const std::string& caption, glm::vec2 position, glm::vec2 size, Color color) {
    Node* node = Rect("Button " + caption, parent, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, position, size);
    Panel(node, color);
    Label(node, caption, 64, TextAnchor::MiddleCenter);
    return node->AddComponent<Button>();
  }
};

void BuildWorld(Scene& scene) {
  Node* cameraNode = scene.CreateNode("Camera");
  cameraNode->SetPosition({0, 9, -9});
  cameraNode->LookAt({0, 0, 3});
  cameraNode->AddComponent<Camera>();
  Node* sun = scene.CreateNode("Sun");
  sun->SetEulerAngles({50, 30, 0});
  sun->AddComponent<DirectionalLight>(glm::vec3(1.0f, 0.95f, 0.85f), 1.0f);
  scene.CreateNode("Ground")->AddComponent<MeshRenderer>(primitives::Plane(30, 30),
                                                         Material::Make({0.55f, 0.75f, 0.45f, 1}));
  auto body = primitives::Capsule(0.3f, 0.8f, 16, 4);
  auto blue = Material::Make({0.15f, 0.35f, 0.95f, 1});
  for (int i = 0; i < 9; ++i) {
    Node* figure = scene.CreateNode("Figure");
    figure->SetPosition({static_cast<float>(i % 3) - 1.0f, 0.4f, static_cast<float>(i / 3) * 0.9f - 4.0f});
    figure->AddComponent<MeshRenderer>(body, blue);
    figure->AddComponent<BlobShadow>(0.45f, 0.45f);
  }
}

void BuildScreen(Scene& scene) {
  Builder b{scene};
  Node* root = scene.CreateNode("Game Screen");
  root->AddComponent<Canvas>();
  root->AddComponent<UiRaycaster>();

  // The safe area: everything below sits inside it.
  UiRect safe = UiScreen::SafeArea();
  glm::vec2 screen = UiScreen::Size();
  Node* area = b.Rect("Safe Area", root, safe.min / screen, safe.max / screen, {0.5f, 0.5f}, {0, 0}, {0, 0});

  // Top bar: level number in the fallback font, coin counter top right.
  Node* title = b.Rect("Level", area, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {600, 130});
  b.Panel(title, {0, 0, 0, 0.45f});
  b.Label(title, "关卡 7", 84, TextAnchor::MiddleCenter);
  Node* coins = b.Rect("Coins", area, {1, 1}, {1, 1}, {1, 1}, {-40, -50}, {300, 110});
  b.Panel(coins, {0.1f, 0.1f, 0.15f, 0.6f});
  b.Label(coins, "<color=#FFD21F>●</color> 1250", 60, TextAnchor::MiddleCenter);

  // Progress bar and a radial timer under the title.
  Node* bar = b.Rect("Progress", area, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -210}, {760, 60});
  b.Panel(bar, {0.1f, 0.1f, 0.15f, 0.7f});
  Node* fill = b.Rect("Fill", bar, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, -16});
  Image* fillImage = b.Panel(fill, {0.3f, 0.85f, 0.35f, 1}, false);
  fillImage->SetType(ImageType::Filled);
  fillImage->SetFillAmount(0.65f);
  Node* timer = b.Rect("Timer", area, {0, 1}, {0, 1}, {0, 1}, {40, -40}, {130, 130});
  Image* timerImage = b.Panel(timer, {1.0f, 0.55f, 0.15f, 1}, false);
  timerImage->SetSprite(RoundedSprite(128, 64.0f));  // a disc
  timerImage->SetType(ImageType::Filled);
  timerImage->SetFillMethod(FillMethod::Radial360);
  timerImage->SetFillOrigin(FillOrigin::Top);
  timerImage->SetFillAmount(0.7f);

  // The panel in the lower half with a rich-text line and the settings widgets.
  Node* panel = b.Rect("Panel", area, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 560}, {960, 860});
  b.Panel(panel, {0.12f, 0.14f, 0.22f, 0.88f});
  Node* line = b.Rect("Message", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-80, 170});
  Text* message = b.Label(line, "Find the <color=#FFD21F>gold</color> key card and open the <color=red>red</color> door",
                          54, TextAnchor::UpperCenter);
  (void)message;

  // A 3 x 2 grid of skin cards.
  Node* grid = b.Rect("Skins", panel, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -230}, {840, 420});
  auto* layout = grid->AddComponent<GridLayout>();
  layout->cellSize = {260, 200};
  layout->spacing = {30, 20};
  layout->constraint = GridConstraint::FixedColumnCount;
  layout->constraintCount = 3;
  const Color cardColors[6] = {{0.15f, 0.35f, 0.95f, 1}, {0.9f, 0.25f, 0.25f, 1}, {0.3f, 0.8f, 0.35f, 1},
                               {0.95f, 0.75f, 0.2f, 1},  {0.6f, 0.35f, 0.85f, 1}, {0.35f, 0.35f, 0.4f, 1}};
  const char* cardNames[6] = {"Blue", "Red", "Green", "Gold", "Violet", "<color=#AAAAAA>Locked</color>"};
  for (int i = 0; i < 6; ++i) {
    Node* card = b.Rect("Card", grid, {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    b.Panel(card, cardColors[i]);
    b.Label(card, cardNames[i], 46, TextAnchor::MiddleCenter);
  }

  // Settings row: a toggle, a name field and a quality drop-down.
  Node* toggleNode = b.Rect("Sound", panel, {0, 0}, {0, 0}, {0, 0}, {60, 50}, {110, 110});
  b.Panel(toggleNode, {0.9f, 0.9f, 0.95f, 1});
  Node* mark = b.Rect("Check", toggleNode, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-36, -36});
  b.Panel(mark, {0.3f, 0.8f, 0.35f, 1});
  auto* toggle = toggleNode->AddComponent<Toggle>();
  toggle->SetCheckMark(mark);
  toggle->SetIsOnWithoutNotify(true);
  Node* field = b.Rect("Name", panel, {0, 0}, {0, 0}, {0, 0}, {200, 50}, {380, 110});
  b.Panel(field, {0.95f, 0.95f, 0.97f, 1});
  Text* fieldText = b.Label(field, "", 50, TextAnchor::MiddleLeft, {0.1f, 0.1f, 0.15f, 1});
  fieldText->GetNode().GetComponent<RectTransform>()->SetSizeDelta({-40, 0});
  auto* input = field->AddComponent<InputField>();
  input->SetTextComponent(fieldText);
  input->SetText("Player<1>");
  Node* quality = b.Rect("Quality", panel, {0, 0}, {0, 0}, {0, 0}, {610, 50}, {290, 110});
  b.Panel(quality, {0.25f, 0.28f, 0.35f, 1});
  Text* caption = b.Label(quality, "", 50, TextAnchor::MiddleCenter);
  auto* dropDown = quality->AddComponent<DropDown>();
  dropDown->SetCaption(caption);
  dropDown->SetOptions({"Low", "Medium", "High"});
  dropDown->SetValue(1);

  // Buttons below the panel: normal, pressed, and one in a group that is not interactable.
  Button* play = b.MakeButton(area, "PLAY", {0, 400}, {560, 170}, {0.25f, 0.75f, 0.3f, 1});
  (void)play;
  Button* shop = b.MakeButton(area, "SHOP", {-250, 180}, {420, 150}, {0.2f, 0.45f, 0.95f, 1});
  Button* ads = b.MakeButton(area, "NO ADS", {250, 180}, {420, 150}, {0.95f, 0.6f, 0.15f, 1});
  ads->GetNode().AddComponent<CanvasGroup>()->SetInteractable(false);
  // Hold the pointer on SHOP so it shows its pressed tint.
  UiSystem* ui = scene.GetOrAddSystem<UiSystem>();
  glm::vec2 shopCentre = root->GetComponent<Canvas>()->CanvasToScreen(
      shop->GetNode().GetComponent<RectTransform>()->CanvasRect().Center());
  ui->RoutePointer({shopCentre, true, true, false});
}

}  // namespace

int main(int argc, char** argv) {
  std::string path = "out/ui/ui_sample.png";
  WindowDesc desc;
  desc.highDpi = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--gles") {
      desc.api = GraphicsApi::Gles30;
    } else if (arg.rfind("--", 0) == 0) {
      std::fprintf(stderr, "usage: ui_sample [output.png] [--gles]\n");
      return 2;
    } else {
      path = arg;
    }
  }
  if (auto folder = std::filesystem::path(path).parent_path(); !folder.empty()) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
  }
  Scene scene;
  // Lay the screen out for the window it will be drawn in.
  UiScreen::SetSize({static_cast<float>(desc.width), static_cast<float>(desc.height)});
  // A notch-like inset at the top, as a phone reports it.
  UiScreen::SetSafeAreaOverride(UiRect{{0, 0}, {static_cast<float>(desc.width), static_cast<float>(desc.height) - 40}});
  BuildWorld(scene);
  BuildScreen(scene);
  bool ok = RenderFramesToPng(scene, desc, 3, path);
  std::printf("%s %s\n", ok ? "wrote" : "failed to write", path.c_str());
  return ok ? 0 : 1;
}
