#!/usr/bin/env python3
# Writes the turret templates (assets/Resources/Hazards/): one gun per motion kind (a spinning
# one, a sweeping one, one sliding on a rail), their procedural meshes (a faceted head, a ring
# of hazard stripes round the base), the recoil animator and the muzzle flash, and a moving
# saw blade that walks a patrol route. Bullets are the character generator's
# (Weapons/Bullet.prefab, Weapons/ProjectileBullet.prefab). Run from anywhere:
#   python3 tools/make_turrets.py <repository root>
import json, math, os, sys
ROOT = sys.argv[1]
RES = os.path.join(ROOT, 'assets/Resources')
YELLOW, BLACK = "#F2C230", "#26262B"
STEEL, DARK, RED = "#59606E", "#353A45", "#E0332B"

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

def r(v): return [round(x, 4) for x in v]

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

# --- procedural meshes ------------------------------------------------------------------------
class Builder:
    def __init__(self): self.v, self.n, self.c, self.t = [], [], [], []
    def face(self, pts, normal, color):
        # A flat convex polygon, one normal and colour for every corner (flat shading).
        base = len(self.v)
        for p in pts:
            self.v.append(r(p)); self.n.append(r(normal)); self.c.append(color)
        for k in range(1, len(pts) - 1):
            self.t += [base, base + k, base + k + 1]
    def out(self): return {"_vertices": self.v, "_normals": self.n, "_colors": self.c, "_triangles": self.t}

def normal_of(a, b, c):
    u = [b[i] - a[i] for i in range(3)]; v = [c[i] - a[i] for i in range(3)]
    n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
    l = math.sqrt(sum(x * x for x in n)) or 1
    return [x / l for x in n]

def head_mesh():
    # A six-sided head, 0.7 wide, 0.42 high, its front (+z) cut back into a sloped face round
    # the barrel, a red band round its middle so the gun reads as a hazard from above.
    b = Builder()
    sides, rad, h = 6, 0.36, 0.42
    ring = lambda y, scale=1.0: [(rad * scale * math.sin(2 * math.pi * (i + 0.5) / sides), y,
                                  rad * scale * math.cos(2 * math.pi * (i + 0.5) / sides)) for i in range(sides)]
    levels = [(-h / 2, 1.0, DARK), (-0.04, 1.0, RED), (0.04, 1.0, DARK), (h / 2, 0.78, DARK)]
    for (y0, s0, col), (y1, s1, _) in zip(levels, levels[1:]):
        lo, hi = ring(y0, s0), ring(y1, s1)
        for i in range(sides):
            j = (i + 1) % sides
            quad = [lo[i], lo[j], hi[j], hi[i]]
            b.face(quad, normal_of(lo[i], hi[i], lo[j]), col)
    top = ring(h / 2, 0.78)
    b.face(top[::-1], [0, 1, 0], "#454B58")
    bottom = ring(-h / 2)
    b.face(bottom, [0, -1, 0], DARK)
    return b.out()

def ring_mesh(inner, outer, sectors):
    # A flat ring on the ground in alternating yellow and black sectors.
    b = Builder()
    for i in range(sectors):
        a0, a1 = 2 * math.pi * i / sectors, 2 * math.pi * (i + 1) / sectors
        pts = [(inner * math.cos(a0), 0, inner * math.sin(a0)), (outer * math.cos(a0), 0, outer * math.sin(a0)),
               (outer * math.cos(a1), 0, outer * math.sin(a1)), (inner * math.cos(a1), 0, inner * math.sin(a1))]
        b.face(pts, [0, 1, 0], YELLOW if i % 2 == 0 else BLACK)
    return b.out()

def rail_mesh(length, width, band):
    # The slide rail's floor: a strip along x in 45-degree yellow and black bands.
    b = Builder()
    x, i = -length / 2, 0
    while x < length / 2 - 1e-6:
        x1 = min(x + band, length / 2)
        b.face([(x, 0, -width / 2), (x, 0, width / 2), (x1, 0, width / 2), (x1, 0, -width / 2)], [0, 1, 0],
               YELLOW if i % 2 == 0 else BLACK)
        x, i = x1, i + 1
    return b.out()

