#!/usr/bin/env python3
"""runnergen OUTDIR: writes the EvolutionRunner demo level as content into OUTDIR (assets/ in
the tree): the scene, the templates of its gate pair, collector and obstacle, and the
parameter assets its generators pick from. The committed files are this program's output; a
test runs it again and compares the bytes, so change the level here, never the files.

The level: a path-choice section (two gates, "A" and "B") leads onto one of two Bézier paths
that bend apart and meet again; on each, generators lay out five gate pairs, collectors
between them and a few obstacles; the last stretch of both is the multiplier area, marked
x1 to x5 on the floor. Props beside the track hover and spin; the runner grows from a child
into an adult and an elder as its age passes 6 and 16 years."""

import json
import os
import sys

PLAYER_TAG = "Player"
RUN_SPEED = 8.0
STRAFE_VELOCITY = 0.6      # sideways units per pixel of drag per second
MAX_STRAFE = 2.4
CHOICE_AREA = 1.0          # sideways reach in the path choice, carried into the run
CHOICE_END_Z = 18.0
MULTIPLIER_START = 0.75
MULTIPLIER_END = 0.97
MAX_MULTIPLIER = 5
DECREASING_RATE_DAYS = 1500.0  # age spent per second inside the multiplier area

# Parameter assets: name -> (kind, operation, unit, [low, high], colour for gates)
ADD, SUB, MUL, DIV = 0, 1, 2, 3
DAYS, MONTHS, YEARS = 0, 1, 2
PARAMETERS = {
    "RunnerGateAddYears": ("GateParameter", ADD, YEARS, [2, 6], [0.2, 0.75, 0.35, 1]),
    "RunnerGateAddMonths": ("GateParameter", ADD, MONTHS, [6, 12], [0.2, 0.6, 0.8, 1]),
    "RunnerGateSubstractYears": ("GateParameter", SUB, YEARS, [1, 5], [0.85, 0.25, 0.22, 1]),
    "RunnerGateMultiply": ("GateParameter", MUL, YEARS, [2, 3], [0.95, 0.75, 0.2, 1]),
    "RunnerGateDivide": ("GateParameter", DIV, YEARS, [2, 3], [0.6, 0.3, 0.8, 1]),
    "RunnerCollectorAddMonths": ("CollectorParameter", ADD, MONTHS, [2, 6], None),
    "RunnerCollectorAddDays": ("CollectorParameter", ADD, DAYS, [10, 40], None),
    "RunnerObstacleSubstractYears": ("ObstacleParameter", SUB, YEARS, [1, 3], None),
}
GATES = ["RunnerGateAddYears", "RunnerGateAddMonths", "RunnerGateSubstractYears", "RunnerGateMultiply",
         "RunnerGateDivide"]
COLLECTORS = ["RunnerCollectorAddMonths", "RunnerCollectorAddDays"]
OBSTACLES = ["RunnerObstacleSubstractYears"]


def tag(value):
    return {"UseConstant": True, "ConstantValue": value}


def asset(name):
    return {"asset": name}


def comp(path):
    return {"component": path}


def obj(path):
    return {"object": path}


def parameter_asset(kind, operation, unit, value_range, colour):
    fields = {"_arithmeticMathOperation": operation, "_evolutionUnit": unit,
              "_valueRange": {"UseConstant": True, "ConstantValue": value_range, "min": 0, "max": 100}}
    if colour is not None:
        fields["_gateColor"] = colour
    return {"type": kind, "fields": fields}


def world_label(name, text, position, size, font, colour=(1, 1, 1, 1)):
    """A world-space canvas 100 units to the metre carrying one centred label, read from behind the runner."""
    return {
        "name": name, "position": position, "scale": [0.01, 0.01, 0.01],
        "transform": {"type": "RectTransform", "fields": {
            "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
            "sizeDelta": size, "anchoredPosition": [0, 0]}},
        "components": [{"type": "Canvas", "fields": {"renderMode": 2}}],
        "children": [{
            "name": "Text",
            "transform": {"type": "RectTransform", "fields": {
                "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [0, 0],
                "anchoredPosition": [0, 0]}},
            "components": [{"type": "TextLabel", "fields": {
                "text": text, "fontSize": font, "color": list(colour), "horizontalAlignment": 1,
                "verticalAlignment": 1, "wordWrap": False}}]}],
    }


