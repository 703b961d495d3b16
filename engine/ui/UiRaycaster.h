#pragma once
// Lets the pointer reach the canvas on the same node; switching it off makes the whole
// canvas transparent to the pointer (screens do this while they animate out).
#include "engine/scene/Component.h"

namespace eng {

class UiRaycaster : public Component {};

}  // namespace eng
