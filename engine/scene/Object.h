#pragma once
// The base of everything a Ref can point at: nodes, components and loaded assets. An
// object owns a small shared handle that outlives it, so a Ref can tell that its target
// is gone without holding a dangling pointer.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Object;

// Shared between an object and every Ref to it; `alive` turns false when the object is
// destroyed (for nodes and components: at the end of the frame of the destroy call).
struct ObjectHandle {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  // Renames to `first` + `second` in place: no heap call when the old name's storage fits.
  void SetName(std::string_view first, std::string_view second) {
    _name.assign(first);
    _name.append(second);
  }

  // Unique per process, increasing in creation order (used to keep call order stable).
  uint64_t Id() const { return _id; }
  bool IsAlive() const { return _handle->alive; }
  const std::shared_ptr<ObjectHandle>& Handle() const { return _handle; }

  // Moves whenever any object dies. While it has not moved, every object seen alive is
  // still alive: a holder of many Refs (an animator's bones) can skip checking each one.
  static uint64_t Deaths() { return deaths.load(std::memory_order_relaxed); }

 protected:
  void MarkDead() {
    _handle->alive = false;
    deaths.fetch_add(1, std::memory_order_relaxed);
  }

 private:
  std::string _name;
  uint64_t _id;
  std::shared_ptr<ObjectHandle> _handle;
  static inline std::atomic<uint64_t> deaths{0};
};

}  // namespace eng
