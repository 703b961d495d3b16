#!/usr/bin/env python3
# Writes the lock mini-game templates (assets/Resources/Locks/...): each lock's 3D object, built
# far above the level when a crowd reaches its door, the lock doors, the lock screens with their
# countdown and skip button, and the finish screen. Run from anywhere:
#   python3 tools/make_locks.py <repository root>
# The lock objects face -z: the lock cameras look along +z at them, lit by the level's sun. The
# plugs' parent is turned half round, so a plug's local -x is the screen's right.
import json, os, sys
ROOT = sys.argv[1]
RES = os.path.join(ROOT, 'assets/Resources')
FONT = "Fonts/DejaVuSans-Bold.ttf"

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

# The lock cameras look from 7.5 m in front of the lock object with the lock screen's hint above
# and its countdown and skip button below: a lock's parts are moved up (dy) and back (dz) so the
# model sits whole between them, at every screen shape.
def framed(children, dy, dz):
    for c in children:
        x, y, z = c["position"]
        c["position"] = [x, round(y + dy, 3), round(z + dz, 3)]
    return children

rect = lambda amin, amax, pivot, pos, size: {"type": "RectTransform", "_anchorMin": amin, "_anchorMax": amax,
                                              "_pivot": pivot, "_anchoredPosition": pos, "_sizeDelta": size}
def image(colour, raycast=False):
    return {"type": "Image", "_color": colour, "_raycastTarget": raycast}
def text(value, size, colour="#FFFFFF", align="MiddleCenter"):
    # White over the lock and the sky behind it: a dark outline and a soft shadow keep it readable
    # on the light sky as on the lock's body.
    return {"type": "Text", "_text": value, "_font": FONT, "_fontSize": size, "_alignment": align, "_color": colour,
            "_raycastTarget": False, "_outlineWidth": 4 if size >= 56 else 3, "_outlineColor": "#0B1433",
            "_shadowOffset": [0, -4], "_shadowColor": "#00000066"}
# A label whose words come from the language tables: the English stays in the template so the
# screen reads well before a table is loaded.
def label(key, value, size):
    return [text(value, size), {"type": "UiTextKey", "_key": key}]

MATS = {"LockBody": "#4F77B8", "LockFace": "#27406E", "LockBrass": "#F2B84B", "LockSteel": "#C9D1DC",
        "LockPin": "#E8EEF5", "LockPinOpen": "#4CD964", "LockLampOff": "#FF3B30", "LockLampOn": "#34E36A"}
for name, colour in MATS.items():
    w("Locks/%s.mat" % name, {"_color": colour, "_lit": not name.startswith("LockLamp")})

# --- simple lock ------------------------------------------------------------------------------
PINS = 3
SIMPLE_DY, SIMPLE_DZ = 0.14, 0.5
pins = [node("Pin%d" % i, [-0.7 + i * 0.7, 1.15, -0.32], [mesh([0.22, 0.5, 0.22], "Locks/LockPin.mat", "cylinder")])
        for i in range(PINS)]
w("Locks/SimpleLock.prefab", {"name": "SimpleLock", "components": [
        {"type": "SimpleLockController", "_pick": "Pick", "_pins": ["Pins/Pin%d" % i for i in range(PINS)],
         "_sensitivity": 1.0, "_distanceMovePin": 0.45}],
    "children": framed([
        node("Body", [0, 0, 0], [mesh([3.2, 3.6, 0.5], "Locks/LockBody.mat")]),
        node("Face", [0, -0.2, -0.27], [mesh([2.1, 0.06, 2.1], "Locks/LockFace.mat", "cylinder")], rotation=[90, 0, 0]),
        node("Keyhole", [0, -0.2, -0.31], [mesh([0.55, 0.04, 0.55], "Locks/LockBrass.mat", "cylinder")], rotation=[90, 0, 0]),
        node("Pins", [0, 0, 0], [], pins),
        # The pick turns about its own depth axis; its blade points up at a turn of 0.
        node("Pick", [0, -0.2, -0.4], [], [
            node("Blade", [0, 0.55, 0], [mesh([0.14, 1.1, 0.08], "Locks/LockSteel.mat")]),
            node("Handle", [0, 0, 0], [mesh([0.42, 0.14, 0.42], "Locks/LockBrass.mat", "cylinder")], rotation=[90, 0, 0])])],
        SIMPLE_DY, SIMPLE_DZ)},
  ["The simple lock: a pick that a finger circling it turns, and one pin per opening zone that rises",
   "while the pick's angle stays in the zone. Zones come from the door's settings."])

