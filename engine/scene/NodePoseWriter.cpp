#include "engine/scene/NodePoseWriter.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

void NodePoseWriter::Changed(Node& node) {
  if (_changed.empty() || _changed.back() != &node) _changed.push_back(&node);
}

void NodePoseWriter::SetLocalPosition(Node& node, const glm::vec3& position) {
  if (node._localPosition == position) return;
  node._localPosition = position;
  Changed(node);
}

void NodePoseWriter::SetLocalRotation(Node& node, const glm::quat& rotation) {
  glm::quat r = glm::normalize(rotation);
  if (node._localRotation == r) return;
  node._localRotation = r;
  Changed(node);
}

void NodePoseWriter::SetNormalizedLocalRotation(Node& node, const glm::quat& rotation) {
  if (node._localRotation == rotation) return;
  node._localRotation = rotation;
  Changed(node);
}

void NodePoseWriter::SetLocalScale(Node& node, const glm::vec3& scale) {
  if (node._localScale == scale) return;
  node._localScale = scale;
  Changed(node);
}

void NodePoseWriter::End() {
  if (_changed.empty()) return;
  // Nobody reads a version while this runs, so a subtree marked for one node stops the walk
  // of every other written node inside it.
  for (Node* n : _changed) n->MarkWorldDirty();
  _changed.clear();
}

}  // namespace eng
