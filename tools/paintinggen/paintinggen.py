#!/usr/bin/env python3
"""paintinggen OUTDIR: writes the Painting demo's content into OUTDIR (assets/ in the tree): the
stickman's flat mesh (inside the scene, on its mesh collider), its stencil and outline pictures,
the round brush picture and asset, and the scene. The committed files are this program's output;
a test runs it again and compares the bytes, so change the stickman or the scene here.

The stickman lives in texture space: its parts are segments of a thickness and a head disc over
the unit square (u right, v up); the mesh, the stencil and the outline are all cut from the same
shapes, so paint the stencil lets through lands on the mesh and the outline follows its edge."""

import json
import math
import os
import struct
import sys
import zlib

SIDE = 256  # the stencil's, the outline's and the painted texture's side
WORLD = 4.5  # the unit square's side in the scene

HEAD = ((0.5, 0.82), 0.085)
LIMBS = [  # (from, to, thickness)
    ((0.5, 0.72), (0.5, 0.45), 0.085),  # body
    ((0.5, 0.68), (0.3, 0.5), 0.055),  # left arm
    ((0.5, 0.68), (0.7, 0.5), 0.055),  # right arm
    ((0.5, 0.46), (0.37, 0.13), 0.065),  # left leg
    ((0.5, 0.46), (0.63, 0.13), 0.065),  # right leg
]
OUTLINE_WIDTH = 2.5 / SIDE
OUTLINE_COLOUR = (30, 30, 40)


def segment_distance(p, a, b):
    ax, ay = a
    bx, by = b
    px, py = p
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def depth(p):
    """How far inside the stickman p lies (negative outside)."""
    (cx, cy), r = HEAD
    best = r - math.hypot(p[0] - cx, p[1] - cy)
    for a, b, w in LIMBS:
        best = max(best, w / 2 - segment_distance(p, a, b))
    return best


def png(width, height, rows):
    """rows: top row first, each a bytes of RGBA."""
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def pictures():
    stencil, outline = [], []
    for row in range(SIDE):
        y = SIDE - 1 - row  # files go top row first
        s, o = bytearray(), bytearray()
        for x in range(SIDE):
            d = depth(((x + 0.5) / SIDE, (y + 0.5) / SIDE))
            s += bytes((255, 255, 255, 255)) if d >= 0 else bytes((0, 0, 0, 255))
            edge = max(0.0, 1.0 - abs(d) / OUTLINE_WIDTH)
            o += bytes(OUTLINE_COLOUR + (int(round(255 * edge)),))
        stencil.append(bytes(s))
        outline.append(bytes(o))
    return png(SIDE, SIDE, stencil), png(SIDE, SIDE, outline)


def brush():
    n = 32
    rows = []
    for row in range(n):
        r = bytearray()
        for x in range(n):
            d = math.hypot((x + 0.5) / n - 0.5, (row + 0.5) / n - 0.5) * 2
            a = max(0.0, min(1.0, (1.0 - d) * 2.5))
            r += bytes((255, 255, 255, int(round(255 * a))))
        rows.append(bytes(r))
    return png(n, n, rows)


def polygon_disc(centre, radius, segments=24):
    return [(centre[0] + radius * math.cos(2 * math.pi * k / segments), centre[1] + radius * math.sin(2 * math.pi * k / segments))
            for k in range(segments)]


def mesh():
    """Flat triangles over the stickman's shapes, facing up (+y), uv = the unit square."""
    vertices, uv, triangles = [], [], []

    def add_fan(points):
        base = len(vertices)
        for u, v in points:
            vertices.append([round((u - 0.5) * WORLD, 5), 0, round((v - 0.5) * WORLD, 5)])
            uv.append([round(u, 5), round(v, 5)])
        for k in range(1, len(points) - 1):
            # Clockwise in (x, z): the face looks up.
            triangles.extend([base, base + k + 1, base + k])

    (c, r) = HEAD
    add_fan(polygon_disc(c, r))
    for a, b, w in LIMBS:
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy)
        nx, ny = -dy / length * w / 2, dx / length * w / 2
        quad = [(a[0] + nx, a[1] + ny), (a[0] - nx, a[1] - ny), (b[0] - nx, b[1] - ny), (b[0] + nx, b[1] + ny)]
        # Counter-clockwise in (u, v) whichever way the limb points.
        area = sum(quad[i][0] * quad[(i + 1) % 4][1] - quad[(i + 1) % 4][0] * quad[i][1] for i in range(4))
        add_fan(quad if area > 0 else quad[::-1])
        for end in (a, b):
            add_fan(polygon_disc(end, w / 2, 12))
    return {"vertices": vertices, "normals": [[0, 1, 0]] * len(vertices), "uv": uv, "triangles": triangles}


def rect(anchor, size, position):
    return {"type": "RectTransform", "fields": {"anchorMin": anchor, "anchorMax": anchor, "pivot": [0.5, 0.5],
                                                 "sizeDelta": size, "anchoredPosition": position}}


