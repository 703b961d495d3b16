"""Writes the character templates, their clips and state machine, and their effects into
assets/Resources/Characters. The figure (bones, colliders, joints, meshes, team looks) is
described once here; edit this file and run it from the repository root:
    python3 scripts/make_character_templates.py
then run build/tools/content_check assets."""
import json, os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources", "Characters")

def body(mass=0.2):
    return {"type": "RigidBody", "_mass": mass, "_isKinematic": True, "_useGravity": True, "_angularDrag": 0.3, "_drag": 0.05}

def capsule(r, h, cy):
    return {"type": "CapsuleCollider", "_radius": r, "_height": h, "_center": [0, cy, 0], "_friction": 0.6}

def mesh(name, prim, size, pos, color, rot=None):
    n = {"name": name, "position": pos, "components": [
        {"type": "MeshRenderer", "_mesh": "primitive:" + prim, "_meshSize": size, "_color": color, "_lit": True}]}
    if rot: n["rotation"] = rot
    return n

def cone(connected, swing=40, twist=20, axis=(0, 1, 0)):
    return {"type": "ConeTwistJoint", "_connectedBody": connected, "_axis": list(axis),
            "_swing1Limit": swing, "_swing2Limit": swing, "_twistLimit": twist}

def hinge(connected, lo, hi):
    return {"type": "HingeJoint", "_connectedBody": connected, "_axis": [1, 0, 0], "_useLimits": True,
            "_minAngle": lo, "_maxAngle": hi}

GREY = "#C8CCD2"; GREY_HEAD = "#DADDE2"
M = "Model"
H = M + "/Hips"; S = H + "/Spine"; HD = S + "/Head"

def arm(side, x):
    up = S + "/UpperArm" + side; low = up + "/LowerArm" + side
    return {"name": "UpperArm" + side, "layer": "Ragdoll", "position": [x * 0.22, 0.3, 0],
            "components": [body(0.15), capsule(0.06, 0.24, -0.12), cone(S, 60, 30)],
            "children": [
                mesh("UpperArmMesh" + side, "capsule", [0.13, 0.27, 0.13], [0, -0.12, 0], GREY),
                {"name": "LowerArm" + side, "layer": "Ragdoll", "position": [0, -0.24, 0],
                 "components": [body(0.12), capsule(0.055, 0.22, -0.11), hinge(up, -130, 0),
                                {"type": "AutoTakeComponent", "_takePoint": low + "/HandPoint" + side}],
                 "children": [
                     mesh("LowerArmMesh" + side, "capsule", [0.12, 0.25, 0.12], [0, -0.11, 0], GREY),
                     {"name": "HandPoint" + side, "position": [0, -0.22, 0.05]}]}]}

def leg(side, x):
    up = H + "/UpperLeg" + side
    return {"name": "UpperLeg" + side, "layer": "Ragdoll", "position": [x * 0.09, -0.04, 0],
            "components": [body(0.2), capsule(0.075, 0.22, -0.11), cone(H, 50, 15)],
            "children": [
                mesh("UpperLegMesh" + side, "capsule", [0.16, 0.25, 0.16], [0, -0.11, 0], GREY),
                {"name": "LowerLeg" + side, "layer": "Ragdoll", "position": [0, -0.22, 0],
                 "components": [body(0.15), capsule(0.07, 0.22, -0.11), hinge(up, 0, 130)],
                 "children": [mesh("LowerLegMesh" + side, "capsule", [0.15, 0.25, 0.15], [0, -0.11, 0], GREY)]}]}

BODY_MESHES = [H + "/HipsMesh", S + "/TorsoMesh"] + [
    S + "/UpperArm" + s + "/UpperArmMesh" + s for s in ("_L", "_R")] + [
    S + "/UpperArm" + s + "/LowerArm" + s + "/LowerArmMesh" + s for s in ("_L", "_R")] + [
    H + "/UpperLeg" + s + "/UpperLegMesh" + s for s in ("_L", "_R")] + [
    H + "/UpperLeg" + s + "/LowerLeg" + s + "/LowerLegMesh" + s for s in ("_L", "_R")]

