#!/usr/bin/env python3
# Writes the door, key-card, cage and 3D-key templates (assets/Resources/Triggers/...): a key
# card and a matching key-card door for each colour, a cage with two prisoners, a 3D key for
# lock keypads, and the key-card counter for the game screen, with their materials and
# animator controllers. Run from anywhere:  python3 tools/make_triggers.py <repository root>
import json, os, sys
ROOT = sys.argv[1]
RES = os.path.join(ROOT, 'assets/Resources')

def w(path, obj, comment=None):
    full = os.path.join(RES, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    text = json.dumps(obj, indent=1)
    if comment:
        text = '{\n' + ''.join('  // ' + c + '\n' for c in comment) + text[2:]
    open(full, 'w').write(text + '\n')

def mesh(size, mat, prim='box'):
    return {"type": "MeshRenderer", "_mesh": "primitive:" + prim, "_meshSize": size, "_materials": [mat]}

def node(name, pos, comps, children=None, **extra):
    n = {"name": name, "position": pos, "components": comps}
    if children: n["children"] = children
    n.update(extra)
    return n

COLOURS = {"Red": "#E53935", "Green": "#43A047", "Blue": "#1E88E5"}
for name, colour in COLOURS.items():
    w("Triggers/Key%s.mat" % name, {"_color": colour, "_lit": True})
w("Triggers/DoorFrame.mat", {"_color": "#5B6470", "_lit": True})
w("Triggers/CardStripe.mat", {"_color": "#F5F5F5", "_lit": True})
w("Triggers/LampOff.mat", {"_color": "#FF3B30", "_lit": False})
w("Triggers/LampOn.mat", {"_color": "#34E36A", "_lit": False})
w("Triggers/CageBar.mat", {"_color": "#8A8F99", "_lit": True})
w("Triggers/KeyBase.mat", {"_color": "#3A3F47", "_lit": True})
w("Triggers/KeyCap.mat", {"_color": "#ECEFF1", "_lit": True})

# --- key cards ------------------------------------------------------------------------------
sparkle = lambda colour: {"type": "ParticleSystem", "_duration": 0.6, "_looping": False, "_playOnEnable": True,
    "_lifetime": [0.3, 0.6], "_speed": [1.5, 3], "_size": [0.08, 0.16], "_startColor": colour, "_space": "World",
    "_maxParticles": 40, "_rate": 0, "_bursts": [{"_time": 0, "_count": 24, "_cycles": 1, "_interval": 0}],
    "_shape": "Sphere", "_shapeRadius": 0.2, "_sizeOverLife": {"_keys": [[0, 1], [1, 0]]}}
for name, colour in COLOURS.items():
    w("Triggers/KeyCard%s.prefab" % name, {
        "name": "KeyCard%s" % name, "position": [0, 0.8, 0],
        "components": [
            {"type": "BoxCollider", "_isTrigger": True, "_size": [1.4, 1.6, 1.4]},
            {"type": "PickUpKeyCardTrigger", "_triggerCollider": "", "_keyCardType": name,
             "_triggerEffect": "SparkleSpawner", "_playerTriggerCollisionSounds": ["key_card_pickup"]},
            {"type": "BlobShadow", "_radius": 0.35, "_opacity": 0.35}],
        "children": [
            node("Sparkle", [0, 0, 0], [sparkle(colour)]),
            node("SparkleSpawner", [0, 0, 0], [{"type": "EffectSpawner", "info": {"SceneSourceEffect": "Sparkle",
                 "UseSourceTransform": False, "ShouldAutoDestroy": True, "LifeTime": 1.0}}]),
            # Leaning back, so the card shows its face to the camera above as it turns.
            node("Spin", [0, 0, 0], [{"type": "RotationScript", "speedy": 120, "Y": True}], [node("Lean", [0, 0, 0], [], [
                node("Card", [0, 0, 0], [mesh([0.7, 0.95, 0.06], "Triggers/Key%s.mat" % name)], rotation=[0, 0, 12]),
                node("Stripe", [0, 0.24, 0.035], [mesh([0.7, 0.14, 0.01], "Triggers/CardStripe.mat")], rotation=[0, 0, 12]),
                node("Chip", [0.16, -0.16, 0.035], [mesh([0.18, 0.15, 0.01], "Triggers/CardStripe.mat")], rotation=[0, 0, 12])], rotation=[-55, 0, 0])])]},
      ["A %s key card: the first crowd member that touches it adds it to the level's %s count," % (name.lower(), name.lower()),
       "with a haptic and a sparkle, and the card switches itself off. It spins where it lies."])

# --- doors ----------------------------------------------------------------------------------
w("Triggers/SlidingDoor.controller", {
    "parameters": [{"name": "Open", "type": "trigger"}],
    "defaultState": "Closed",
    "states": [
        {"name": "Closed", "clip": {"name": "DoorClosed", "length": 1, "loop": True, "curves": [
            {"path": "LeafLeft", "property": "localPosition.x", "curve": [[0, -1.125], [1, -1.125]]},
            {"path": "LeafRight", "property": "localPosition.x", "curve": [[0, 1.125], [1, 1.125]]}]}},
        {"name": "Open", "clip": {"name": "DoorOpen", "length": 0.6, "loop": False, "curves": [
            {"path": "LeafLeft", "property": "localPosition.x", "curve": [[0, -1.125], [0.6, -3.3]]},
            {"path": "LeafRight", "property": "localPosition.x", "curve": [[0, 1.125], [0.6, 3.3]]}]}}],
    "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"parameter": "Open"}]}]})

def door(name, trigger, leaf_mat, comment):
    width = 4.5
    frame = [
        node("PostLeft", [-(width / 2 + 0.15), 1.25, 0], [mesh([0.3, 2.5, 0.5], "Triggers/DoorFrame.mat")]),
        node("PostRight", [width / 2 + 0.15, 1.25, 0], [mesh([0.3, 2.5, 0.5], "Triggers/DoorFrame.mat")]),
        node("Lintel", [0, 2.6, 0], [mesh([width + 0.6, 0.3, 0.5], leaf_mat)])]
    leaves = [node(n, [x, 1.1, 0], [mesh([2.25, 2.2, 0.2], leaf_mat)], [
                  node("Band", [0, 0.55, 0.11], [mesh([2.1, 0.12, 0.02], "Triggers/CardStripe.mat")])])
              for n, x in (("LeafLeft", -1.125), ("LeafRight", 1.125))]
    trigger = dict(trigger)
    trigger.update({"_triggerCollider": "Trigger", "_doorAnimations": ["Leaves"], "_collidersForDisableInSuccess": ["Blocker"],
                    "_openObjectsSwitcher": {"enabledObjects": ["LampOpen"], "disabledObjects": ["LampClosed"]},
                    "_openingDoorSound": "door_open", "_notOpeningDoorSound": "door_locked"})
    w("Triggers/%s.prefab" % name, {"name": name, "children": [
        node("Trigger", [0, 1, -1.6], [{"type": "BoxCollider", "_isTrigger": True, "_size": [width, 2, 2.6]}, trigger]),
        node("Blocker", [0, 1.25, 0], [{"type": "BoxCollider", "_size": [width, 2.5, 0.4]}]),
        node("Leaves", [0, 0, 0], [{"type": "Animator", "_controller": "Triggers/SlidingDoor.controller"}], leaves),
        node("Frame", [0, 0, 0], [], frame),
        node("LampClosed", [0, 3.0, -0.1], [mesh([0.3, 0.3, 0.3], "Triggers/LampOff.mat", "sphere")]),
        node("LampOpen", [0, 3.0, -0.1], [mesh([0.3, 0.3, 0.3], "Triggers/LampOn.mat", "sphere")], active=False)]},
      comment)

for name in COLOURS:
    door("KeyCardDoor%s" % name, {"type": "KeyCardDoorTrigger", "_openConditions": [{"Type": name, "Count": 1}]},
         "Triggers/Key%s.mat" % name,
         ["A sliding door that opens for a crowd member once the level's %s key cards reach" % name.lower(),
          "KeyCardDoorTrigger._openConditions (one by default); a refusal sounds and shakes the counter.",
          "4.5 m wide: fits the gap of a cross wall. Its zone lies 0.3 to 2.9 m before the leaves."])
door("Door", {"type": "OpenDoorNoLockTrigger"}, "Triggers/DoorFrame.mat",
     ["A sliding door that opens for the first crowd member to reach it. 4.5 m wide."])

# --- cage -----------------------------------------------------------------------------------
def wall(name, pos, size, bars_along):
    bars = []
    n = 6
    for i in range(n):
        t = -0.5 + (i + 0.5) / n
        p = [t * size[0], 0, 0] if bars_along == 'x' else [0, 0, t * size[2]]
        bars.append(node("Bar%d" % (i + 1), p, [mesh([0.08, size[1], 0.08], "Triggers/CageBar.mat", "cylinder")]))
    return node(name, pos, [{"type": "RigidBody", "_mass": 4, "_isKinematic": True},
                            {"type": "BoxCollider", "_size": size}], bars)
side = 3.0
h = 2.2
w("Triggers/Cage.prefab", {"name": "Cage", "children": [
    node("Trigger", [0, 1, -(side / 2 + 1.2)], [
        {"type": "BoxCollider", "_isTrigger": True, "_size": [side + 1, 2, 2.4]},
        {"type": "FreeCharacters", "_triggerCollider": "Trigger", "_characters": ["Prisoner1", "Prisoner2"],
         "_rigidbodies": ["Front", "Back", "Left", "Right", "Roof"], "_maxSpeedToTarget": 6,
         "_openObjectsSwitcher": {"enabledObjects": ["LampOpen"], "disabledObjects": ["LampClosed"]},
         "_openingDoorSound": "cage_open"}]),
    wall("Front", [0, h / 2, -side / 2], [side, h, 0.1], 'x'),
    wall("Back", [0, h / 2, side / 2], [side, h, 0.1], 'x'),
    wall("Left", [-side / 2, h / 2, 0], [0.1, h, side], 'z'),
    wall("Right", [side / 2, h / 2, 0], [0.1, h, side], 'z'),
    # Barred, not boarded: the prisoners show from the camera above.
    node("Roof", [0, h + 0.05, 0], [{"type": "RigidBody", "_mass": 4, "_isKinematic": True},
                                    {"type": "BoxCollider", "_size": [side + 0.1, 0.1, side + 0.1]}],
         [node("Rim%d" % i, [0, 0, z], [mesh([side + 0.1, 0.1, 0.1], "Triggers/CageBar.mat")])
          for i, z in enumerate((-side / 2, side / 2))] +
         [node("Bar%d" % (i + 1), [-side / 2 + (i + 0.5) * side / 6, 0, 0],
               [mesh([0.08, side, 0.08], "Triggers/CageBar.mat", "cylinder")], rotation=[90, 0, 0]) for i in range(6)]),
    node("LampClosed", [0, h + 0.35, 0], [mesh([0.3, 0.3, 0.3], "Triggers/LampOff.mat", "sphere")]),
    node("LampOpen", [0, h + 0.35, 0], [mesh([0.3, 0.3, 0.3], "Triggers/LampOn.mat", "sphere")], active=False),
    {"template": "Characters/Character.prefab", "name": "Prisoner1", "position": [-0.6, 0, 0.3]},
    {"template": "Characters/Character.prefab", "name": "Prisoner2", "position": [0.6, 0, -0.2]}]},
  ["A cage with two prisoners. The first crowd member in front of it (its zone lies on the -z side)",
   "opens it: the bars fall apart and the prisoners run to the crowd, joining it at its recruit zone."])

# --- 3D key ---------------------------------------------------------------------------------
w("Triggers/GameKey.controller", {
    "parameters": [{"name": "Down", "type": "trigger"}, {"name": "Up", "type": "trigger"}],
    "defaultState": "Idle",
    "states": [
        {"name": "Idle", "clip": {"name": "KeyIdle", "length": 1, "loop": True,
                                  "curves": [{"path": "Cap", "property": "localPosition.y", "curve": [[0, 0.12], [1, 0.12]]}]}},
        {"name": "Pressed", "clip": {"name": "KeyDown", "length": 0.08, "loop": False,
                                     "curves": [{"path": "Cap", "property": "localPosition.y", "curve": [[0, 0.12], [0.08, 0.04]]}]}},
        {"name": "Released", "clip": {"name": "KeyUp", "length": 0.12, "loop": False,
                                      "curves": [{"path": "Cap", "property": "localPosition.y", "curve": [[0, 0.04], [0.12, 0.12]]}],
                                      "events": [{"time": 0.12, "key": "Game/Animations/ButtonUpEvent"}]}}],
    "transitions": [
        {"from": "any", "to": "Pressed", "conditions": [{"parameter": "Down"}]},
        {"from": "any", "to": "Released", "conditions": [{"parameter": "Up"}]},
        {"from": "Released", "to": "Idle", "exitTime": 1.0}]})
w("Triggers/GameKey.prefab", {"name": "GameKey", "components": [
        {"type": "BoxCollider", "_size": [0.5, 0.3, 0.5], "_center": [0, 0.12, 0]},
        {"type": "Animator", "_controller": "Triggers/GameKey.controller"},
        {"type": "ClickableGameButton", "_animator": "", "_tapImpact": "Light"}],
    "children": [node("Base", [0, 0.03, 0], [mesh([0.55, 0.06, 0.55], "Triggers/KeyBase.mat")]),
                 node("Cap", [0, 0.12, 0], [mesh([0.42, 0.12, 0.42], "Triggers/KeyCap.mat")])]},
  ["A key of a lock's keypad, pressed by a tap through the camera (ClickableButtonsController).",
   "Its animator sits on its own node, so the end of its release reaches only this key."])

# --- key-card counter -----------------------------------------------------------------------
w("Triggers/KeyCardCounter.controller", {
    "parameters": [{"name": "Shake", "type": "trigger"}],
    "defaultState": "Idle",
    "states": [
        {"name": "Idle", "clip": {"name": "CardIdle", "length": 1, "loop": True,
                                  "curves": [{"path": "Card", "property": "localRotation.z", "curve": [[0, 0], [1, 0]]}]}},
        {"name": "Shake", "clip": {"name": "CardShake", "length": 0.4, "loop": False,
                                   "curves": [{"path": "Card", "property": "localRotation.z",
                                               "curve": [[0, 0], [0.1, 14], [0.2, -14], [0.3, 8], [0.4, 0]]}],
                                   "events": [{"time": 0.4, "key": "Game/Animations/CardShakeEnded"}]}}],
    "transitions": [
        {"from": "any", "to": "Shake", "conditions": [{"parameter": "Shake"}], "canTransitionToSelf": True},
        {"from": "Shake", "to": "Idle", "exitTime": 1.0}]})
rect = lambda amin, amax, pivot, pos, size: {"type": "RectTransform", "_anchorMin": amin, "_anchorMax": amax,
                                              "_pivot": pivot, "_anchoredPosition": pos, "_sizeDelta": size}
w("Triggers/KeyCardCounter.prefab", {"name": "KeyCardCounter", "components": [
        rect([0, 1], [0, 1], [0, 1], [0, 0], [220, 100]),
        {"type": "Animator", "_controller": "Triggers/KeyCardCounter.controller"},
        {"type": "KeyCardUiElement", "_cardImage": "Card/Icon", "_keyCardsSettings": "Triggers/KeyCardsSettings.asset",
         "_cardCountText": "Card/Count", "_cardTextFormat": "{0}/{1}", "_animator": "",
         "_targetBouncePoint": "Card", "_bounceScaleValue": 1.25, "_bounceDuration": 0.25}],
    "children": [{"name": "Card", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])], "children": [
        {"name": "Panel", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                                         {"type": "Image", "_color": "#FFFFFF", "_sprite": "UI/Sprites/counter",
                                          "_type": "Sliced", "_raycastTarget": False}]},
        {"name": "Icon", "components": [rect([0, 0.5], [0, 0.5], [0, 0.5], [18, 0], [50, 70]),
                                        {"type": "Image", "_color": "#FFFFFF", "_raycastTarget": False}]},
        {"name": "Count", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [40, 0], [-80, 0]),
                                         {"type": "Text", "_text": "0/0", "_font": "Fonts/DejaVuSans-Bold.ttf", "_fontSize": 52,
                                          "_alignment": "MiddleCenter", "_color": "#FFFFFF", "_raycastTarget": False}]}]}]},
  ["One key-card counter of the game screen: picked/total, a bounce on a pick-up and a shake when a",
   "door refuses for its colour. Its animator sits on its own node: a shake ends only its own."])
w("Triggers/KeyCardsSettings.asset", {"type": "KeyCardsSettings", "_keyCardInfos": [
        {"CardType": "Red", "CardSprite": "UI/Sprites/icon_card", "CardColor": "#E8453C"},
        {"CardType": "Green", "CardSprite": "UI/Sprites/icon_card", "CardColor": "#2DBE4E"},
        {"CardType": "Blue", "CardSprite": "UI/Sprites/icon_card", "CardColor": "#2F7BFF"}]},
  ["The card picture of each colour on the game screen's counters."])
w("Triggers/KeyCardCounters.prefab", {"name": "KeyCardCounters", "components": [
        rect([0, 1], [0, 1], [0, 1], [48, -190], [240, 340]),
        {"type": "KeyCardUiController", "_keyCardUiElementTemplate": "Triggers/KeyCardCounter.prefab", "_keyCardsRoot": ""}]},
  ["The row of key-card counters for the game screen (under its canvas, below the crowd counter):",
   "one counter per colour the level's cards hold."])
