"""Writes the crowd's skins into assets/Resources/Skins: one DefaultSkinReward per skin (its
requirement, its look as a renderer skin and an object skin), the materials and head and body
meshes the looks use, the prop templates (hats, glasses, gloves, backpacks), and the skin
store's lists in Prefabs/DefaultSkinResourceHandler.prefab. Run from the repository root:
    python3 tools/make_skins.py
then draw the icons from the skins themselves and check the content:
    build/tools/make_skin_icons assets
    build/tools/content_check assets"""
import json, os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources")
SKINS = os.path.join(ROOT, "Skins")
for sub in ("Materials", "Meshes", "Props", "Icons"):
    os.makedirs(os.path.join(SKINS, sub), exist_ok=True)


def write(path, obj, comment=None):
    text = json.dumps(obj, indent=1)
    if comment:
        text = "// " + comment + "\n" + text
    with open(os.path.join(ROOT, path), "w") as f:
        f.write(text + "\n")


def material(name, color):
    path = "Skins/Materials/%s.mat" % name
    write(path, {"_color": color, "_lit": True})
    return path


# The figure's parts by kind (the character templates name the same kinds).
KINDS = ("Face", "Eyes", "Torso", "Gloves", "Legs")  # Gloves: the arms


def colours(skin_id, body, head, legs=None, eyes="#1A1A22"):
    """A renderer skin that names every part and only changes colours."""
    legs = legs or body
    return [{"Type": "Face", "Materials": [material(skin_id + "_head", head)]},
            {"Type": "Eyes", "Materials": [material(skin_id + "_eyes", eyes)]},
            {"Type": "Torso", "Materials": [material(skin_id + "_body", body)]},
            {"Type": "Gloves", "Materials": [material(skin_id + "_body", body)]},
            {"Type": "Legs", "Materials": [material(skin_id + "_legs", legs)]}]


def mesh(name, parts):
    path = "Skins/Meshes/%s.mesh" % name
    write(path, {"_parts": parts})
    return path


def part(prim, size, pos=(0, 0, 0), color="#FFFFFF", rot=(0, 0, 0)):
    return {"_primitive": prim, "_size": list(size), "_position": list(pos), "_rotation": list(rot),
            "_color": color}


def prop(name, parts):
    """A prop template: coloured primitive pieces around its attachment point."""
    children = []
    for i, (prim, size, pos, color, rot) in enumerate(parts):
        children.append({"name": "%s%d" % (name, i), "position": list(pos), "rotation": list(rot), "components": [
            {"type": "MeshRenderer", "_mesh": "primitive:" + prim, "_meshSize": list(size), "_color": color,
             "_lit": True}]})
    path = "Skins/Props/%s.prefab" % name
    write(path, {"name": name, "children": children})
    return path


# --- props (at the head's top, in front of the eyes, on the back, in each hand) ---
TOP_HAT = prop("TopHat", [("cylinder", (0.36, 0.03, 0.36), (0, 0.0, 0), "#20222A", (0, 0, 0)),
                          ("cylinder", (0.24, 0.24, 0.24), (0, 0.12, 0), "#20222A", (0, 0, 0)),
                          ("cylinder", (0.245, 0.05, 0.245), (0, 0.03, 0), "#C8383B", (0, 0, 0))])
PARTY_HAT = prop("PartyHat", [("cone", (0.2, 0.3, 0.2), (0, -0.03, 0), "#FF4FA3", (0, 0, 0)),  # a cone stands on its base
                              ("sphere", (0.08, 0.08, 0.08), (0, 0.27, 0), "#FFE14F", (0, 0, 0))])
EXPLORER_HAT = prop("ExplorerHat", [("cylinder", (0.5, 0.03, 0.5), (0, -0.02, 0), "#C9A66B", (0, 0, 0)),
                                    ("sphere", (0.34, 0.2, 0.34), (0, 0.03, 0), "#C9A66B", (0, 0, 0)),
                                    ("cylinder", (0.345, 0.04, 0.345), (0, 0.0, 0), "#6B4A2B", (0, 0, 0))])