LOOKS = [
    {"Team": "Player", "Body": "#2F6BFF", "Head": "#5A8CFF", "HasCap": False, "Cap": "#1E3F99"},
    {"Team": "None", "Body": GREY, "Head": GREY_HEAD, "HasCap": False, "Cap": "#8A8E94"},
    {"Team": "Enemy", "Body": "#E23B3B", "Head": "#EE6262", "HasCap": True, "Cap": "#8E1E1E"},
]

# The attack clip switches the weapons on for the swing and off after it.
WEAPON_ON = "WeaponOn"; WEAPON_OFF = "WeaponOff"

def model(avatar):
    return {"name": "Model",
            "components": [{"type": "Animator", "_controller": "Characters/Anim/Character.controller",
                            "_avatarName": avatar},
                           {"type": "AnimationWeaponEventHandler", "_weaponController": "",
                            "_eventInfos": [{"Key": WEAPON_ON, "IsActive": True},
                                            {"Key": WEAPON_OFF, "IsActive": False}]}],
            "children": [{
                "name": "Hips", "layer": "Ragdoll", "position": [0, 0.5, 0],
                "components": [body(0.3), {"type": "BoxCollider", "_size": [0.32, 0.16, 0.2], "_friction": 0.6}],
                "children": [
                    mesh("HipsMesh", "box", [0.34, 0.18, 0.22], [0, 0, 0], GREY),
                    {"name": "Spine", "layer": "Ragdoll", "position": [0, 0.08, 0],
                     "components": [body(0.3), capsule(0.16, 0.4, 0.18), cone(H, 30, 20)],
                     "children": [
                         mesh("TorsoMesh", "capsule", [0.38, 0.46, 0.3], [0, 0.18, 0], GREY),
                         {"name": "Head", "layer": "Ragdoll", "position": [0, 0.36, 0],
                          "components": [body(0.2), {"type": "SphereCollider", "_radius": 0.18, "_center": [0, 0.16, 0],
                                                     "_friction": 0.6}, cone(S, 35, 30)],
                          "children": [
                              mesh("HeadMesh", "sphere", [0.4, 0.4, 0.4], [0, 0.17, 0], GREY_HEAD),
                              mesh("Cap", "sphere", [0.43, 0.2, 0.43], [0, 0.29, -0.01], "#8E1E1E"),
                              mesh("Eye_L", "sphere", [0.06, 0.07, 0.04], [-0.075, 0.2, 0.185], "#1A1A22"),
                              mesh("Eye_R", "sphere", [0.06, 0.07, 0.04], [0.075, 0.2, 0.185], "#1A1A22"),
                              {"name": "HatPoint", "position": [0, 0.35, 0]},
                              {"name": "EyesPoint", "position": [0, 0.2, 0.19]}]},
                         {"name": "BackPoint", "position": [0, 0.2, -0.16]},
                         arm("_L", -1), arm("_R", 1)]},
                    leg("_L", -1), leg("_R", 1)]}]}

# Skins: the parts a renderer skin can change, by kind (Gloves: the arms), and the points props go on. Only crowd
# figures wear skins (guards keep their look); the wearer sits after the team look so it
# paints over the team colours.
SKIN_PARTS = [("Face", HD + "/HeadMesh"), ("Eyes", HD + "/Eye_L"), ("Eyes", HD + "/Eye_R"),
              ("Torso", S + "/TorsoMesh")] + [
    ("Gloves", S + "/UpperArm" + s + "/UpperArmMesh" + s) for s in ("_L", "_R")] + [
    ("Gloves", S + "/UpperArm" + s + "/LowerArm" + s + "/LowerArmMesh" + s) for s in ("_L", "_R")] + [
    ("Legs", H + "/HipsMesh")] + [
    ("Legs", H + "/UpperLeg" + s + "/UpperLegMesh" + s) for s in ("_L", "_R")] + [
    ("Legs", H + "/UpperLeg" + s + "/LowerLeg" + s + "/LowerLegMesh" + s) for s in ("_L", "_R")]