def gate(root, name, x):
    return {
        "name": name, "position": [x, 0, 0],
        "components": [
            {"type": "BoxCollider", "fields": {"size": [2.1, 2.4, 0.3], "center": [0, 1.2, 0], "isTrigger": True}},
            {"type": "OnTriggerEventListener"},
            {"type": "RunnerGate", "fields": {
                "_filteredTag": tag(PLAYER_TAG),
                "_gateBackground": comp(f"{root}/{name}/Panel:MeshRenderer"),
                "_gateText": comp(f"{root}/{name}/Label/Text:TextLabel")}},
        ],
        "children": [
            {"name": "Panel", "position": [0, 1.2, 0], "scale": [2.1, 2.4, 0.08],
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cube", "color": [1, 1, 1, 0.8]}}]},
            world_label("Label", "", [0, 1.3, -0.1], [200, 200], 64),
        ],
    }


def gate_pair_template():
    root = "RunnerGatePair"
    return {"root": {
        "name": root,
        "components": [{"type": "ObjectPositionOnPath"}],
        "children": [gate(root, "Left", -1.5), gate(root, "Right", 1.5)],
    }}


def hovering(root, visual, height, spin):
    return [
        {"type": "Levitation", "fields": {
            "_isInitializedOnAwake": True, "_levitatingObject": obj(f"{root}/{visual}"),
            "_levitationVelocity": [0, 3, 0], "_acceleration": 6, "_deceleration": 6,
            "_startingOffsetForLevitation": [0, height, 0], "_levitationLowerAplitude": [0, 0, 0],
            "_levitationUpperAmplitude": [0, 0.35, 0]}},
        {"type": "Rotation", "fields": {
            "_isInitializedOnAwake": True, "_rotatingObject": obj(f"{root}/{visual}"),
            "_angulerVelocity": spin, "_angulerAcceleration": 400, "_angulerDeceleration": 400}},
    ]


def collector_template():
    root = "RunnerCollector"
    return {"root": {
        "name": root,
        "components": [
            {"type": "SphereCollider", "fields": {"radius": 0.5, "center": [0, 0.8, 0], "isTrigger": True}},
            {"type": "OnTriggerEventListener"},
            {"type": "RunnerCollector", "fields": {"_filteredTag": tag(PLAYER_TAG), "_visual": obj(f"{root}/Visual")}},
            {"type": "ObjectPositionOnPath"},
        ] + hovering(root, "Visual", 0.6, [0, 140, 0]),
        "children": [{
            "name": "Visual", "position": [0, 0.6, 0],
            "children": [{"name": "Gem", "rotation": [45, 0, 45], "scale": [0.4, 0.4, 0.4],
                          "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cube",
                                                                             "color": [0.3, 0.9, 0.55, 1]}}]}]}],
    }}


def obstacle_template():
    root = "RunnerObstacle"
    return {"root": {
        "name": root,
        "components": [
            {"type": "BoxCollider", "fields": {"size": [1.4, 1, 0.8], "center": [0, 0.5, 0], "isTrigger": True}},
            {"type": "OnTriggerEventListener"},
            {"type": "RunnerObstacle", "fields": {"_filteredTag": tag(PLAYER_TAG), "_visual": obj(f"{root}/Visual")}},
            {"type": "ObjectPositionOnPath"},
        ],
        "children": [{
            "name": "Visual",
            "children": [
                {"name": "Block", "position": [0, 0.45, 0], "scale": [1.4, 0.9, 0.8],
                 "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cube", "color": [0.55, 0.12, 0.12, 1]}}]},
                {"name": "Spikes", "position": [0, 1.0, 0], "rotation": [0, 0, 90], "scale": [0.25, 0.7, 0.25],
                 "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cylinder", "color": [0.8, 0.8, 0.8, 1]}}]},
            ]}],
    }}


