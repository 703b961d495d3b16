#pragma once
// NodePoseWriter: writes the local poses of many nodes at once (a skeleton's bones from an
// animator) and marks their cached world values stale when it ends, each written subtree
// once however many of its nodes were written. A value equal to the one a node holds is no
// change: it marks nothing and moves no version, so a bone held still costs no walk.
//
// Between a write and End the written nodes' world values (and their descendants') are not
// yet stale: read none of them. The writer keeps its list between uses, so a writer held by
// its owner does not allocate once it has grown to the skeleton's size. Knows only Node.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class Node;

class NodePoseWriter {
 public:
  NodePoseWriter() = default;
  NodePoseWriter(const NodePoseWriter&) = delete;
  NodePoseWriter& operator=(const NodePoseWriter&) = delete;
  ~NodePoseWriter() { End(); }

  void SetLocalPosition(Node& node, const glm::vec3& position);
  // Normalized, as Node::SetLocalRotation does.
  void SetLocalRotation(Node& node, const glm::quat& rotation);
  // A rotation already of unit length, taken as it is (a pose shared by a crowd is
  // normalized once, not once per member).
  void SetNormalizedLocalRotation(Node& node, const glm::quat& rotation);
  void SetLocalScale(Node& node, const glm::vec3& scale);

  // Marks the changed nodes' subtrees dirty; the writer is empty afterwards.
  void End();
  // Nodes changed since the last End (a node written twice in a row counts once).
  size_t Pending() const { return _changed.size(); }

 private:
  void Changed(Node& node);

  std::vector<Node*> _changed;  // not owned; valid until End, which follows in the same call
};

}  // namespace eng