def blade_mesh(radius, teeth, thick):
    # A saw disc standing upright in the xy plane, with teeth round its rim.
    b = Builder()
    pts = []
    for i in range(teeth * 2):
        a = math.pi * i / teeth
        rr = radius if i % 2 == 0 else radius * 0.84
        pts.append((rr * math.cos(a), rr * math.sin(a)))
    front = [(x, y, thick / 2) for x, y in pts]
    back = [(x, y, -thick / 2) for x, y in pts]
    b.face(front, [0, 0, 1], "#C9CED6")
    b.face(back[::-1], [0, 0, -1], "#C9CED6")
    for i in range(len(pts)):
        j = (i + 1) % len(pts)
        b.face([front[i], back[i], back[j], front[j]], normal_of(front[i], front[j], back[i]), "#8E949E")
    return b.out()

wraw("Hazards/TurretHead.mesh", head_mesh())
wraw("Hazards/TurretRing.mesh", ring_mesh(0.5, 0.8, 16))
wraw("Hazards/TurretRail.mesh", rail_mesh(5.0, 0.5, 0.25))
wraw("Hazards/SawBlade.mesh", blade_mesh(0.6, 12, 0.06))
wraw("Hazards/TurretPaint.mat", {"_color": "#FFFFFF", "_lit": True, "_cull": "Off"})

# --- recoil and muzzle flash ------------------------------------------------------------------
# A turret's body: at every shot (trigger "Shot") the barrel kicks back and returns.
wraw("Hazards/Turret.controller", {
    "parameters": [{"name": "Shot", "type": "trigger"}],
    "defaultState": "Idle",
    "states": [
        {"name": "Idle", "clip": {"name": "TurretIdle", "length": 1, "loop": True,
                                  "curves": [{"path": "Barrel", "property": "localPosition.z", "curve": [[0, 0.5], [1, 0.5]]}]}},
        {"name": "Recoil", "clip": {"name": "TurretRecoil", "length": 0.18, "loop": False,
                                    "curves": [{"path": "Barrel", "property": "localPosition.z",
                                                "curve": [[0, 0.5], [0.04, 0.36], [0.18, 0.5]]}]}}],
    "transitions": [
        {"from": "any", "to": "Recoil", "conditions": [{"parameter": "Shot"}]},
        {"from": "Recoil", "to": "Idle", "exitTime": 1.0}]})

def flash():
    return node("Flash", [0, 0, 0], [{"type": "ParticleSystem", "_duration": 0.2, "_looping": False, "_playOnEnable": True,
                                      "_lifetime": [0.1, 0.22], "_speed": [1.5, 3.5], "_size": [0.18, 0.4],
                                      "_startColor": "#FFD25A", "_space": "World", "_maxParticles": 40, "_rate": 0,
                                      "_bursts": [{"_time": 0, "_count": 18, "_cycles": 1, "_interval": 0}],
                                      "_shape": "Cone", "_shapeAngle": 20, "_shapeRadius": 0.05,
                                      "_sizeOverLife": {"_keys": [[0, 1], [1, 0]]}}])