def path_points(side):
    """The control chain of one path (side -1 left, +1 right): a bend out, a bend back, a
    straight to the end, where both paths run on the same line through the multiplier area."""
    s = side * 4.0
    z0 = CHOICE_END_Z
    return [[0, 0, z0], [0, 0, z0 + 12], [s, 0, z0 + 14], [s, 0, z0 + 30],
            [s, 0, z0 + 46], [0, 0, z0 + 56], [0, 0, z0 + 72],
            [0, 0, z0 + 88], [0, 0, z0 + 104], [0, 0, z0 + 120]]


def generator(name, path, kind, template, field, parameters, initial, destination, delta, horizontal, offset):
    return {
        "name": name,
        "components": [
            {"type": "ObjectPlacementOnPath", "fields": {
                "_pathReference": comp(f"{path}:BezierPath"), "_placingObject": [asset(template)],
                "_initialOffset": initial, "_destinationOffset": destination, "_distanceDelta": delta,
                "_horizontalOffset": horizontal, "_verticalOffset": 0, "_positionOffset": offset}},
            {"type": kind, "fields": {field: [asset(p) for p in parameters]}},
        ],
    }


def choice_gate(name, x, path, text, colour):
    return {
        "name": name, "position": [x, 0, CHOICE_END_Z - 3],
        "components": [
            {"type": "BoxCollider", "fields": {"size": [1.9, 2.4, 0.3], "center": [0, 1.2, 0], "isTrigger": True}},
            {"type": "OnTriggerEventListener"},
            {"type": "EvolutionPathChoiceGate", "fields": {"_pathReference": comp(f"{path}:BezierPath")}},
        ],
        "children": [
            {"name": "Panel", "position": [0, 1.2, 0], "scale": [1.9, 2.4, 0.08],
             "components": [{"type": "MeshRenderer", "fields": {"mesh": "Cube", "color": colour}}]},
            world_label("Label", text, [0, 1.3, -0.1], [240, 200], 72),
        ],
    }


def multiplier_marks():
    """Floor stripes x1..x5 over the area, on the common straight of both paths. The area
    runs from MULTIPLIER_START to MULTIPLIER_END of a path of about 121 units."""
    length = 121.0
    start = CHOICE_END_Z + 120 - length * (1 - MULTIPLIER_START)
    end = CHOICE_END_Z + 120 - length * (1 - MULTIPLIER_END)
    step = (end - start) / MAX_MULTIPLIER
    marks = []
    for k in range(MAX_MULTIPLIER):
        z = start + step * (k + 0.5)
        shade = 0.35 + 0.12 * k
        marks.append({"name": f"Mark{k + 1}", "position": [0, 0.01, z],
                      "children": [
                          {"name": "Stripe", "scale": [6, 0.02, step * 0.9],
                           "components": [{"type": "MeshRenderer", "fields": {
                               "mesh": "Cube", "color": [shade, 0.3, 0.9 - 0.1 * k, 1]}}]},
                          world_label("Label", f"x{k + 1}", [0, 1.0, 0], [200, 120], 64)]})
    return {"name": "MultiplierMarks", "children": marks}


def props():
    out = []
    for i, (x, z) in enumerate([(-7, 30), (7, 42), (-8, 60), (8, 74), (-7, 95), (7, 110)]):
        root = f"Props/Prop{i + 1}"
        out.append({"name": f"Prop{i + 1}", "position": [x, 0, z],
                    "components": hovering(root, "Visual", 1.2, [0, 60 + 20 * i, 30]),
                    "children": [{"name": "Visual", "position": [0, 1.2, 0],
                                  "children": [{"name": "Shape", "scale": [1, 1, 1],
                                                "components": [{"type": "MeshRenderer", "fields": {
                                                    "mesh": "Cube" if i % 2 else "Sphere",
                                                    "color": [0.45 + 0.08 * i, 0.55, 0.75 - 0.07 * i, 1]}}]}]}]})
    return {"name": "Props", "children": out}


