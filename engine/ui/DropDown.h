#pragma once
// A drop-down list: a click opens the option list over everything (its own canvas with a
// very high sorting order, and a full-screen catcher behind it that closes the list on a
// press outside); choosing an option sets the value, shows the option in the caption text
// and raises OnValueChanged. The list is built from plain interface nodes when it opens
// and destroyed when it closes.
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Node;
class Text;

class DropDown : public Selectable, public PointerClickReceiver {
 public:
  static constexpr int ListSortingOrder = 30000;

  const std::vector<std::string>& Options() const { return _options; }
  // Keeps the value when it still names an option, else the first (or -1 without options).
  void SetOptions(std::vector<std::string> options);
  void AddOption(std::string option);
  void ClearOptions();

  // Index of the chosen option; -1 when there are none.
  int Value() const { return _value; }
  // Raises OnValueChanged when the value changes; an index out of range is refused (logged).
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // The text of the chosen option, empty without options.
  std::string SelectedText() const;

  void SetCaption(Text* caption);

  // List look, canvas units and colours.
  float itemHeight = 100.0f;
  float itemFontSize = 44.0f;
  Color listColor{0.15f, 0.17f, 0.22f, 1.0f};
  Color itemColor{0.25f, 0.28f, 0.35f, 1.0f};
  Color selectedItemColor{0.35f, 0.55f, 0.95f, 1.0f};
  Color itemTextColor;  // white

  bool IsOpen() const { return static_cast<bool>(_list); }
  void Open();
  void Close();

  Event<int> OnValueChanged;

  void Describe(Fields& f) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnDisabled() override;

  // The option rows of the open list, in order (for tests and the autopilot).
  std::vector<Node*> ItemNodes() const;

 private:
  bool SetValueInternal(int index);
  void ShowCaption();

  std::vector<std::string> _options;
  int _value = -1;
  Ref<Text> _caption;
  Ref<Node> _list;
  Ref<Node> _blocker;
  std::vector<Subscription> _clicks;  // on the open list's buttons
};

}  // namespace eng
