/*
 * Keeps a chosen index into a list of option texts and builds the pop-up list for choosing
 * another. Value changes pass through SetValueInternal(), which checks the index and refreshes the
 * caption; only SetValue() raises the event on top of that. Open() creates the catcher and the
 * list as scene nodes and stores refs and click subscriptions, which Close() then releases
 * together.
 */
#include "engine/ui/DropDown.h"

#include "engine/content/Fields.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFieldsInternal.h"
#include "engine/ui/UiRaycaster.h"

namespace eng {

void DropDown::SetOptions(std::vector<std::string> options) {
  std::string previous = SelectedText();
  _options = std::move(options);
  int keep = -1;
  // There is no early exit, so among options with equal text the last one is kept.
  for (size_t i = 0; i < _options.size(); ++i)
    if (_options[i] == previous) keep = static_cast<int>(i);
  if (keep < 0 && !_options.empty()) keep = 0;
  // The internal setter raises no event, so replacing the options is silent even when the value
  // changes.
  SetValueInternal(keep);
  ShowCaption();
}

void DropDown::AddOption(std::string option) {
  _options.push_back(std::move(option));
  if (_value < 0) SetValueInternal(0);
  ShowCaption();
}

void DropDown::ClearOptions() {
  _options.clear();
  _value = -1;
  ShowCaption();
}

bool DropDown::SetValueInternal(int index) {
  // With no options only -1 passes; with three, 0 to 2 pass. A refused index leaves value and
  // caption alone and returns false, so SetValue() raises nothing.
  if (_options.empty() ? index != -1 : (index < 0 || index >= static_cast<int>(_options.size()))) {
    Log::Warning("DropDown::SetValue: " + std::to_string(index) + " is not an option of '" + GetNode().Path() +
                 "' (" + std::to_string(_options.size()) + " options)");
    return false;
  }
  bool changed = index != _value;
  _value = index;
  ShowCaption();
  return changed;
}

void DropDown::SetValue(int index) {
  if (SetValueInternal(index)) OnValueChanged.Raise(_value);
}
void DropDown::SetValueWithoutNotify(int index) { SetValueInternal(index); }

std::string DropDown::SelectedText() const {
  return _value >= 0 && _value < static_cast<int>(_options.size()) ? _options[_value] : std::string();
}

void DropDown::SetCaption(Text* caption) {
  _caption = caption;
  ShowCaption();
}

void DropDown::ShowCaption() {
  if (Text* caption = _caption.Get()) caption->SetText(SelectedText());
}

void DropDown::OnPointerClick(const PointerEvent&) {
  if (!IsInteractable()) return;
  if (IsOpen()) {
    Close();
  } else {
    Open();
  }
}

void DropDown::OnDisabled() {
  Selectable::OnDisabled();
  // The catcher hangs under the root canvas, not under this node, so without this it would stay
  // active and keep taking clicks.
  Close();
}

void DropDown::Open() {
  if (IsOpen() || !IsInteractable()) return;
  Scene& scene = GetScene();
  // The click handlers hold a Ref and check it, so a click that arrives after the drop-down is
  // gone does nothing.
  Ref<DropDown> self(this);

  // The catcher: a transparent full-screen canvas just under the list.
  auto* rect = GetNode().GetComponent<RectTransform>();
  Canvas* root = rect ? rect->RootCanvas() : nullptr;
  if (!rect || !root) {
    Log::Warning("DropDown::Open: '" + GetNode().Path() + "' is not inside a canvas");
    return;
  }
  // Parented to the root canvas node so that stretching covers the whole canvas, wherever the
  // drop-down sits.
  Node* blocker = scene.CreateNode("DropDown Blocker", &root->GetNode());
  blocker->AddComponent<RectTransform>()->Stretch();
  auto* blockerCanvas = blocker->AddComponent<Canvas>();
  blockerCanvas->SetOverrideSorting(true);
  // One below the list, so rows get the pointer first and the catcher gets what misses them.
  blockerCanvas->SetSortingOrder(ListSortingOrder - 1);
  blocker->AddComponent<UiRaycaster>();
  blocker->AddComponent<Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  _clicks.push_back(blocker->AddComponent<Button>()->OnClick.Add([self] {
    if (DropDown* d = self.Get()) d->Close();
  }));
  _blocker = blocker;

  // The list hangs below the drop-down, as wide as it.
  Node* list = scene.CreateNode("DropDown List", &GetNode());
  auto* listRect = list->AddComponent<RectTransform>();
  // Anchored to the drop-down's bottom edge with the pivot at the list's own top, so it grows
  // downwards; four options at 100 units make it 400 high.
  listRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  listRect->SetPivot({0.5f, 1.0f});
  listRect->SetAnchoredPosition({0.0f, 0.0f});
  listRect->SetSizeDelta({0.0f, itemHeight * static_cast<float>(_options.size())});
  auto* listCanvas = list->AddComponent<Canvas>();
  listCanvas->SetOverrideSorting(true);
  listCanvas->SetSortingOrder(ListSortingOrder);
  list->AddComponent<UiRaycaster>();
  list->AddComponent<Image>()->SetColor(listColor);
  for (size_t i = 0; i < _options.size(); ++i) {
    Node* item = scene.CreateNode("Item " + std::to_string(i) + ": " + _options[i], list);
    auto* itemRect = item->AddComponent<RectTransform>();
    itemRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    itemRect->SetPivot({0.5f, 1.0f});
    // Rows stack down from the list's top edge: at a height of 100, row 2 starts 200 below it.
    itemRect->SetAnchoredPosition({0.0f, -itemHeight * static_cast<float>(i)});
    itemRect->SetSizeDelta({0.0f, itemHeight});
    item->AddComponent<Image>()->SetColor(static_cast<int>(i) == _value ? selectedItemColor : itemColor);
    int index = static_cast<int>(i);
    _clicks.push_back(item->AddComponent<Button>()->OnClick.Add([self, index] {
      if (DropDown* d = self.Get()) {
        d->Close();
        // Comes after Close(), so OnValueChanged listeners find the list closed. Picking the
        // current option raises nothing.
        d->SetValue(index);
      }
    }));
    Node* label = scene.CreateNode("Label", item);
    auto* labelRect = label->AddComponent<RectTransform>();
    labelRect->Stretch();
    labelRect->SetSizeDelta({-40.0f, 0.0f});
    auto* text = label->AddComponent<Text>();
    text->SetText(_options[i]);
    text->SetFontSize(itemFontSize);
    text->SetColor(itemTextColor);
    text->SetAlignment(TextAnchor::MiddleLeft);
    text->SetRichTextEnabled(false);
    // The row's Image takes the pointer for the Button on the same node; the label stays out of
    // it.
    text->SetRaycastTarget(false);
  }
  _list = list;
}

void DropDown::Close() {
  // Hidden at once: destruction waits for the end of the frame.
  for (Node* node : {_list.Get(), _blocker.Get()}) {
    if (!node) continue;
    node->SetActive(false);
    GetScene().Destroy(node);
  }
  _list.Reset();
  _blocker.Reset();
  _clicks.clear();
}

std::vector<Node*> DropDown::ItemNodes() const {
  // The list's direct children are the rows alone, since each label sits one level deeper.
  std::vector<Node*> items;
  if (Node* list = _list.Get())
    for (size_t i = 0; i < list->ChildCount(); ++i) items.push_back(list->Child(i));
  return items;
}

ENG_COMPONENT(DropDown);

void DropDown::Describe(Fields& f) {
  Selectable::Describe(f);
  f("_options", _options);
  f("_value", _value);
  f("_caption", _caption);
  f("_itemHeight", itemHeight);
  f("_itemFontSize", itemFontSize);
  f("_listColor", listColor);
  f("_itemColor", itemColor);
  f("_selectedItemColor", selectedItemColor);
  f("_itemTextColor", itemTextColor);
  if (!f.IsLoading()) return;
  int count = static_cast<int>(_options.size());
  if (count == 0 ? _value != -1 : (_value < 0 || _value >= count)) {
    // A stored 0 with no options quietly becomes -1. Other mismatches are reported: 5 among three
    // options logs an error and becomes 0.
    if (!(count == 0 && _value == 0)) f.Error("_value " + std::to_string(_value) + " is not an option; using the first");
    _value = count == 0 ? -1 : 0;
  }
}

}  // namespace eng
