// level_check <assets folder>: for every level the locations settings ship, and every bonus
// level of the common locations (played from the features hub), instantiates its template and
// checks that it is a level and that its hint path starts at the crowd and ends inside the
// finish; then prints a table of what each level holds. Exits non-zero on any
// failure. Whether the autopilot wins each level (and a straight run loses it) is checked by
// the per-level autoplay tests, which play the real game.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/characters/CustomCharacter.h"
#include "game/crowd/CrowdController.h"
#include "game/hazards/AlarmTrigger.h"
#include "game/hazards/CustomPatrolBase.h"
#include "game/hazards/DamageTrigger.h"
#include "game/hazards/DeactivateObstacle.h"
#include "game/hazards/Mine.h"
#include "game/hazards/ObstacleBase.h"
#include "game/hazards/ObstacleTriggerActivator.h"
#include "game/hazards/Turret.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelHintPath.h"
#include "game/levels/LocationsSettings.h"
#include "game/levels/common/CommonLocationsSettings.h"
#include "game/locks/LockTriggers.h"
#include "game/triggers/CheckpointTrigger.h"
#include "game/triggers/FinishTrigger.h"
#include "game/triggers/FreeCharacters.h"
#include "game/triggers/KeyCardDoorTrigger.h"
#include "game/triggers/MainCurrencyTrigger.h"
#include "game/triggers/PickUpKeyCardTrigger.h"

