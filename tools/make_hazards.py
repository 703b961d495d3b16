#!/usr/bin/env python3
# Writes the hazard templates (assets/Resources/Hazards/): a blinking laser gate, a lift pad
# that throws its victim, a pressure plate, a floor switch with wires, a mine with its idle
# and armed looks, a camera whose beam raises the alarm with its siren, the level's alarm
# controller, the yellow-and-black hazard stripes they stand on, and a small sample yard that
# puts them all on one walk (not a shipped level). Run from anywhere:
#   python3 tools/make_hazards.py <repository root>
import json, math, os, sys
ROOT = sys.argv[1]
RES = os.path.join(ROOT, 'assets/Resources')
YELLOW, BLACK = "#F2C230", "#26262B"

def w(path, obj, comment):
    full = os.path.join(RES, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    text = json.dumps(obj, indent=1)
    lines = ''.join('  // ' + c + '\n' for c in comment)
    open(full, 'w').write('{\n' + lines + text[2:] + '\n')

def wraw(path, obj):
    full = os.path.join(RES, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    open(full, 'w').write(json.dumps(obj) + '\n')

def mesh(size, color=None, prim='box', mats=None, seg=0):
    m = {"type": "MeshRenderer", "_mesh": "primitive:" + prim, "_meshSize": size}
    if mats: m["_materials"] = mats
    elif color: m["_color"] = color
    if seg: m["_meshSegments"] = seg
    return m

def node(name, pos, comps=None, children=None, rot=None, active=True):
    n = {"name": name, "position": pos, "components": comps or []}
    if rot: n["rotation"] = rot
    if not active: n["active"] = False
    if children: n["children"] = children
    return n

def scope(name, inline):
    # Node paths inside a hazard: from its own root in its template, from the level's root when
    # the hazard is written inline into a level (references cannot reach out of a template).
    return lambda path="": (name + ("/" + path if path else "")) if inline else path

# --- hazard stripes -------------------------------------------------------------------------
def clip(poly, x, keep_greater):
    out = []
    for i in range(len(poly)):
        a, b = poly[i], poly[(i + 1) % len(poly)]
        ina = a[0] >= x if keep_greater else a[0] <= x
        inb = b[0] >= x if keep_greater else b[0] <= x
        if ina: out.append(a)
        if ina != inb:
            t = (x - a[0]) / (b[0] - a[0])
            out.append((x, a[1] + (b[1] - a[1]) * t))
    return out

def stripes(length, width, band):
    # A flat strip along x, 1 unit = 1 m, of 45-degree bands alternating yellow and black.
    verts, cols, tris = [], [], []
    x0 = -length / 2 - width
    i = 0
    while x0 < length / 2:
        quad = [(x0, -width / 2), (x0 + band, -width / 2), (x0 + band + width, width / 2), (x0 + width, width / 2)]
        poly = clip(clip(quad, -length / 2, True), length / 2, False)
        if len(poly) >= 3:
            base = len(verts)
            for (x, z) in poly:
                verts.append([round(x, 4), 0, round(z, 4)])
                cols.append(YELLOW if i % 2 == 0 else BLACK)
            for k in range(1, len(poly) - 1):
                tris += [base, base + k + 1, base + k]
        x0 += band
        i += 1
    return {"_vertices": verts, "_normals": [[0, 1, 0]] * len(verts), "_colors": cols, "_triangles": tris}

wraw("Hazards/HazardStripes.mesh", stripes(4.0, 0.5, 0.25))
wraw("Hazards/HazardPad.mesh", stripes(3.0, 0.4, 0.2))
def mat(path, obj): wraw(path, obj)
mat("Hazards/HazardStripes.mat", {"_color": "#FFFFFF", "_lit": True, "_cull": "Off"})
mat("Hazards/LaserBeam.mat", {"_color": "#FF2B2BD9", "_lit": False, "_transparent": True, "_cull": "Off", "_fogged": False})
mat("Hazards/Metal.mat", {"_color": "#4A4F5C"})
mat("Hazards/WireLive.mat", {"_color": "#FFB020", "_lit": False})
mat("Hazards/WireDead.mat", {"_color": "#5A5A60"})
mat("Hazards/CameraBeam.mat", {"_color": "#FFE14D59", "_lit": False, "_transparent": True, "_cull": "Off", "_renderOrder": 1})

def sparks(name, color, count, speed, looping=False):
    return node(name, [0, 0, 0], [{"type": "ParticleSystem", "_duration": 0.6, "_looping": looping, "_playOnEnable": True,
                                    "_lifetime": [0.3, 0.7], "_speed": speed, "_size": [0.08, 0.2], "_startColor": color,
                                    "_space": "World", "_maxParticles": 80, "_rate": 20 if looping else 0,
                                    "_bursts": [] if looping else [{"_time": 0, "_count": count, "_cycles": 1, "_interval": 0}],
                                    "_shape": "Sphere", "_shapeRadius": 0.2, "_sizeOverLife": {"_keys": [[0, 1], [1, 0]]}}])

def spawner(name, source, detached, life=1.5, auto=True):
    return node(name, [0, 0, 0], [{"type": "EffectSpawner", "info": {"SceneSourceEffect": source, "UseSourceTransform": not detached,
                                                                    "ShouldAutoDestroy": auto, "LifeTime": life}}])

# --- laser gate -----------------------------------------------------------------------------
def laser(name="LaserGate", pos=(0, 1, 0), blink=1.2, width=4, inline=False):
    P = scope(name, inline)
    beams = [node("Beam%d" % i, [0, y, 0], [mesh([width, 0.06, 0.06], mats=["Hazards/LaserBeam.mat"])]) for i, y in enumerate([-0.7, -0.25, 0.2])]
    half = width / 2
    floor = [node("Stripes%d" % i, [-half + 2 + 4 * i, -0.985, 0], [{"type": "MeshRenderer", "_mesh": "Hazards/HazardStripes.mesh",
                                                                    "_materials": ["Hazards/HazardStripes.mat"]}]) for i in range(int(width // 4))]
    return node(name, list(pos), [
        {"type": "BoxCollider", "_isTrigger": True, "_size": [width, 2, 0.5]},
        {"type": "DamageTrigger", "_triggerCollider": P(), "_switchingDelay": blink, "_swichableObject": P("Beams"),
         "_damageInfo": {"Damage": 0, "ForceMultiplier": 0}, "_damageEffect": P("SparksSpawner"),
         "_aliveTriggerCollisionSounds": ["laser_hit"]}],
        [node("Beams", [0, 0, 0], [], beams),
         node("PostLeft", [-half + 0.15, 0, 0], [mesh([0.3, 2, 0.3], mats=["Hazards/Metal.mat"])]),
         node("PostRight", [half - 0.15, 0, 0], [mesh([0.3, 2, 0.3], mats=["Hazards/Metal.mat"])])] + floor + [
         sparks("Sparks", "#FF5A3C", 20, [1.5, 3]), spawner("SparksSpawner", P("Sparks"), True)])

w("Hazards/LaserGate.prefab", laser(),
  ["A laser gate 4 m wide across the way: it kills every living character that walks in",
   "while its beams are on, and blinks on and off every 1.2 s. Hazard stripes on the floor."])

# --- lift pad -------------------------------------------------------------------------------
def lift_pad(name="LiftPad", pos=(0, 1, 0), inline=False):
    P = scope(name, inline)
    return node(name, list(pos), [
        {"type": "BoxCollider", "_isTrigger": True, "_size": [3, 2, 3]},
        {"type": "DamageTriggerWithForce", "_triggerCollider": P(), "_force": 4, "_useDamagedRigidbody": False,
         "_damageInfo": {"Damage": 0, "ForceMultiplier": 0}, "_aliveTriggerCollisionSounds": ["spring_hit"]}],
        [node("Pad", [0, -0.97, 0], [mesh([2.6, 0.06, 2.6], "#E8562E")]),
         node("StripesFront", [0, -0.985, -1.4], [{"type": "MeshRenderer", "_mesh": "Hazards/HazardPad.mesh", "_materials": ["Hazards/HazardStripes.mat"]}]),
         node("StripesBack", [0, -0.985, 1.4], [{"type": "MeshRenderer", "_mesh": "Hazards/HazardPad.mesh", "_materials": ["Hazards/HazardStripes.mat"]}])])

w("Hazards/LiftPad.prefab", lift_pad(),
  ["A spring pad 3 m square: it kills whoever steps on it and throws the body up."])

# --- pressure plate ---------------------------------------------------------------------------
def plate(name="PressurePlate", pos=(0, 1, 0), target="", active_time=3.0, inline=False):
    P = scope(name, inline)
    return node(name, list(pos), [
        {"type": "BoxCollider", "_isTrigger": True, "_size": [1.6, 2, 1.6]},
        {"type": "ObstacleTriggerActivator", "_triggerCollider": P(), "_damageTrigger": target or None, "_activeTime": active_time,
         "_objectsSwitcherOnActivation": {"enabledObjects": [P("Pressed")], "disabledObjects": [P("Up")]},
         "_aliveTriggerCollisionSounds": ["plate_click"]}],
        [node("Frame", [0, -0.985, 0], [mesh([1.6, 0.03, 1.6], mats=["Hazards/Metal.mat"])]),
         node("Up", [0, -0.94, 0], [mesh([1.2, 0.12, 1.2], "#D9D3C4")]),
         node("Pressed", [0, -0.97, 0], [mesh([1.2, 0.04, 1.2], "#8BC34A")], active=False)])

w("Hazards/PressurePlate.prefab", plate(),
  ["A pressure plate: a living character stepping on it arms its obstacle (a zone or a mine)",
   "for 3 s; the plate shows pressed meanwhile. Levels set _damageTrigger."])

# --- switch with wires ------------------------------------------------------------------------
def switch(name="FloorSwitch", pos=(0, 1, 0), target="", wire_to=(0, 0, 4), inline=False):
    P = scope(name, inline)
    wx, _, wz = wire_to
    length = math.hypot(wx, wz)
    yaw = math.degrees(math.atan2(wx, wz))
    wires = [node("Wire%d" % i, [off * math.cos(math.radians(yaw)), -0.97, off * -math.sin(math.radians(yaw))],
                  [mesh([0.06, 0.04, length], mats=["Hazards/WireLive.mat"])], rot=[0, yaw, 0]) for i, off in enumerate([-0.12, 0.12])]
    for n in wires: n["position"] = [round(n["position"][0] + wx / 2, 3), n["position"][1], round(n["position"][2] + wz / 2, 3)]
    return node(name, list(pos), [
        {"type": "BoxCollider", "_isTrigger": True, "_size": [1.4, 2, 1.4]},
        {"type": "DeactivateObstacle", "_triggerCollider": P(), "_obstacle": target or None,
         "_wires": [P("Wires/Wire0"), P("Wires/Wire1")], "_active": "Hazards/WireLive.mat",
         "_inactive": "Hazards/WireDead.mat", "_playerTriggerCollisionSounds": ["switch_off"]}],
        [node("Base", [0, -0.97, 0], [mesh([1.2, 0.06, 1.2], mats=["Hazards/Metal.mat"])]),
         node("Button", [0, -0.9, 0], [mesh([0.6, 0.12, 0.6], "#3C8DFF", prim="cylinder", seg=16)]),
         node("Wires", [0, 0, 0], [], wires)])

w("Hazards/FloorSwitch.prefab", switch(),
  ["A floor switch: the first crowd member on it turns its damage zone off (_obstacle, set by",
   "the level) and its wires go dead grey. A blinking zone comes back with its next blink."])

# --- mine -------------------------------------------------------------------------------------
def mine(name="Mine", pos=(0, 1, 0), delay=1.0, on_entry=True, inline=False):
    P = scope(name, inline)
    return node(name, list(pos), [
        {"type": "BoxCollider", "_isTrigger": True, "_size": [1.8, 2, 1.8]},
        {"type": "Mine", "_triggerCollider": P(), "_isExplosionOnTriggered": on_entry, "_explosionDelay": delay,
         "_activateEffect": P("BlinkSpawner"), "_explodeEffect": P("BlastSpawner"),
         "_damageInfo": {"Damage": 100, "ForceMultiplier": 0.05},
         "_activateZone": P("Armed"), "_deactivateZone": P("Idle"), "_timerSound": "mine_timer",
         "_explosionSounds": ["mine_explosion"]}],
        [node("Body", [0, -0.94, 0], [mesh([0.8, 0.12, 0.8], mats=["Hazards/Metal.mat"], prim="cylinder", seg=16)]),
         node("Idle", [0, -0.86, 0], [mesh([0.18, 0.08, 0.18], "#4CD964", prim="sphere")]),
         node("Armed", [0, -0.84, 0], [mesh([0.26, 0.14, 0.26], "#FF2D2D", prim="sphere")],
              [node("Ring", [0, -0.13, 0], [mesh([1.8, 0.02, 1.8], "#FF2D2D55", prim="cylinder", seg=24)])], active=False),
         sparks("Blink", "#FF4040", 10, [0.5, 1.2]), spawner("BlinkSpawner", P("Blink"), False, 1.0),
         node("Blast", [0, -0.6, 0], [{"type": "ParticleSystem", "_duration": 0.8, "_looping": False, "_playOnEnable": True,
              "_lifetime": [0.4, 0.9], "_speed": [3, 7], "_size": [0.3, 0.7], "_startColor": "#FF9A2E", "_space": "World",
              "_maxParticles": 80, "_rate": 0, "_bursts": [{"_time": 0, "_count": 60, "_cycles": 1, "_interval": 0}],
              "_shape": "Sphere", "_shapeRadius": 0.3, "_sizeOverLife": {"_keys": [[0, 1], [1, 0]]}}]),
         spawner("BlastSpawner", P("Blast"), True, 2.0)])

w("Hazards/Mine.prefab", mine(),
  ["A mine: any character stepping in starts its 1 s countdown (the red armed look and a",
   "ticking sound); the blast hurts everyone inside then and breaks props nearby. Once."])

# --- alarm camera and controller --------------------------------------------------------------
def camera(name="AlarmCamera", pos=(0, 1, 0), inline=False):
    P = scope(name, inline)
    return node(name, list(pos), [
        {"type": "BoxCollider", "_isTrigger": True, "_size": [3, 2, 3]},
        {"type": "AlarmTrigger", "_triggerCollider": P(), "_spawnEnemiesRoot": P("Drops"), "_raySprite": P("Beam"),
         "_defaultRayColor": "#FFE14D59", "_alarmRayColor": "#FF2020A0"}],
        [node("Beam", [0, 0.6, 0], [mesh([3, 3.2, 3], mats=["Hazards/CameraBeam.mat"], prim="cone", seg=24)]),
         node("Post", [-2, 1.0, 0], [mesh([0.2, 4, 0.2], mats=["Hazards/Metal.mat"], prim="cylinder", seg=10)]),
         node("Arm", [-1, 2.9, 0], [mesh([2, 0.12, 0.12], mats=["Hazards/Metal.mat"])]),
         node("Head", [0, 2.35, 0], [mesh([0.5, 0.35, 0.7], "#30343C")],
              [node("Lens", [0, -0.05, 0.36], [mesh([0.22, 0.22, 0.05], "#7FD4FF", prim="cylinder", seg=12)], rot=[90, 0, 0])]),
         node("Siren", [-2, 3.15, 0], [{"type": "AlarmObject", "_alarmEffect": P("Siren/FlashSpawner"), "_alarmSound": "siren"},
                                      mesh([0.35, 0.3, 0.35], "#D02020", prim="sphere")],
              [sparks("Flash", "#FF3030", 0, [0.3, 0.8], looping=True), spawner("FlashSpawner", P("Siren/Flash"), False, 0, auto=False)]),
         node("Drops", [0, 0, 0], [], [node("Drop1", [-1.2, 5, 3.5], []), node("Drop2", [1.2, 5, 3.5], [])])])

w("Hazards/AlarmCamera.prefab", camera(),
  ["A security camera over a 3 m spot: the first crowd member in its beam raises the level's",
   "alarm (finish type \"camera_lose\"), the beam turns red, the siren on its post flashes and",
   "sounds, and two guards drop in from 5 m above, ahead of the spot."])

w("Hazards/AlarmController.prefab",
  {"name": "AlarmController", "components": [{"type": "AlarmController", "_enemyCharacterTemplate": "Characters/Guard.prefab", "_spawnForce": 100}]},
  ["The level's alarm: drops the shipped guard at a camera's drop points; a level names it",
   "as its LevelBase's _alarmController."])

# --- sample yard ------------------------------------------------------------------------------
def sample_yard():
    L, W = 46, 8
    half = W / 2
    def box(name, pos, size, color, layer=None):
        n = node(name, pos, [{"type": "BoxCollider", "_size": size}, mesh(size, color)])
        if layer: n["layer"] = layer
        return n
    ch = [box("Ground", [0, -0.5, L / 2], [W + 2, 1, L + 12], "#78808C", "Ground"),
          box("WallLeft", [-(half + 0.5), 1, L / 2], [1, 2, L + 12], "#B3884F"),
          box("WallRight", [half + 0.5, 1, L / 2], [1, 2, L + 12], "#B3884F"),
          box("WallBack", [0, 1, -6.5], [W + 2, 2, 1], "#B3884F"),
          box("WallEnd", [0, 1, L + 5.5], [W + 2, 2, 1], "#B3884F"),
          {"template": "Crowd/Crowd.prefab", "name": "Crowd", "position": [0, 0, 0]}]
    for i, p in enumerate([[-0.7, 0, -0.6], [0.7, 0, -0.6], [0, 0, -1.3], [-1.2, 0, -1.5], [1.2, 0, -1.5]]):
        ch.append({"template": "Characters/Character.prefab", "name": "Member%d" % (i + 1), "position": p,
                   "overrides": {"CustomCharacter._startCharacterTeam": "Player"}})
    ch.append(laser("Laser", (0, 1, 8), width=W, inline=True))
    ch.append(switch("Switch", (2.5, 1, 4), target="Laser", wire_to=(-2.5, 0, 4), inline=True))
    ch.append(mine("Mine", (-2.8, 1, 16), delay=1.0, on_entry=False, inline=True))
    ch.append(plate("Plate", (2, 1, 14), target="Mine", active_time=0, inline=True))
    ch.append(lift_pad("Lift", (2.7, 1, 22), inline=True))
    ch.append(camera("Camera", (0, 1, 30), inline=True))
    ch.append({"template": "Hazards/AlarmController.prefab", "name": "Alarm"})
    ch.append({"template": "Triggers/CheckpointZone.prefab", "name": "Checkpoint", "position": [0, 1, 11],
               "overrides": {"BoxCollider._size": [W, 2, 1.5]}})
    ch.append(node("Finish", [0, 0, L + 1.5], [
        {"type": "BoxCollider", "_isTrigger": True, "_size": [W, 2, 3], "_center": [0, 1, 0]},
        {"type": "FinishContainer", "_finishSound": "finish"},
        {"type": "FinishTrigger", "_triggerCollider": "Finish", "_finishContainer": "Finish", "_runDelay": 0.5}],
        [node("Floor", [0, 0.01, 0], [mesh([W, 0.02, 3], "#F4F4F4")])]))
    ch.append({"template": "Camera/CameraController.prefab", "name": "CameraController"})
    ch.append(node("Sun", [0, 0, 0], [{"type": "DirectionalLight"}], rot=[50, -30, 0]))
    ch.append(node("Spawned", [0, 0, 0]))
    return {"name": "HazardYard", "components": [
        {"type": "LevelBase", "_crowdController": "Crowd", "_cameraController": "CameraController",
         "_alarmController": "Alarm", "_customCharacterTemplate": "Characters/Character.prefab",
         "_customBigCharacterTemplate": "Characters/BigCharacter.prefab", "_spawnObjectsRoot": "Spawned"},
        {"type": "LevelHintPath", "_points": [[0, 0, 0], [2.5, 0, 3.5], [2.3, 0, 6], [2.3, 0, 12], [2, 0, 14],
                                               [1, 0, 19], [-2, 0, 23], [0, 0, 27], [0, 0, L - 3], [0, 0, L + 1.5]]}],
        "children": ch}

w("Hazards/Samples/HazardYard.prefab", sample_yard(),
  ["A sample yard with every static hazard on one walk, to look at (not a shipped level): a",
   "blinking laser and the switch that turns it off, a plate that arms a mine beside the way, a",
   "lift pad, and a camera on the way whose alarm drops two guards (the yard is still won, with",
   "the finish type \"camera_lose\")."])
