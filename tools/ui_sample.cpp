// ui_sample: builds a test screen of the interface toolkit over a small 3D scene (a level
// title in the CJK fallback font, counters, a rounded panel with a rich-text line, a filled
// progress bar and a radial timer, buttons in their normal, pressed and disabled looks, a
// toggle, an input field, a drop-down and a 3 x 2 grid of cards) and writes a screenshot.
// With --kit it shows the game's own interface kit instead: outlined texts in the three
// sizes over the scene, counters, a win panel with icons and toggles, the buttons, the drag
// hint, the countdown ring and the win confetti flying over it all; --wipe shows the kit
// with the transition's wipe part way across instead of the confetti.
//   ui_sample [output.png, default out/ui/ui_sample.png] [--gles] [--kit | --wipe]
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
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
#include "engine/ui/SpriteAsset.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiParticles.h"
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


// --- the game's interface kit ---------------------------------------------------------------

// Keeps a finger held on one screen point, so a button shows its pressed look in the shot.
class HoldPointer : public Component {
 public:
  explicit HoldPointer(glm::vec2 at) : _at(at) {}
  void OnLateFrame() override { GetScene().GetOrAddSystem<UiSystem>()->FeedPointer({_at, true, false, false}); }

 private:
  glm::vec2 _at;
};

struct Kit {
  Builder& b;

  std::shared_ptr<eng::Sprite> Load(const std::string& name) {
    std::string error;
    auto sprite = LoadContentSprite("UI/Sprites/" + name, glm::vec4(0.0f), error);
    if (!sprite) std::fprintf(stderr, "ui_sample: %s\n", error.c_str());
    return sprite;
  }
  Image* Picture(Node* node, const std::string& sprite, bool sliced = false) {
    auto* image = node->AddComponent<Image>();
    image->SetSprite(Load(sprite));
    image->SetType(sliced ? ImageType::Sliced : ImageType::Simple);
    image->SetPreserveAspect(!sliced);
    return image;
  }
  // White with the dark outline, as every text over the scene.
  Text* Label(Node* parent, const std::string& value, float size, TextAnchor alignment) {
    Text* text = b.Label(parent, value, size, alignment);
    text->SetOutlineWidth(size >= 90 ? 7.0f : 5.0f);
    text->SetShadowOffset({0, -6});
    text->SetShadowColor({0, 0, 0, 0.35f});
    return text;
  }
  Node* Icon(Node* parent, const std::string& sprite, glm::vec2 anchor, glm::vec2 position, float side) {
    Node* node = b.Rect(sprite, parent, anchor, anchor, {0.5f, 0.5f}, position, {side, side});
    Picture(node, sprite);
    return node;
  }
  Node* Counter(Node* parent, const std::string& icon, const std::string& value, glm::vec2 position) {
    Node* node = b.Rect("Counter " + icon, parent, {1, 1}, {1, 1}, {1, 1}, position, {280, 96});
    Picture(node, "counter", true);
    Icon(node, icon, {0, 0.5f}, {40, 0}, 104);
    Node* number = b.Rect("Value", node, {0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-100, 0});
    Label(number, value, 56, TextAnchor::MiddleCenter);
    return node;
  }
  Button* MakeButton(Node* parent, const std::string& sprite, const std::string& caption, const std::string& icon,
                     glm::vec2 position, glm::vec2 size) {
    Node* node = b.Rect("Button " + caption, parent, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, position, size);
    Picture(node, sprite, true);
    Node* face = b.Rect("Face", node, {0, 0}, {1, 1}, {0.5f, 0.5f}, {icon.empty() ? 0.0f : 40.0f, 7}, {0, 0});
    Label(face, caption, size.y >= 160 ? 80.0f : 56.0f, TextAnchor::MiddleCenter);
    if (!icon.empty()) Icon(node, icon, {0, 0.5f}, {size.y * 0.55f, 7}, size.y * 0.62f);
    auto* button = node->AddComponent<Button>();
    button->SetPressedSprite(Load(sprite + "_pressed"));
    button->Colors().pressed = Color();  // the flattened lip says it; no darkening
    return button;
  }
  Node* RoundButton(Node* parent, const std::string& icon, glm::vec2 anchor, glm::vec2 position) {
    Node* node = b.Rect("Round " + icon, parent, anchor, anchor, {0.5f, 0.5f}, position, {150, 150});
    Picture(node, "button_round");
    Icon(node, icon, {0.5f, 0.5f}, {0, 5}, 92);
    node->AddComponent<Button>();
    return node;
  }
};

