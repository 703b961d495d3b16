#include "engine/ui/UiTweens.h"

#include "engine/anim/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiVisual.h"

namespace eng {

// The setters hold a Ref: the tween system stops a tween whose target is gone before it
// calls the setter, and the Ref keeps a late call harmless all the same.
Tween TweenAlpha(CanvasGroup& group, float alpha, float duration) {
  Ref<CanvasGroup> g(&group);
  return TweenSystem::Of(group.GetScene())
      .Float(
          &group, [g] { return g ? g->Alpha() : 0.0f; }, alpha, duration,
          [g](float v) {
            if (g) g->SetAlpha(v);
          });
}

Tween TweenAlpha(UiVisual& visual, float alpha, float duration) {
  Ref<UiVisual> ui(&visual);
  return TweenSystem::Of(visual.GetScene())
      .Float(
          &visual, [ui] { return ui ? ui->GetColor().a : 0.0f; }, alpha, duration,
          [ui](float v) {
            if (!ui) return;
            Color c = ui->GetColor();
            c.a = v;
            ui->SetColor(c);
          });
}

Tween TweenFill(Image& image, float amount, float duration) {
  Ref<Image> i(&image);
  return TweenSystem::Of(image.GetScene())
      .Float(
          &image, [i] { return i ? i->FillAmount() : 0.0f; }, amount, duration,
          [i](float v) {
            if (i) i->SetFillAmount(v);
          });
}

}  // namespace eng