# --- electro lock -----------------------------------------------------------------------------
# A plug wears its type's unplugged colour, so that colour must read clearly against the dark
# panel: a slightly deeper shade of the lit one, never a dark one.
PLUG_COLOURS = {"Type1": ("#FF5252", "#D04040"), "Type2": ("#FFD740", "#D6AE22"), "Type3": ("#40C4FF", "#2E9AD0")}
for t, (on, off) in PLUG_COLOURS.items():
    w("Locks/Plug%s.mat" % t, {"_color": on, "_lit": True})
    w("Locks/Socket%sOn.mat" % t, {"_color": on, "_lit": False})
    w("Locks/Socket%sOff.mat" % t, {"_color": off, "_lit": True})
w("Locks/SocketIdle.mat", {"_color": "#55607A", "_lit": True})
SOCKET_Y = [1.0, 0.0, -1.0]
PLUG_TYPES = ["Type3", "Type1", "Type2"]  # the plugs' order on the left; sockets get theirs from the door
sockets = [node("Socket%d" % (i + 1), [1.05, y - 0.3, -0.32], [
               {"type": "BoxCollider", "_isTrigger": True, "_size": [0.55, 0.55, 0.6]},
               mesh([0.5, 0.12, 0.5], "Locks/SocketIdle.mat", "cylinder"),
               {"type": "InputConnector", "_type": "None", "_meshRenderer": "Sockets/Socket%d" % (i + 1), "_connectedPoint": "Sockets/Socket%d/Point" % (i + 1),
                "_moveTime": 0.2, "DisconnectedMaterial": "Locks/SocketIdle.mat", "ConectedMaterial": "Locks/SocketIdle.mat"}],
               [node("Point", [0, 0, 0], [])], rotation=[90, 0, 0])
           for i, y in enumerate(SOCKET_Y)]
plugs = [node("Plug%d" % (i + 1), [1.05, y - 0.3, 0.42], [
             {"type": "RigidBody", "_isKinematic": True, "_useGravity": False},
             {"type": "BoxCollider", "_size": [0.42, 0.42, 0.3]},
             mesh([0.42, 0.42, 0.3], "Locks/Plug%s.mat" % t),
             {"type": "Connector", "_type": t, "_meshRenderer": "Plugs/Plug%d" % (i + 1), "_material": "Locks/Plug%s.mat" % t}],
             [node("Prong", [0, 0, 0.2], [mesh([0.12, 0.12, 0.16], "Locks/LockSteel.mat")])])
         for i, (y, t) in enumerate(zip(SOCKET_Y, PLUG_TYPES))]
lamps = [node("Lamp%d" % (i + 1), [-0.8 + i * 0.8, 1.55, -0.3], [mesh([0.32, 0.32, 0.32], "Locks/LockLampOff.mat", "sphere")])
         for i in range(3)]
# Element i lights when socket i holds a plug of its type: the socket is correct only then.
elements = [{"Indicator": "Lamps/Lamp%d" % (i + 1), "Connector1": "Sockets/Socket%d" % (i + 1),
             "Connector2": "Sockets/Socket%d" % (i + 1)} for i in range(3)]
w("Locks/ElectroLock.prefab", {"name": "ElectroLock", "components": [
        {"type": "ElectroLockController", "_sensitivity": 4.8, "_lockElements": elements,
         "_inputConnectors": ["Sockets/Socket%d" % (i + 1) for i in range(3)],
         "_connectors": ["Plugs/Plug%d" % (i + 1) for i in range(3)],
         "_openColor": "#34E36A", "_closeColor": "#FF3B30", "_limitationArea": "Area",
         "_openText": "OPEN", "_closeText": "LOCKED"}],
    "children": framed([
        node("Body", [0, 0, 0], [mesh([3.4, 4.0, 0.4], "Locks/LockBody.mat")]),
        node("Panel", [0, -0.3, -0.22], [mesh([3.0, 3.0, 0.04], "Locks/LockFace.mat")]),
        node("Area", [0, -0.3, -0.4], [{"type": "BoxCollider", "_isTrigger": True, "_size": [3.0, 3.0, 0.3]}]),
        node("Sockets", [0, 0, 0], [], sockets),
        node("Plugs", [0, 0, 0], [], plugs, rotation=[0, 180, 0]),
        node("Lamps", [0, 0, 0], [], lamps)], 0.35, 0)},
  ["The electro lock: three loose plugs on the left to drag into the three sockets on the right. A",
   "socket lights its lamp while it holds a plug of the type the door's settings give it."])

