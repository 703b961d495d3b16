#pragma once
// CharacterParts: the links of a character that its movers, vision and combat read every
// step of every member, kept as plain pointers. Reading a Ref reads its handle first, a
// cache miss of its own in a crowd of a thousand, several per member per step. The copies
// are trusted while no object has died (Object::Deaths) and neither the holder's link to
// its character nor the character's links were set again (Forget, LinksSerial); otherwise
// they are read again through the Refs, so an empty or destroyed link reads as nullptr as
// the Ref does.
#include <cstdint>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "game/characters/CharacterBase.h"

namespace game {

template <class T>
class CharacterParts {
 public:
  struct Links {
    T* character = nullptr;
    eng::Node* main = nullptr;
    eng::RigidBody* body = nullptr;
    AnimatorControllerBase* animator = nullptr;
    AutoDamageController* combat = nullptr;
    CharacterVision* vision = nullptr;
  };

  // The links of the character `own` names now.
  const Links& Read(const eng::Ref<T>& own) {
    uint64_t deaths = eng::Object::Deaths();
    if (T* c = _links.character; _read && c && deaths == _deaths && c->LinksSerial() == _serial) return _links;
    T* c = own.Get();
    _links = c ? Links{c, c->MainTransform(), c->MainRigidbody(), c->AnimatorController(), c->GetAutoDamageController(),
                       c->GetCharacterVision()}
               : Links{};
    _deaths = deaths;
    _serial = c ? c->LinksSerial() : 0;
    _read = true;
    return _links;
  }

  // The holder's own link was set again.
  void Forget() { _read = false; }

 private:
  Links _links;
  uint64_t _deaths = 0;  // Object::Deaths() when they were read
  uint64_t _serial = 0;  // the character's LinksSerial() then
  bool _read = false;
};

}  // namespace game
