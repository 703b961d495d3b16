/*
 * Draws process-wide ids from one atomic counter and marks the shared handle dead on destruction.
 */
#include "engine/scene/Object.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<uint64_t> nextId{1};
}

Object::Object() : _id(nextId++), _handle(std::make_shared<ObjectHandle>()) {}

Object::~Object() {
  _handle->alive = false;
  deaths.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace eng
