#pragma once
// FinishCelebration: the crowd's party under the finish arch. A member that reaches the
// finish leaves the level (it is switched off); in its place a light stand-in figure runs
// from where it crossed the line to the next free spot of a formation on the chequered
// floor, and hops there with its arms up until the level goes. When the level is won the
// camera switches to _cameraType with the finish as its target, so it settles over the
// celebration instead of the emptied crowd. Sits on the finish node, beside its FinishTrigger.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/content/Color.h"
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace eng {
class Node;
}

namespace game {

class LevelBase;

class FinishCelebration : public eng::Component {
 public:
  // One member has crossed the line at `worldFrom`.
  void AddCelebrant(const glm::vec3& worldFrom);
  int CelebrantCount() const { return static_cast<int>(_celebrants.size()); }
  // The formation spot of the i-th celebrant, local to the finish; false when the formation is full.
  bool Slot(int index, glm::vec3& local) const;

  void Describe(eng::Fields& f) override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  struct Celebrant {
    eng::Ref<eng::Node> node;
    glm::vec3 from{0.0f}, to{0.0f};  // local to the finish
    float age = 0.0f;
    float phase = 0.0f;
  };
  eng::Node* MakeFigure();
  void OnLevelFinished(bool isWin);

  eng::Color _bodyColor{0.184f, 0.420f, 1.0f, 1.0f};
  eng::Color _headColor{0.353f, 0.549f, 1.0f, 1.0f};
  float _width = 6.0f;       // metres across the formation
  float _spacing = 0.8f;     // metres between spots
  int _rows = 4;             // rows of spots, the first under the arch, then beyond it
  float _runTime = 0.45f;    // seconds from the line to the spot
  float _hopHeight = 0.35f;  // metres
  float _hopRate = 2.2f;     // hops per second
  std::string _cameraType;   // the camera setting that frames the party; empty: keep the current one

  std::vector<Celebrant> _celebrants;
  eng::Ref<LevelBase> _level;
  eng::Subscription _levelFinished;
};

}  // namespace game