CROWN = prop("Crown", [("cylinder", (0.26, 0.08, 0.26), (0, 0.02, 0), "#FFC83A", (0, 0, 0))] + [
    ("cone", (0.06, 0.1, 0.06), (0.1 * x, 0.05, 0.1 * z), "#FFC83A", (0, 0, 0))
    for x, z in ((1, 0), (-1, 0), (0, 1), (0, -1))])
SHADES = prop("Shades", [("box", (0.13, 0.07, 0.03), (-0.075, 0, 0.0), "#111318", (0, 0, 0)),
                         ("box", (0.13, 0.07, 0.03), (0.075, 0, 0.0), "#111318", (0, 0, 0)),
                         ("box", (0.36, 0.02, 0.02), (0, 0.03, 0.0), "#111318", (0, 0, 0))])
# A headband around the forehead (the hat point is on top of the head) with its ends at the back.
MASK = prop("NinjaBand", [("cylinder", (0.41, 0.06, 0.41), (0, -0.13, 0), "#D23C3C", (0, 0, 0)),
                          ("box", (0.04, 0.16, 0.02), (0.05, -0.2, -0.21), "#D23C3C", (20, 0, 0)),
                          ("box", (0.04, 0.14, 0.02), (-0.03, -0.2, -0.21), "#D23C3C", (25, 0, 10))])
BACKPACK = prop("Backpack", [("box", (0.3, 0.34, 0.16), (0, 0, -0.06), "#E07A2E", (0, 0, 0)),
                             ("box", (0.24, 0.12, 0.06), (0, -0.06, -0.16), "#B85A1C", (0, 0, 0)),
                             ("cylinder", (0.1, 0.3, 0.1), (0, 0.22, -0.06), "#6B4A2B", (0, 0, 90))])
JETPACK = prop("Jetpack", [("cylinder", (0.13, 0.34, 0.13), (-0.08, 0, -0.06), "#B8C0CC", (0, 0, 0)),
                           ("cylinder", (0.13, 0.34, 0.13), (0.08, 0, -0.06), "#B8C0CC", (0, 0, 0)),
                           ("cone", (0.1, 0.12, 0.1), (-0.08, -0.22, -0.06), "#FF8A2E", (180, 0, 0)),
                           ("cone", (0.1, 0.12, 0.1), (0.08, -0.22, -0.06), "#FF8A2E", (180, 0, 0))])
GLOVE_L = prop("BoxingGloveL", [("sphere", (0.17, 0.17, 0.19), (0, 0, 0), "#D8262B", (0, 0, 0)),
                                ("cylinder", (0.13, 0.06, 0.13), (0, 0.08, -0.02), "#F4F4F4", (0, 0, 0))])
GLOVE_R = prop("BoxingGloveR", [("sphere", (0.17, 0.17, 0.19), (0, 0, 0), "#D8262B", (0, 0, 0)),
                                ("cylinder", (0.13, 0.06, 0.13), (0, 0.08, -0.02), "#F4F4F4", (0, 0, 0))])


def props(**kinds):
    return [{"Type": kind, "SkinTemplate": path} for kind, path in kinds.items()]


# --- shape skins: other meshes for the head or the body (vertex colours, white materials) ---
ROBOT_HEAD = mesh("RobotHead", [part("box", (0.34, 0.3, 0.32), (0, 0.01, 0), "#A9C1EE"),
                                part("box", (0.26, 0.08, 0.02), (0, 0.02, 0.17), "#2BD1FF"),
                                part("cylinder", (0.03, 0.12, 0.03), (0, 0.21, 0), "#5D6673"),
                                part("sphere", (0.07, 0.07, 0.07), (0, 0.28, 0), "#FF4D4D")])
ROBOT_BODY = mesh("RobotBody", [part("box", (0.36, 0.4, 0.28), (0, -0.01, 0), "#6F8CC8"),
                                part("box", (0.16, 0.12, 0.02), (0, 0.06, 0.14), "#FFD23A")])
