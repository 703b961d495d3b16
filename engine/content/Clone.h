#pragma once
// Copies of templates and of live node trees. A copy is built inactive, its components'
// described fields are filled in, and it is activated last, so OnCreated sees loaded fields.
// References that point inside the original (nodes and components of the template or of
// the cloned tree) point at the copy's counterparts; references outside it (assets, scene
// services) are kept. Fields that are not described start at their code defaults.
// The copy's root is named after the original followed by "(Clone)".
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng {

class Node;
class Template;

// Under `parent` (nullptr: a scene root of the current scene), with the template root's
// own local pose.
Node* Clone(const Template& original, Node* parent = nullptr);
// Same, placed at a world position and rotation.
Node* Clone(const Template& original, Node* parent, const glm::vec3& position, const glm::quat& rotation);

// A copy of a node tree of the scene, with the original's local pose under the new parent
// (nullptr: a scene root). Components of unregistered types cannot be copied: they are
// left out and reported.
Node* Clone(Node& original, Node* parent = nullptr);
Node* Clone(Node& original, Node* parent, const glm::vec3& position, const glm::quat& rotation);

}  // namespace eng
