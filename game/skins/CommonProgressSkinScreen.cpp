/*
 * Runs one offer as a chain of calls: Create builds the stand, camera and texture once, Initialize
 * takes the show data and dresses the figure, and Show switches the stand on and connects the
 * buttons. Get and Skip both lead to RunCallback, which uses up the show data; Get reaches it by
 * way of a video and a delay. References are tested before use, so a missing template, image or
 * button leaves out only its own part.
 */
#include "game/skins/CommonProgressSkinScreen.h"

#include <cmath>

#include "engine/content/Clone.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/characters/CharacterObjectsSkinController.h"
#include "game/characters/CharacterSkinController.h"
#include "game/characters/CharacterTeamLook.h"
#include "game/services/AdvertisementManager.h"
#include "game/skins/DefaultSkinReward.h"
#include "game/skins/ProgressSkinTypes.h"

namespace game {

ENG_COMPONENT(CommonProgressSkinScreen);

namespace {
// Far below any level, so the level's cameras never see the stand and its camera sees
// nothing of the level.
constexpr glm::vec3 StandPosition{0.0f, -500.0f, 0.0f};
}  // namespace

void CommonProgressSkinScreen::Describe(eng::Fields& f) {
  ScreenBase::Describe(f);
  f("_getButton", _getButton);
  f("_skipButton", _skipButton);
  f("_characterImage", _characterImage);
  f("_characterTemplate", _characterTemplate);
  f("_addSkinAdPlacement", _addSkinAdPlacement);
  f("_invokeDelay", _invokeDelay);
  f("_previewSize", _previewSize);
  f("_turnSpeed", _turnSpeed);
}

void CommonProgressSkinScreen::Create() {
  ScreenBase::Create();
  eng::Scene& scene = GetNode().GetScene();
  eng::Node* stand = scene.CreateNode("ProgressSkinStand");
  scene.KeepAcrossLoads(stand);
  stand->SetPosition(StandPosition);
  _stand = stand;
  if (eng::Template* source = _characterTemplate.Get()) {
    eng::Node* figure = eng::Clone(*source, stand);
    figure->SetLocalPosition({0, 0, 0});
    _figure = figure;
    _characterSkinController = figure->GetComponent<game::CharacterSkinController>();
    _objectsSkinController = figure->GetComponent<CharacterObjectsSkinController>();
    // The crowd's colours under the skin, as a member wears it.
    if (auto* look = figure->GetComponent<CharacterTeamLook>()) look->Apply(CharacterTeam::Player);
  }
  eng::Node* cameraNode = scene.CreateNode("StandCamera", stand);
  cameraNode->SetLocalPosition({0, 0.95f, 3.0f});
  // LookAt takes a world point, while the position above is local to the stand. The camera is at
  // height 0.95 and aims at 0.72 from 3 units away, so it looks slightly down.
  cameraNode->LookAt(StandPosition + glm::vec3(0, 0.72f, 0));
  auto* camera = cameraNode->AddComponent<eng::Camera>();
  camera->SetFieldOfView(30);
  camera->SetClearMode(eng::ClearMode::SolidColor);
  // Zero alpha leaves the texture transparent around the figure.
  camera->SetClearColor({0, 0, 0, 0});
  _preview = eng::RenderTexture::Create(_previewSize, _previewSize, "ProgressSkinPreview");
  camera->SetTargetTexture(_preview);
  _camera = camera;
  if (eng::RawImage* image = _characterImage.Get()) image->SetRenderTexture(_preview);
  // Drawn only while the offer is on screen: each drawn frame costs a read-back.
  stand->SetActive(false);
}

void CommonProgressSkinScreen::Initialize(ScreenShowData data) {
  ScreenBase::Initialize(data);
  _showInfo = std::dynamic_pointer_cast<const CommonProgressSkinScreenInfo>(data);
  // Show data of another type casts to null and leaves the figure as it is. Data without a skin
  // also stops below, yet Skip can still run its callback.
  if (!_showInfo) return;
  _reward = _showInfo->Skin;
  DefaultSkinReward* skin = _reward.Get();
  if (!skin) return;
  if (game::CharacterSkinController* parts = _characterSkinController.Get()) {
    // A skin without parts must still take off the parts of the previous offer.
    if (skin->SkinInfo().SkinElements.empty())
      parts->RestoreOwnLook();
    else
      parts->SetSkin(&skin->SkinInfo(), true);
  }
  if (CharacterObjectsSkinController* props = _objectsSkinController.Get()) {
    props->Clear();
    props->SetSkin(&skin->ObjectSkin());
  }
}

void CommonProgressSkinScreen::Show() {
  // Read before the base call can change it. Showing a screen that is already up must not forget a
  // running video or connect the buttons again.
  bool wasActive = IsActive();
  ScreenBase::Show();
  if (wasActive) return;
  if (eng::Node* stand = _stand.Get()) stand->SetActive(true);
  _waitingForVideo = false;
  _buttons.clear();
  if (eng::Button* get = _getButton.Get()) _buttons.push_back(get->OnClick.Add([this] { Get(); }));
  if (eng::Button* skip = _skipButton.Get()) _buttons.push_back(skip->OnClick.Add([this] { Skip(); }));
}

void CommonProgressSkinScreen::Hide(const ScreenBaseHideInfo& data) {
  // Tested before the base hides the screen. Clearing the subscriptions disconnects the taps until
  // the next Show.
  if (IsActive()) {
    _buttons.clear();
    _reward.Reset();
    if (eng::Node* stand = _stand.Get()) stand->SetActive(false);
  }
  ScreenBase::Hide(data);
}

void CommonProgressSkinScreen::OnFrame() {
  eng::Node* figure = _figure.Get();
  if (!figure || !IsActive()) return;
  // Real time keeps the figure turning when game time is slowed or stopped.
  float dt = GetNode().GetScene().GetClock().realDeltaTime;
  // The remainder keeps the angle small, so float precision does not fade: at 40 degrees per
  // second a frame of 0.02 s adds 0.8, and 359.6 becomes 0.4.
  _yaw = std::fmod(_yaw + _turnSpeed * dt, 360.0f);
  figure->SetLocalEulerAngles({0, _yaw, 0});
}

void CommonProgressSkinScreen::Get() {
  if (_waitingForVideo || !_reward) return;
  _waitingForVideo = true;
  // The video and the delay can end after the screen is gone, so their callbacks hold a reference
  // they can test instead of a bare pointer.
  eng::Ref<CommonProgressSkinScreen> self(this);
  AdvertisementManager::Instance().ShowVideo(
      [self](bool watched) {
        CommonProgressSkinScreen* me = self.Get();
        if (!me) return;
        // Cleared for either result, so both buttons work again after an unwatched video.
        me->_waitingForVideo = false;
        DefaultSkinReward* skin = me->_reward.Get();
        if (!watched || !skin) return;  // the offer stays
        skin->Collect();
        skin->Use(true);
        skin->ResetProgressSkin();
        // Cancelling first leaves at most one delayed callback pending.
        me->_callbackDelay.Cancel();
        me->_callbackDelay = DelayManager::Instance().ExecuteInTimeUnscaled(me->_invokeDelay, [self] {
          if (CommonProgressSkinScreen* screen = self.Get()) screen->RunCallback();
        });
      },
      _addSkinAdPlacement);
}

void CommonProgressSkinScreen::Skip() {
  // A skip during the video would drop the progress and move on before the result is known.
  if (_waitingForVideo) return;
  if (DefaultSkinReward* skin = _reward.Get()) skin->ResetProgressSkin();
  RunCallback();
}

void CommonProgressSkinScreen::RunCallback() {
  // Once per offer: a second tap while the owner moves on does nothing.
  std::shared_ptr<const CommonProgressSkinScreenInfo> info = std::move(_showInfo);
  _showInfo.reset();
  // The member is already empty here, so a callback that shows this screen again can store new
  // data without losing it. The local pointer keeps the old data alive during the call.
  if (info && info->Callback) info->Callback();
}

}  // namespace game
