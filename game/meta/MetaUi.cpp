/*
 * Gives the feature screens their icons and words. A reward is turned into an icon path and a
 * short text by falling back from what it says itself to what its type implies, and SetSprite
 * loads such a path into an image. The English texts sit in one read-only table, reached through
 * English for a single key and Keys for the whole list. Apart from that table the helpers keep no
 * state, so they can be called in any order.
 */
#include "game/meta/MetaUi.h"

#include <map>
#include <memory>

#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAsset.h"
#include "game/economy/RewardSO.h"

namespace game::meta_ui {

// A null image or an empty path is a quiet no-op, so callers can pass a reward's missing sprite
// straight in. Only a path that was given and failed to load is logged.
void SetSprite(eng::Image* image, const std::string& resourcePath) {
  if (!image || resourcePath.empty()) return;
  std::string error;
  std::shared_ptr<eng::Sprite> sprite = eng::LoadContentSprite(resourcePath, glm::vec4(0.0f), error);
  if (!sprite) eng::Log::Error("Sprite '" + resourcePath + "': " + error);
  else image->SetSprite(std::move(sprite));
}

// The reward's own sprite wins over its type. A type without a branch here gets the gift icon, so
// the answer is never empty and a new reward type still shows something.
std::string RewardSprite(const RewardSO& reward) {
  std::string sprite = reward.Sprite();
  if (!sprite.empty()) return sprite;
  const std::string type = reward.RewardType();
  if (type == RewardTypes::CurrencyMain) return "UI/Sprites/icon_coin";
  if (type == RewardTypes::Key) return "UI/Sprites/icon_key";
  if (type == RewardTypes::Chest) return "UI/Sprites/icon_chest";
  return "UI/Sprites/icon_gift";
}

std::string RewardText(const RewardSO& reward) {
  // A reward need not derive from IHasAmount, so it is asked at run time. An amount of 50 gives
  // just "50", with no currency name; the icon has to tell the rest.
  if (const auto* amount = dynamic_cast<const IHasAmount*>(&reward)) return std::to_string(amount->Amount());
  return reward.Text();
}

namespace {

// Built on the first call and kept for the rest of the run, which is what lets callers hold the
// reference.
const std::map<std::string, std::string, std::less<>>& Table() {
  // std::less<> lets find() take a string_view without building a std::string. Keys must be
  // unique: a map built from a list keeps the first of two equal keys and drops the other
  // silently. {0} and {1} are left in the text for the caller to fill; chests.need_keys is the one
  // entry with both, and ChestRoomManager::RefusalText fills its {1} by hand, so a change to that
  // marker has to be made in both places.
  static const std::map<std::string, std::string, std::less<>> table = {
      {"hub.title", "FEATURES"},
      {"hub.daily", "Daily"},
      {"hub.missions", "Missions"},
      {"hub.idle", "Upgrades"},
      {"hub.chests", "Chests"},
      {"hub.wheel", "Wheel"},
      {"hub.bonus", "Bonus level"},
      {"bonus.won", "Bonus level won!"},
      {"bonus.level", "BONUS {0}"},
      {"bonus.hint", "A bonus level waits in the features hub"},
      {"bonus.lost", "Bonus level lost"},
      {"bonus.none", "No bonus level to play"},
      {"bonus.stop", "Stop!"},
      {"bonus.claim", "Claim"},
      {"bonus.continue", "Continue"},
      {"bonus.meter", "Stop the arrow for more coins"},
      {"hub.privacy", "Privacy"},
      {"hub.bar", "Missions"},
      {"hub.veteran", "Five levels won: well played!"},
      {"daily.title", "DAILY REWARDS"},
      {"daily.claim", "CLAIM"},
      {"daily.tomorrow", "COME BACK TOMORROW"},
      {"daily.day", "DAY {0}"},
      {"missions.title", "DAILY MISSIONS"},
      {"missions.claim", "CLAIM"},
      {"missions.win", "Win {0} levels"},
      {"missions.recruit", "Recruit {0} characters"},
      {"missions.coins", "Earn {0} coins"},
      {"missions.guards", "Beat {0} guards"},
      {"missions.finish", "Bring {0} characters to the finish"},
      {"idle.title", "UPGRADES"},
      {"idle.level", "LV {0}"},
      {"idle.max", "Max"},
      {"idle.card.moneys", "Income"},
      {"idle.card.force", "Force"},
      {"idle.card.speed", "Speed"},
      {"idle.card.stealth", "Stealth"},
      {"idle.free", "Free"},
      {"idle.popup.title", "WHILE YOU WERE AWAY"},
      {"idle.collect", "COLLECT"},
      {"idle.rate", "{0} coins an hour while away"},
      {"idle.collect3", "x3"},
      {"chests.title", "CHEST ROOM"},
      {"chests.best", "BEST PRIZE"},
      {"chests.more", "+{0}"},
      {"chests.no_thanks", "No, thanks"},
      {"chests.continue", "CONTINUE"},
      {"chests.need_keys", "Keys: {0} of {1}. Earn keys with daily rewards and missions!"},
      {"chests.closed", "The chest room is closed"},
      {"chests.left", "Openings left"},
      {"wheel.title", "WHEEL OF FORTUNE"},
      {"wheel.spin", "SPIN"},
      {"wheel.won", "You won {0}!"},
      {"reward.title", "REWARD"},
      {"reward.take", "TAKE {0}"},
      {"reward.better", "TAKE {0}"},
      {"rate.title", "Enjoying the game?"},
      {"rate.button", "RATE"},
      {"rate.later", "Not now"},
      {"rate.note", "Tap a star to tell us what you think"},
      {"privacy.title", "PRIVACY"},
      {"privacy.accept", "ACCEPT"},
      {"privacy.agree", "I agree"},
      {"privacy.delete", "DELETE MY DATA"},
      {"privacy.text.1", "Crowdlock keeps your progress (levels, coins, rewards) on this device only. Nothing is sent to us."},
      {"privacy.text.2", "Test videos and the country look-up are answered on this device. You can delete all your data at any time from the features menu."},
      {"notify.idle.title", "Your idle income is full"},
      {"notify.idle.body", "A whole day of coins is waiting for you"},
      {"notify.daily.title", "Your daily reward is ready"},
      {"notify.daily.body", "Come and claim today's gift"},
      {"close", "CLOSE"},
  };
  return table;
}

}  // namespace

// Returns a copy, empty for an unknown key. No entry in the table is empty, so an empty answer
// means the key is not there.
std::string English(std::string_view key) {
  auto it = Table().find(key);
  return it != Table().end() ? it->second : std::string();
}

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (const auto& [key, text] : Table()) keys.push_back(key);
  return keys;
}

}  // namespace game::meta_ui
