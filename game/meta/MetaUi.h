#pragma once
// Small helpers the feature screens share: a sprite set from a resource path (logged, and
// the image left as it was, when the path cannot be loaded), a reward's text as the
// screens show it, and the feature screens' own text table behind UiTexts.
#include <string>
#include <vector>
#include <string_view>

namespace eng {
class Image;
}

namespace game {

class RewardSO;

namespace meta_ui {

void SetSprite(eng::Image* image, const std::string& resourcePath);
// The reward's icon; the currency's own icon when the reward names none.
std::string RewardSprite(const RewardSO& reward);
// The amount for a reward that has one, else its text.
std::string RewardText(const RewardSO& reward);
// The English text of a feature screen's key; empty when the key is not one of theirs.
std::string English(std::string_view key);
// Every key that table knows.
std::vector<std::string> Keys();

}  // namespace meta_ui
}  // namespace game