# --- the guns ---------------------------------------------------------------------------------
def gun(name, state, bullet, recharge, vision, extra, pitch=0.0, base=True, scope=""):
    # The gun's root stands on the floor; its body (the part that turns and aims) 1 m up.
    # Node paths run from the template's root: `scope` is the gun's path when it is nested.
    P = lambda path: scope + path
    body = node("Body", [0, 0.95, 0], [{"type": "Animator", "_controller": "Hazards/Turret.controller"}], [
        node("Head", [0, 0, 0], [{"type": "MeshRenderer", "_mesh": "Hazards/TurretHead.mesh", "_materials": ["Hazards/TurretPaint.mat"]}]),
        node("Eye", [0, 0.1, 0.3], [mesh([0.14, 0.14, 0.06], "#FF3B30", prim="sphere")]),
        node("Barrel", [0, 0, 0.5], [mesh([0.16, 0.5, 0.16], mats=["Hazards/Metal.mat"], prim="cylinder", seg=12)], rot=[90, 0, 0]),
        node("Muzzle", [0, 0, 0.82], [], [flash()], rot=[pitch, 0, 0] if pitch else None)])
    comps = []
    if base:
        comps.append({"type": "BoxCollider", "_size": [0.9, 0.7, 0.9], "_center": [0, 0.35, 0]})
    turret = {"type": "Turret", "_stateMoving": state, "_bulletTemplate": bullet, "_shotEffect": P("FlashSpawner"),
              "_spawnBulletPoint": P("Body/Muzzle"), "_body": P("Body"), "_rechargeDuration": recharge,
              "_obstacleVision": P("Vision") if vision else None, "_animator": P("Body"), "_shootSound": "turret_shot"}
    turret.update(extra)
    comps.append(turret)
    children = [
        node("Base", [0, 0.3, 0], [mesh([0.9, 0.6, 0.9], mats=["Hazards/Metal.mat"], prim="cylinder", seg=16)]),
        node("Neck", [0, 0.68, 0], [mesh([0.3, 0.2, 0.3], "#2B2F38", prim="cylinder", seg=12)]),
        node("Ring", [0, 0.012, 0], [{"type": "MeshRenderer", "_mesh": "Hazards/TurretRing.mesh", "_materials": ["Hazards/TurretPaint.mat"]}]),
        body,
        node("FlashSpawner", [0, 0, 0], [{"type": "EffectSpawner", "info": {"SceneSourceEffect": P("Body/Muzzle/Flash"),
                                                                          "UseSourceTransform": False, "ShouldAutoDestroy": True,
                                                                          "LifeTime": 0.5}}])]
    if vision:
        children.append(node("Vision", [0, 0, 0], [
            {"type": "MeshRenderer"},
            {"type": "ObstacleVision", "_target": P("Body"), "_meshRenderer": P("Vision"), "_obstacle_mask": ["Default"],
             "_ground_mask": ["Ground"], "_positionOffset": [0, 0.05, 0], "_precision": 60, "_refreshRate": 0.1,
             "_patrolMaterial": "Hazards/VisionSearch.mat", "_attackMaterial": "Hazards/VisionAlert.mat",
             "_rayDistance": 10, "_distanceToAttack": vision[0], "_fovAngle": vision[1], "_delayAfterTargeting": vision[2],
             "_currentObstacle": P("Body"), "_enemyTeam": "Player", "_sightBlockers": ["Default"]}]))
    return node(name, [0, 0, 0], comps, children)

w("Hazards/TurretSpin.prefab",
  gun("TurretSpin", "LoopRotate", "Weapons/Bullet.prefab", 0.8, (6.5, 40, 1.0), {"_rotationSpeed": 50}),
  ["A turret that spins on the spot at 50 degrees a second, watching a 40-degree cone 6.5 m long.",
   "A crowd member in the cone (not behind a wall) stops it: it aims and fires a straight bullet",
   "every 0.8 s while it holds the target, holds still 1 s after losing it, then spins on."])

w("Hazards/TurretSweep.prefab",
  gun("TurretSweep", "Rotate", "Weapons/Bullet.prefab", 0.8, (7, 45, 1.0),
      {"_angle": 100, "_rotationTime": 2.2, "_rotationEase": "InOutQuad"}),
  ["A turret that sweeps 100 degrees (50 each side of where it is placed facing) in 2.2 s each",
   "way, watching a 45-degree cone 7 m long; seeing a crowd member it stops, aims and fires a",
   "straight bullet every 0.8 s, and sweeps on toward its next end after a 1 s pause."])

slide_gun = gun("Gun", "Move", "Weapons/ProjectileBullet.prefab", 1.1, None,
                {"_distance": 4, "_moveTime": 2.4, "_moveEase": "InOutQuad"}, pitch=-8.0, base=False, scope="Gun/")
