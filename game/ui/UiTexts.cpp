/*
 * Turns a text key into the words shown on screen. Get asks the installed lookup first and falls
 * back to the built-in English, which joins the table here with the texts of meta_ui. The lookup
 * is a single shared slot, so SetLookup affects each later Get.
 */
#include "game/ui/UiTexts.h"

#include <map>

#include "engine/ui/TextFormat.h"
#include "game/meta/MetaUi.h"

namespace game {
namespace {

const std::map<std::string, std::string, std::less<>>& Table() {
  static const std::map<std::string, std::string, std::less<>> table = {
      {"menu.start", "PLAY"},
      {"menu.level", "LEVEL {0}"},
      {"settings.title", "SETTINGS"},
      {"settings.music", "Music"},
      {"settings.sound", "Sound"},
      {"settings.haptic", "Vibration"},
      {"settings.blood", "Blood"},
      {"game.level", "LEVEL {0}"},
      {"game.drag_hint", "DRAG TO MOVE"},
      {"game.info.card_door", "Find the key card first!"},
      {"revive.title", "REVIVE?"},
      {"revive.take", "REVIVE"},
      {"revive.decline", "No, thanks"},
      {"win.title", "LEVEL COMPLETE!"},
      {"win.take", "TAKE"},
      {"win.multiply", "x{0}"},
      {"lose.title", "LEVEL FAILED"},
      {"lose.next", "TRY AGAIN"},
      {"tutorial.close", "GOT IT"},
      {"menu.shop", "SKINS"},
      {"shop.title", "SHOP"},
      {"shop.progress_skin", "WIN IT"},
      {"progress.title", "NEW SKIN!"},
      {"progress.get", "GET IT"},
      {"progress.skip", "No, thanks"},
      {"tutorial.simple_lock", "Circle your finger to turn the pick"},
      {"tutorial.electro_lock", "Drag each plug into its socket"},
      {"tutorial.fingerprint_lock", "Read the code and type it in"},
      {"lock.skip", "Skip"},
      {"lock.hint.simple", "Circle the pick into each zone"},
      {"lock.hint.electro", "Drag each plug into its socket"},
      {"lock.hint.fingerprint", "Scan the prints, then type the code"},
      {"lock.unlocked", "Unlocked!"},
      {"lock.time_up", "Time is up"},
      {"lock.electro.locked", "LOCKED"},
      {"lock.electro.open", "OPEN"},
      {"lock.hint.tap_keys", "Tap the keys to type the code"},
  };
  return table;
}

UiTexts::Lookup& Installed() {
  static UiTexts::Lookup lookup;
  return lookup;
}

}  // namespace

// The table is tried before meta_ui, and a key found in neither comes back unchanged, so a missing
// text shows as its key. For example, "menu.start" gives PLAY from the table.
std::string UiTexts::English(std::string_view key) {
  auto it = Table().find(key);
  if (it != Table().end()) return it->second;
  std::string feature = meta_ui::English(key);
  return feature.empty() ? std::string(key) : feature;
}

// The meta_ui keys come first, then the table's in sorted order; a key present in both is listed
// twice.
std::vector<std::string> UiTexts::Keys() {
  std::vector<std::string> keys = meta_ui::Keys();
  for (const auto& [key, text] : Table()) keys.push_back(key);
  return keys;
}

std::string UiTexts::Get(std::string_view key) {
  if (const Lookup& lookup = Installed()) {
    std::string text = lookup(key);
    // An empty answer counts as no text for the key, so the English is used.
    if (!text.empty()) return text;
  }
  return English(key);
}

// The built-in English is not consulted here: with no lookup installed, Get("menu.start", "GO")
// returns GO, not PLAY.
std::string UiTexts::Get(std::string_view key, std::string_view fallback) {
  if (const Lookup& lookup = Installed()) {
    std::string text = lookup(key);
    if (!text.empty()) return text;
  }
  return std::string(fallback);
}

std::string UiTexts::Format(std::string_view format, std::string_view value) { return eng::FormatText(format, {value}); }

std::string UiTexts::Format(std::string_view format, long long value) { return eng::FormatText(format, {value}); }

// Installing an empty function puts the built-in texts back in use, as both Get overloads test the
// lookup before calling it.
void UiTexts::SetLookup(Lookup lookup) { Installed() = std::move(lookup); }

}  // namespace game
