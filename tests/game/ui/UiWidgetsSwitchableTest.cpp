// The looks of a toggle's two states, and a toggle that shows what its query answers after a
// click, whether or not its action worked.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UiWidgets.h"
#include "engine/scene/TestWorld.h"

namespace game::testing {
namespace {

// Three distinct colours tell the outcomes apart: White means untouched, Green switched on, Grey
// switched off.
const eng::Color White{1, 1, 1, 1}, Green{0, 1, 0, 1}, Grey{0.5f, 0.5f, 0.5f, 1};

// One image, one text and one button, each as content leaves them, in a world of their own.
struct Switchables {
  Switchables() {
    image = world.CreateNode("Image")->AddComponent<eng::Image>();
    image->SetColor(White);
    text = world.CreateNode("Text")->AddComponent<eng::Text>();
    text->SetText("as it was");
    text->SetColor(White);
    button = world.CreateNode("Button")->AddComponent<eng::Button>();
  }

  // The element lives on a node of its own and only points at the shared image, so several
  // elements can act on the same set of widgets.
  SwitchableUiImageElement* ImageElement(SwitchType type) {
    auto* e = world.CreateNode("ImageElement")->AddComponent<SwitchableUiImageElement>();
    e->_image = image;
    e->_type = type;
    e->_enableColor = Green;
    e->_disableColor = Grey;
    return e;
  }
  // Both colours and both texts are filled in whatever the type, so an element that changes more
  // than its type allows shows up as Grey or "OFF" where White or "as it was" is expected.
  SwitchableUiTextElement* TextElement(SwitchTextType type) {
    auto* e = world.CreateNode("TextElement")->AddComponent<SwitchableUiTextElement>();
    e->_text = text;
    e->_type = type;
    e->_enableColor = Green;
    e->_disableColor = Grey;
    e->_enableText = "ON";
    e->_disableText = "OFF";
    return e;
  }
  SwitchableUiButtonElement* ButtonElement(SwitchButtonType type) {
    auto* e = world.CreateNode("ButtonElement")->AddComponent<SwitchableUiButtonElement>();
    e->_button = button;
    e->_switchType = type;
    return e;
  }