HAND = S + "/UpperArm{0}/LowerArm{0}/HandPoint{0}"
SKIN_POINTS = [("Hat", [HD + "/HatPoint"]), ("Eyes", [HD + "/EyesPoint"]), ("Kit", [S + "/BackPoint"]),
               ("GloveLeft", [HAND.format("_L")]), ("GloveRight", [HAND.format("_R")])]

def skin_components(kind):
    if kind == "EnemyCharacter":
        return []
    return [{"type": "CharacterSkinController", "_shouldCalculateBonesOnInitialize": False, "_skeletonRoot": H,
             "_ignoredBones": [], "_skinContainers": [{"SkinType": t, "Renderer": r} for t, r in SKIN_PARTS]},
            {"type": "CharacterObjectsSkinController",
             "_skinContainers": [{"SkinType": t, "SkinPoint": p} for t, p in SKIN_POINTS]},
            {"type": "CrowdSkinWearer", "_character": "", "_skinController": "", "_objectsSkinController": "",
             "_teamLook": ""}]

def fists():
    # In front of the chest, riding on the main body: a living character's arm bones are out
    # of the physics world, so the hit box cannot ride on them. Off until the swing.
    return {"name": "Fists", "position": [0, 0.75, 0.5], "components": [
        {"type": "SphereCollider", "_radius": 0.32, "_isTrigger": True, "enabled": False},
        {"type": "Punch", "_damageCollider": "Fists", "_damageEffect": "Fists/HitPuff",
         "_damageInfo": {"Damage": 3, "ForceMultiplier": 2}}],
        "children": [{"name": "HitPuff", "components": [
            {"type": "EffectSpawner", "info": {"SourceEffect": "Characters/Effects/HitPuff.prefab",
                                               "LifeTime": 1.5}}]}]}