# Seven-segment read-outs: a..g are top, upper right, lower right, bottom, lower left, upper left,
# middle. `face` says which plane the cell lies in: "xy" faces the camera (z toward it), "xz" lies
# on a key cap whose up is turned to the camera.
SEGMENT_BITS = {"0": 0x3F, "1": 0x06, "2": 0x5B, "3": 0x4F, "4": 0x66, "5": 0x6D, "6": 0x7D, "7": 0x07, "8": 0x7F, "9": 0x6F}
def segments(w, h, t, mat, face, depth, only=None):
    spots = [((0, h / 2), (w, t)), ((w / 2, h / 4), (t, h / 2)), ((w / 2, -h / 4), (t, h / 2)), ((0, -h / 2), (w, t)),
             ((-w / 2, -h / 4), (t, h / 2)), ((-w / 2, h / 4), (t, h / 2)), ((0, 0), (w, t))]
    out = []
    for i, ((x, y), (sx, sy)) in enumerate(spots):
        if only is not None and not (only >> i) & 1: continue
        if face == "xy":
            out.append(node("ABCDEFG"[i], [x, y, depth], [mesh([sx, sy, 0.02], mat)]))
        else:
            out.append(node("ABCDEFG"[i], [x, depth, y], [mesh([sx, 0.01, sy], mat)]))
    return out
w("Locks/Segment.mat", {"_color": "#1E2A44", "_lit": False})
w("Locks/SegmentLit.mat", {"_color": "#FFFFFF", "_lit": False})
w("Locks/CodeCell.prefab", {"name": "CodeCell", "components": [
        {"type": "SegmentDisplay", "_segments": list("ABCDEFG")}],
    "children": [node("Back", [0, 0, 0.01], [mesh([0.34, 0.5, 0.02], "Locks/LockFace.mat")])] +
                segments(0.2, 0.32, 0.05, "Locks/SegmentLit.mat", "xy", -0.02)},
  ["One cell of the fingerprint lock's entered code: a seven-segment digit or the bar of an empty place."])

# --- fingerprint lock -------------------------------------------------------------------------
PRINT_DY, PRINT_DZ = 0.69, 2.1
w("Locks/KeyPrint.mat", {"_color": "#1E2A44", "_lit": False})
w("Locks/Scanner.mat", {"_color": "#00E5FF80", "_lit": False})
w("Locks/Paper.mat", {"_color": "#FFF8E1", "_lit": True})
w("Locks/PaperGlow.mat", {"_color": "#FFD54F", "_lit": False})
def key(name, pos, extra, cap="Triggers/KeyCap.mat", label=None):
    extra = dict(extra, _animator="Keys/" + name)
    marks = []
    if "_fingerPrint" in extra:
        extra["_fingerPrint"] = "Keys/%s/Cap/Print" % name
        marks.append(node("Print", [0, 0.065, 0], [mesh([0.3, 0.01, 0.36], "Locks/KeyPrint.mat", "cylinder")]))
    if label:
        marks.append(node("Label", [0, 0, 0], [], segments(0.14, 0.22, 0.035, "Locks/Segment.mat", "xz", 0.07,
                                                           SEGMENT_BITS[label])))
    comps = [{"type": "BoxCollider", "_size": [0.5, 0.3, 0.5], "_center": [0, 0.12, 0]},
             {"type": "Animator", "_controller": "Triggers/GameKey.controller"}, extra]
    return node(name, pos, comps, [
        node("Base", [0, 0.03, 0], [mesh([0.55, 0.06, 0.55], "Triggers/KeyBase.mat")]),
        node("Cap", [0, 0.12, 0], [mesh([0.42, 0.12, 0.42], cap)], marks)],
        rotation=[-90, 0, 0], layer="Character")
keys = []
for d in range(1, 10):
    col, row = (d - 1) % 3, (d - 1) // 3
    keys.append(key("Key%d" % d, [-0.7 + col * 0.7, 0.55 - row * 0.7, -0.2],
                    {"type": "FingerPrintButton", "_animator": "", "_tapImpact": "Light", "_fingerPrint": "Cap/Print"},
                    label=str(d)))
keys.append(key("Delete", [-0.7, -1.55, -0.2], {"type": "ClickableGameButton", "_animator": "", "_tapImpact": "Light"},
                "Locks/LockLampOff.mat"))