namespace {

// How far (on the ground) the first hint point may lie from the crowd's start.
constexpr float StartTolerance = 1.5f;

// One column of the printed table. The title is the heading, at most six characters to fit the
// column width; the key must match a name used in CountMechanics exactly, or the column shows 0
// for every level.
struct Column {
  const char* title;
  const char* key;
};

// The mechanics, in the order a player meets them.
const Column Columns[] = {
    {"free", "free"},       {"big", "big"},        {"cage", "cage"},     {"card", "card"},
    {"door", "door"},       {"lock", "lock"},      {"guard", "guard"},   {"patrol", "patrol"},
    {"tspin", "turret_spin"}, {"tswp", "turret_sweep"}, {"tslide", "turret_slide"}, {"blade", "blade"},
    {"mine", "mine"},       {"laser", "laser"},    {"blink", "blink"},   {"plate", "plate"},
    {"switch", "switch"},   {"cam", "camera"},     {"chkpt", "checkpoint"}, {"coin", "coin"},
};

// Asking for a base type also yields components of the types derived from it, which is why
// CountMechanics has to sort some of them out again. The pointers belong to the level and are of
// no use once its scene is gone.
template <class T>
std::vector<T*> All(const eng::Node& root) {
  std::vector<T*> out;
  root.GetComponentsInChildren(out, true);
  return out;
}

// Counts by column key. A key that is only ever incremented is absent when nothing was found, so
// readers must take a missing key as 0. Columns can overlap: a patrolling guard adds to both guard
// and patrol, so a row's sum is not its number of objects.
std::map<std::string, int> CountMechanics(const eng::Node& root) {
  std::map<std::string, int> n;
  for (game::CustomCharacter* c : All<game::CustomCharacter>(root)) {
    // Without this skip a caged figure would also show up as free, big or guard. The cage column
    // counts FreeCharacters components, so one such component with three caged figures adds one
    // there and nothing here.
    if (c->GetNode().GetComponentInParent<game::CagedCharacter>()) continue;  // counted with its cage
    if (c->StartCharacterTeam() == game::CharacterTeam::Enemy) {
      ++n["guard"];
      if (auto* patrol = c->GetNode().GetComponentInChildren<game::CustomPatrolBase>(true))
        if (patrol->Type() != game::CustomEnemyPatrolType::None) ++n["patrol"];
    } else if (c->StartCharacterTeam() == game::CharacterTeam::None) {
      // Only figures that start without a team get here; those that start on the Player team are
      // in no column.
      ++n[c->IsBigCharacter() ? "big" : "free"];
    }
  }
  n["cage"] = static_cast<int>(All<game::FreeCharacters>(root).size());
  n["card"] = static_cast<int>(All<game::PickUpKeyCardTrigger>(root).size());
  n["door"] = static_cast<int>(All<game::KeyCardDoorTrigger>(root).size());
  n["lock"] = static_cast<int>(All<game::LockTriggerBase>(root).size());
  // Each turret falls in one column at most, by the way it moves. One that stands still is not
  // counted at all.
  for (game::Turret* t : All<game::Turret>(root)) {
    switch (t->StateMoving()) {
      case game::TurretState::LoopRotate: ++n["turret_spin"]; break;
      case game::TurretState::Rotate: ++n["turret_sweep"]; break;
      case game::TurretState::Move: ++n["turret_slide"]; break;
      case game::TurretState::None: break;
    }
  }
  for (game::DamageTrigger* d : All<game::DamageTrigger>(root)) {
    // This derived type comes back from the search for DamageTrigger too, and would otherwise be
    // counted as a blade or a laser.
    if (dynamic_cast<game::DamageTriggerWithForce*>(d)) continue;
    if (d->GetNode().GetComponentInParent<game::ObstacleBase>()) {
      ++n["blade"];
    } else {
      ++n["laser"];
      // Blinking lasers are a subset: three lasers of which one has a switching delay give laser 3
      // and blink 1.
      if (d->SwitchingDelay() > 0.0f) ++n["blink"];
    }
  }
  n["mine"] = static_cast<int>(All<game::Mine>(root).size());
  n["plate"] = static_cast<int>(All<game::ObstacleTriggerActivator>(root).size());
  n["switch"] = static_cast<int>(All<game::DeactivateObstacle>(root).size());
  n["camera"] = static_cast<int>(All<game::AlarmTrigger>(root).size());
  n["checkpoint"] = static_cast<int>(All<game::CheckpointTrigger>(root).size());
  n["coin"] = static_cast<int>(All<game::MainCurrencyTrigger>(root).size());
  return n;
}

// Whether a world point lies inside a box collider's volume, seen from above (the hint path
// runs on the ground, the trigger stands on it).
bool InsideFromAbove(const eng::BoxCollider& box, const glm::vec3& point) {
  const eng::Node& node = box.GetNode();
  // Working in the box's own space takes care of the node's rotation and scale. The height is
  // ignored and the edge counts as inside: with size {4, 2, 2} the half extents are 2 and 1, so a
  // local x of 2 passes and 2.1 does not.
  glm::vec3 local = node.InverseTransformPoint(point) - box.Center();
  glm::vec3 half = box.Size() * 0.5f;
  return std::abs(local.x) <= half.x && std::abs(local.z) <= half.z;
}

// The problems of one instantiated level; empty when it passes.
std::vector<std::string> CheckLevel(eng::Node& root) {
  // Problems are gathered rather than stopping at the first, so one run shows what is wrong with a
  // level. The exception is a missing hint path, since the later checks need its first and last
  // points.
  std::vector<std::string> problems;
  if (!root.GetComponent<game::LevelBase>()) problems.push_back("no LevelBase on the template's root");
  std::vector<glm::vec3> hint = game::LevelHintPath::Of(root);
  if (hint.size() < 2) {
    problems.push_back("no hint path (it needs a start and an end)");
    return problems;
  }
  auto* crowd = root.GetComponentInChildren<game::CrowdController>(true);
  if (!crowd) {
    problems.push_back("no crowd");
  } else {
    glm::vec3 start = crowd->MainPointPosition();
    // Only x and z count, so a difference in height does not matter. A start 1 m off on both axes
    // is 1.41 m away and passes; 1.2 m and 1 m give 1.56 m and fail.
    glm::vec2 off(hint.front().x - start.x, hint.front().z - start.z);
    if (glm::length(off) > StartTolerance) {
      char text[160];
      std::snprintf(text, sizeof text, "the hint path starts %.1f m from the crowd (at most %.1f)", glm::length(off),
                    StartTolerance);
      problems.push_back(text);
    }
  }
  std::vector<game::FinishTrigger*> finishes = All<game::FinishTrigger>(root);
  if (finishes.empty()) {
    problems.push_back("no finish");
  } else {
    // With several finishes it is enough that the path ends in one of them.
    bool inside = false;
    for (game::FinishTrigger* finish : finishes) {
      auto* box = dynamic_cast<eng::BoxCollider*>(finish->TriggerCollider());
      // The cast gives null when the trigger's collider is missing or is not a box; the box on the
      // finish's own node is tried instead. A finish with neither cannot hold the end of the path.
      if (!box) box = finish->GetNode().GetComponent<eng::BoxCollider>();
      if (box && InsideFromAbove(*box, hint.back())) inside = true;
    }
    if (!inside) problems.push_back("the hint path does not end inside the finish");
  }
  return problems;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 means the tool could not start its work, while 1 means that the check itself
  // failed.
  if (argc != 2 || std::string(argv[1]) == "--help") {
    std::fprintf(stderr, "usage: level_check <assets folder>\n");
    return 2;
  }
  std::filesystem::path resources = std::filesystem::path(argv[1]) / "Resources";
  if (!std::filesystem::exists(resources / "Settings/LocationsSettings.asset")) {
    std::fprintf(stderr, "level_check: %s has no Settings/LocationsSettings.asset\n", resources.string().c_str());
    return 2;
  }
  // Components may touch their services while they are made: keep whatever they save away
  // from the player's own saves.
  std::filesystem::path scratch = std::filesystem::temp_directory_path() / "crowdlock-level-check";
  eng::DataFolder::SetOverride(scratch);
  // The root has to be set before the physics settings load, and both come before any template,
  // because templates refer to the project's layers.
  eng::Resources::SetRoot(resources.string());
  eng::PhysicsSettings::LoadProject();

  eng::Ref<game::LocationsSettings> settings =
      eng::Resources::Load<game::LocationsSettings>("Settings/LocationsSettings.asset");
  // One line of the table. A level with problems still gets one; a level whose template does not
  // load or instantiate does not.
  struct Row {
    std::string location, level;
    std::map<std::string, int> counts;
  };
  std::vector<Row> rows;
  int failures = 0;
  // Checks one level and adds at most one to failures, however many problems it prints. Story and
  // bonus levels both go through here.
  auto check = [&](const std::string& location, game::LevelInfo& level) {
    std::string name = level.LevelTemplateAsset;
    eng::Template* source = level.LevelTemplate();
    if (!source) {
      std::printf("FAIL %s: the template does not load\n", name.c_str());
      ++failures;
      return;
    }
    // Each level gets a scene of its own that ends with this call, so nothing from one level can
    // affect the next. The row therefore keeps only names and counts, no pointers into the level.
    eng::Scene scene;
    scene.GetOrAddSystem<eng::PhysicsWorld>();
    scene.GetOrAddSystem<eng::AnimationSystem>();
    eng::Node* root = eng::Clone(*source, nullptr);
    if (!root) {
      std::printf("FAIL %s: the template does not instantiate\n", name.c_str());
      ++failures;
      return;
    }
    std::vector<std::string> problems = CheckLevel(*root);
    for (const std::string& p : problems) std::printf("FAIL %s: %s\n", name.c_str(), p.c_str());
    if (!problems.empty()) ++failures;
    rows.push_back({location, level.TemplateName(), CountMechanics(*root)});
  };
  // These point into the lists held by settings, which stays alive to the end of main. Tutorial
  // locations go in first, and the table keeps that order.
  std::vector<game::LocationInfo*> locations;
  for (game::LocationInfo& l : settings->TutorialLocationInfos()) locations.push_back(&l);
  for (game::LocationInfo& l : settings->LocationInfos()) locations.push_back(&l);
  for (game::LocationInfo* location : locations)
    for (game::LevelInfo& level : location->LocationLevels) check(location->LocationName, level);

  // The bonus levels of the features hub.
  const std::string commonPath = std::string(game::CommonLocationsSettings::DefaultPath) + ".asset";
  if (!std::filesystem::exists(resources / commonPath)) {
    std::printf("FAIL %s: missing, so no bonus level is checked\n", commonPath.c_str());
    ++failures;
  } else if (eng::Ref<game::CommonLocationsSettings> common =
                 eng::Resources::Load<game::CommonLocationsSettings>(commonPath)) {
    // Remembers how many rows the story levels gave, to tell afterwards whether the bonus levels
    // added any.
    size_t before = rows.size();
    std::vector<game::CommonLocationInfo*> commonLocations;
    for (game::CommonLocationInfo& l : common->TutorialLocationInfos()) commonLocations.push_back(&l);
    for (game::CommonLocationInfo& l : common->LocationInfos()) commonLocations.push_back(&l);
    for (game::CommonLocationInfo* location : commonLocations)
      for (game::CommonLevelInfo& level : location->LevelInfos) check(location->LocationName, level.Level);
    // Catches settings that load but list no levels. With an earlier failure the message is left
    // out, as the exit code is non-zero anyway and a bonus level that failed to load also leaves
    // no row.
    if (rows.size() == before && failures == 0) {
      std::printf("FAIL %s: no bonus level\n", commonPath.c_str());
      ++failures;
    }
  } else {
    std::printf("FAIL %s: does not load\n", commonPath.c_str());
    ++failures;
  }

  std::printf("%-16s %-9s", "location", "level");
  for (const Column& c : Columns) std::printf(" %6s", c.title);
  std::printf("\n");
  std::map<std::string, int> levelsWith;
  for (const Row& row : rows) {
    // The name is padded and also cut to 16 characters, so a long one cannot push the columns out
    // of line.
    std::printf("%-16.16s %-9s", row.location.c_str(), row.level.c_str());
    for (const Column& c : Columns) {
      auto it = row.counts.find(c.key);
      int value = it == row.counts.end() ? 0 : it->second;
      // Counts levels, not objects: a level with five mines adds one to the mine total.
      if (value > 0) ++levelsWith[c.key];
      std::printf(" %6d", value);
    }
    std::printf("\n");
  }
  // The width of 26 covers the two name columns and the space between them: 16 + 1 + 9.
  std::printf("%-26s", "levels with it");
  for (const Column& c : Columns) std::printf(" %6d", levelsWith[c.key]);
  std::printf("\n");
  // The first number is the rows, not the levels tried: of three levels with one that does not
  // load, this prints 2 levels, 1 failed.
  std::printf("level_check: %zu levels, %d failed\n", rows.size(), failures);
  eng::Resources::UnloadAll();
  std::error_code ignored;
  // The error code overload does not throw on a file system error, so a folder that cannot be
  // removed does not change the result.
  std::filesystem::remove_all(scratch, ignored);
  // An empty table fails too, so settings that list no levels cannot pass as a success.
  return failures == 0 && !rows.empty() ? 0 : 1;
}