ALIEN_HEAD = mesh("AlienHead", [part("sphere", (0.4, 0.48, 0.4), (0, 0.04, 0), "#7BE36A"),
                                part("sphere", (0.13, 0.07, 0.04), (-0.085, 0.04, 0.18), "#101216", (0, 0, -20)),
                                part("sphere", (0.13, 0.07, 0.04), (0.085, 0.04, 0.18), "#101216", (0, 0, 20)),
                                part("cylinder", (0.02, 0.16, 0.02), (-0.08, 0.3, 0), "#4FA63F", (0, 0, 20)),
                                part("cylinder", (0.02, 0.16, 0.02), (0.08, 0.3, 0), "#4FA63F", (0, 0, -20)),
                                part("sphere", (0.06, 0.06, 0.06), (-0.11, 0.38, 0), "#FFE14F"),
                                part("sphere", (0.06, 0.06, 0.06), (0.11, 0.38, 0), "#FFE14F")])
PUMPKIN_HEAD = mesh("PumpkinHead", [part("sphere", (0.44, 0.36, 0.4), (0, 0, 0), "#FF8A1E")] + [
    part("sphere", (0.16, 0.35, 0.38), (0.13 * x, 0, 0), "#F07A12") for x in (-1, 1)] + [
    part("cylinder", (0.05, 0.1, 0.05), (0, 0.2, 0), "#3F7A2A"),
    part("cone", (0.07, 0.07, 0.03), (-0.08, 0.04, 0.19), "#3A1E08", (90, 0, 0)),
    part("cone", (0.07, 0.07, 0.03), (0.08, 0.04, 0.19), "#3A1E08", (90, 0, 0)),
    part("box", (0.18, 0.04, 0.03), (0, -0.07, 0.19), "#3A1E08")])
SNOW_BODY = mesh("SnowBody", [part("sphere", (0.42, 0.42, 0.36), (0, 0.02, 0), "#F4F8FF"),
                              part("sphere", (0.05, 0.05, 0.03), (0, 0.1, 0.17), "#22252B"),
                              part("sphere", (0.05, 0.05, 0.03), (0, -0.02, 0.18), "#22252B")])
WHITE = material("white", "#FFFFFF")


def shape(skin_id, body, legs, face_mesh=None, torso_mesh=None, eyes_hidden=False, head="#FFFFFF"):
    """A renderer skin with other meshes: parts with a mesh draw their vertex colours."""
    out = []
    face = {"Type": "Face", "Materials": [WHITE if face_mesh else material(skin_id + "_head", head)]}
    if face_mesh: face["Mesh"] = face_mesh
    out.append(face)
    if not eyes_hidden:
        out.append({"Type": "Eyes", "Materials": [material(skin_id + "_eyes", "#1A1A22")]})
    torso = {"Type": "Torso", "Materials": [WHITE if torso_mesh else material(skin_id + "_body", body)]}
    if torso_mesh: torso["Mesh"] = torso_mesh
    out.append(torso)
    out.append({"Type": "Gloves", "Materials": [material(skin_id + "_body", body)]})
    out.append({"Type": "Legs", "Materials": [material(skin_id + "_legs", legs)]})
    return out


def req(kind, value=0):
    return [{"Type": kind, "Value": value}]


