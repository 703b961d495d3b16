#!/usr/bin/env python3
# Writes the level templates (assets/Resources/Levels/Level_N.prefab) and the locations
# settings (assets/Resources/Settings/LocationsSettings.asset). Run from anywhere:
#   python3 tools/make_levels.py <repository root> meshes
# Without "meshes" the levels carry colliders only. Levels 1 to 7 have no dangers: level k is
# 70 + 10(k-1) m long and 8 + 2(k-1) m wide; from level 3 on, cross walls with a gap 3 m off the
# middle make the crowd weave; the hint path runs through the gaps into the finish, with free
# characters and money on its legs and one checkpoint across the widest open span. Levels 8 to
# 17, each drawn by its own function below, bring in the dangers (the hazard, trigger and turret
# templates) one at a time and then together. Levels 18 to 23 close the way with lock doors:
# each lock kind first on its own with its tutorial, then again among the dangers. Levels 24 to
# 30 bring in the big figures and lay earlier levels' rooms end to end into longer ways. Every level is closed by four outer walls; its
# LevelBounds is the box inside them, and a wide backdrop in the location's surround colour
# lies under everything the camera can see beyond them.
import json, math, os, sys
ROOT = sys.argv[1]
MESHES = len(sys.argv) > 2 and sys.argv[2] == 'meshes'
RES = os.path.join(ROOT, 'assets/Resources')
CHARACTER = 'Characters/Character.prefab'
BIG_CHARACTER = 'Characters/BigCharacter.prefab'
# A soft loop at the finish that the crowd hears louder as it comes within 14 m; the sphere
# only gives that radius and never takes part in play.
FINISH_BEACON = {"name": "Beacon", "position": [0, 1, 0],
                 "components": [{"type": "SphereCollider", "enabled": False, "_isTrigger": True, "_radius": 14},
                                {"type": "Sound3dSfxSource", "_sounds": ["finish_beacon"], "_loop": True,
                                 "_sourceCollider": "Finish/Beacon"}]}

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
  # surround (the land or water around the level), props (tools/make_props.py) that dress its
  # sides. Six, bright and far apart, so a location reads at a glance; none of the grounds is blue, which is the crowd's colour. The fog starts
  # beyond the crowd and pales the far end of the way.
  dict(name="Training Yard", props=["Plant", "Fence", "Crate"], ambient=[0.44, 0.44, 0.40, 1], sky=("#3D8EF0", "#DDF0FF", "#9FCB7A"),
       fog={"IsFog": True, "Color": "#D4EAFB", "Mode": "Linear", "Start": 20, "End": 85},
       ground="#7CC04F", walls="#F2D58C", accent="#FF9F1C", camera="#BFE0FA", surround="#5AA338"),
  dict(name="Warehouse", props=["Crate", "Barrel", "Lamp"], ambient=[0.46, 0.40, 0.38, 1], sky=("#6B5BD6", "#FFC58A", "#C98C45"),
       fog={"IsFog": True, "Color": "#FFD3A3", "Mode": "Linear", "Start": 18, "End": 80},
       ground="#EEB25E", walls="#4F86D9", accent="#FF5A5F", camera="#FFC58A", surround="#C2803E"),
  dict(name="Harbour", props=["Barrel", "Crate", "Lamp"], ambient=[0.40, 0.44, 0.48, 1], sky=("#1C86F2", "#C4ECFF", "#2A8FD6"),
       fog={"IsFog": True, "Color": "#CDEBFA", "Mode": "Linear", "Start": 20, "End": 85},
       ground="#B08556", walls="#F28C28", accent="#FFD23F", camera="#A9DCF7", surround="#2A8FD6"),
  dict(name="Factory", props=["Barrel", "Lamp", "Crate"], ambient=[0.42, 0.42, 0.40, 1], sky=("#5E7691", "#F4E4C6", "#8A7A50"),
       fog={"IsFog": True, "Color": "#EFE2C8", "Mode": "Linear", "Start": 20, "End": 80},
       ground="#D6BE6A", walls="#55697C", accent="#FF6B35", camera="#E6D9BD", surround="#8C7A48"),
  dict(name="Locksmith Row", props=["Lamp", "Crate", "Fence"], ambient=[0.46, 0.40, 0.44, 1], sky=("#7A4FA8", "#FFD6E0", "#A86A86"),
       fog={"IsFog": True, "Color": "#F6D3DE", "Mode": "Linear", "Start": 20, "End": 82},
       ground="#E9A3B8", walls="#6B4A7A", accent="#FFD23F", camera="#F2C4D2", surround="#A86A86"),
  dict(name="Vault", props=["Barrel", "Lamp", "Crate"], ambient=[0.40, 0.44, 0.44, 1], sky=("#1F3B5C", "#BFE3E0", "#2C5E58"),
       fog={"IsFog": True, "Color": "#B8D8D4", "Mode": "Linear", "Start": 18, "End": 78},
       ground="#3F8A7E", walls="#E6C15A", accent="#FF6B6B", camera="#A8CFCB", surround="#2C5E58"),
]

BACKDROP_REACH = 300  # metres beyond the outer walls

