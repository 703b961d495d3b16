// Names and flags for named figures: random picks from the settings, a flag that cannot be
// loaded reported and left out, and the piece that hides the image without a flag.
#include <set>

#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/characters/CharacterCountrySettings.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game::testing {
namespace {

using CharacterCountryTest = CoreTest;

TEST_F(CharacterCountryTest, PicksEveryNameInTurnAndReportsAFlagThatIsNotThere) {
  CharacterCountrySettings settings;
  EXPECT_EQ(settings.RandomName(), "");
  EXPECT_FALSE(settings.RandomFlag());

  settings.SetContent({"Ana", "Bo", "Cy"}, {"Flags/None.png"});
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) seen.insert(settings.RandomName());
  EXPECT_EQ(seen, (std::set<std::string>{"Ana", "Bo", "Cy"}));

  eng::LogCapture log;
  CharacterCountryInfo info = settings.RandomCountryInfo();
  EXPECT_FALSE(info.Name.empty());
  EXPECT_FALSE(info.Country);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "flag 'Flags/None.png'"));
}

TEST_F(CharacterCountryTest, TheNamePlateHidesTheFlagImageWhenThereIsNoFlag) {
  world.GetOrAddSystem<eng::UiSystem>();
  eng::Node* plate = world.CreateNode("Plate");
  plate->AddComponent<eng::Canvas>();
  auto* ui = plate->AddComponent<CharacterCoutryUi>();
  auto* name = world.CreateNode("Name", plate)->AddComponent<eng::Text>();
  auto* flag = world.CreateNode("Flag", plate)->AddComponent<eng::Image>();
  ui->SetElements(name, flag);

  ui->Show({"Ana", nullptr});
  EXPECT_EQ(name->GetText(), "Ana");
  EXPECT_FALSE(flag->GetNode().ActiveSelf());
  ui->Show({"Bo", std::make_shared<eng::Sprite>()});
  EXPECT_EQ(name->GetText(), "Bo");
  EXPECT_TRUE(flag->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace game::testing