# id, name, requirement, renderer skin, object skin. The cheapest coin skin is within reach
# after the first five levels (about 490 coins), the dearest after a few dozen.
SKIN_LIST = [
    ("classic", "Classic", req("None"), [], []),
    ("mint", "Mint", req("MainCurrency", 450), colours("mint", "#2BC98A", "#5FE0AD"), []),
    ("sunset", "Sunset", req("MainCurrency", 550), colours("sunset", "#FF8A2E", "#FFB066", "#D9602A"), []),
    ("violet", "Violet", req("MainCurrency", 650), colours("violet", "#8A4FFF", "#AE84FF", "#5E2FC4"), []),
    ("candy", "Candy", req("MainCurrency", 750), colours("candy", "#FF6FB5", "#FFA3D1", "#FFFFFF"), []),
    ("snow", "Snow", req("MainCurrency", 800), colours("snow", "#BFE6FF", "#E4F5FF", "#5FA8E8"), []),
    ("bee", "Bee", req("MainCurrency", 900), colours("bee", "#FFD21F", "#FFE36B", "#22252B"), []),
    ("ninja", "Ninja", req("MainCurrency", 1000), colours("ninja", "#2A2D36", "#3A3E4A", "#1E2027", "#F4F4F4"),
     props(Hat=MASK)),
    ("gold", "Gold", req("Ads", 3), colours("gold", "#E8B526", "#F7D35C", "#C79410"), props(Hat=CROWN)),
    ("robot", "Robot", req("MainCurrency", 1200), shape("robot", "#7D98D0", "#4A5D8A", ROBOT_HEAD, ROBOT_BODY, True),
     props(Kit=JETPACK)),
    ("alien", "Alien", req("PercentProgress", 100), shape("alien", "#5FC44F", "#3F8F35", ALIEN_HEAD, None, True), []),
    ("pumpkin", "Pumpkin", req("PercentProgress", 100),
     shape("pumpkin", "#6B3FA0", "#3A2A5A", PUMPKIN_HEAD, None, True), []),
    ("snowman", "Snowman", req("Ads", 2), shape("snowman", "#F4F8FF", "#DDE8F7", None, SNOW_BODY, False, "#FFFFFF"),
     props(Hat=TOP_HAT)),
    ("tophat", "Top Hat", req("MainCurrency", 400), [], props(Hat=TOP_HAT)),
    ("shades", "Shades", req("MainCurrency", 500), [], props(Eyes=SHADES)),
    ("boxer", "Boxer", req("MainCurrency", 600), [], props(GloveLeft=GLOVE_L, GloveRight=GLOVE_R)),
    ("hiker", "Hiker", req("MainCurrency", 700), [], props(Kit=BACKPACK)),
    ("party", "Party", req("Ads", 2), [], props(Hat=PARTY_HAT, Eyes=SHADES)),
    ("explorer", "Explorer", req("PercentProgress", 100), colours("explorer", "#C9A66B", "#F2C9A0", "#6B5A3A"),
     props(Hat=EXPLORER_HAT, Kit=BACKPACK)),
]

paths = []
for skin_id, name, requirement, renderer, objects in SKIN_LIST:
    path = "Skins/%s.asset" % name.replace(" ", "")
    asset = {"type": "DefaultSkinReward",
             "_skin": {"SkinId": skin_id, "Progress": {"Type": "MainCurrency", "Value": 0}},
             "_skinName": name, "_weight": 1, "_skinGetInfos": requirement,
             "_sprite": "Skins/Icons/%s.png" % skin_id, "_inactiveSprite": "Skins/Icons/%s_locked.png" % skin_id,
             "_skinInfo": {"SkinElements": renderer}, "_objectSkinInfo": {"SkinElements": objects}}
    comment = ("The look every player owns and starts in: the crowd's own blue." if skin_id == "classic"
               else "Made by tools/make_skins.py; edit there.")
    write(path, asset, comment)
    paths.append((skin_id, path, requirement[0]["Type"]))

store = {"name": "DefaultSkinResourceHandler", "components": [{
    "type": "DefaultSkinResourceHandler",
    "_defaultSkins": [p for i, p, t in paths if t == "None"],
    "_availableSkins": [p for i, p, t in paths],
    "_availableProgressSkins": [p for i, p, t in paths if t == "PercentProgress"]}]}
write("Prefabs/DefaultSkinResourceHandler.prefab", store,
      "The crowd's skin store: the skins every player owns, every skin of the store and the skins that "
      "level progress can win. Made by tools/make_skins.py.")
# The shop's random unlock: 500 coins, 250 more for every skin opened through it before.
write("Skins/RandomUnlockPrice.asset", {"type": "SpendMainCurrencySettings", "_mainCurrencyValue": 500,
                                        "_increaseDeltaValue": 250}, "Made by tools/make_skins.py.")
# The win screen's progress: a fifth of the bar per win.
write("Skins/ProgressSkinSettings.asset", {"type": "ProgressSkinSettings", "ProgressForAdd": 20,
                                           "ProgressTextFormat": "{0}%",
                                           "AddProgressAdPlacement": "add_skin_progress_screen",
                                           "AddSkinAdPlacement": "add_skin_screen"}, "Made by tools/make_skins.py.")
print("%d skins" % len(paths))