def character(name, kind, mover, team, avatar, health, reach, scale=None, extra=None, start_weapon=""):
    char = {"type": kind, "_startCharacterTeam": team, "_characterCollision": "", "_healthComponent": "",
            "_moveTargetInfo": {"MinDistanceToTarget": reach}, "_hideRootTarget": "",
            "_targetPoint": S, "_rootRigidbody": H, "_mainRigidbody": "", "_rootTransform": H,
            "_mainTransform": "", "_mainCollider": "", "_ragdollController": "", "_animatorController": "",
            "_killEffectColor": "#8A0E0E", "_moveController": "", "_killEffect": "KillEffect",
            "_autoDamageController": "", "_weaponController": ""}
    if kind != "EnemyCharacter":
        char["_textAboveObject"] = "Marker"
    if extra: char.update(extra)
    mv = {"type": mover, "_customCharacter": "", "_rotationSpeed": 10, "_movingSpeed": 4, "_forwardAxis": 5}
    if mover == "PlayerMovementController":
        mv["_speedCorrectionOutsideCrowd"] = 0.6
        mv["_gatherRate"] = 0.3
        mv["_gatherFrom"] = 0.5
    root = {
        "name": name, "layer": "Character",
        "components": [
            {"type": "RigidBody", "_mass": 1, "_useGravity": True, "_freezeRotationX": True,
             "_freezeRotationY": True, "_freezeRotationZ": True},
            {"type": "CapsuleCollider", "_radius": 0.3, "_height": 1.2, "_center": [0, 0.6, 0], "_friction": 0},
            {"type": "CollisionEntity", "_canTakeObstacle": True, "_canSendCollisions": True,
             "_canSendTriggerCollisions": True},
            char,
            {"type": "HealthComponent", "_startHealth": health},
            {"type": "CharacterCollisionController", "_character": "",
             "_takeComponents": [S + "/UpperArm_L/LowerArm_L", S + "/UpperArm_R/LowerArm_R"]},
            {"type": "AnimatorControllerBase", "_character": "", "_animator": "Model", "_isStartRun": False,
             "_idleAnimations": [{"Team": "None", "AnimationClips": ["Characters/Anim/IdleFree.anim"]},
                                 {"Team": "Enemy", "AnimationClips": ["Characters/Anim/IdleGuard.anim"]}]},
            {"type": "RagdollControllerBase", "_character": ""},
            mv,
            {"type": "CharacterTeamLook", "_character": "", "_bodyRenderers": BODY_MESHES,
             "_headRenderers": [HD + "/HeadMesh"], "_capRenderer": HD + "/Cap", "_looks": LOOKS},
            {"type": "AutoDamageController", "_currentCharacter": "", "_weaponController": "",
             "_distanceToAttack": 5 if kind == "EnemyCharacter" else 2.5,
             "_fovAngle": 80 if kind == "EnemyCharacter" else 90, "_delayBetweenAttack": 1},
            {"type": "WeaponController", "_character": "", "_applyStartDamageInfo": not start_weapon,
             "_defaultWeapons": ["Fists"], "_startWeapon": start_weapon,
             "_startDamageInfo": {"Damage": 3, "ForceMultiplier": 2}},
            {"type": "BlobShadow", "_radius": 0.38},
        ] + skin_components(kind),
        "children": [model(avatar), fists(),
                     {"name": "KillEffect", "position": [0, 0.3, 0], "components": [
                         {"type": "EffectSpawner", "info": {"SourceEffect": "Characters/Effects/Blood.prefab",
                                                            "LifeTime": 4}}]}]}
    if kind == "EnemyCharacter":
        # A guard sees with its cone (drawn on the ground, the alert mark above it) and may
        # walk a route; combat's cone has the same length and angle.
        char["_landingEffect"] = "LandingEffect"
        char.update({"_characterVision": "", "_customPatrol": "", "_customEnemyVisionController": ""})
        at = next(i for i, c in enumerate(root["components"]) if c["type"] == "CharacterTeamLook")
        root["components"][at:at] = [
            {"type": "CharacterVision", "_character": "", "_sightBlockers": ["Default"]},
            {"type": "CustomEnemyVisionController", "_customEnemyVision": "VisionCone", "_characterVision": "",
             "_alertObject": "AlertMark"},
            {"type": "CustomPatrol", "_characterBase": "", "_moveController": "", "_type": "None", "_waitDelay": 1,
             "_patrolPoints": [], "_patrolPointsReach": 0.3}]
        root["children"].append({"name": "LandingEffect", "components": [
            {"type": "EffectSpawner", "info": {"SourceEffect": "Characters/Effects/LandingDust.prefab",
                                               "LifeTime": 2}}]})
    if kind != "EnemyCharacter":
        # A crowd member sees guards with the same cone as its combat, not through walls;
        # combat fights whom it sees.
        char["_characterVision"] = ""
        at = next(i for i, c in enumerate(root["components"]) if c["type"] == "CharacterTeamLook")
        root["components"].insert(at, {"type": "CharacterVision", "_character": "", "_sightBlockers": ["Default"]})
        root["children"].append({
            "name": "Marker", "position": [0, 1.45, 0],
            "components": [{"type": "TextAboveObject", "_selectionEffect": "Marker/Selection"}],
            "children": [{"name": "Selection", "active": False, "rotation": [-90, 0, 0], "components": [
                {"type": "ParticleSystem", "_duration": 0.5, "_looping": True, "_rate": 24, "_lifetime": [0.35, 0.5],
                 "_speed": [1.2, 1.8], "_size": [0.08, 0.14], "_startColor": "#FFF27A", "_shape": "Cone",
                 "_shapeAngle": 30, "_space": "World",
                 "_sizeOverLife": {"_keys": [[0, 1], [1, 0]]}}]}]})
    if kind == "EnemyCharacter":
        def mark(name, prim, size, y):
            return {"name": name, "position": [0, y, 0], "components": [
                {"type": "MeshRenderer", "_mesh": "primitive:" + prim, "_meshSize": size, "_color": "#FFB21E",
                 "_lit": False}]}
        root["children"] += [
            {"name": "VisionCone", "components": [
                {"type": "MeshRenderer"},
                {"type": "CustomEnemyVision", "_target": "Model/Hips", "_meshRenderer": "VisionCone",
                 "_characterVision": "", "_obstacle_mask": ["Default"], "_ground_mask": ["Ground"],
                 "_positionOffset": [0, 0.04, 0], "_precision": 60, "_refreshRate": 0.1,
                 "_patrolMaterial": "Hazards/VisionSearch.mat", "_attackMaterial": "Hazards/VisionAlert.mat",
                 "_rayDistance": 10}]},
            {"name": "AlertMark", "active": False, "position": [0, 1.9, 0], "children": [
                mark("Bar", "capsule", [0.12, 0.34, 0.12], 0.12), mark("Dot", "sphere", [0.13, 0.13, 0.13], -0.17)]}]
    if scale: root["scale"] = scale
    return root

