#pragma once
// Tweens of interface values, from their value when the tween starts: a canvas group's
// alpha, the alpha of an image's or a text's colour, and an image's fill amount. They run on
// the scene's TweenSystem like every tween (ease, delay, loops, callbacks) and stop silently
// when their component is destroyed.
#include "engine/anim/Tween.h"

namespace eng {

class CanvasGroup;
class Image;
class UiVisual;

Tween TweenAlpha(CanvasGroup& group, float alpha, float duration);
Tween TweenAlpha(UiVisual& visual, float alpha, float duration);
Tween TweenFill(Image& image, float amount, float duration);

}  // namespace eng