def dress(children, k, L, W, loc):
    # Props of the location in two rows outside the outer walls, where the crowd never goes,
    # so the sides of the way are not bare; their order shifts from level to level.
    if not MESHES: return
    kinds, half, i, z = loc["props"], W / 2, 0, -4.0
    while z < L + 6:
        for side in (-1, 1):
            kind = kinds[(i + k) % len(kinds)]
            x = side * (half + 2.2 + (i // 2 % 2) * 0.9)
            if kind == "Fence": yaw = 90
            elif kind == "Lamp": yaw = 0 if side < 0 else 180  # the head leans over the way
            else: yaw = (i * 37 + k * 11) % 90
            children.append({"template": "Props/%s.prefab" % kind, "name": "Prop%d" % (i + 1),
                             "position": [round(x, 2), 0, round(z, 2)], "rotation": [0, yaw, 0]})
            i += 1
        z += 7 + k % 3

def opening_shot(k, L):
    # Where the camera starts before it glides in behind the crowd: four kinds of shot taken
    # in turn, mirrored on alternate levels and nudged by the level's length, so no two
    # levels open alike. The low ones show the sky over the far end.
    side = 1 if k % 2 else -1
    kind = (k - 1) % 4
    if kind == 0:    # low behind the crowd, looking up the way
        offset, angle = [side * 2.5, 3.2, -9.0], [12, -side * 8, 0]
    elif kind == 1:  # high over the middle of the way, looking down it
        offset, angle = [0, 20, round(L * 0.35, 1)], [62, 0, 0]
    elif kind == 2:  # swung out to the side, low
        offset, angle = [side * 10, 9.0, -3.0], [28, -side * 50, 0]
    else:            # from ahead over the first stretch, turned back down the way
        offset, angle = [-side * 4, 9, 12], [35, side * 20, 0]
    lift = (k % 3) * 0.6
    return {"type": "LevelOpeningShot", "_offset": [offset[0], round(offset[1] + lift, 2), offset[2]], "_angle": angle}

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

def checkpoint(name, pos, width):
    # A checkpoint strip 3 m deep across `width`, written into the level rather than placed from
    # its template, so the marking and the posts at its ends match the zone whatever its width.
    posts = [{"name": "Post%s" % side, "position": [sign * (width / 2 - 0.15), 0, 0],
              "components": [{"type": "MeshRenderer", "_mesh": "primitive:cylinder", "_meshSize": [0.25, 2, 0.25],
                              "_materials": ["Triggers/Post.mat"]}]} for side, sign in (("Left", -1), ("Right", 1))]
    strip = {"name": "Strip", "position": [0, -0.98, 0],
             "components": [{"type": "MeshRenderer", "_mesh": "primitive:box", "_meshSize": [width, 0.02, 3],
                             "_materials": ["Triggers/Checkpoint.mat"]}]}
    return {"name": name, "position": pos,
            "components": [{"type": "BoxCollider", "_isTrigger": True, "_size": [width, 2, 3]},
                           {"type": "CheckpointTrigger", "_triggerCollider": name,
                            "_playerTriggerCollisionSounds": ["checkpoint"]}],
            "children": [strip] + posts if MESHES else []}

def level(k, loc):
    L = 70 + 10 * (k - 1)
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
    children.append(checkpoint("Checkpoint", [0, 1, cz], W))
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
    finish_children.append(FINISH_BEACON)
    children.append({"name": "Finish", "position": [0, 0, L + 1.5],
                     "components": [
                        {"type": "BoxCollider", "_isTrigger": True, "_size": [W, 2, 3], "_center": [0, 1, 0]},
                        {"type": "FinishContainer", "_finishSound": "finish", "_sound3dSfxSource": "Finish/Beacon"},
                        {"type": "FinishTrigger", "_triggerCollider": "Finish", "_finishContainer": "Finish", "_runDelay": 0.5,
                         "_playerTriggerCollisionSounds": ["finish_collect"]},
                        {"type": "FinishCelebration", "_width": W - 2, "_cameraType": "FinishCamera"}],
                     "children": finish_children})
    dress(children, k, L, W, loc)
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
              opening_shot(k, L),
              # Inside the outer walls, from the bottom of the ground to above the figures.
              {"type": "LevelBounds", "_center": [0, 1, (L - 1) / 2], "_size": [W, 4, L + 11]}],
            "children": children}
    w("Levels/Level_%d.prefab" % k, root,
      ["Level %d: %d m to the finish, %d m wide, %d cross wall(s)." % (k, L, W, walls),
       "The hint path runs from the crowd's start through the gaps into the finish."])


# --- hazard levels (8 on) ---------------------------------------------------------------------
# Each one brings in one danger, then they come together. The straight way up the middle always
# runs into the level's danger, so a crowd that ignores the hint path is lost; the hint path
# goes round through the side lanes, recruiting on the way, and fights only lone guards once
# the crowd has grown.
def hazard_builders():
    # The hazard script's node builders without its top-level writes: a plate names its zone
    # and a switch its laser by node path, which reaches only inside one template, so those
    # pairs are written into the level itself.
    import ast
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'make_hazards.py')
    tree = ast.parse(open(path).read())
    keep = []
    for n in tree.body:
        if isinstance(n, (ast.Import, ast.ImportFrom, ast.FunctionDef)):
            keep.append(n)
        elif isinstance(n, ast.Assign):
            names = [t for t in n.targets if isinstance(t, ast.Name)] + \
                    [e for t in n.targets if isinstance(t, ast.Tuple) for e in t.elts]
            if names and all(isinstance(t, ast.Name) and t.id.isupper() for t in names): keep.append(n)
    scope_ = {"__file__": path}
    exec(compile(ast.Module(body=keep, type_ignores=[]), path, 'exec'), scope_)
    return scope_

HZ = hazard_builders()
GUARD = 'Characters/Guard.prefab'
GUARD_BAT = 'Characters/GuardBat.prefab'

def to_local(yaw, origin, p):
    # A world point in the frame of a body at `origin` turned by `yaw` degrees about y.
    a = math.radians(-yaw)
    dx, dz = p[0] - origin[0], p[2] - origin[2]
    return [round(dx * math.cos(a) + dz * math.sin(a), 3), 0, round(-dx * math.sin(a) + dz * math.cos(a), 3)]