keys.append(key("Enter", [0.7, -1.55, -0.2], {"type": "ClickableGameButton", "_animator": "", "_tapImpact": "Medium"},
                "Locks/LockLampOn.mat"))
w("Locks/FingerPrintHint.prefab", {"name": "FingerPrintHint", "components": [
        {"type": "SegmentDisplay", "_segments": list("ABCDEFG")},
        {"type": "FingerPrintHintElement", "_display": ""}],
    "children": segments(0.2, 0.32, 0.05, "Locks/Segment.mat", "xy", -0.03)},
  ["One cell of the fingerprint lock's hint row: shows its digit once the scanner has read it."])
w("Locks/FingerPrintLock.prefab", {"name": "FingerPrintLock", "components": [
        {"type": "ClickableButtonsController", "_rayDistance": 50},
        {"type": "FingerPrintLockController", "_fingerPrintButtons": ["Keys/Key%d" % d for d in range(1, 10)],
         "_finderPrintFinder": "Scanner", "_enterGameButton": "Keys/Enter", "_removeGameButton": "Keys/Delete",
         "_clickableButtonsController": "", "_hintRoot": "Paper/Hints",
         "_fingerPrintHintTemplate": "Locks/FingerPrintHint.prefab", "_paperOutline": "Paper/Outline",
         "_enteredCodeRoot": "Code", "_codeCellTemplate": "Locks/CodeCell.prefab", "_cellSpacing": 0.4,
         "_timeOfColorChanged": 1.5}],
    "children": framed([
        node("Body", [0, -0.15, 0], [mesh([2.8, 5.3, 0.3], "Locks/LockBody.mat")]),
        node("Keys", [0, 0, 0], [], keys),
        node("Code", [0, 1.2, -0.2], []),
        node("Paper", [0, 2.0, -0.2], [mesh([2.2, 0.7, 0.03], "Locks/Paper.mat")], [
            node("Hints", [0, 0, -0.03], []),
            node("Outline", [0, 0, 0.02], [mesh([2.35, 0.85, 0.02], "Locks/PaperGlow.mat")], active=True)]),
        node("ScannerRest", [1.15, -2.3, -0.9], []),
        # Resting and parked below the keys, clear of the countdown at every screen shape.
        node("ScannerPark", [0, -2.2, -0.9], []),
        node("Scanner", [1.15, -2.3, -0.9], [
            # The scanner floats where it rests: its distance from the camera follows the lock's.
            {"type": "FingerPrintFinder", "_finderDistanceFromCamera": 6.7 + PRINT_DZ, "_moveAcceleration": 14, "_delayBetweenFinds": 0.1,
             "_finderOffset": [0, 0, 0], "_defaultPoint": "ScannerRest", "_finishPoint": "ScannerPark",
             "_scanEffect": "Scanner/Beam", "_scanTime": 0.6, "_raycastsForwardsRoot": "Scanner/Rays"}], [
            node("Frame", [0, 0, 0], [mesh([0.7, 0.7, 0.1], "Locks/LockSteel.mat")]),
            node("Glass", [0, 0, -0.06], [mesh([0.5, 0.5, 0.02], "Locks/Scanner.mat")]),
            node("Beam", [0, 0, 0.3], [mesh([0.5, 0.5, 0.5], "Locks/Scanner.mat")], active=False),
            node("Rays", [0, 0, 0], [], [node("Ray%d" % i, [x, y, 0], []) for i, (x, y) in
                                          enumerate([(0, 0), (-0.15, 0.15), (0.15, -0.15)])])])],
        PRINT_DY, PRINT_DZ)},
  ["The fingerprint lock: a 3x3 keypad, delete and enter, the paper with the hint cells and the",
   "scanner. Printed keys are the code's digits; the scanner reads them, then the keys type."])