w("Hazards/TurretSlide.prefab",
  node("TurretSlide", [0, 0, 0], [{"type": "BoxCollider", "_size": [5.2, 0.2, 0.6], "_center": [0, 0.1, 0]}], [
      node("Rail", [0, 0.015, 0], [{"type": "MeshRenderer", "_mesh": "Hazards/TurretRail.mesh", "_materials": ["Hazards/TurretPaint.mat"]}]),
      node("RailEndLeft", [-2.5, 0.15, 0], [mesh([0.2, 0.3, 0.6], mats=["Hazards/Metal.mat"])]),
      node("RailEndRight", [2.5, 0.15, 0], [mesh([0.2, 0.3, 0.6], mats=["Hazards/Metal.mat"])]),
      slide_gun]),
  ["A gun on a 5 m rail: it slides 4 m from end to end (2 m each side of its start) in 2.4 s",
   "and lobs a physics shell straight ahead (+z) every 1.1 s whether anybody is there or not;",
   "a shell reaches about 7 m. It has no vision."])

# --- moving saw blade -------------------------------------------------------------------------
w("Hazards/MovingBlade.prefab",
  node("MovingBlade", [0, 0, 0], [{"type": "ObstacleBase", "_moveController": "Blade", "_customPatrolBase": "Blade"}], [
      node("Blade", [0, 0.7, 0], [
          {"type": "RigidBody", "_mass": 5, "_useGravity": False, "_freezeRotationX": True, "_freezeRotationY": True,
           "_freezeRotationZ": True},
          {"type": "BoxCollider", "_isTrigger": True, "_size": [0.4, 1.4, 1.2]},
          {"type": "DamageTrigger", "_triggerCollider": "Blade", "_damageInfo": {"Damage": 0, "ForceMultiplier": 0},
           "_damageEffect": "Blade/SparksSpawner", "_aliveTriggerCollisionSounds": ["blade_hit"]},
          {"type": "ObstacleMoveController", "_rigidbody": "Blade", "_rootTransform": "Blade", "_movingSpeed": 2.2,
           "_rotationSpeed": 12, "_forwardAxis": 5},
          {"type": "ObstacleCustomPatrol", "_type": "Rewind", "_moveController": "Blade", "_rootTransform": "Blade",
           "_waitDelay": 0.4, "_patrolPoints": [[0, 0, -2.2], [0, 0, 2.2]], "_patrolPointsReach": 0.15}], [
          node("Disc", [0, 0, 0], [{"type": "MeshRenderer", "_mesh": "Hazards/SawBlade.mesh", "_materials": ["Hazards/TurretPaint.mat"]}],
               rot=[0, 90, 0]),
          node("Hub", [0, 0, 0], [mesh([0.22, 0.12, 0.22], "#2B2F38", prim="cylinder", seg=12)], rot=[0, 0, 90]),
          node("Sparks", [0, 0, 0], [{"type": "ParticleSystem", "_duration": 0.6, "_looping": False, "_playOnEnable": True,
                                      "_lifetime": [0.3, 0.7], "_speed": [1.5, 3], "_size": [0.08, 0.2], "_startColor": "#FFB03C",
                                      "_space": "World", "_maxParticles": 60, "_rate": 0,
                                      "_bursts": [{"_time": 0, "_count": 20, "_cycles": 1, "_interval": 0}],
                                      "_shape": "Sphere", "_shapeRadius": 0.2, "_sizeOverLife": {"_keys": [[0, 1], [1, 0]]}}]),
          node("SparksSpawner", [0, 0, 0], [{"type": "EffectSpawner", "info": {"SceneSourceEffect": "Blade/Sparks",
                                                                             "UseSourceTransform": False, "LifeTime": 1.5}}])]),
      node("Track", [0, 0.015, 0], [{"type": "MeshRenderer", "_mesh": "Hazards/TurretRail.mesh", "_materials": ["Hazards/TurretPaint.mat"]}],
           rot=[0, 90, 0])]),
  ["A saw blade that runs there and back along 4.4 m of track (its z axis), pausing 0.4 s at each",
   "end; it kills every living character it runs into. Its route is a patrol walked by its mover."])