void BuildKitScreen(Scene& scene, bool wipe) {
  Builder b{scene};
  Kit k{b};
  Node* root = scene.CreateNode("Kit Screen");
  root->AddComponent<Canvas>();
  root->AddComponent<UiRaycaster>();
  UiRect safe = UiScreen::SafeArea();
  glm::vec2 screen = UiScreen::Size();
  Node* area = b.Rect("Safe Area", root, safe.min / screen, safe.max / screen, {0.5f, 0.5f}, {0, 0}, {0, 0});

  // Top: settings button left, level number centre, counters right; the revive countdown.
  k.RoundButton(area, "icon_settings", {0, 1}, {110, -110});
  Node* level = b.Rect("Level", area, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -40}, {520, 130});
  k.Label(level, "LEVEL 7", 96, TextAnchor::MiddleCenter);
  k.Counter(area, "icon_coin", "1250", {-30, -40});
  k.Counter(area, "icon_gem", "35", {-30, -150});
  k.Counter(area, "icon_key", "2", {-30, -260});
  Node* ring = b.Rect("Countdown", area, {0, 1}, {0, 1}, {0.5f, 0.5f}, {110, -320}, {170, 170});
  Image* back = k.Picture(ring, "countdown_ring");
  back->SetColor({0.05f, 0.08f, 0.2f, 0.5f});
  Node* sweep = b.Rect("Sweep", ring, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Image* front = k.Picture(sweep, "countdown_ring");
  front->SetColor({1.0f, 0.78f, 0.23f, 1});
  front->SetType(ImageType::Filled);
  front->SetFillMethod(FillMethod::Radial360);
  front->SetFillOrigin(FillOrigin::Top);
  front->SetFillAmount(0.6f);
  k.Label(ring, "3", 96, TextAnchor::MiddleCenter);
  Node* hint = b.Rect("Message", area, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -430}, {900, 80});
  k.Label(hint, "The <color=#E8483E>red</color> door needs a card", 56, TextAnchor::MiddleCenter);
  Node* small = b.Rect("Small", area, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -510}, {900, 60});
  k.Label(small, "small text, 40", 40, TextAnchor::MiddleCenter);

  // The win panel in the lower half, its close button on the corner.
  Node* panel = b.Rect("Panel", area, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 560}, {900, 720});
  k.Picture(panel, "panel", true);
  Node* title = b.Rect("Title", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {0, 130});
  k.Label(title, "YOU WIN!", 96, TextAnchor::MiddleCenter);
  k.RoundButton(panel, "icon_close", {1, 1}, {-20, -20});
  Node* crowd = b.Rect("Crowd", panel, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {-200, -240}, {360, 120});
  k.Icon(crowd, "icon_crowd", {0, 0.5f}, {60, 0}, 120);
  Node* crowdValue = b.Rect("Value", crowd, {0, 0}, {1, 1}, {0.5f, 0.5f}, {60, 0}, {-120, 0});
  k.Label(crowdValue, "x 12", 80, TextAnchor::MiddleCenter);
  Node* reward = b.Rect("Reward", panel, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {200, -240}, {360, 120});
  k.Icon(reward, "icon_coin", {0, 0.5f}, {60, 0}, 120);
  Node* rewardValue = b.Rect("Value", reward, {0, 0}, {1, 1}, {0.5f, 0.5f}, {60, 0}, {-120, 0});
  k.Label(rewardValue, "+240", 80, TextAnchor::MiddleCenter);
  // The settings switches, two by two.
  const char* icons[4] = {"icon_music", "icon_sound", "icon_haptic", "icon_blood"};
  for (int i = 0; i < 4; ++i) {
    glm::vec2 at(i % 2 == 0 ? -210.0f : 210.0f, i < 2 ? 300.0f : 150.0f);
    Node* row = b.Rect(icons[i], panel, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, at, {360, 130});
    k.Icon(row, icons[i], {0, 0.5f}, {65, 0}, 110);
    Node* sw = b.Rect("Switch", row, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {176, 96});
    k.Picture(sw, i % 3 == 0 ? "toggle_on" : "toggle_off");
  }
  Node* card = k.Icon(panel, "icon_card", {0.5f, 0}, {0, 40}, 90);
  card->GetComponent<Image>()->SetColor({0.95f, 0.35f, 0.3f, 1});  // the red card, tinted

  // Thumb-sized buttons below: take, the video offer, and the two secondary ones.
  k.MakeButton(area, "button_green", "TAKE", "", {0, 440}, {560, 170});
  k.MakeButton(area, "button_purple", "x3", "icon_video", {-250, 250}, {420, 150});
  Button* shop = k.MakeButton(area, "button_blue", "SHOP", "icon_play", {250, 250}, {420, 150});
  shop->SetInteractable(false);  // the disabled look
  Button* retry = k.MakeButton(area, "button_red", "RETRY", "", {0, 90}, {420, 130});
  Node* hand = b.Rect("Hand", area, {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {380, 760}, {160, 192});
  k.Picture(hand, "hand_hint");

  // Hold the pointer on RETRY so it shows its pressed look.
  glm::vec2 retryCentre = root->GetComponent<Canvas>()->CanvasToScreen(
      retry->GetNode().GetComponent<RectTransform>()->CanvasRect().Center());
  scene.GetOrAddSystem<UiSystem>()->FeedPointer({retryCentre, true, true, false});
  root->AddComponent<HoldPointer>(retryCentre);

  // The transition's wipe, part way across: the solid part stretches, the edge keeps its shape.
  if (wipe) {
    Node* cover = b.Rect("Wipe", root, {0, 0}, {0.6f, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    Image* image = k.Picture(cover, "wipe", true);
    image->SetColor({0.11f, 0.17f, 0.33f, 1});
    image->SetPixelsPerUnit(0.5f);  // the edge at twice its drawn size on the canvas
    return;
  }

  // The win confetti, a little over half a second in.
  Ref<Template> confetti = Resources::Load<Template>("UI/Effects/Confetti.prefab");
  if (Node* fx = confetti ? Clone(*confetti, root) : nullptr) {
    std::vector<UiParticles*> parts;
    fx->GetComponentsInChildren(parts);
    for (int i = 0; i < 40; ++i)
      for (UiParticles* p : parts) p->Advance(1.0f / 60.0f);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string path = "out/ui/ui_sample.png";
  WindowDesc desc;
  desc.highDpi = false;
  bool kit = false, wipe = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--kit") {
      kit = true;
    } else if (arg == "--wipe") {
      kit = wipe = true;
    } else if (arg == "--gles") {
      desc.api = GraphicsApi::Gles30;
    } else if (arg.rfind("--", 0) == 0) {
      std::fprintf(stderr, "usage: ui_sample [output.png] [--gles] [--kit | --wipe]\n");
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
  if (kit)
    BuildKitScreen(scene, wipe);
  else
    BuildScreen(scene);
  bool ok = RenderFramesToPng(scene, desc, 3, path);
  std::printf("%s %s\n", ok ? "wrote" : "failed to write", path.c_str());
  return ok ? 0 : 1;
}