# --- screens ------------------------------------------------------------------------------------
def lock_screen(name, extra_children, comment):
    # The full-screen drag area comes first, under everything else: the game screen's one is
    # hidden while a lock runs, and the lock still needs its drags; the skip button above it
    # keeps its own presses. The countdown and the skip button stand clear of the banner that
    # may show along the bottom edge.
    children = [
        {"template": "Input/DragArea.prefab", "name": "DragArea"},
        {"name": "Timer", "components": [rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 300], [520, 120]),
                                          text("00:30", 84)]},
        {"name": "TimerUi", "components": [{"type": "TimerUiComponent", "_timeText": "Timer", "_gameTime": "{0}:{1}"}]},
        # A purple video button, as every rewarded button of the game; shown only while a video
        # can be had.
        {"name": "Skip", "components": [rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 175], [440, 120]),
                                         dict(image("#FFFFFF", True), _sprite="UI/Sprites/button_purple", _type="Sliced"),
                                         {"type": "Button", "_pressedSprite": "UI/Sprites/button_purple_pressed"},
                                         {"type": "SoundButton", "_clickSounds": ["ui_click"]},
                                         {"type": "SwitchableUiButtonElement", "_button": "Skip", "_switchType": "Activity"}],
         "children": [{"name": "Video", "components": [rect([0, 0.5], [0, 0.5], [0, 0.5], [24, 0], [76, 76]),
                                                         dict(image("#FFFFFF"), _sprite="UI/Sprites/icon_video")]},
                      # Clear of the icon: from its right edge to the button's right padding.
                      {"name": "Label", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [52, 0], [-136, 0])]
                                                        + label("lock.skip", "Skip", 56)}]},
        {"name": "SkipVideo", "components": [{"type": "RewardedVideoAvailability",
            "_switchableUiElement": {"node": "Skip", "component": "SwitchableUiButtonElement"}}]},
    ] + extra_children
    w("Locks/%s.prefab" % name, {"name": name, "components": [
            {"type": "Canvas"}, {"type": "UiRaycaster"},
            {"type": name, "screenCanvas": "", "raycaster": "", "_skipButton": "Skip"}],
        "children": children}, comment)

bar = {"name": "Bar", "components": [rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -260], [900, 70]), image("#1B2B5ACC")],
       "children": [
           {"name": "Zones", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])]},
           {"name": "Arrow", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [16, 110]), image("#FFFFFF")]}]}
bar_ui = {"name": "BarUi", "components": [{"type": "ProgressBarUiController", "arrowRootRect": "Bar/Zones",
                                           "_arrowTransform": "Bar/Arrow", "_openingZoneTemplate": "Locks/LockZone.prefab",
                                           "_progressOpenTemplate": "Locks/LockZoneProgress.prefab"}]}
hint = {"name": "Hint", "components": [rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -50], [940, 120])]
                                        + label("lock.hint.simple", "Circle the pick into each zone", 44)}
w("Locks/LockZone.prefab", {"name": "LockZone", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [10, 70]),
                                                                 image("#FFB300CC")]},
  ["One opening zone on the simple lock's bar; the bar sizes and places it."])
w("Locks/LockZoneProgress.prefab", {"name": "LockZoneProgress",
    "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0], [0, 0], [56, 56])],
    "children": [{"name": "Back", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), image("#00000080")]},
                 {"name": "Fill", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                                                  dict(image("#4CD964"), _fillMethod="Vertical", _fillAmount=0.0, _type="Filled")]}]},
  ["A zone's fill above the simple lock's bar: rises while the pick stays in the zone."])
lock_screen("SimpleLockScreen", [bar, bar_ui, hint],
            ["The simple lock's screen: the bar of zones with the arrow at the pick's angle, the countdown",
             "and the skip-for-video button."])
lock_screen("ElectroLockScreen", [{"name": "Hint", "components": [
                rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -50], [940, 120])]
                + label("lock.hint.electro", "Drag each plug into its socket", 44)}],
            ["The electro lock's screen: the countdown and the skip-for-video button; the wiring is 3D."])
lock_screen("FingerprintLockScreen", [{"name": "Hint", "components": [
                rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -50], [940, 120])]
                + label("lock.hint.fingerprint", "Scan the prints, then type the code", 44)}],
            ["The fingerprint lock's screen: the countdown and the skip-for-video button; keypad and scanner are 3D."])
w("Locks/FinishLockScreen.prefab", {"name": "FinishLockScreen", "components": [
        {"type": "Canvas"}, {"type": "UiRaycaster"},
        {"type": "FinishLockScreen", "screenCanvas": "", "raycaster": "", "_finalText": "Panel/Final",
         "_winText": "lock.unlocked", "_loseText": "lock.time_up"}],
    # A rounded panel as wide as the screens' others, so the outcome stays on one line in every
    # language; the text keeps a margin inside the rim.
    "children": [{"name": "Panel", "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 200], [960, 260]),
                                                   dict(image("#FFFFFF"), _sprite="UI/Sprites/panel", _type="Sliced")],
                  "children": [{"name": "Final", "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-80, -40])]
                                                                + label("lock.unlocked", "Unlocked!", 96)}]}]},
  ["Shown for a moment when a lock ends: the outcome in big letters."])

