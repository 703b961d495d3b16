#pragma once
// MetaFeatures: the one place that knows every feature between the levels, so the hub and
// the boot code need not: Start() brings their services up (missions start listening to
// the game, the privacy check runs, waiting idle income is offered), Open() opens a feature as its hub button does, HasSomethingWaiting() answers
// the hub's badges.
#include <string_view>

namespace game::MetaFeatures {

void Start();
void Open(std::string_view feature);
bool HasSomethingWaiting(std::string_view feature);

}  // namespace game::MetaFeatures
