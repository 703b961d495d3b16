#!/usr/bin/env python3
# Writes the set-dressing props (assets/Resources/Props/*.prefab): crates, barrels, fences,
# plants and lamps, each a few low-poly primitives in flat colours. They carry no colliders:
# the levels stand them outside the outer walls, where the crowd never goes. Run from anywhere:
#   python3 tools/make_props.py <repository root>
import json, os, sys

ROOT = sys.argv[1]
OUT = os.path.join(ROOT, 'assets/Resources/Props')

def part(name, prim, size, color, pos=(0, 0, 0), rot=None, segments=None, lit=True):
    comp = {"type": "MeshRenderer", "_mesh": "primitive:" + prim, "_meshSize": list(size), "_color": color}
    if segments: comp["_meshSegments"] = segments
    if not lit: comp["_lit"] = False
    n = {"name": name, "position": [round(v, 3) for v in pos], "components": [comp]}
    if rot: n["rotation"] = list(rot)
    return n

def write(name, comment, children, shadow=None):
    comps = [{"type": "BlobShadow", "_radius": shadow}] if shadow else []
    root = {"name": name, "components": comps, "children": children}
    text = json.dumps(root, indent=1)
    lines = ''.join('  // ' + c + '\n' for c in comment)
    os.makedirs(OUT, exist_ok=True)
    open(os.path.join(OUT, name + '.prefab'), 'w').write('{\n' + lines + text[2:] + '\n')

# A wooden crate: the box, and darker slats across each side face.
wood, slat = "#C8924E", "#8E5E2E"
crate = [part("Box", "box", (1, 1, 1), wood, (0, 0.5, 0))]
for i, (x, z, sx, sz) in enumerate(((0, -0.51, 1.02, 0.02), (0, 0.51, 1.02, 0.02), (-0.51, 0, 0.02, 1.02), (0.51, 0, 0.02, 1.02))):
    crate.append(part("SlatTop%d" % i, "box", (sx, 0.14, sz), slat, (x, 0.86, z)))
    crate.append(part("SlatLow%d" % i, "box", (sx, 0.14, sz), slat, (x, 0.14, z)))
crate.append(part("Lid", "box", (1.02, 0.04, 1.02), slat, (0, 1.0, 0)))
write("Crate", ["A wooden crate, 1 m on a side, slats round its top and bottom."], crate, shadow=0.7)

# A barrel: ten sides, two darker hoops and a lid.
barrel = [part("Body", "cylinder", (0.8, 1.1, 0.8), "#D8553A", (0, 0.55, 0), segments=10),
          part("HoopLow", "cylinder", (0.84, 0.08, 0.84), "#5A3A2A", (0, 0.25, 0), segments=10),
          part("HoopHigh", "cylinder", (0.84, 0.08, 0.84), "#5A3A2A", (0, 0.85, 0), segments=10),
          part("Lid", "cylinder", (0.7, 0.04, 0.7), "#B8432C", (0, 1.11, 0), segments=10)]
write("Barrel", ["A red oil barrel, 1.1 m tall, with two hoops."], barrel, shadow=0.5)

# A fence panel 3 m long: two posts, two rails, pickets between.
fence = [part("PostL", "box", (0.16, 1.1, 0.16), "#F2F2EA", (-1.5, 0.55, 0)),
         part("PostR", "box", (0.16, 1.1, 0.16), "#F2F2EA", (1.5, 0.55, 0)),
         part("RailLow", "box", (3, 0.1, 0.06), "#E2E2D8", (0, 0.35, 0)),
         part("RailHigh", "box", (3, 0.1, 0.06), "#E2E2D8", (0, 0.8, 0))]
for i in range(7):
    fence.append(part("Picket%d" % i, "box", (0.14, 0.95, 0.04), "#F7F7F0", (-1.2 + i * 0.4, 0.48, 0.05)))
write("Fence", ["A white picket fence panel, 3 m along x."], fence)

# A potted plant: a pot and three stacked low-poly cones of leaves.
plant = [part("Pot", "cylinder", (0.6, 0.5, 0.6), "#C8643C", (0, 0.25, 0), segments=8),
         part("LeavesLow", "cone", (1.1, 0.8, 1.1), "#3FA34D", (0, 0.85, 0), segments=7),
         part("LeavesMid", "cone", (0.85, 0.7, 0.85), "#4DBA5A", (0, 1.25, 0), segments=7),
         part("LeavesTop", "cone", (0.55, 0.6, 0.55), "#5ED06A", (0, 1.6, 0), segments=7)]
write("Plant", ["A little fir in a clay pot, about 1.9 m tall."], plant, shadow=0.45)

# A street lamp: a pole, an arm and a glowing head that light and fog do not dim.
lamp = [part("Base", "cylinder", (0.4, 0.2, 0.4), "#3C4452", (0, 0.1, 0), segments=8),
        part("Pole", "cylinder", (0.14, 3.2, 0.14), "#4A5466", (0, 1.7, 0), segments=8),
        part("Arm", "box", (0.7, 0.1, 0.1), "#4A5466", (0.3, 3.25, 0)),
        part("Head", "box", (0.45, 0.18, 0.3), "#3C4452", (0.6, 3.2, 0)),
        part("Bulb", "box", (0.34, 0.06, 0.22), "#FFF2B0", (0.6, 3.1, 0), lit=False)]
write("Lamp", ["A street lamp, 3.3 m tall, its head reaching 0.6 m along x."], lamp, shadow=0.3)
print("props written to", OUT)