def screen_text(name, text, anchor, position, size, font):
    return {"name": name,
            "transform": {"type": "RectTransform", "fields": {
                "anchorMin": anchor, "anchorMax": anchor, "pivot": [0.5, 0.5], "sizeDelta": size,
                "anchoredPosition": position}},
            "components": [{"type": "TextLabel", "fields": {
                "text": text, "fontSize": font, "color": [1, 1, 1, 1], "horizontalAlignment": 1,
                "verticalAlignment": 1, "wordWrap": False}}]}


def interface():
    return {"name": "Interface", "children": [{
        "name": "ScreenSpaceCanvas",
        "transform": {"type": "RectTransform", "fields": {
            "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "sizeDelta": [0, 0],
            "anchoredPosition": [0, 0]}},
        "components": [{"type": "Canvas", "fields": {"renderMode": 1, "sortingOrder": 0, "planeDistance": 0.5}},
                       {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1080, 1920],
                                                           "matchWidthOrHeight": 1}}],
        "children": [
            screen_text("AgeText", "Age", [0.5, 1], [0, -90], [1000, 110], 64),
            screen_text("ResultText", "", [0.5, 0.5], [0, 250], [800, 300], 200),
            screen_text("HintText", "Drag to steer", [0.5, 0], [0, 110], [900, 90], 48),
        ]}]}


# The runner's looks by age: (skin, first year, scale, colour).
SKINS = [("SkinChild", 0, 0.7, [0.98, 0.85, 0.6, 1]),
         ("SkinAdult", 6, 1.0, [0.95, 0.95, 0.97, 1]),
         ("SkinElder", 16, 1.05, [0.62, 0.62, 0.7, 1])]


def skin(name, scale, colour, active):
    return {"template": "Stickman", "name": name, "scale": [scale, scale, scale], "active": active,
            "overrides": [{"component": "StickmanRenderer", "fields": {"color": colour}}]}


def runner():
    body = "Runner/Carrier/Body"
    return {
        "name": "Runner",
        "components": [{"type": "RunnerCharacter", "fields": {
            "_evolutionPathChoiceController": comp("PathChoice:EvolutionPathChoiceController"),
            "_evolutionMultiplierAreaController": comp("MultiplierArea:EvolutionMultiplierAreaController"),
            "_movingObjectPostionOffset": [0, 0, 0],
            "_movingObject": obj("Runner/Carrier"), "_strafingObject": obj(body),
            "_strafeVelocity": STRAFE_VELOCITY, "_maxStrafeDistance": MAX_STRAFE,
            "_forwardVelocity": RUN_SPEED, "_angulerVelocity": 0.15,
            "_animators": [comp(f"{body}/{name}:Animator") for name, _, _, _ in SKINS]}},
            {"type": "EvolutionSkinChanger", "fields": {
                "_initializeOnStart": True,
                "_evolutionSkin": [{"_skinParent": obj(f"{body}/{name}"), "_evolveYear": year}
                                   for name, year, _, _ in SKINS]}}],
        "children": [{
            "name": "Carrier",
            "children": [{
                "name": "Body", "tag": PLAYER_TAG,
                "components": [{"type": "SphereCollider", "fields": {"radius": 0.25, "center": [0, 0.9, 0]}}],
                "children": [skin(name, scale, colour, i == 0) for i, (name, _, scale, colour) in enumerate(SKINS)]}]}],
    }