def write(path, obj):
    text = json.dumps(obj, indent=1)
    with open(os.path.join(OUT, path), 'w') as f:
        f.write(text + "\n")

def preview():
    # A figure for screens that show a skin on it (the progress skin offer): the model with its
    # skin parts and props, in the crowd's colours, without a body, physics or a brain.
    fig = model("unitAvatar")
    fig["components"] = [c for c in fig["components"] if c["type"] == "Animator"]
    def strip(n):
        n.pop("layer", None)
        n["components"] = [c for c in n.get("components", []) if c["type"] == "MeshRenderer"]
        for child in n.get("children", []):
            strip(child)
    for child in fig["children"]:
        strip(child)
    return {"name": "Preview", "components": [
        {"type": "CharacterTeamLook", "_bodyRenderers": BODY_MESHES, "_headRenderers": [HD + "/HeadMesh"],
         "_capRenderer": HD + "/Cap", "_looks": LOOKS}] + skin_components("CustomCharacter")[:2],
        "children": [fig]}

write("Preview.prefab", preview())
write("Character.prefab", character("Character", "CustomCharacter", "PlayerMovementController", "None", "unitAvatar", 10, 0.5))
write("BigCharacter.prefab", character("BigCharacter", "CustomCharacter", "PlayerMovementController", "None", "big_unitAvatar", 30, 0.75, [1.5, 1.5, 1.5]))
GUARD = {"_killTimeScaleInfo": {"TimeScale": 0.3, "SwitchDuration": 0.1}, "_killTimeScaleDuration": 0.6, "_killSound": ["guard_death"]}
write("Guard.prefab", character("Guard", "EnemyCharacter", "MoveController", "Enemy", "unitAvatar", 10, 0.5, extra=GUARD))
# The same guard with a bat in each hand (a start weapon goes to every free hand).
write("GuardBat.prefab", character("GuardBat", "EnemyCharacter", "MoveController", "Enemy", "unitAvatar", 10, 0.5,
      extra=GUARD, start_weapon="Bat"))

# A bat: held, it rides its hand as a kinematic body (the hand's bone is animated, and out of
# the physics world while its owner lives); its hit box runs along the barrel.
WEAPONS = os.path.join(OUT, "..", "Weapons")
os.makedirs(WEAPONS, exist_ok=True)
bat = {"name": "Bat", "layer": "PickupObjects", "components": [
    {"type": "RigidBody", "_mass": 0.4, "_isKinematic": True, "_useGravity": False},
    {"type": "BoxCollider", "_size": [0.3, 0.3, 0.9], "_center": [0, 0, 0.35], "_isTrigger": True},
    {"type": "WeaponBase", "_takeCollider": "", "_damageCollider": "HitBox", "_damageEffect": "HitPuff",
     "_damageInfo": {"Damage": 5, "ForceMultiplier": 3}}],
    "children": [
        {"name": "Handle", "position": [0, 0, 0.1], "rotation": [90, 0, 0], "components": [
            {"type": "MeshRenderer", "_mesh": "primitive:capsule", "_meshSize": [0.06, 0.3, 0.06],
             "_color": "#6B4424", "_lit": True}]},
        {"name": "Barrel", "position": [0, 0, 0.45], "rotation": [90, 0, 0], "components": [
            {"type": "MeshRenderer", "_mesh": "primitive:capsule", "_meshSize": [0.11, 0.5, 0.11],
             "_color": "#A8753F", "_lit": True}]},
        {"name": "HitBox", "position": [0, 0, 0.45], "components": [
            {"type": "BoxCollider", "_size": [0.25, 0.25, 0.6], "_isTrigger": True, "enabled": False}]},
        {"name": "HitPuff", "components": [
            {"type": "EffectSpawner", "info": {"SourceEffect": "Characters/Effects/HitPuff.prefab", "LifeTime": 1.5}}]}]}
