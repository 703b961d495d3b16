#pragma once
// CommonProgressSkinScreen: the offer of a progress skin whose bar is full. A figure wearing
// the skin turns on a stand of its own, drawn live by a camera into a render texture that the
// screen's raw image shows. Get watches a video, then grants the skin, wears it, drops its
// progress and, a moment later, runs the show data's callback; an unwatched video changes
// nothing. Skip drops the progress and runs the callback at once. The screen does not hide
// itself: the callback's owner moves on.
// The stand (figure, camera, light-independent of the level) is made when the screen is
// created, far below the level, and lives with the screen.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/Template.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/core/DelayManager.h"
#include "game/ui/ScreenBase.h"

namespace eng {
class Button;
class Camera;
class Node;
class RawImage;
class RenderTexture;
}  // namespace eng

namespace game {

class CharacterObjectsSkinController;
class CharacterSkinController;
struct CommonProgressSkinScreenInfo;
class DefaultSkinReward;

class CommonProgressSkinScreen : public ScreenBase {
 public:
  void Create() override;
  void Initialize(ScreenShowData data) override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo& data) override;
  void Describe(eng::Fields& f) override;
  void OnFrame() override;

  DefaultSkinReward* Reward() const { return _reward.Get(); }
  game::CharacterSkinController* FigureSkinController() const { return _characterSkinController.Get(); }
  eng::Node* Figure() const { return _figure.Get(); }
  const std::shared_ptr<eng::RenderTexture>& Preview() const { return _preview; }

  eng::Ref<eng::Button> _getButton, _skipButton;

 private:
  void Get();
  void Skip();
  void RunCallback();

  eng::Ref<eng::RawImage> _characterImage;      // shows the live figure
  eng::Ref<eng::Template> _characterTemplate;   // the figure on the stand
  std::string _addSkinAdPlacement = "add_skin_screen";
  float _invokeDelay = 0.6f;        // seconds between taking the skin and the callback
  int _previewSize = 384;           // pixels of the render texture's side
  float _turnSpeed = 40.0f;         // degrees per second the figure turns

  eng::Ref<game::CharacterSkinController> _characterSkinController;
  eng::Ref<CharacterObjectsSkinController> _objectsSkinController;
  eng::Ref<eng::Node> _stand;   // figure and camera, far from the level
  eng::Ref<eng::Node> _figure;
  eng::Ref<eng::Camera> _camera;
  std::shared_ptr<eng::RenderTexture> _preview;
  eng::Ref<DefaultSkinReward> _reward;
  std::shared_ptr<const CommonProgressSkinScreenInfo> _showInfo;
  std::vector<eng::Subscription> _buttons;
  DelayHandle _callbackDelay;
  bool _waitingForVideo = false;
  float _yaw = 0.0f;  // degrees the figure has turned
};

}  // namespace game
