/*
 * Registers the crowd that movers follow, storing the component and its interface view together. A
 * refused component leaves both as they were, and null unlinks the crowd.
 */
#include "game/characters/CrowdFollowSource.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace game {

void CrowdFollowLink::SetCurrent(eng::Component* source) {
  if (source && !dynamic_cast<ICrowdFollowSource*>(source)) {
    eng::Log::Error("CrowdFollowLink: the component on '" + source->GetNode().Path() +
                    "' does not implement ICrowdFollowSource; members keep their old crowd");
    return;
  }
  _source = source;
  _follow = dynamic_cast<ICrowdFollowSource*>(source);
}

}  // namespace game