# --- lock doors ---------------------------------------------------------------------------------
def door(name, trigger, comment):
    width = 4.5
    leaf_mat = "Locks/LockBody.mat"
    frame = [
        node("PostLeft", [-(width / 2 + 0.15), 1.25, 0], [mesh([0.3, 2.5, 0.5], "Triggers/DoorFrame.mat")]),
        node("PostRight", [width / 2 + 0.15, 1.25, 0], [mesh([0.3, 2.5, 0.5], "Triggers/DoorFrame.mat")]),
        node("Lintel", [0, 2.6, 0], [mesh([width + 0.6, 0.3, 0.5], leaf_mat)])]
    leaves = [node(n, [x, 1.1, 0], [mesh([2.25, 2.2, 0.2], leaf_mat)], [
                  node("Band", [0, 0.55, 0.11], [mesh([2.1, 0.12, 0.02], "Locks/LockBrass.mat")])])
              for n, x in (("LeafLeft", -1.125), ("LeafRight", 1.125))]
    trigger = dict(trigger)
    trigger.update({"_triggerCollider": "Trigger", "_doorAnimations": ["Leaves"], "_collidersForDisableInSuccess": ["Blocker"],
                    "_openObjectsSwitcher": {"enabledObjects": ["LampOpen"], "disabledObjects": ["LampClosed"]},
                    "_openingDoorSound": "door_open", "_notOpeningDoorSound": "door_locked"})
    w("Locks/%s.prefab" % name, {"name": name, "children": [
        node("Trigger", [0, 1, -1.6], [{"type": "BoxCollider", "_isTrigger": True, "_size": [width, 2, 2.6]}, trigger]),
        node("Blocker", [0, 1.25, 0], [{"type": "BoxCollider", "_size": [width, 2.5, 0.4]}]),
        node("Leaves", [0, 0, 0], [{"type": "Animator", "_controller": "Triggers/SlidingDoor.controller"}], leaves),
        node("Frame", [0, 0, 0], [], frame),
        node("Padlock", [0, 1.4, -0.16], [mesh([0.5, 0.55, 0.12], "Locks/LockBrass.mat")]),
        node("LampClosed", [0, 3.0, -0.1], [mesh([0.3, 0.3, 0.3], "Triggers/LampOff.mat", "sphere")]),
        node("LampOpen", [0, 3.0, -0.1], [mesh([0.3, 0.3, 0.3], "Triggers/LampOn.mat", "sphere")], active=False)]},
      comment)

door("SimpleLockDoor", {"type": "OpenSimpleLockTrigger", "_simpleLockSettings": {"GameTime": 25, "IsTutorial": False,
        "LockSetting": [{"OpeningAngle": 70, "RangeAngle": 14, "OpenTime": 0.8},
                        {"OpeningAngle": 170, "RangeAngle": 14, "OpenTime": 0.8},
                        {"OpeningAngle": 290, "RangeAngle": 14, "OpenTime": 0.8}]}},
     ["A door closed by the simple lock: the first crowd member to reach it starts the lock; the door",
      "opens when the lock is opened or skipped. Settings: the countdown and the opening zones."])

door("ElectroLockDoor", {"type": "OpenElectroLockTrigger", "_electroLockSettings": {"GameTime": 30, "IsTutorial": False,
        "ConnectorTypes": ["Type2", "Type3", "Type1"],
        "Settings": [{"Type": t, "ConnectedMaterial": "Locks/Socket%sOn.mat" % t, "DisconnectedMaterial": "Locks/Socket%sOff.mat" % t}
                     for t in ("Type1", "Type2", "Type3")]}},
     ["A door closed by the electro lock: the door's settings give each socket the plug type it wants."])
door("FingerPrintLockDoor", {"type": "OpenFingerPrintLockTrigger", "_lockSettings": {"GameTime": 35, "IsTutorial": False,
        "NumbersCount": 3}},
     ["A door closed by the fingerprint lock: a code of NumbersCount distinct digits, drawn when the lock starts."])

# --- lock runner --------------------------------------------------------------------------------
w("Locks/LockController.prefab", {"name": "LockController", "components": [
        {"type": "LockController", "_lockOpeningDelay": 1.0, "_simpleLockTemplate": "Locks/SimpleLock.prefab",
         "_electroLockTemplate": "Locks/ElectroLock.prefab", "_fingerPrintLockTemplate": "Locks/FingerPrintLock.prefab"}]},
  ["The level's runner of lock mini-games: builds a lock far above the level when its door asks."])