  eng::TestWorld world;
  eng::Image* image = nullptr;
  eng::Text* text = nullptr;
  eng::Button* button = nullptr;
};

TEST(Switchables, EachElementChangesOnlyWhatItsTypeSays) {
  // Covers every property the elements here can change, across all three widgets. Each case
  // compares the whole of it, so a side effect on another widget fails as surely as a missing
  // change.
  struct Look {
    eng::Color imageColor;
    std::string text;
    eng::Color textColor;
    bool buttonEnabled, buttonInteractable, buttonShown;
  };
  const Look untouched{White, "as it was", White, true, true, true};
  struct Case {
    const char* what;
    // Builds the element inside the Switchables of the current loop turn. Returning the base type
    // lets a group be tested exactly like a single element.
    std::function<SwitchableUiElementBase*(Switchables&)> make;
    Look off;  // after SwitchActivity(false)
  };
  // The text types combine as bits: the value 3 is expected to turn the text to "OFF" and its
  // colour to Grey together, where each type alone changes one of them.
  const Case cases[] = {
      {"image, none", [](Switchables& s) { return s.ImageElement(SwitchType::None); }, untouched},
      {"image, colour", [](Switchables& s) { return s.ImageElement(SwitchType::Color); },
       {Grey, "as it was", White, true, true, true}},
      {"text, colour", [](Switchables& s) { return s.TextElement(SwitchTextType::Color); },
       {White, "as it was", Grey, true, true, true}},
      {"text, text", [](Switchables& s) { return s.TextElement(SwitchTextType::Text); },
       {White, "OFF", White, true, true, true}},
      {"text, both bits", [](Switchables& s) { return s.TextElement(static_cast<SwitchTextType>(3)); },
       {White, "OFF", Grey, true, true, true}},
      {"button, none", [](Switchables& s) { return s.ButtonElement(SwitchButtonType::None); }, untouched},
      {"button, enabling", [](Switchables& s) { return s.ButtonElement(SwitchButtonType::Enabling); },
       {White, "as it was", White, false, true, true}},
      {"button, interactable", [](Switchables& s) { return s.ButtonElement(SwitchButtonType::Interactable); },
       {White, "as it was", White, true, false, true}},
      {"button, activity", [](Switchables& s) { return s.ButtonElement(SwitchButtonType::Activity); },
       {White, "as it was", White, true, true, false}},
      {"group of image and text",
       [](Switchables& s) {
         // The group passes one call on to both members, and each still obeys its own type: the
         // image turns Grey and the text reads "OFF", but the text's colour stays White.
         auto* group = s.world.CreateNode("Group")->AddComponent<SwitchableUiGroupElement>();
         group->_switchableUiElements = {s.ImageElement(SwitchType::Color), s.TextElement(SwitchTextType::Text)};
         return group;
       },
       {Grey, "OFF", White, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new set for each case, because the expected looks are measured from the starting state and
    // the previous element has already altered its widgets.
    Switchables s;
    SwitchableUiElementBase* element = c.make(s);
    element->SwitchActivity(false);
    EXPECT_EQ(s.image->GetColor(), c.off.imageColor);
    EXPECT_EQ(s.text->GetText(), c.off.text);
    EXPECT_EQ(s.text->GetColor(), c.off.textColor);
    // Three separate switches are read here: the component's enabled flag, its interactable flag
    // and whether its node is active. Each button type may turn off just one of them.
    EXPECT_EQ(s.button->Enabled(), c.off.buttonEnabled);
    EXPECT_EQ(s.button->Interactable(), c.off.buttonInteractable);
    EXPECT_EQ(s.button->GetNode().ActiveSelf(), c.off.buttonShown);
    // And back on: whatever was switched off comes back.
    element->SwitchActivity(true);
    EXPECT_EQ(s.button->Enabled() && s.button->IsInteractable() && s.button->GetNode().ActiveSelf(), true);
    // Green is expected only where the off look had changed the colour. An element that leaves the
    // image alone must not paint it when switched on either, so those cases have no Green to look
    // for.
    if (c.off.imageColor != White) {
      EXPECT_EQ(s.image->GetColor(), Green);
    }
    if (c.off.text == "OFF") {
      EXPECT_EQ(s.text->GetText(), "ON");
    }
  }
}

TEST(Switchables, AToggleShowsWhatItsQueryAnswersAfterEveryClick) {
  Switchables s;
  eng::TestWorld& world = s.world;
  eng::Text* text = s.text;
  eng::Image* image = s.image;
  auto* node = world.CreateNode("Toggle");
  auto* toggleButton = node->AddComponent<eng::Button>();
  auto* toggle = node->AddComponent<SwitchableUiButton>();
  toggle->_button = toggleButton;
  // The toggle has two outputs: the element colours the image, while the text and its colour are
  // set from the toggle's own fields. The checks below look at both, since they must agree.
  toggle->_switchableUiElement = s.ImageElement(SwitchType::Color);
  toggle->_text = text;
  toggle->_enabledText = "ON";
  toggle->_disabledText = "OFF";
  toggle->_enabledColor = Green;
  toggle->_disabledColor = Grey;

  bool on = true, actionWorks = true;
  // The first function is the action, the second the query. Both capture by reference, so later
  // changes to the two flags reach the toggle, and the flags must live as long as it can be
  // pressed.
  toggle->Initialize([&] { on = actionWorks ? !on : on; }, [&] { return on; });
  toggle->Show();
  EXPECT_EQ(text->GetText(), "ON");
  EXPECT_EQ(image->GetColor(), Green);

  toggleButton->Press();
  EXPECT_EQ(text->GetText(), "OFF");
  EXPECT_EQ(text->GetColor(), Grey);
  EXPECT_EQ(image->GetColor(), Grey);

  actionWorks = false;  // the service refuses: the toggle must not pretend
  // The action runs but leaves the flag false, so the query gives the same answer as before. A
  // toggle that flipped a state of its own would read "ON" here.
  toggleButton->Press();
  EXPECT_EQ(text->GetText(), "OFF");
  EXPECT_EQ(image->GetColor(), Grey);

  // Changed behind its back while hidden: drawn right on the next show; no clicks meanwhile.
  toggle->Hide();
  on = true;
  // The query would now answer true, so a click that got through would redraw the text as "ON".
  // Staying at "OFF" proves that the hidden toggle did not react.
  toggleButton->Press();
  EXPECT_EQ(text->GetText(), "OFF");
  toggle->Show();
  EXPECT_EQ(text->GetText(), "ON");
}

}  // namespace
}  // namespace game::testing