with open(os.path.join(WEAPONS, "Bat.prefab"), 'w') as f:
    f.write(json.dumps(bat, indent=1) + "\n")

# Bullets (turrets fire them from a pool). The straight one is moved by its node and meets
# characters through its trigger; the projectile is a light body thrown once and stopped by
# whatever solid it hits.
def bullet_mesh():
    return {"name": "Mesh", "components": [{"type": "MeshRenderer", "_mesh": "primitive:sphere",
                                            "_meshSize": [0.16, 0.16, 0.16], "_color": "#FFD23A", "_lit": False}]}
straight = {"name": "Bullet", "components": [
    {"type": "SphereCollider", "_radius": 0.1, "_isTrigger": True},
    {"type": "DirectionalBullet", "_speed": 14, "_maxLifeTime": 4, "_damageInfo": {"Damage": 4, "ForceMultiplier": 2}}],
    "children": [bullet_mesh()]}
projectile = {"name": "ProjectileBullet", "components": [
    {"type": "RigidBody", "_mass": 0.1, "_useGravity": True},
    {"type": "SphereCollider", "_radius": 0.1, "_friction": 0.2},
    {"type": "ProjectileBullet", "_force": 1.2, "_maxLifeTime": 4, "_damageInfo": {"Damage": 4, "ForceMultiplier": 2}}],
    "children": [bullet_mesh()]}
for name, obj in (("Bullet", straight), ("ProjectileBullet", projectile)):
    with open(os.path.join(WEAPONS, name + ".prefab"), 'w') as f:
        f.write(json.dumps(obj, indent=1) + "\n")

def curve(path, prop, keys):
    return {"path": path, "property": prop, "curve": {"keys": keys}}