class HazardLevel:
    def __init__(self, k, loc, L, W, title, idea):
        self.k, self.loc, self.L, self.W, self.half = k, loc, L, W, W / 2
        self.title, self.idea = title, idea
        self.children, self.hint = [], [[0, 0, 0]]
        self.count = {}

    def floor(self):
        # The ground, the outer walls and the backdrop, laid once the level's length is known.
        L, W, half, loc = self.L, self.W, self.half, self.loc
        floor = [box("Ground", [0, -0.5, L / 2], [W + 2, 1, L + 12], loc["ground"], layer="Ground"),
                 box("WallLeft", [-(half + 0.5), 1, L / 2], [1, 2, L + 12], loc["walls"]),
                 box("WallRight", [half + 0.5, 1, L / 2], [1, 2, L + 12], loc["walls"]),
                 box("WallBack", [0, 1, -6.5], [W + 2, 2, 1], loc["walls"]),
                 box("WallEnd", [0, 1, L + 5.5], [W + 2, 2, 1], loc["walls"])]
        if MESHES:
            far = BACKDROP_REACH
            floor.append({"name": "Backdrop", "position": [0, -0.07, L / 2],
                          "components": [mesh([W + 2 + 2 * far, 0.1, L + 12 + 2 * far], loc["surround"])]})
        self.children[:0] = floor

    @staticmethod
    def begin(host, k, loc, L, W, title, idea):
        # A level's body either builds its own level or, grafted, lays its rooms into `host`.
        if host is None: return HazardLevel(k, loc, L, W, title, idea)
        host.room_length = L
        if host.title is None: host.title, host.idea = title, idea
        return host

    def graft(self, body, dz):
        # Lays another level's rooms into this one, dz further up the way. They keep the layout
        # their own level was played with; the names stay unique because this level counts them.
        first_child, first_hint = len(self.children), len(self.hint)
        self.grafting = True
        body(self.loc, self)
        self.grafting = False
        for n in self.children[first_child:]:
            x, y, z = n.get("position", [0, 0, 0])
            n["position"] = [x, y, round(z + dz, 3)]
        for p in self.hint[first_hint:]: p[2] = round(p[2] + dz, 3)
        return dz + self.room_length

    def name(self, stem):
        self.count[stem] = self.count.get(stem, 0) + 1
        return "%s%d" % (stem, self.count[stem])

    def path(self, *points):
        self.hint += [[p[0], 0, p[1]] for p in points]

    # Walls: across the way at z with open gaps [(x0, x1), ...], or along it at x.
    def cross(self, z, gaps, depth=1):
        edges = [-self.half] + [e for g in sorted(gaps) for e in g] + [self.half]
        stem = self.name("CrossWall")
        for i in range(0, len(edges), 2):
            x0, x1 = edges[i], edges[i + 1]
            if x1 - x0 > 0.01:
                self.children.append(box("%s_%d" % (stem, i // 2 + 1), [round((x0 + x1) / 2, 3), 1, z],
                                         [round(x1 - x0, 3), 2, depth], self.loc["walls"]))

    def lane(self, x, z0, z1):
        self.children.append(box(self.name("LaneWall"), [x, 1, round((z0 + z1) / 2, 3)], [1, 2, round(z1 - z0, 3)],
                                 self.loc["walls"]))

    def block(self, x, z, sx, sz):
        self.children.append(box(self.name("Block"), [x, 1, z], [sx, 2, sz], self.loc["walls"]))

    def free(self, *points):
        for (x, z) in points:
            self.children.append({"template": CHARACTER, "name": self.name("Free"), "position": [x, 0, z]})

    def big(self, *points):
        for (x, z) in points:
            self.children.append({"template": BIG_CHARACTER, "name": self.name("Big"), "position": [x, 0, z]})

    def coin(self, *points):
        for (x, z) in points:
            self.children.append({"template": "Triggers/MoneyPickup.prefab", "name": self.name("Money"), "position": [x, 0.6, z]})

    def guard(self, x, z, yaw=180, kind="None", route=(), bat=False, wait=1.0):
        # route: world points (x, z) walked by the patrol, or faced in turn for "FacingOnly".
        n = {"template": GUARD_BAT if bat else GUARD, "name": self.name("Guard"), "position": [x, 0, z],
             "rotation": [0, yaw, 0]}
        if kind != "None":
            n["overrides"] = {"CustomPatrol._type": kind, "CustomPatrol._waitDelay": wait,
                              "CustomPatrol._patrolPoints": [to_local(yaw, (x, 0, z), (px, 0, pz)) for (px, pz) in route]}
        self.children.append(n)

    def laser(self, x, z, width, blink=0.0):
        name = self.name("Laser")
        self.children.append(HZ["laser"](name, (x, 1, z), blink=blink, width=width, inline=True))
        return name

    def plate(self, x, z, target, active_time=3.0):
        self.children.append(HZ["plate"](self.name("Plate"), (x, 1, z), target=target, active_time=active_time, inline=True))

    def switch(self, x, z, target, to):
        # Wires run on the floor from the switch to `to`, the foot of what it turns off.
        self.children.append(HZ["switch"](self.name("Switch"), (x, 1, z), target=target,
                                          wire_to=(to[0] - x, 0, to[1] - z), inline=True))

    def mine(self, x, z, delay=0.3, on_entry=True):
        name = self.name("Mine")
        self.children.append(HZ["mine"](name, (x, 1, z), delay=delay, on_entry=on_entry, inline=True))
        return name

    def camera(self, x, z, yaw=0):
        self.children.append({"template": "Hazards/AlarmCamera.prefab", "name": self.name("AlarmCamera"),
                              "position": [x, 1, z], "rotation": [0, yaw, 0]})

    def turret(self, kind, x, z, yaw=0):
        # kind: "Spin", "Sweep" (about where it faces) or "Slide" (on a rail across its facing).
        self.children.append({"template": "Hazards/Turret%s.prefab" % kind, "name": self.name("Turret" + kind),
                              "position": [x, 0, z], "rotation": [0, yaw, 0]})

    def blade(self, x, z, yaw=0):
        # A saw blade running 2.2 m each way along its z axis, turned by yaw.
        self.children.append({"template": "Hazards/MovingBlade.prefab", "name": self.name("Blade"),
                              "position": [x, 0, z], "rotation": [0, yaw, 0]})

    def card(self, colour, x, z):
        self.children.append({"template": "Triggers/KeyCard%s.prefab" % colour, "name": self.name("KeyCard" + colour),
                              "position": [x, 0.8, z]})

    def door(self, colour, x, z):
        # A 4.5 m door; the level leaves a gap of that width for it in a cross wall.
        self.children.append({"template": "Triggers/KeyCardDoor%s.prefab" % colour, "name": self.name("Door" + colour),
                              "position": [x, 0, z]})

    def cage(self, x, z, yaw):
        # The cage opens from its front: -z of the template, turned by yaw.
        self.children.append({"template": "Triggers/Cage.prefab", "name": self.name("Cage"), "position": [x, 0, z],
                              "rotation": [0, yaw, 0]})

    def checkpoint(self, z, x=0, width=None):
        self.children.append(checkpoint(self.name("Checkpoint"), [x, 1, z], width or self.W))

    LOCK_SETTINGS = {"Simple": "OpenSimpleLockTrigger._simpleLockSettings",
                     "Electro": "OpenElectroLockTrigger._electroLockSettings",
                     "FingerPrint": "OpenFingerPrintLockTrigger._lockSettings"}

    def lock_door(self, kind, x, z, **settings):
        # A 4.5 m door closed by a lock of `kind` ("Simple", "Electro", "FingerPrint"); the level
        # leaves a gap of that width for it in a cross wall. `settings` replace the template's
        # (GameTime, IsTutorial, LockSetting, ConnectorTypes, NumbersCount).
        n = {"template": "Locks/%sLockDoor.prefab" % kind, "name": self.name(kind + "LockDoor"), "position": [x, 0, z]}
        if settings:
            field = "Trigger/" + self.LOCK_SETTINGS[kind]
            n["overrides"] = {field + "." + key: value for key, value in settings.items()}
        self.children.append(n)
        self.locks = True

    def write(self):
        if getattr(self, "grafting", False):
            # The rooms end where their finish stood: the way goes on up the middle from there.
            self.hint.append([0, 0, self.room_length - 3])
            return
        self.floor()
        L, W, half, loc = self.L, self.W, self.half, self.loc
        if self.hint[-1] != [0, 0, L - 3]: self.hint.append([0, 0, L - 3])
        self.hint.append([0, 0, L + 1.5])
        ch = self.children
        ch.append({"template": "Crowd/Crowd.prefab", "name": "Crowd", "position": [0, 0, 0]})
        for i, p in enumerate([[-0.7, 0, -0.6], [0.7, 0, -0.6], [0, 0, -1.3]]):
            ch.append({"template": CHARACTER, "name": "Member%d" % (i + 1), "position": p,
                       "overrides": {"CustomCharacter._startCharacterTeam": "Player"}})
        ch.append({"template": "Hazards/AlarmController.prefab", "name": "Alarm"})
        if getattr(self, "locks", False):
            ch.append({"template": "Locks/LockController.prefab", "name": "LockController"})
        finish_children = []
        if MESHES:
            finish_children = [
                {"name": "PostLeft", "position": [-(half - 0.4), 1.5, 0], "components": [mesh([0.6, 3, 0.6], loc["accent"])]},
                {"name": "PostRight", "position": [half - 0.4, 1.5, 0], "components": [mesh([0.6, 3, 0.6], loc["accent"])]},
                {"name": "Beam", "position": [0, 3.2, 0], "components": [mesh([W, 0.6, 0.6], loc["accent"])]}]
            for i in range(int(W)):
                for j in range(3):
                    colour = "#F4F4F4" if (i + j) % 2 == 0 else "#262626"
                    finish_children.append({"name": "Tile%d_%d" % (i, j), "position": [-half + 0.5 + i, 0.01, -1 + j],
                                            "components": [mesh([1, 0.02, 1], colour)]})
        finish_children.append(FINISH_BEACON)
        ch.append({"name": "Finish", "position": [0, 0, L + 1.5],
                   "components": [
                       {"type": "BoxCollider", "_isTrigger": True, "_size": [W, 2, 3], "_center": [0, 1, 0]},
                       {"type": "FinishContainer", "_finishSound": "finish", "_sound3dSfxSource": "Finish/Beacon"},
                       {"type": "FinishTrigger", "_triggerCollider": "Finish", "_finishContainer": "Finish", "_runDelay": 0.5,
                        "_playerTriggerCollisionSounds": ["finish_collect"]},
                       {"type": "FinishCelebration", "_width": W - 2, "_cameraType": "FinishCamera"}],
                   "children": finish_children})
        dress(ch, self.k, L, W, loc)
        ch.append({"template": "Camera/CameraController.prefab", "name": "CameraController"})
        if MESHES:
            ch.append({"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "DirectionalLight"}]})
        ch.append({"name": "Spawned"})
        root = {"name": "Level_%d" % self.k,
                "components": [
                    {"type": "LevelBase", "_crowdController": "Crowd", "_cameraController": "CameraController",
                     "_alarmController": "Alarm", "_customCharacterTemplate": CHARACTER,
                     "_customBigCharacterTemplate": BIG_CHARACTER, "_spawnObjectsRoot": "Spawned",
                     **({"_lockController": "LockController"} if getattr(self, "locks", False) else {})},
                    {"type": "LevelHintPath", "_points": self.hint},
                    opening_shot(self.k, L),
                    {"type": "LevelBounds", "_center": [0, 1, (L - 1) / 2], "_size": [W, 4, L + 11]}],
                "children": ch}
        w("Levels/Level_%d.prefab" % self.k, root,
          ["Level %d, \"%s\": %d m to the finish, %d m wide." % (self.k, self.title, L, W)] + self.idea)

def level_8(loc, v=None):
    v = HazardLevel.begin(v, 8, loc, 50, 16, "Laser Gates",
                    ["Lasers that stay on fill the middle gap of each cross wall; the way round is the open",
                     "gap at the side. A checkpoint lies between the two walls."])
    v.cross(14, [(-2.25, 2.25), (4, 8)])
    v.laser(0, 14, 4.5)
    v.cross(32, [(-2.25, 2.25), (-8, -4)])
    v.laser(0, 32, 4.5)
    v.free((3.5, 5), (5.5, 7.5), (6.5, 19), (2, 22.5), (-3.5, 26))
    v.coin((6, 11), (0, 23.5), (-6, 30))
    v.checkpoint(23)
    v.path((6, 9), (6, 17), (-6, 28), (-6, 35.5))
    v.write()

def level_9(loc, v=None):
    v = HazardLevel.begin(v, 9, loc, 60, 16, "Blinking Beams",
                    ["A corridor up the middle is crossed by blinking lasers: coins for a player who times",
                     "them. The left lane has one more; the right lane is clear and holds the recruits."])
    v.lane(-3, 8, 44)
    v.lane(3, 8, 44)
    for z, blink in ((14, 1.2), (20, 0.9), (26, 1.2), (32, 0.7), (38, 1.0)):
        v.laser(0, z, 5, blink)
    v.laser(-5.75, 26, 4.5, 1.1)
    v.coin((0, 17), (0, 23), (0, 29), (0, 35), (-5.5, 30))
    v.free((4, 5), (5.5, 12), (5, 18), (6, 24), (5, 30), (6, 36))
    v.coin((5.5, 40))
    v.checkpoint(47)
    v.path((5.5, 6), (5.5, 45), (1, 50))
    v.write()

def level_10(loc, v=None):
    v = HazardLevel.begin(v, 10, loc, 60, 16, "Watchmen",
                    ["Guards: five stand across the middle of the yard, facing the way in. A wall hides",
                     "the right lane from them; at its end a watchman turns from side to side, and the",
                     "crowd, grown on the way, has to fight him. Another stands by the finish."])
    v.lane(3, 6, 40)
    v.guard(-1.3, 18, bat=True)
    v.guard(0, 18.6, bat=True)
    v.guard(1.3, 18, bat=True)
    v.guard(-0.7, 22)
    v.guard(0.7, 22)
    v.guard(-4, 30, yaw=150)
    v.free((4.5, 4), (5.5, 9), (6.5, 13), (5, 17), (6.5, 21), (5, 25))
    v.coin((5.5, 15), (5.5, 27))
    v.checkpoint(24, x=5.5, width=5)
    v.guard(5.5, 37, kind="FacingOnly", route=((5.5, 30), (0, 37), (5.5, 30), (8, 37)))
    v.coin((0, 44))
    v.guard(-5, 52, yaw=120)
    v.path((5.5, 6), (5.5, 42), (2, 46))
    v.write()

def level_11(loc, v=None):
    v = HazardLevel.begin(v, 11, loc, 70, 16, "Patrol Routes",
                    ["Guards on routes: two walk across the yard and back, one circles a block, a pair",
                     "stands between them. The left lane is the quiet way: a cage of prisoners at its",
                     "mouth, a red card in it, one guard walking its length, and the red door at its end."])
    v.cage(-5.5, 3.5, -90)
    v.lane(-3, 8, 50)
    v.guard(-1.5, 16, yaw=90, kind="Rewind", route=((-1.5, 16), (7, 16)))
    v.guard(-0.8, 21.5)
    v.guard(0.8, 21.5)
    v.guard(7, 26, yaw=-90, kind="Rewind", route=((7, 26), (-1.5, 26)))
    v.block(3, 37, 3, 3)
    v.guard(0, 34, yaw=90, kind="Loop", route=((0, 34), (6, 34), (6, 40), (0, 40)), wait=0.5)
    v.free((-5.5, 12), (-6.5, 16), (-5, 20), (-6, 24))
    v.card("Red", -5.75, 27)
    v.checkpoint(30, x=-5.75, width=4.5)
    v.guard(-5.75, 44, kind="Rewind", route=((-5.75, 44), (-5.75, 36)))
    v.cross(50, [(-8, -3.5), (4, 8)])
    v.door("Red", -5.75, 50)
    v.coin((-5.75, 14), (-5.75, 34), (5, 45), (-2, 58))
    v.free((-3, 56), (2, 60))
    v.path((-3, 4), (-5.75, 9), (-5.75, 47), (-5.75, 53))
    v.write()

def level_12(loc, v=None):
    v = HazardLevel.begin(v, 12, loc, 60, 16, "Pressure Plates",
                    ["Pressure plates: the plate before each gap switches on the laser across it for 3 s,",
                     "so the way in steps round the plate. Between the walls, mines wait on the middle, and",
                     "a plate by the finish sets off the mine beside it."])
    v.cross(16, [(-4, 4)])
    first = v.laser(0, 16, 8)
    v.plate(0, 10.5, first)
    v.free((4, 4), (6, 6))
    v.checkpoint(20)
    for x, z in ((0, 25), (-2, 28), (2, 28.5), (0, 31.5)):
        v.mine(x, z)
    v.plate(-5, 22.5, v.mine(-5, 25.5, delay=0.4, on_entry=False))
    v.free((6, 24), (5, 28), (-5.5, 31))
    v.coin((0, 22), (5.5, 32))
    v.cross(40, [(-4, 4)])
    second = v.laser(0, 40, 8)
    v.plate(-2.5, 35, second)
    v.plate(0, 48, v.mine(0, 50.5, delay=0.4, on_entry=False))
    v.free((4, 45), (3, 52))
    v.coin((4.5, 48))
    v.path((5, 7), (3.2, 13.5), (2.5, 19), (5, 23), (5, 30), (2.8, 37.5), (2, 43), (4, 48))
    v.write()

def level_13(loc, v=None):
    v = HazardLevel.begin(v, 13, loc, 64, 16, "Switches",
                    ["Switches: each laser wall has its switch off to one side, its wires running to the",
                     "beams. Mines lie between the walls; blinking lasers guard coins in a side bay."])
    v.cross(18, [(-4, 4)])
    v.switch(6, 11, v.laser(0, 18, 8), (4, 18))
    v.free((4, 4), (6.5, 7))
    v.checkpoint(21.5)
    for x, z in ((-2, 25), (0, 27.5), (-4, 27.5)):
        v.mine(x, z)
    v.free((5, 26), (4, 31), (-5, 35))
    v.cross(42, [(-4, 4)])
    v.switch(-6, 37, v.laser(0, 42, 8), (-4, 42))
    v.lane(4, 46, 57)
    v.laser(6.25, 50, 3.5, 1.0)
    v.laser(6.25, 54, 3.5, 0.8)
    v.coin((6.25, 52), (6.25, 56), (-3, 30), (-2, 47))
    v.free((-1, 50), (1, 55))
    v.path((5, 6), (6, 11), (2, 15), (0, 21), (5, 25), (5, 35.5), (-6, 36), (-6, 39.5), (-2, 41), (0, 45))
    v.write()

def level_14(loc, v=None):
    v = HazardLevel.begin(v, 14, loc, 64, 16, "Cameras",
                    ["Security cameras: walking into a beam sounds the alarm and drops two guards, and the",
                     "level counts as caught on camera even if it is won. The way weaves between the",
                     "beams, past a guard post behind a wall and a plate that arms the laser gap."])
    v.camera(0, 12)
    v.camera(-5, 21)
    v.camera(5, 21)
    v.free((4, 4), (5, 9), (5.75, 31), (5.75, 34))
    v.lane(3.5, 29, 36)
    v.guard(-1, 31)
    v.guard(0, 31.5, bat=True)
    v.guard(1, 31)
    v.cross(38, [(-4, 4)])
    v.plate(-2, 34.5, v.laser(0, 38, 8))
    v.checkpoint(42)
    v.camera(-4.8, 48)
    v.camera(4.8, 53)
    v.free((0, 49), (-0.5, 55))
    v.coin((4, 16), (0, 21), (5.75, 36), (0, 58))
    v.path((4, 7), (4, 14), (0, 18.5), (0, 24), (5.75, 29), (5.75, 33), (2.5, 36), (2, 41), (0, 46))
    v.write()

def level_15(loc, v=None):
    v = HazardLevel.begin(v, 15, loc, 64, 16, "Turrets",
                    ["Turrets: a corridor up the middle holds saw blades running across it, a spinning",
                     "turret and a sweeping one at its end; the lane walls keep their sight off the right",
                     "lane. Past the lanes a gun slides on its rail lobbing shells, and a sweeping turret",
                     "watches the left, both out of reach of the way to the finish."])
    v.lane(-3, 8, 42)
    v.lane(3, 8, 42)
    v.blade(0, 13, 90)
    v.turret("Spin", 0, 22)
    v.blade(0, 30, 90)
    v.turret("Sweep", 0, 39, 180)
    v.coin((0, 18), (0, 26), (-5.5, 30))
    v.free((4, 4), (5.5, 10), (6.5, 16), (5, 22), (6, 28), (5, 34))
    v.checkpoint(26, x=5.75, width=4.5)
    v.turret("Slide", -7, 49, 90)
    v.turret("Sweep", -6.5, 57, 90)
    v.free((4, 47), (5, 53))
    v.coin((5.5, 44), (4, 58))
    v.path((5.5, 6), (5.5, 44), (4.5, 50), (4, 56))
    v.write()

def level_16(loc, v=None):
    v = HazardLevel.begin(v, 16, loc, 70, 16, "Key Cards",
                    ["Key cards: a red card in the first yard opens the red door, a watchman turning to",
                     "and fro over the coin in its corner; a green card by a cage opens the green door, with",
                     "a guard circling a block beside the way; then a switch turns off the last laser",
                     "wall, a spinning turret keeping the coin on the far side. A camera watches the",
                     "straight way in."])
    v.camera(0, 6)
    v.cross(12, [(-2.25, 2.25), (4, 8)])
    v.laser(0, 12, 4.5)
    v.free((4, 3), (6, 7), (6, 16), (2, 18))
    v.card("Red", 0, 16.5)
    v.guard(-6.5, 25, yaw=180, kind="FacingOnly", route=((-6.5, 20), (-3, 25)))
    v.coin((-6.5, 21.5))
    v.cross(28, [(3.5, 8)])
    v.door("Red", 5.75, 28)
    v.cage(-5.5, 36, -90)
    v.card("Green", -2.2, 36.9)
    v.block(5.5, 40, 2, 2)
    v.guard(3.5, 38, yaw=90, kind="Loop", route=((3.5, 38), (7.5, 38), (7.5, 42), (3.5, 42)), wait=0.5)
    v.coin((0, 31), (-6.5, 41))
    v.cross(46, [(-8, -3.5)])
    v.door("Green", -5.75, 46)
    v.checkpoint(50)
    v.cross(58, [(-4, 4)])
    v.switch(-6, 52.5, v.laser(0, 58, 8), (-4, 58))
    v.free((-5, 49), (2, 62))
    v.coin((-2, 55), (5, 55))
    v.turret("Spin", 5.5, 52)
    v.path((5, 4), (6, 10), (6, 15), (-2, 17), (-2.5, 21), (5.75, 24.5), (5.75, 31), (-1, 32.5), (-2.5, 38),
           (-6.5, 44.2), (-6.5, 49), (-6, 54.5), (-2, 56))
    v.write()

def level_17(loc, v=None):
    v = HazardLevel.begin(v, 17, loc, 80, 18, "All Together",
                    ["Everything at once: a camera and a guard on patrol at the start, a blinking laser in",
                     "the middle gap, a blue card and a cage across a yard of mines, a switch for the laser",
                     "wall, a watchman and a circling guard before the blue door, and a plate that arms the",
                     "last laser, with a turret sweeping the corner past it."])
    v.camera(0, 9)
    v.guard(-7, 16, yaw=90, kind="Rewind", route=((-7, 16), (7, 16)))
    v.free((4, 3), (6, 6), (7, 11))
    v.cross(22, [(-2.25, 2.25), (5, 9)])
    v.laser(0, 22, 4.5, 1.0)
    v.card("Blue", 7, 19)
    v.cage(-7.5, 30, -90)
    for x, z in ((-1.5, 36), (1.5, 36), (0, 38.5)):
        v.mine(x, z)
    v.free((5, 27), (-1, 31.5))
    v.cross(42, [(-4, 4)])
    v.switch(-7, 36, v.laser(0, 42, 8), (-4, 42))
    v.checkpoint(47)
    v.guard(4, 50, yaw=180, kind="FacingOnly", route=((4, 46), (0, 50), (4, 46), (8, 50)))
    v.block(-4, 55, 2, 2)
    v.guard(-6, 53, yaw=90, kind="Loop", route=((-6, 53), (-2, 53), (-2, 57), (-6, 57)), wait=0.5)
    v.free((1, 46), (3, 55), (5.5, 58))
    v.cross(62, [(4.5, 9)])
    v.door("Blue", 6.75, 62)
    v.cross(72, [(-4, 4)])
    v.plate(4.5, 69.5, v.laser(0, 72, 8))
    v.turret("Sweep", 8, 76, -90)
    v.coin((7, 25), (0, 30), (-2, 45), (6.75, 66), (0, 76))
    v.path((5.5, 6), (7, 13), (7, 25), (7, 30), (-4.5, 30), (-7, 34), (-7, 38.5), (-2, 40.5), (0, 45), (6.75, 58), (6.75, 65),
           (-2.5, 69), (-1.5, 75))
    v.write()

# --- lock levels (18 on) ----------------------------------------------------------------------
# Each lock kind comes in on its own first, with its tutorial, behind a door across the way;
# then each comes back harder and among the dangers. The hint path runs through the lock door.
def zones(*openings):
    return [{"OpeningAngle": a, "RangeAngle": r, "OpenTime": t} for (a, r, t) in openings]

def level_18(loc, v=None):
    v = HazardLevel.begin(v, 18, loc, 44, 12, "Pick the Lock",
                    ["The simple lock: a door across the way, its pick turned by circling a finger until",
                     "each of its three zones is open. Recruits and coins wait on both sides of it."])
    v.free((1, 6), (-1, 11), (1, 15))
    v.coin((0, 13), (-1.5, 17))
    v.cross(22, [(-2.25, 2.25)])
    v.lock_door("Simple", 0, 22, IsTutorial=True, GameTime=30,
                LockSetting=zones((60, 15, 0.8), (180, 15, 0.8), (300, 15, 0.8)))
    v.checkpoint(27)
    v.free((-1.5, 31), (1.5, 35))
    v.coin((0, 33), (1, 38))
    v.path((0, 8), (0, 19), (0, 25), (0, 36))
    v.write()

def level_19(loc, v=None):
    v = HazardLevel.begin(v, 19, loc, 44, 12, "Wired Shut",
                    ["The electro lock: three plugs to drag into the sockets that want them; a socket shows",
                     "the colour it wants once a plug has tried it. A side bay holds the recruits."])
    v.lane(-2, 4, 18)
    v.free((-4, 6), (-4.5, 10), (-3.5, 14))
    v.coin((-4, 8), (2, 12))
    v.cross(22, [(-2.25, 2.25)])
    v.lock_door("Electro", 0, 22, IsTutorial=True, GameTime=40, ConnectorTypes=["Type1", "Type3", "Type2"])
    v.checkpoint(27)
    v.free((2, 31), (-2, 35))
    v.coin((0, 38))
    v.path((-4, 4), (-4, 17), (0, 19.5), (0, 25), (0, 36))
    v.write()

def level_20(loc, v=None):
    v = HazardLevel.begin(v, 20, loc, 44, 12, "Fingerprints",
                    ["The fingerprint lock: the scanner reads the printed keys into the hint cells, and the",
                     "code they show opens the door. The way weaves round two blocks to it."])
    v.block(-2.5, 9, 5, 2)
    v.block(2.5, 16, 5, 2)
    v.free((3, 6), (-3, 13), (3, 19))
    v.coin((3, 10), (-3, 18))
    v.cross(24, [(-2.25, 2.25)])
    v.lock_door("FingerPrint", 0, 24, IsTutorial=True, GameTime=40, NumbersCount=3)
    v.checkpoint(29)
    v.free((-2, 33), (2, 36))
    v.coin((0, 39))
    v.path((3, 7), (3, 11), (-3, 13), (-3, 18), (0, 21), (0, 27), (0, 36))
    v.write()

def level_21(loc, v=None):
    v = HazardLevel.begin(v, 21, loc, 56, 16, "Picked Under Fire",
                    ["The simple lock again, narrow zones held longer, at the end of the right lane: lasers fill the",
                     "middle gaps, and past the door a lone guard waits for the grown crowd."])
    v.cross(12, [(-2.25, 2.25), (4, 8)])
    v.laser(0, 12, 4.5)
    v.free((3.5, 4), (5.5, 7), (6.5, 16), (5, 19), (6.5, 23))
    v.coin((6, 10), (5.5, 21))
    v.lane(3, 14, 28)
    v.cross(28, [(3.5, 8)])
    v.lock_door("Simple", 5.75, 28, GameTime=30,
                LockSetting=zones((40, 8, 1.1), (165, 8, 1.1), (285, 8, 1.1)))
    v.laser(0, 24, 5.5, 1.0)
    v.checkpoint(33)
    v.free((4, 36), (1, 39))
    v.guard(-1, 45, yaw=180)
    v.coin((-5, 40), (0, 50))
    v.path((6, 9), (6, 15), (5.75, 25.5), (5.75, 31), (3, 38), (0, 44), (0, 49))
    v.write()

def level_22(loc, v=None):
    v = HazardLevel.begin(v, 22, loc, 60, 16, "Live Wires",
                    ["The electro lock behind a laser wall: a switch off to the side turns the lasers off,",
                     "then the door's plugs are wired while mines wait beside the way."])
    v.free((4, 4), (6, 7), (5, 11))
    v.cross(18, [(-4, 4)])
    v.switch(6, 12, v.laser(0, 18, 8), (4, 18))
    v.coin((6, 9))
    v.checkpoint(22)
    for x, z in ((-4, 26), (-5.5, 29), (4.5, 27)):
        v.mine(x, z)
    v.free((0, 26), (1, 30))
    v.cross(34, [(-2.25, 2.25)])
    v.lock_door("Electro", 0, 34, GameTime=40, ConnectorTypes=["Type3", "Type2", "Type1"])
    v.laser(-5.5, 40, 4.5, 0.9)
    v.coin((-5.5, 44), (0, 40))
    v.free((2, 42), (-1, 47))
    v.path((5, 6), (6, 12), (2, 15), (0, 21), (0, 31.5), (0, 38), (0, 47))
    v.write()

def level_23(loc, v=None):
    v = HazardLevel.begin(v, 23, loc, 64, 16, "The Vault",
                    ["The fingerprint lock at the vault's door, a code of four: security cameras sweep the",
                     "yard before it, and a guard post stands behind a wall on the way."])
    v.camera(0, 12)
    v.camera(-5, 21)
    v.free((4, 4), (5, 9), (5.75, 28), (5.75, 32))
    v.coin((4, 16), (0, 21))
    v.lane(3.5, 27, 36)
    v.guard(-1, 30)
    v.guard(1, 30, bat=True)
    v.cross(40, [(-2.25, 2.25)])
    v.lock_door("FingerPrint", 0, 40, GameTime=45, NumbersCount=4)
    v.checkpoint(45)
    v.camera(5, 52)
    v.free((-2, 49), (-1, 55))
    v.coin((5.75, 35), (0, 58))
    v.path((4, 7), (4, 14), (0, 18.5), (0, 24), (5.75, 27), (5.75, 34), (1, 37.5), (0, 43), (-2, 50), (0, 56))
    v.write()

# --- long levels (24 on) ----------------------------------------------------------------------
# Two or three rooms laid end to end: each room is an earlier level's body, played before on its
# own, so the way through it is known to be safe; the new idea (the big figures) comes in a yard of
# its own first, then everything the player has met comes back together on a longer way.
def big_yard(loc, v=None):
    v = HazardLevel.begin(v, 0, loc, 30, 16, "Big Friends",
                          ["Big figures: two of them wait on the way round a block, with coins between."])
    v.block(-3.5, 14, 7, 2)
    v.free((2.4, 5))
    v.big((3.4, 11), (3.4, 19))
    v.coin((3, 15), (1, 24))
    v.checkpoint(22)
    v.path((3, 8), (3, 21))
    v.write()

def level_24(loc):
    v = HazardLevel(24, loc, 74, 16, "Heavy Lifting",
                    ["Big figures join the crowd in a yard before the simple lock's door."])
    v.graft(big_yard, 0)
    v.graft(level_18, 30)
    v.write()

def level_25(loc):
    v = HazardLevel(25, loc, 94, 16, "Rail Guns",
                    ["The turret corridor, then a yard of big figures on the long way to the finish."])
    v.graft(level_15, 0)
    v.graft(big_yard, 64)
    v.write()

def level_26(loc):
    v = HazardLevel(26, loc, 124, 16, "Crossfire",
                    ["Blinking beams down a corridor, then the turrets' corridor, the way round both in",
                     "the right lane."])
    v.graft(level_9, 0)
    v.graft(level_15, 60)
    v.write()

def level_27(loc):
    v = HazardLevel(27, loc, 138, 16, "Power Cut",
                    ["Switches and mines, big figures in a yard, then the electro lock's door."])
    v.graft(level_13, 0)
    v.graft(big_yard, 64)
    v.graft(level_19, 94)
    v.write()

def level_28(loc):
    v = HazardLevel(28, loc, 108, 16, "Heavy Vault",
                    ["Security cameras over the yard, then the fingerprint lock's door."])
    v.graft(level_14, 0)
    v.graft(level_20, 64)
    v.write()

def level_29(loc):
    v = HazardLevel(29, loc, 130, 16, "Long Way Round",
                    ["Patrol routes, a cage and the red door, then pressure plates over a field of mines."])
    v.graft(level_11, 0)
    v.graft(level_12, 70)
    v.write()

def level_30(loc):
    v = HazardLevel(30, loc, 134, 16, "Final Heist",
                    ["Key cards, doors and a camera on the way in, then the turrets' corridor."])
    v.graft(level_16, 0)
    v.graft(level_15, 70)
    v.write()

def with_recap(k, body, recap):
    # A level's own rooms, then a room of an idea met before, so the new idea is not the
    # whole of a short level: named and described by its own rooms.
    def build(loc):
        v = HazardLevel(k, loc, 0, 16, None, None)
        v.L = v.graft(recap, v.graft(body, 0))
        v.idea = v.idea + ["Then a room met before: %s." % recap.__name__.replace("_", " ")]
        v.write()
    return build

RECAPS = {8: level_8, 9: level_8, 10: level_9, 11: level_8, 12: level_10, 13: level_11, 14: level_12, 15: level_13,
          16: level_14, 18: level_10, 19: level_12, 20: level_13}

HAZARD_LEVELS = {8: level_8, 9: level_9, 10: level_10, 11: level_11, 12: level_12, 13: level_13,
                 14: level_14, 15: level_15, 16: level_16, 17: level_17,
                 18: level_18, 19: level_19, 20: level_20, 21: level_21, 22: level_22, 23: level_23,
                 24: level_24, 25: level_25, 26: level_26, 27: level_27, 28: level_28, 29: level_29, 30: level_30}

# Two tutorial locations of three levels, then four of six.
for k, recap in RECAPS.items(): HAZARD_LEVELS[k] = with_recap(k, HAZARD_LEVELS[k], recap)

plan = [(0, [1, 2, 3]), (1, [4, 5, 6]), (2, list(range(7, 13))), (3, list(range(13, 19))),
        (4, list(range(19, 25))), (5, list(range(25, 31)))]
infos = []
for li, levels in plan:
    loc = LOCATIONS[li]
    for k in levels:
        if k in HAZARD_LEVELS: HAZARD_LEVELS[k](loc)
        else: level(k, loc)
    top, hor, bot = loc["sky"]
    infos.append({"LocationName": loc["name"], "EnvironmentColor": loc["ambient"],
                  "SkyboxMaterial": {"Top": top, "Horizon": hor, "Bottom": bot, "Sharpness": 1.5},
                  "FogConfiguration": loc["fog"], "CameraColor": loc["camera"],
                  "LocationLevels": [{"LevelTemplateAsset": "Levels/Level_%d.prefab" % k} for k in levels]})
settings = {"type": "LocationsSettings", "_tutorialLocationInfos": infos[:2], "_locationInfos": infos[2:]}
w("Settings/LocationsSettings.asset", settings,
  ["Two tutorial locations of three levels each, played once, then the regular locations,",
   "repeated. Each location has its own light, sky and fog."])
