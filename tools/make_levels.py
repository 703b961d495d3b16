#!/usr/bin/env python3
# Writes the seven level templates (assets/Resources/Levels/Level_N.prefab) and the locations
# settings (assets/Resources/Settings/LocationsSettings.asset). Run from anywhere:
#   python3 tools/make_levels.py <repository root> meshes
# Without "meshes" the levels carry colliders only. Level k is 30 + 10(k-1) m long and
# 8 + 2(k-1) m wide; from level 3 on, cross walls with a gap 3 m off the middle make the crowd
# weave; the hint path runs through the gaps into the finish, with free characters and money
# on its legs and one checkpoint across the widest open span. Every level is closed by four
# outer walls; its LevelBounds is the box inside them, and a wide backdrop in the location's
# surround colour lies under everything the camera can see beyond them.
import json, os, sys
ROOT = sys.argv[1]
MESHES = len(sys.argv) > 2 and sys.argv[2] == 'meshes'
RES = os.path.join(ROOT, 'assets/Resources')
CHARACTER = 'Characters/Character.prefab'
BIG_CHARACTER = 'Characters/BigCharacter.prefab'

def w(path, obj, comment=None):
    full = os.path.join(RES, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    text = json.dumps(obj, indent=1)
    if comment:
        lines = ''.join('  // ' + c + '\n' for c in comment)
        text = '{\n' + lines + text[2:]
    open(full, 'w').write(text + '\n')

def mesh(size, color, prim='box'):
    return {"type": "MeshRenderer", "_mesh": "primitive:" + prim, "_meshSize": size, "_color": color}

def box(name, pos, size, color, layer=None, trigger=False, visible=True):
    comps = [{"type": "BoxCollider", "_size": size, "_isTrigger": trigger}]
    if MESHES and visible: comps.append(mesh(size, color))
    n = {"name": name, "position": pos, "components": comps}
    if layer: n["layer"] = layer
    return n

# --- locations -----------------------------------------------------------------------------
LOCATIONS = [
  # name, ambient, sky (top, horizon, bottom), fog, ground, walls, accent, camera background,
  # surround (the land or water around the level)
  dict(name="Training Yard", ambient=[0.36, 0.34, 0.31, 1], sky=("#5C9BF2", "#DCE8F2", "#9AA58C"),
       fog={"IsFog": True, "Color": "#CFE0EE", "Mode": "Linear", "Start": 45, "End": 150},
       ground="#7FAA4E", walls="#D6BE8E", accent="#F2B33D", camera="#8FB8E8", surround="#5E8A3E"),
  dict(name="Warehouse", ambient=[0.32, 0.32, 0.38, 1], sky=("#4A5680", "#C8C2D2", "#6E6A78"),
       fog={"IsFog": True, "Color": "#B4B2C4", "Mode": "Linear", "Start": 30, "End": 120},
       ground="#78808C", walls="#B3884F", accent="#E85D3A", camera="#7C84A8", surround="#575D66"),
  dict(name="Harbour", ambient=[0.30, 0.36, 0.42, 1], sky=("#2670BF", "#F2D2A6", "#5F7F8C"),
       fog={"IsFog": True, "Color": "#E0C9B0", "Mode": "Exponential", "Density": 0.012},
       ground="#5A8CA0", walls="#DCCFB4", accent="#2FB58C", camera="#6FA3C4", surround="#2C5E7E"),
]

BACKDROP_REACH = 300  # metres beyond the outer walls

# Level 6 brings in the key cards: a red card on the first leg opens the red door across the
# last cross wall's gap, and a cage beside the second leg (its front facing the way, which
# bends past it) holds two prisoners who join the crowd once it is opened.
def key_card_run(k, hint, wall_z, children):
    if k != 6: return hint
    (sx, _, sz), (gx, _, gz) = hint[0], hint[1]
    t = 0.25  # before the checkpoint
    children.append({"template": "Triggers/KeyCardRed.prefab", "name": "KeyCardRed1",
                     "position": [round(sx + (gx - sx) * t, 2), 0.8, round(sz + (gz - sz) * t, 2)]})
    last_gap = hint[-4][0]
    children.append({"template": "Triggers/KeyCardDoorRed.prefab", "name": "DoorRed", "position": [last_gap, 0, wall_z[-1]]})
    # Past the first gap the way bends toward the cage's front, then on to the last gap.
    bend = [2.0, 0, round((wall_z[0] + wall_z[1]) / 2 - 0.5, 2)]
    children.append({"template": "Triggers/Cage.prefab", "name": "Cage", "position": [bend[0] + 3.2, 0, bend[2]],
                     "rotation": [0, 90, 0]})
    return hint[:3] + [bend] + hint[3:]

def level(k, loc):
    L = 30 + 10 * (k - 1)
    W = 8 + 2 * (k - 1)
    half = W / 2
    children = []
    children.append(box("Ground", [0, -0.5, L / 2], [W + 2, 1, L + 12], loc["ground"], layer="Ground"))
    children.append(box("WallLeft", [-(half + 0.5), 1, L / 2], [1, 2, L + 12], loc["walls"]))
    children.append(box("WallRight", [half + 0.5, 1, L / 2], [1, 2, L + 12], loc["walls"]))
    children.append(box("WallBack", [0, 1, -6.5], [W + 2, 2, 1], loc["walls"]))
    children.append(box("WallEnd", [0, 1, L + 5.5], [W + 2, 2, 1], loc["walls"]))
    if MESHES:
        # Seen, not walked on: far enough out that the fog has swallowed it before its edge,
        # and a hair below the ground so the two never fight over a pixel.
        far = BACKDROP_REACH
        children.append({"name": "Backdrop", "position": [0, -0.07, L / 2],
                         "components": [mesh([W + 2 + 2 * far, 0.1, L + 12 + 2 * far], loc["surround"])]})
    # Cross walls from level 3 on, each with a 4.5 m gap 3 m off the middle, on alternate sides.
    gap = 4.5
    walls = (k - 1) // 2 if k >= 3 else 0
    hint = [[0, 0, 0]]
    wall_z = []
    for i in range(walls):
        z = round(L * (0.3 + 0.5 * (i + 0.5) / walls), 1)
        gx = 3.0 if i % 2 == 0 else -3.0
        left_end, right_end = gx - gap / 2, gx + gap / 2
        lw = left_end + half
        rw = half - right_end
        children.append(box("CrossWall%dLeft" % (i + 1), [round(-half + lw / 2, 2), 1, z], [round(lw, 2), 2, 1], loc["walls"]))
        children.append(box("CrossWall%dRight" % (i + 1), [round(right_end + rw / 2, 2), 1, z], [round(rw, 2), 2, 1], loc["walls"]))
        hint.append([gx, 0, round(z - 2.5, 2)])
        hint.append([gx, 0, round(z + 2.0, 2)])
        wall_z.append(z)
    hint.append([0, 0, L - 3])
    hint.append([0, 0, L + 1.5])
    hint = key_card_run(k, hint, wall_z, children)
    # The crowd and its first members.
    children.append({"template": "Crowd/Crowd.prefab", "name": "Crowd", "position": [0, 0, 0]})
    members = [[-0.7, 0, -0.6], [0.7, 0, -0.6], [0, 0, -1.3]]
    for i, p in enumerate(members):
        children.append({"template": CHARACTER, "name": "Member%d" % (i + 1), "position": p,
                         "overrides": {"CustomCharacter._startCharacterTeam": "Player"}})
    # Free characters and money on the legs of the path.
    def lerp(a, b, t): return [round(a[j] + (b[j] - a[j]) * t, 2) for j in range(3)]
    legs = list(zip(hint[:-1], hint[1:]))
    free = 0
    coins = 0
    for li, (a, b) in enumerate(legs[:-1]):
        length = ((b[0] - a[0]) ** 2 + (b[2] - a[2]) ** 2) ** 0.5
        if length < 4: continue
        for t in ([0.45] if k < 4 else [0.35, 0.7]):
            free += 1
            p = lerp(a, b, t)
            children.append({"template": CHARACTER, "name": "Free%d" % free, "position": [p[0] + 0.4, 0, p[2]]})
        coins += 1
        c = lerp(a, b, 0.85 if k < 4 else 0.9)
        children.append({"template": "Triggers/MoneyPickup.prefab", "name": "Money%d" % coins, "position": [c[0], 0.6, c[2]]})
    # One checkpoint across the whole width, between walls.
    zs = [0] + wall_z + [L]
    spans = sorted(zip(zs[:-1], zs[1:]), key=lambda s: -(s[1] - s[0]))
    cz = round((spans[0][0] + spans[0][1]) / 2, 1)
    children.append({"template": "Triggers/CheckpointZone.prefab", "name": "Checkpoint", "position": [0, 1, cz],
                     "overrides": {"BoxCollider._size": [W, 2, 3]}})
    # The finish: a trigger across the way at the end, with its arch.
    finish_children = []
    if MESHES:
        finish_children = [
            {"name": "PostLeft", "position": [-(half - 0.4), 1.5, 0], "components": [mesh([0.6, 3, 0.6], loc["accent"])]},
            {"name": "PostRight", "position": [half - 0.4, 1.5, 0], "components": [mesh([0.6, 3, 0.6], loc["accent"])]},
            {"name": "Beam", "position": [0, 3.2, 0], "components": [mesh([W, 0.6, 0.6], loc["accent"])]},
        ]
        for i in range(int(W)):
            for j in range(3):
                colour = "#F4F4F4" if (i + j) % 2 == 0 else "#262626"
                finish_children.append({"name": "Tile%d_%d" % (i, j), "position": [-half + 0.5 + i, 0.01, -1 + j],
                                        "components": [mesh([1, 0.02, 1], colour)]})
    children.append({"name": "Finish", "position": [0, 0, L + 1.5],
                     "components": [
                        {"type": "BoxCollider", "_isTrigger": True, "_size": [W, 2, 3], "_center": [0, 1, 0]},
                        {"type": "FinishContainer", "_finishSound": "finish"},
                        {"type": "FinishTrigger", "_triggerCollider": "Finish", "_finishContainer": "Finish", "_runDelay": 0.5,
                         "_playerTriggerCollisionSounds": ["finish_collect"]}],
                     "children": finish_children})
    children.append({"template": "Camera/CameraController.prefab", "name": "CameraController"})
    if MESHES:
        children.append({"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "DirectionalLight"}]})
    children.append({"name": "Spawned"})
    root = {"name": "Level_%d" % k,
            "components": [
              {"type": "LevelBase", "_crowdController": "Crowd", "_cameraController": "CameraController",
               "_customCharacterTemplate": CHARACTER, "_customBigCharacterTemplate": BIG_CHARACTER,
               "_spawnObjectsRoot": "Spawned"},
              {"type": "LevelHintPath", "_points": hint},
              # Inside the outer walls, from the bottom of the ground to above the figures.
              {"type": "LevelBounds", "_center": [0, 1, (L - 1) / 2], "_size": [W, 4, L + 11]}],
            "children": children}
    w("Levels/Level_%d.prefab" % k, root,
      ["Level %d: %d m to the finish, %d m wide, %d cross wall(s)." % (k, L, W, walls),
       "The hint path runs from the crowd's start through the gaps into the finish."])

plan = [(0, [1, 2]), (1, [3, 4]), (2, [5, 6, 7])]
infos = []
for li, levels in plan:
    loc = LOCATIONS[li]
    for k in levels: level(k, loc)
    top, hor, bot = loc["sky"]
    infos.append({"LocationName": loc["name"], "EnvironmentColor": loc["ambient"],
                  "SkyboxMaterial": {"Top": top, "Horizon": hor, "Bottom": bot, "Sharpness": 1.5},
                  "FogConfiguration": loc["fog"], "CameraColor": loc["camera"],
                  "LocationLevels": [{"LevelTemplateAsset": "Levels/Level_%d.prefab" % k} for k in levels]})
settings = {"type": "LocationsSettings", "_tutorialLocationInfos": infos[:2], "_locationInfos": infos[2:]}
w("Settings/LocationsSettings.asset", settings,
  ["Two tutorial locations of two levels each, played once, then the regular location of",
   "three levels, repeated. Each location has its own light, sky and fog."])
