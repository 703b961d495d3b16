/*
 * Drives a UI input field through injected pointer, key and text events and through direct calls,
 * then compares what it reported with what it shows. The fixture builds one field with a text
 * label and a placeholder, and its two handlers append each reported value to a list. A test
 * focuses the field, changes its text, and checks the lists for order and number of events as well
 * as content. Injected input takes effect when the world steps, while direct calls such as
 * InsertText are checked at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace {

using uitest::UiScene;
using Values = std::vector<std::string>;

struct FieldScene : UiScene {
  // Members initialise in declaration order, so the canvas has to stay above the nodes parented to
  // it, and fieldNode above the components and labels that use it.
  eng::Node* canvas = MakeCanvas("Canvas", 0);
  eng::Node* fieldNode = MakeImage("Field", canvas, {100, 100}, {600, 100});
  eng::InputField* field = fieldNode->AddComponent<eng::InputField>();
  eng::Text* shown = MakeRect("Text", fieldNode, {0, 0}, {600, 100})->AddComponent<eng::Text>();
  eng::Text* placeholder = MakeRect("Placeholder", fieldNode, {0, 0}, {600, 100})->AddComponent<eng::Text>();
  Values changes, ends;
  std::vector<eng::Subscription> subscriptions;
  FieldScene() {
    // Both labels cover the whole field, so with their raycasts off a press lands on the field's
    // own image.
    shown->SetRaycastTarget(false);
    placeholder->SetRaycastTarget(false);
    field->SetTextComponent(shown);
    field->SetPlaceholder(placeholder);
    subscriptions.push_back(field->OnValueChanged.Add([this](const std::string& v) { changes.push_back(v); }));
    subscriptions.push_back(field->OnEndEdit.Add([this](const std::string& v) { ends.push_back(v); }));
  }
  // The world outlives these members (it is in the base): take the field down while the
  // handlers' vectors still exist, since losing the focus raises OnEndEdit.
  ~FieldScene() { world.DestroyNow(canvas); }
};

TEST(InputField, TypingThroughTheInputModuleRaisesValueChangesAndSubmitEndsTheEdit) {
  FieldScene s;
  eng::Input& input = eng::Input::Of(s.world);
  input.Inject().Text("ignored");  // not focused yet
  s.world.Step(1);
  EXPECT_TRUE(s.changes.empty());

  // The field spans x 100 to 700 and y 100 to 200, so this point is inside it.
  s.Click({200, 150});
  EXPECT_TRUE(s.field->Focused());
  input.Inject().Text("Hé");
  s.world.Step(1);
  input.Inject().Text("!");
  s.world.Step(1);
  // Down and up arrive in the same frame, and the key still has to count as one press.
  input.Inject().KeyDown(eng::Key::Backspace).KeyUp(eng::Key::Backspace);
  s.world.Step(1);
  EXPECT_EQ(s.changes, (Values{"Hé", "Hé!", "Hé"}));
  EXPECT_EQ(s.shown->GetText(), "Hé");
  EXPECT_FALSE(s.placeholder->GetNode().ActiveSelf());

  input.Inject().KeyDown(eng::Key::Enter).KeyUp(eng::Key::Enter);
  s.world.Step(1);
  EXPECT_FALSE(s.field->Focused());
  EXPECT_EQ(s.ends, (Values{"Hé"}));
}

TEST(InputField, PlatformTextInputRunsExactlyWhileALiveFieldHasTheFocus) {
  // The phone's keyboard follows this flag: it must go away when the field is switched off.
  FieldScene s;
  eng::Input& input = eng::Input::Of(s.world);
  std::vector<bool> told;
  input.SetTextInputListener([&](bool wanted) { told.push_back(wanted); });
  s.world.Step(1);
  EXPECT_FALSE(input.TextInputWanted());
  s.Click({200, 150});
  s.world.Step(1);
  EXPECT_TRUE(input.TextInputWanted());
  s.fieldNode->SetActive(false);
  s.world.Step(1);
  EXPECT_FALSE(input.TextInputWanted());
  s.fieldNode->SetActive(true);
  s.field->Focus();
  s.world.Step(1);
  EXPECT_TRUE(input.TextInputWanted());
  s.Click({900, 1500});
  s.world.Step(1);
  EXPECT_FALSE(input.TextInputWanted());
  // One entry per change: the first step, the click, the deactivation, Focus() and the click
  // outside.
  EXPECT_EQ(told, (std::vector<bool>{false, true, false, true, false}));
}

TEST(InputField, PressingElsewhereEndsTheEditAndBackspaceRemovesWholeCharacters) {
  FieldScene s;
  s.Click({200, 150});
  s.field->InsertText("关卡");
  // Each of these characters takes three bytes in UTF-8, so removing a single byte would leave a
  // broken string.
  s.field->Backspace();
  s.Click({900, 1500});  // empty screen
  EXPECT_EQ(s.changes, (Values{"关卡", "关"}));
  EXPECT_EQ(s.ends, (Values{"关"}));
  s.field->InsertText("x");  // no longer focused
  EXPECT_EQ(s.field->GetText(), "关");
}

TEST(InputField, ContentTypeLimitAndLineBreaksFilterTheValue) {
  struct Case {
    eng::InputContent type;
    int limit;
    const char* typed;
    const char* value;
  };
  // A limit of 0 means no limit, and other limits count characters, not bytes: the two kept in the
  // third case are six bytes. A minus survives only in front and a second decimal point is
  // dropped.
  const Case cases[] = {
      {eng::InputContent::Standard, 0, "a\nb\tc", "abc"},
      {eng::InputContent::Standard, 3, "abcdef", "abc"},
      {eng::InputContent::Standard, 2, "关卡关", "关卡"},
      {eng::InputContent::IntegerNumber, 0, "-12-3a4", "-1234"},
      {eng::InputContent::DecimalNumber, 0, "3.1.4", "3.14"},
      {eng::InputContent::Alphanumeric, 0, "a-b_c 9é", "abc9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    FieldScene s;
    s.field->SetContentType(c.type);
    s.field->SetCharacterLimit(c.limit);
    s.field->Focus();
    s.field->InsertText(c.typed);
    EXPECT_EQ(s.field->GetText(), c.value);
    // The whole insertion raises one event, which carries the value after filtering.
    EXPECT_EQ(s.changes, (Values{c.value}));
  }
}

TEST(InputField, SetTextNotifiesOnlyOnChangeAndShowsTypedTagsLiterally) {
  FieldScene s;
  s.field->SetText("<color=red>x");
  s.field->SetText("<color=red>x");
  s.field->SetTextWithoutNotify("quiet");
  EXPECT_EQ(s.changes, (Values{"<color=red>x"}));
  s.field->SetText("<b>");
  EXPECT_EQ(eng::EncodeUtf8(s.shown->Parsed().text), "<b>");
  EXPECT_FALSE(s.shown->RichTextEnabled());
}

}  // namespace