P = "Hips"; SP = "Hips/Spine"
UAL = SP + "/UpperArm_L"; UAR = SP + "/UpperArm_R"; LAL = UAL + "/LowerArm_L"; LAR = UAR + "/LowerArm_R"
ULL = P + "/UpperLeg_L"; ULR = P + "/UpperLeg_R"; LLL = ULL + "/LowerLeg_L"; LLR = ULR + "/LowerLeg_R"
idle = {"name": "Idle", "length": 2.0, "loop": True, "curves": [
    curve(SP, "localRotation.x", [[0, 0], [1, 3], [2, 0]]),
    curve(P, "localPosition.y", [[0, 0.5], [1, 0.49], [2, 0.5]]),
    curve(UAL, "localRotation.z", [[0, -6], [1, -9], [2, -6]]),
    curve(UAR, "localRotation.z", [[0, 6], [1, 9], [2, 6]]),
    curve(LAL, "localRotation.x", [[0, -10], [2, -10]]),
    curve(LAR, "localRotation.x", [[0, -10], [2, -10]]),
    curve(ULL, "localRotation.x", [[0, 0], [2, 0]]), curve(ULR, "localRotation.x", [[0, 0], [2, 0]]),
    curve(LLL, "localRotation.x", [[0, 0], [2, 0]]), curve(LLR, "localRotation.x", [[0, 0], [2, 0]]),
]}
T = 0.6
run = {"name": "Run", "length": T, "loop": True, "curves": [
    curve(SP, "localRotation.x", [[0, 10], [T, 10]]),
    curve(P, "localPosition.y", [[0, 0.5], [0.15, 0.54], [0.3, 0.5], [0.45, 0.54], [0.6, 0.5]]),
    curve(ULL, "localRotation.x", [[0, -35], [0.3, 35], [0.6, -35]]),
    curve(ULR, "localRotation.x", [[0, 35], [0.3, -35], [0.6, 35]]),
    curve(LLL, "localRotation.x", [[0, 15], [0.15, 10], [0.3, 20], [0.45, 70], [0.6, 15]]),
    curve(LLR, "localRotation.x", [[0, 20], [0.15, 70], [0.3, 15], [0.45, 10], [0.6, 20]]),
    curve(UAL, "localRotation.x", [[0, 40], [0.3, -40], [0.6, 40]]),
    curve(UAR, "localRotation.x", [[0, -40], [0.3, 40], [0.6, -40]]),
    curve(UAL, "localRotation.z", [[0, -8], [T, -8]]), curve(UAR, "localRotation.z", [[0, 8], [T, 8]]),
    curve(LAL, "localRotation.x", [[0, -70], [T, -70]]), curve(LAR, "localRotation.x", [[0, -70], [T, -70]]),
]}
atk = {"name": "Attack", "length": 0.5, "loop": False, "curves": [
    curve(SP, "localRotation.y", [[0, 0], [0.15, -25], [0.3, 20], [0.5, 0]]),
    curve(SP, "localRotation.x", [[0, 5], [0.3, 15], [0.5, 5]]),
    curve(UAR, "localRotation.x", [[0, 0], [0.15, -160], [0.3, -50], [0.5, 0]]),
    curve(LAR, "localRotation.x", [[0, -20], [0.15, -40], [0.3, -5], [0.5, -20]]),
    curve(UAL, "localRotation.x", [[0, 0], [0.3, 25], [0.5, 0]]),
    curve(UAL, "localRotation.z", [[0, -6], [0.5, -6]]), curve(UAR, "localRotation.z", [[0, 6], [0.5, 6]]),
], "events": [{"time": 0.12, "key": WEAPON_ON}, {"time": 0.34, "key": WEAPON_OFF}]}
HD_ = SP + "/Head"
idle_free = {"name": "IdleFree", "length": 1.2, "loop": True, "curves": [
    curve(SP, "localRotation.x", [[0, -2], [1.2, -2]]),
    curve(UAR, "localRotation.z", [[0, 145], [0.3, 165], [0.6, 145], [0.9, 165], [1.2, 145]]),
    curve(LAR, "localRotation.z", [[0, -15], [0.3, 20], [0.6, -15], [0.9, 20], [1.2, -15]]),
    curve(LAR, "localRotation.x", [[0, 0], [1.2, 0]]),
    curve(UAL, "localRotation.z", [[0, -6], [1.2, -6]]),
    curve(LAL, "localRotation.x", [[0, -10], [1.2, -10]]),
    curve(HD_, "localRotation.z", [[0, 0], [0.6, 6], [1.2, 0]]),
    curve(ULL, "localRotation.x", [[0, 0], [1.2, 0]]), curve(ULR, "localRotation.x", [[0, 0], [1.2, 0]]),
    curve(LLL, "localRotation.x", [[0, 0], [1.2, 0]]), curve(LLR, "localRotation.x", [[0, 0], [1.2, 0]]),
]}
idle_guard = {"name": "IdleGuard", "length": 4.0, "loop": True, "curves": [
    curve(SP, "localRotation.x", [[0, -3], [2, -1], [4, -3]]),
    curve(HD_, "localRotation.y", [[0, 0], [1, 25], [2, 0], [3, -25], [4, 0]]),
    curve(UAL, "localRotation.z", [[0, -14], [4, -14]]), curve(UAR, "localRotation.z", [[0, 14], [4, 14]]),
    curve(UAL, "localRotation.x", [[0, -15], [4, -15]]), curve(UAR, "localRotation.x", [[0, -15], [4, -15]]),
    curve(LAL, "localRotation.x", [[0, -65], [4, -65]]), curve(LAR, "localRotation.x", [[0, -65], [4, -65]]),
    curve(ULL, "localRotation.z", [[0, -5], [4, -5]]), curve(ULR, "localRotation.z", [[0, 5], [4, 5]]),
    curve(ULL, "localRotation.x", [[0, 0], [4, 0]]), curve(ULR, "localRotation.x", [[0, 0], [4, 0]]),
    curve(LLL, "localRotation.x", [[0, 0], [4, 0]]), curve(LLR, "localRotation.x", [[0, 0], [4, 0]]),
]}
# Every clip writes every channel any clip animates, so a pose left by one clip (a raised
# arm) never lingers into the next.
CHANNELS = [(b, "localRotation." + a) for b in (SP, HD_, UAL, UAR, LAL, LAR, ULL, ULR, LLL, LLR) for a in "xyz"]
CHANNELS.append((P, "localPosition.y"))
REST = {(P, "localPosition.y"): 0.5}
for c in (idle, run, atk, idle_free, idle_guard):
    have = {(k["path"], k["property"]) for k in c["curves"]}
    for ch in CHANNELS:
        if ch not in have:
            v = REST.get(ch, 0)
            c["curves"].append(curve(ch[0], ch[1], [[0, v], [c["length"], v]]))