def button(name, text, x):
    return {"name": name, "transform": rect([0.5, 0], [380, 140], [x, 150]),
            "components": [{"type": "Image", "fields": {"color": [1, 1, 1, 1], "raycastTarget": True, "sprite": "SlotBackground"}},
                           {"type": "Button"}],
            "children": [{"name": "Label", "transform": rect([0.5, 0.5], [340, 110], [0, 0]),
                          "components": [{"type": "TextLabel", "fields": {
                              "text": text, "fontSize": 60, "color": [0.09, 0.08, 0.12, 1],
                              "horizontalAlignment": 1, "verticalAlignment": 1, "wordWrap": False}}]}]}


def scene():
    linear = [[0, 0, 1, 1], [1, 1, 1, 1]]
    painter = {"type": "PaintingController", "fields": {
        "_meshRendererReference": {"component": "Stickman:MeshRenderer"},
        "_isTakeUserInput": True, "_initializeOnStart": False, "_initialColor": [1, 1, 1, 1],
        "_paintableTextureSize": SIDE, "_useStencilColorBuffer": True, "_stencilThreshold": 0.5,
        "_useDistanceBlend": True, "_distanceBlendingCurve": [[0, 0.2, 0, 0], [1, 1, 0, 0]],
        "_paintBrush": {"asset": "RoundBrush"}, "_brushColor": [0.9, 0.25, 0.2, 1], "_brushSize": 0.07,
        "_durationCurve": linear, "_durationForColor": 0.4}}
    shooter = {"type": "PaintShooter", "fields": {
        "_paintingController": {"component": "Stickman:PaintingController"},
        "_maxProgression": 1, "_durationForTransition": 1.6, "_paintShootingInterval": 0.0167,
        "_colorGradient": {"colorKeys": [{"color": [0.2, 0.4, 0.95], "time": 0}, {"color": [0.25, 0.85, 0.45], "time": 1}],
                           "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 1, "time": 1}]},
        "_distortionOnX": 0.02, "_curveForDistortionOnUVX": [[0, 1], [1, 1]],
        "_curveForDistortionOnUVY": [[0, 1], [1, 1]], "_brushSize": 0.06, "_curveForBrushSize": [[0, 0.6], [0.5, 1.2], [1, 0.6]]}}
    demo = {"type": "PaintingDemo", "fields": {
        "_paintingController": {"component": "Stickman:PaintingController"},
        "_paintableMesh": {"component": "Stickman:PaintableMesh"},
        "_paintShooter": {"component": "Stickman:PaintShooter"},
        "_meshFilter": {"component": "Stickman:MeshFilter"},
        "_meshCollider": {"component": "Stickman:MeshCollider"},
        "_saveButton": {"component": "Canvas/UIBSave:Button"},
        "_loadButton": {"component": "Canvas/UIBLoad:Button"},
        "_saveName": "Painting",
        "_shots": [[0.5, 0.9], [0.45, 0.7], [0.55, 0.7]],
        "_shotColors": [[0.2, 0.4, 0.95, 1], [0.95, 0.7, 0.15, 1], [0.6, 0.3, 0.85, 1]],
        "_pauseBetweenShots": 0.8}}
    return {"objects": [
        {"template": "MainCamera", "position": [0, 5.6, -0.35], "rotation": [90, 0, 0],
         "overrides": [{"component": "Camera", "fields": {"backgroundColor": [0.16, 0.19, 0.25, 1]}}]},
        {"name": "Card", "position": [0, -0.02, 0], "scale": [0.5, 1, 0.5],
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "Plane", "color": [0.78, 0.8, 0.84, 1]}}]},
        {"name": "Stickman", "components": [
            {"type": "MeshCollider", "fields": {"mesh": mesh()}},
            {"type": "MeshFilter"},
            {"type": "MeshRenderer", "fields": {"color": [1, 1, 1, 1]}},
            {"type": "PaintableMesh", "fields": {"_meshDatas": [
                {"_cutoutMesh": {"object": "Stickman"}, "_outlineTexture": "StickmanOutline", "_stencilTexture": "StickmanStencil"}]}},
            painter, shooter, demo]},
        {"name": "EventSystem", "components": [{"type": "EventSystem", "fields": {"dragThreshold": 10}}]},
        {"name": "Canvas", "transform": {"type": "RectTransform", "fields": {
            "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}},
         "components": [{"type": "Canvas", "fields": {"renderMode": 1, "sortingOrder": 0, "planeDistance": 0.5}},
                        {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1}}],
         "children": [button("UIBSave", "SAVE", -220), button("UIBLoad", "LOAD", 220)]},
    ]}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: paintinggen OUTDIR")
    out = sys.argv[1]
    stencil, outline = pictures()
    write(os.path.join(out, "textures", "StickmanStencil.png"), stencil)
    write(os.path.join(out, "textures", "StickmanOutline.png"), outline)
    write(os.path.join(out, "textures", "RoundBrush.png"), brush())
    write(os.path.join(out, "data", "painting", "RoundBrush.json"),
          (json.dumps({"type": "PaintBrush", "fields": {"_paintBrushTexture": "RoundBrush"}}) + "\n").encode())
    write(os.path.join(out, "scenes", "Painting.json"), (json.dumps(scene(), separators=(",", ":")) + "\n").encode())


if __name__ == "__main__":
    main()