def scene():
    objects = [
        {"template": "MainCamera", "position": [0, 4.5, -7.5], "rotation": [22, 0, 0]},
        {"template": "DefaultVirtualCamera", "position": [0, 4.5, -7.5], "rotation": [22, 0, 0],
         "overrides": [{"component": "VirtualCamera", "fields": {
             "follow": obj("Runner/Carrier"), "followOffset": [0, 4.5, -7.5]}}]},
        {"template": "EvolutionManager"},
        {"name": "Floor", "position": [0, 0, 65], "scale": [2.4, 1, 16],
         "components": [{"type": "MeshRenderer", "fields": {"mesh": "Plane", "color": [0.36, 0.42, 0.5, 1]}}]},
        {"name": "PathChoice",
         "components": [{"type": "EvolutionPathChoiceController", "fields": {
             "_initializeOnStart": False, "_movingObject": obj("Runner/Carrier"),
             "_strafingObject": obj("Runner/Carrier/Body"), "_startingPoint": obj("PathChoice/Start"),
             "_endingPoint": obj("PathChoice/End"), "_forwardVelocity": RUN_SPEED, "_angulerVelocity": 2,
             "_strafeVelocity": STRAFE_VELOCITY, "_horizontalArea": CHOICE_AREA,
             "_evolutionPathChoiceGates": [comp("PathChoice/GateA:EvolutionPathChoiceGate"),
                                           comp("PathChoice/GateB:EvolutionPathChoiceGate")]}}],
         "children": [
             {"name": "Start", "position": [0, 0, 0]},
             {"name": "End", "position": [0, 0, CHOICE_END_Z]},
             choice_gate("GateA", -1.0, "PathLeft", "A", [0.3, 0.55, 0.9, 0.8]),
             choice_gate("GateB", 1.0, "PathRight", "B", [0.9, 0.5, 0.3, 0.8]),
         ]},
        {"name": "PathLeft", "components": [{"type": "BezierPath", "fields": {"_points": path_points(-1)}}]},
        {"name": "PathRight", "components": [{"type": "BezierPath", "fields": {"_points": path_points(1)}}]},
    ]
    generators = []
    for path in ("PathLeft", "PathRight"):
        side = path[4:]
        for name, kind, template, field, parameters, initial, delta, horizontal, offset in [
            (f"Gates{side}", "GateGenerator", "RunnerGatePair", "_gateParameters", GATES, 0.25, 14, 0, [0, 0, 0]),
            (f"Collectors{side}", "CollectorGenerator", "RunnerCollector", "_collectorParameter", COLLECTORS, 0.33, 7, 2,
             [0, 0, 0]),
            (f"Obstacles{side}", "ObstacleGenerator", "RunnerObstacle", "_obstacleParameter", OBSTACLES, 0.45, 21, 1.6,
             [0, 0, 0]),
        ]:
            objects.append(generator(name, path, kind, template, field, parameters, initial, 0.3, delta, horizontal,
                                     offset))
            generators.append(comp(f"{name}:{kind}"))
    objects += [
        {"name": "MultiplierArea", "components": [{"type": "EvolutionMultiplierAreaController", "fields": {
            "_evolveObject": obj("Runner/Carrier/Body"), "_isInitializedOnStart": False,
            "_defaultPathReference": comp("PathLeft:BezierPath"), "_multiplierStart": MULTIPLIER_START,
            "_multiplierEnd": MULTIPLIER_END, "_maxMultiplier": MAX_MULTIPLIER,
            "_evolutionDecreasingRate": DECREASING_RATE_DAYS}}]},
        multiplier_marks(),
        props(),
        runner(),
        interface(),
        {"name": "RunnerDirector", "components": [{"type": "RunnerLevel", "fields": {
            "_generators": generators, "_pathChoice": comp("PathChoice:EvolutionPathChoiceController"),
            "_runner": comp("Runner:RunnerCharacter"),
            "_multiplierAreas": [comp("MultiplierArea:EvolutionMultiplierAreaController")],
            "_ageText": comp("Interface/ScreenSpaceCanvas/AgeText:TextLabel"),
            "_resultText": comp("Interface/ScreenSpaceCanvas/ResultText:TextLabel")}}]},
    ]
    return {"objects": objects}


def files():
    out = {"scenes/EvolutionRunner.json": scene(),
           "templates/RunnerGatePair.json": gate_pair_template(),
           "templates/RunnerCollector.json": collector_template(),
           "templates/RunnerObstacle.json": obstacle_template()}
    for name, spec in PARAMETERS.items():
        out[f"data/evolution/{name}.json"] = parameter_asset(*spec)
    return out


def main(argv):
    if len(argv) != 2:
        print("usage: runnergen.py OUTDIR", file=sys.stderr)
        return 2
    for rel, content in files().items():
        path = os.path.join(argv[1], rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(json.dumps(content, indent=1) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