for c in (idle, run, atk, idle_free, idle_guard):
    with open(os.path.join(OUT, "Anim", c["name"] + ".anim"), 'w') as f:
        f.write(json.dumps(c, indent=1) + "\n")
ctrl = {
    "parameters": [{"name": "IsRun", "type": "bool"}, {"name": "Attack", "type": "trigger"},
                   {"name": "Turn", "type": "trigger"}, {"name": "IsWeapon", "type": "bool"},
                   {"name": "IdWeapon", "type": "int"}],
    "defaultState": "Idle",
    "states": [
        {"name": "Idle", "clip": "Characters/Anim/Idle.anim"},
        {"name": "Run", "clip": "Characters/Anim/Run.anim", "speed": 1.2},
        {"name": "Attack", "clip": "Characters/Anim/Attack.anim",
         "behaviours": [{"type": "RandomAnimationState", "_countAnimations": 1}]}],
    "transitions": [
        {"from": "any", "to": "Attack", "duration": 0.05, "conditions": [{"parameter": "Attack"}]},
        {"from": "Idle", "to": "Run", "duration": 0.1, "conditions": [{"parameter": "IsRun"}]},
        {"from": "Run", "to": "Idle", "duration": 0.15, "conditions": [{"parameter": "IsRun", "mode": "ifNot"}]},
        {"from": "Attack", "to": "Run", "exitTime": 1.0, "duration": 0.1, "conditions": [{"parameter": "IsRun"}]},
        {"from": "Attack", "to": "Idle", "exitTime": 1.0, "duration": 0.1}]}
with open(os.path.join(OUT, "Anim", "Character.controller"), 'w') as f:
    f.write(json.dumps(ctrl, indent=1) + "\n")

os.makedirs(os.path.join(OUT, "Effects"), exist_ok=True)
blood = {"name": "Blood", "components": [
    {"type": "ParticleSystem", "_duration": 1, "_looping": False, "_rate": 0, "_bursts": [{"_time": 0, "_count": 14}],
     "_lifetime": [0.8, 1.4], "_speed": [1.0, 2.2], "_size": [0.08, 0.18], "_startColor": "#8A0E0E",
     "_gravity": 0.8, "_shape": "Cone", "_shapeAngle": 35, "_space": "World",
     "_sizeOverLife": {"_keys": [[0, 1], [1, 0.6]]}}]}
dust = {"name": "LandingDust", "rotation": [-90, 0, 0], "components": [
    {"type": "ParticleSystem", "_duration": 0.6, "_looping": False, "_rate": 0, "_bursts": [{"_time": 0, "_count": 16}],
     "_lifetime": [0.5, 0.9], "_speed": [0.6, 1.4], "_size": [0.25, 0.45], "_startColor": "#E8E1D2CC",
     "_shape": "Cone", "_shapeAngle": 80, "_space": "World",
     "_sizeOverLife": {"_keys": [[0, 0.6], [1, 1.4]]}}]}
# A white puff where a blow lands (the last blow too: a death drops the ragdoll with a puff).
puff = {"name": "HitPuff", "components": [
    {"type": "ParticleSystem", "_duration": 0.4, "_looping": False, "_rate": 0, "_bursts": [{"_time": 0, "_count": 12}],
     "_lifetime": [0.3, 0.55], "_speed": [0.8, 1.8], "_size": [0.14, 0.26], "_startColor": "#FFFFFFDD",
     "_shape": "Sphere", "_space": "World",
     "_sizeOverLife": {"_keys": [[0, 0.7], [1, 1.5]]}}]}
for name, obj in (("Blood", blood), ("LandingDust", dust), ("HitPuff", puff)):
    with open(os.path.join(OUT, "Effects", name + ".prefab"), 'w') as f:
        f.write(json.dumps(obj, indent=1) + "\n")
