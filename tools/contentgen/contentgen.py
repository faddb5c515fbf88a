#!/usr/bin/env python3
"""contentgen OUTDIR: writes the fighters and the levels as content into OUTDIR (assets/ in
the tree): the stickman templates of the player and the enemies, the hit particle, the enemies'
move assets, the level scenes and their level assets. The committed files are this program's
output; a test runs it again and compares the bytes, so change a fighter or a level here, never
the files.

Everything that sets a level's difficulty is in LEVELS (enemy health, attack interval and
damage per enemy) and in PLAYER (health, base damage) and MOVE_DAMAGE (the multiplier of each
item level's strikes)."""

import json
import os
import sys

# --- the skeleton -------------------------------------------------------------------------

# name, parent, rest position (as in templates/Stickman.json)
BONES = [
    ("Hips", None, [0, 0.94, 0]),
    ("Spine", "Hips", [0, 0.12, 0]),
    ("Chest", "Spine", [0, 0.25, 0]),
    ("Neck", "Chest", [0, 0.2, 0]),
    ("Head", "Neck", [0, 0.17, 0]),
    ("UpperArmL", "Chest", [-0.18, 0.15, 0]),
    ("LowerArmL", "UpperArmL", [0, -0.28, 0]),
    ("HandL", "LowerArmL", [0, -0.26, 0]),
    ("UpperArmR", "Chest", [0.18, 0.15, 0]),
    ("LowerArmR", "UpperArmR", [0, -0.28, 0]),
    ("HandR", "LowerArmR", [0, -0.26, 0]),
    ("UpperLegL", "Hips", [-0.1, -0.03, 0]),
    ("LowerLegL", "UpperLegL", [0, -0.43, 0]),
    ("FootL", "LowerLegL", [0, -0.43, 0]),
    ("UpperLegR", "Hips", [0.1, -0.03, 0]),
    ("LowerLegR", "UpperLegR", [0, -0.43, 0]),
    ("FootR", "LowerLegR", [0, -0.43, 0]),
]

# The ragdoll, hips first: bone, capsule (radius, height, direction 0 x / 1 y, centre), mass,
# and the joint's twist axis and limits. The capsules stop short of the hands and feet, whose
# hit spheres must not touch their own limb.
RAGDOLL = [
    ("Hips", (0.11, 0.36, 0, [0, 0, 0]), 6, None),
    ("Spine", (0.13, 0.5, 1, [0, 0.22, 0]), 6, ([0, 1, 0], -15, 15, 25, 25)),
    ("Neck", (0.12, 0.36, 1, [0, 0.17, 0]), 2, ([0, 1, 0], -20, 20, 30, 30)),
    ("UpperArmL", (0.055, 0.3, 1, [0, -0.14, 0]), 1.5, ([0, -1, 0], -30, 30, 70, 70)),
    ("LowerArmL", (0.05, 0.18, 1, [0, -0.09, 0]), 1, ([0, -1, 0], -10, 10, 60, 20)),
    ("UpperArmR", (0.055, 0.3, 1, [0, -0.14, 0]), 1.5, ([0, -1, 0], -30, 30, 70, 70)),
    ("LowerArmR", (0.05, 0.18, 1, [0, -0.09, 0]), 1, ([0, -1, 0], -10, 10, 60, 20)),
    ("UpperLegL", (0.07, 0.42, 1, [0, -0.21, 0]), 3, ([0, -1, 0], -20, 20, 60, 30)),
    ("LowerLegL", (0.06, 0.32, 1, [0, -0.17, 0]), 2, ([0, -1, 0], -10, 10, 60, 10)),
    ("UpperLegR", (0.07, 0.42, 1, [0, -0.21, 0]), 3, ([0, -1, 0], -20, 20, 60, 30)),
    ("LowerLegR", (0.06, 0.32, 1, [0, -0.17, 0]), 2, ([0, -1, 0], -10, 10, 60, 10)),
]
HIT_POINTS = ["HandL", "HandR", "FootL", "FootR"]
HIT_RADIUS = {"HandL": 0.07, "HandR": 0.07, "FootL": 0.07, "FootR": 0.07}


def bone_path(name):
    parts = []
    while name:
        parts.append(name)
        name = next(b[1] for b in BONES if b[0] == name)
    return "/".join(reversed(parts))


# --- the moves ----------------------------------------------------------------------------

CHAINS = ["Strike", "Kick", "Special"]


def band(level):
    return (level - 1) // 3 + 1


# The timed strikes of each clip: (progression, hit point armed). An arming just before the
# limb reaches out, so the armed point is live when it meets the opponent.
STRIKES = {
    "Strike1": [(0.3, "HandR")],
    "Strike2": [(0.1, "HandL"), (0.5, "HandR")],
    "Strike3": [(0.06, "HandL"), (0.22, "HandR"), (0.4, "HandL"), (0.64, "HandR")],
    "Kick1": [(0.3, "FootR")],
    "Kick2": [(0.28, "FootR")],
    "Kick3": [(0.12, "FootL"), (0.46, "FootR"), (0.6, "FootR")],
    "Special1": [(0.3, "HandL"), (0.3, "HandR")],
    "Special2": [(0.36, "HandR")],
    "Special3": [(0.56, "HandL"), (0.56, "HandR")],
    "EnemyJab": [(0.3, "HandL")],
    "EnemyHook": [(0.36, "HandR")],
    "EnemyKick": [(0.34, "FootR")],
}
# The reaction each clip asks of the fighter it strikes.
REACTION = {
    "Strike1": "HitHead", "Strike2": "HitBody", "Strike3": "HitHead",
    "Kick1": "HitBody", "Kick2": "HitHead", "Kick3": "HitLow",
    "Special1": "HitBody", "Special2": "HitHead", "Special3": "HitHead",
    "EnemyJab": "HitHead", "EnemyHook": "HitHead", "EnemyKick": "HitBody",
}
REACTIONS = ["HitHead", "HitBody", "HitLow"]


def move_damage(level, clip):
    """The multiplier of one strike of an item: a cast is worth about 2.5 times the cast one
    level below, shared out over the clip's strikes."""
    per_cast = 2.5 ** (level - 1)
    return round(per_cast / len(STRIKES[clip]), 3)


# --- the numbers that set the difficulty --------------------------------------------------

PLAYER = {"health": 100, "baseDamage": 5}

# Per level: board, item levels, coin reward, and its enemies in fighting order:
# (look, health, attack interval [min, max] in seconds, base damage of a strike).
# An enemy struck mid-attack reacts instead of finishing it, so against a player who keeps
# casting only a few strikes land: their damage is high for that, and it is what sets the win
# rate; the health sets how long a level lasts. Tuned with --balance.
LOOKS = {
    "blue": ([0.2, 0.45, 0.95, 1], 1.0),
    "green": ([0.25, 0.75, 0.35, 1], 1.05),
    "red": ([0.85, 0.2, 0.25, 1], 1.15),
    "purple": ([0.6, 0.3, 0.85, 1], 1.1),
    "orange": ([0.95, 0.5, 0.15, 1], 1.2),
    "black": ([0.16, 0.16, 0.2, 1], 1.25),
}
LEVELS = [
    dict(board=3, maxItem=2, coins=50, items=[("Strike", 1, 2)],
         floor=[0.42, 0.5, 0.4, 1], enemies=[("blue", 210, [3.5, 5.0], 3)]),
    dict(board=4, maxItem=3, coins=100, items=[("Strike", 1, 3), ("Kick", 1, 2)],
         floor=[0.5, 0.45, 0.36, 1], enemies=[("blue", 100, [3.2, 4.6], 11), ("green", 140, [3.2, 4.6], 12)]),
    dict(board=6, maxItem=4, coins=150, items=[("Strike", 1, 4), ("Kick", 1, 4), ("Special", 1, 2)],
         floor=[0.4, 0.45, 0.52, 1], enemies=[("green", 170, [3.0, 4.4], 12), ("red", 230, [3.0, 4.2], 13)]),
    dict(board=8, maxItem=5, coins=200, items=[("Strike", 1, 5), ("Kick", 1, 5), ("Special", 1, 5)],
         floor=[0.48, 0.42, 0.4, 1],
         enemies=[("blue", 250, [2.8, 4.0], 13), ("purple", 320, [2.8, 4.0], 14), ("red", 400, [2.6, 3.8], 14)]),
    dict(board=9, maxItem=6, coins=250, items=[("Strike", 1, 6), ("Kick", 1, 6), ("Special", 1, 6)],
         floor=[0.38, 0.38, 0.42, 1],
         enemies=[("blue", 550, [2.6, 3.8], 11), ("green", 650, [2.6, 3.6], 11), ("red", 850, [2.4, 3.4], 12)]),
    dict(board=9, maxItem=7, coins=300, items=[("Strike", 1, 6), ("Kick", 1, 6), ("Special", 1, 6)],
         floor=[0.36, 0.46, 0.44, 1],
         enemies=[("purple", 800, [2.4, 3.4], 8), ("orange", 1000, [2.3, 3.3], 8), ("red", 1300, [2.2, 3.2], 10)]),
    dict(board=9, maxItem=8, coins=350, items=[("Strike", 1, 7), ("Kick", 1, 7), ("Special", 1, 7)],
         floor=[0.46, 0.4, 0.46, 1],
         enemies=[("green", 900, [2.2, 3.2], 8), ("purple", 1100, [2.1, 3.0], 8), ("orange", 1300, [2.0, 3.0], 8),
                  ("black", 1600, [2.0, 2.8], 9)]),
    dict(board=9, maxItem=9, coins=400, items=[("Strike", 1, 7), ("Kick", 1, 7), ("Special", 1, 7)],
         floor=[0.34, 0.36, 0.4, 1],
         enemies=[("orange", 1000, [2.0, 2.9], 7), ("red", 1200, [1.9, 2.8], 8), ("purple", 1400, [1.8, 2.7], 8),
                  ("black", 1800, [1.7, 2.6], 9)]),
]

# The enemies stand in a row that leads away from the camera; the player starts before the
# first. Positions keep every fighter in view of the opening shot.
ROWS = {
    1: [[0.85, 0, 0.2]],
    2: [[0.85, 0, 0.2], [1.7, 0, 1.9]],
    3: [[0.8, 0, 0.1], [1.55, 0, 1.6], [0.2, 0, 2.6]],
    4: [[0.8, 0, 0.1], [1.6, 0, 1.5], [0.3, 0, 2.5], [1.4, 0, 3.6]],
}
PROPS = [
    [("Cube", [-2.6, 0.4, 3.5], [0.8, 0.8, 0.8], [0.65, 0.45, 0.28, 1]),
     ("Cube", [2.8, 0.3, 4.5], [1.2, 0.6, 0.6], [0.65, 0.45, 0.28, 1]),
     ("Cylinder", [-1.6, 0.9, 6.0], [0.5, 0.9, 0.5], [0.6, 0.6, 0.62, 1])],
    [("Cylinder", [-2.5, 0.6, 4.0], [0.6, 0.6, 0.6], [0.55, 0.5, 0.45, 1]),
     ("Cube", [2.9, 0.5, 5.0], [1.0, 1.0, 1.0], [0.5, 0.42, 0.3, 1]),
     ("Sphere", [-1.2, 0.5, 7.0], [1.0, 1.0, 1.0], [0.6, 0.62, 0.6, 1])],
    [("Cube", [-2.8, 0.5, 4.5], [1.0, 1.0, 2.0], [0.45, 0.45, 0.5, 1]),
     ("Cylinder", [2.6, 1.0, 3.5], [0.4, 1.0, 0.4], [0.55, 0.55, 0.6, 1]),
     ("Cube", [0.6, 0.3, 7.5], [2.5, 0.6, 0.6], [0.5, 0.5, 0.55, 1])],
    [("Sphere", [-2.6, 0.45, 3.8], [0.9, 0.9, 0.9], [0.62, 0.5, 0.38, 1]),
     ("Cube", [2.9, 0.35, 5.5], [0.7, 0.7, 0.7], [0.62, 0.5, 0.38, 1]),
     ("Cylinder", [-0.8, 0.8, 7.2], [0.6, 0.8, 0.6], [0.58, 0.58, 0.6, 1])],
    [("Sphere", [-2.7, 0.6, 4.0], [1.2, 1.2, 1.2], [0.55, 0.55, 0.6, 1]),
     ("Cylinder", [2.7, 0.75, 3.5], [0.7, 0.75, 0.7], [0.55, 0.55, 0.6, 1]),
     ("Cube", [0.5, 0.2, 7.0], [3, 0.4, 0.8], [0.4, 0.4, 0.45, 1])],
]

# Where the opening shot looks from (the follow camera keeps this offset to the player).
CAMERA_POSITION = [0.45, 2.0, -4.9]
CAMERA_ROTATION = [16, -5, 0]
PLAYER_POSITION = [-0.85, 0, 0]


# --- helpers ------------------------------------------------------------------------------

def comp(path, typ):
    return {"component": path + ":" + typ}


def call(target, method, args=None, dynamic=False):
    c = {"target": target, "method": method}
    if dynamic:
        c["dynamic"] = True
    if args is not None:
        c["args"] = args
    return c


def flat(v0, v1):
    return [[0, v0], [1, v1]]


# --- a fighter ----------------------------------------------------------------------------

def skeleton(root, colour, player):
    """The bones below the fighter's "Stickman" object: ragdoll bodies and received points on
    the body parts, hit points on the fists and feet."""
    stick = root + "/Stickman"
    ragdoll = {b[0]: b for b in RAGDOLL}
    nodes = {}
    for name, parent, rest in BONES:
        node = {"name": name, "position": rest}
        comps = []
        if name in ragdoll:
            _, (radius, height, direction, centre), mass, joint = ragdoll[name]
            comps.append({"type": "CapsuleCollider", "fields": {"radius": radius, "height": height,
                                                                "direction": direction, "center": centre}})
            comps.append({"type": "Rigidbody", "fields": {"mass": mass, "angularDrag": 0.5, "useGravity": False,
                                                          "isKinematic": True}})
            if joint:
                axis, low, high, s1, s2 = joint
                parent_body = parent if parent in ragdoll else next(b[1] for b in BONES if b[0] == parent)
                comps.append({"type": "CharacterJoint", "fields": {
                    "connectedBody": comp(stick + "/" + bone_path(parent_body), "Rigidbody"),
                    "axis": axis, "swingAxis": [1, 0, 0], "lowTwistLimit": low, "highTwistLimit": high,
                    "swing1Limit": s1, "swing2Limit": s2}})
            comps.append({"type": "CombatHitRecievedPoint", "fields": {
                "_healthStatComponent": comp(root, "HealthStatComponent"),
                "_ragdollComponent": comp(stick, "RagdollComponent"),
                "_animatorReference": comp(stick, "Animator")}})
        if name in HIT_POINTS:
            comps.append({"type": "SphereCollider", "fields": {"radius": HIT_RADIUS[name]}})
            comps.append({"type": "Rigidbody", "fields": {"mass": 0.5, "useGravity": False, "isKinematic": True}})
            comps.append({"type": "CombatHitPoint", "fields": {
                # The player's fists and feet are switched on when it reaches an enemy; the
                # enemies' are live from the start (nothing else switches them on).
                "_defaultDetactionStatus": not player,
                "_healthStateComponent": comp(root, "HealthStatComponent"),
                "_filteredTag": {"UseConstant": True, "ConstantValue": "Enemy" if player else "Player"}}})
        if comps:
            node["components"] = comps
        nodes[name] = node
    for name, parent, _ in BONES:
        if parent:
            nodes[parent].setdefault("children", []).append(nodes[name])
    bodies = [comp(stick + "/" + bone_path(b[0]), "Rigidbody") for b in RAGDOLL]
    return {
        "name": "Stickman",
        "components": [
            {"type": "StickmanRenderer", "fields": {"color": colour, "limbRadius": 0.05, "headRadius": 0.13,
                                                    "headBone": "Head"}},
            {"type": "Animator", "fields": {"_controller": "Stickman"}},
            {"type": "RagdollComponent", "fields": {
                "_ragdollParentBindHip": {"object": stick + "/Hips"},
                "_defaultStatOfRagdoll": False,
                "_ragdollRigidbodies": bodies,
                # The body parts' colliders stay solid in both modes: a standing fighter is hit
                # on them, and a falling one lands on them.
                "_ragdollColliders": []}},
        ],
        "children": [nodes["Hips"]],
    }


def animation(root, name, clip, extra=None):
    fields = {"_defaultAnimator": comp(root + "/Stickman", "Animator"), "_defaultAnimationClip": clip}
    if extra:
        fields.update(extra)
    return {"type": "AnimationComponent", "fields": fields}


def plain_animations(root, clips):
    return [{"name": c, "components": [animation(root, c, c)]} for c in clips]


def move_object(root, name, clip, multiplier, player, closeup):
    """One move: its clip, the timed events that arm its hit points (shaking the camera harder
    for bigger moves), slow motion on the big ones, and the CombatMove reporting its hits."""
    stick = root + "/Stickman"
    b = int(clip[-1]) if clip[-1].isdigit() else 1
    shake = {1: (0.15, 0.08), 2: (0.3, 0.12), 3: (0.5, 0.18)}[b] if player else (0.12, 0.08)
    events = []
    for marker, point in STRIKES[clip]:
        events.append({"_animationMarker": marker, "_screenShakeIntensity": shake[0],
                       "_screenShakeDuration": shake[1],
                       "_animationEvent": [call(comp(stick + "/" + bone_path(point), "CombatHitPoint"),
                                                "SetActiveState", [True])]})
    extra = {"_animationCustomEvents": events}
    if player and b >= 2:
        # Slow motion around the blow that lands last: the bigger the band, the slower.
        last = STRIKES[clip][-1][0]
        low = 0.55 if b == 2 else 0.3
        extra["_timeScaleCurve"] = [[0, 1], [round(last, 3), 1], [round(last + 0.12, 3), low],
                                    [round(min(last + 0.3, 0.95), 3), 1], [1, 1]]
    if closeup:
        listener = comp(root + "/CloseUpCamera", "AnimationComponentListenerForVirtualCamera")
        extra["OnAnimationStartedEvent"] = [call(listener, "TransationIn")]
        extra["OnAnimationEndedEvent"] = [call(listener, "TransitionOut")]
    points = sorted({p for _, p in STRIKES[clip]}, key=HIT_POINTS.index)
    controller = comp(root, "PlayerCombatController" if player else "AutoCombatController")
    return {"name": name, "components": [
        animation(root, name, clip, extra),
        {"type": "CombatMove", "fields": {
            "OnHitEvent": [call(controller, "OnHit", dynamic=True)],
            "_defaultDamageMultiplier": multiplier,
            "_defaultHitParticleTemplate": {"asset": "HitParticle"},
            "_defaultHitReactionAnimation": comp(root + "/Animations/" + REACTION[clip], "AnimationComponent"),
            "_animationComponent": comp(root + "/Moves/" + name, "AnimationComponent"),
            "_listOfCombatHitPoint": [comp(stick + "/" + bone_path(p), "CombatHitPoint") for p in points]}}]}


def health_bar(root, player):
    """The shared world-space bar over the head, facing the camera, showing this fighter's
    health: green for the player, red for the enemies."""
    fill = [0.3, 0.85, 0.35, 1] if player else [0.86, 0.16, 0.14, 1]
    return {"template": "HealthBar", "name": "HealthBar", "position": [0, 2.12, 0], "overrides": [
        {"component": "AnimatedHealthBar", "fields": {"_healthStatComponent": comp(root, "HealthStatComponent")}},
        {"component": "Root/HealFill:Image", "fields": {"color": fill}}]}


def flying_text(root):
    """Where the damage numbers rise from: above the head."""
    return {"name": "FlyingText", "position": [0, 2.3, 0], "components": [
        {"type": "DamagedFlyingTextController", "fields": {
            "_worldCanvas": {"object": root + "/FlyingText"},
            "_templateForText": {"asset": "FlyingDamageText"},
            "_intervalOnSpawningFlyingText": 0.2,
            "_healthStatComponent": comp(root, "HealthStatComponent"),
            "_colorWhenHealed": [0.3, 1, 0.4, 1], "_colorWhenDamaged": [1, 0.25, 0.2, 1]}}]}


def player_template():
    root = "Player"
    moves, entries = [], []
    for chain in CHAINS:
        for level in range(1, 10):
            clip = chain + str(band(level))
            name = "%sItemLv%d" % (chain, level)
            moves.append(move_object(root, name, clip, move_damage(level, clip), True, band(level) == 3))
            entries.append({"_mergableItem": {"asset": name},
                            "_animationComponent": comp(root + "/Moves/" + name, "AnimationComponent")})
    hit_points = [comp(root + "/Stickman/" + bone_path(p), "CombatHitPoint") for p in HIT_POINTS]
    return {"root": {
        "name": root, "tag": "Player",
        "components": [
            # First, so the bought upgrades raise the stats' bases before the stats start.
            {"type": "PlayerUpgradeApplier"},
            {"type": "HealthStatComponent", "fields": {"_baseStatValue": {"ConstantValue": PLAYER["health"]},
                                                       "_animationDuration": {"ConstantValue": 0.3}}},
            {"type": "DamageStatComponent", "fields": {"_baseStatValue": {"ConstantValue": PLAYER["baseDamage"]},
                                                       "_animationDuration": {"ConstantValue": 0.3}}},
            {"type": "PlayerController", "fields": {
                "_playerHealthStatComponent": comp(root, "HealthStatComponent"),
                "_playerCombatController": comp(root, "PlayerCombatController"),
                "_playerMovementController": comp(root, "PlayerMovementController"),
                "_playerRagdollComponent": comp(root, "RagdollComponent")}},
            {"type": "AnimatedCombatController", "fields": {"_listOfAnimatedCombatMove": entries}},
            {"type": "PlayerCombatController", "fields": {
                "_combatController": comp(root, "AnimatedCombatController"),
                "_animatedHealthBar": comp(root + "/HealthBar", "AnimatedHealthBar"),
                "_healthStatComponent": comp(root, "HealthStatComponent"),
                "_fightingIdleAnimation": comp(root + "/Animations/FightIdle", "AnimationComponent"),
                "_onHitAnimations": [comp(root + "/Animations/" + r, "AnimationComponent") for r in REACTIONS],
                "_screenShakeDurationOnHitting": 0.2, "_screenShakeIntensityOnHitting": 1,
                "_flashDuration": 0.25, "_flashIntensity": 0.35,
                "_baseDamage": PLAYER["baseDamage"],
                "_deathBlowForce": 100, "_deathBlowForceMode": 0,
                "_enemyTag": {"UseConstant": True, "ConstantValue": "Enemy"},
                "_listOfCombatHit": hit_points}},
            {"type": "NavMeshAgent", "fields": {"_speed": 3.2, "_acceleration": 12, "_angularSpeed": 540,
                                                "_stoppingDistance": 0.1, "_radius": 0.25, "_height": 1.8,
                                                "_updateRotation": False}},
            {"type": "NavMeshMovementComponent", "fields": {"_navMeshAgentReference": comp(root, "NavMeshAgent"),
                                                            "_stopingDistance": 0.7}},
            {"type": "PlayerMovementController", "fields": {
                "_navMeshMovementComponent": comp(root, "NavMeshMovementComponent"),
                "_runningAnimation": comp(root + "/Animations/Run", "AnimationComponent"),
                "_fightingIdleAnimation": comp(root + "/Animations/FightIdle", "AnimationComponent"),
                "_fightingIdlePositionMarker": 0.9}},
            {"type": "PlayerMovement"},
            # What the fight switches: the body parts' colliders, solid while an enemy is
            # faced and off between enemies. The bodies stay kinematic then: here kinematic
            # fists already strike kinematic body parts, and the animator keeps posing them.
            # The whole ragdoll (on "Stickman") takes over only at death.
            {"type": "RagdollComponent", "fields": {
                "_ragdollParentBindHip": {"object": root + "/Stickman/Hips"},
                "_defaultStatOfRagdoll": False,
                "_ragdollRigidbodies": [],
                "_ragdollColliders": [comp(root + "/Stickman/" + bone_path(b[0]), "CapsuleCollider") for b in RAGDOLL]}},
            {"type": "GenericGameEventResponder", "fields": {
                "_gameEvent": {"asset": "OnLevelComplete"},
                "_onGameEventInvoked": [call(comp(root + "/Animations/Victory", "AnimationComponent"),
                                             "StartAnimation")]}},
        ],
        "children": [
            skeleton(root, [0.95, 0.78, 0.2, 1], True),
            {"name": "Animations", "children": plain_animations(root, ["Run", "FightIdle", "Victory"] + REACTIONS)},
            {"name": "Moves", "children": moves},
            health_bar(root, True),
            flying_text(root),
            {"name": "CloseUpCamera", "active": False, "position": [-1.4, 1.7, -2.8], "rotation": [14, 25, 0],
             "components": [
                 {"type": "VirtualCamera", "fields": {"priority": 20, "follow": {"object": root},
                                                      "lookAt": {"object": root + "/Stickman/Hips/Spine/Chest"},
                                                      "followOffset": [-1.4, 1.7, -2.8]}},
                 {"type": "CameraNoise", "fields": {
                     "amplitudeGain": 0, "frequencyGain": 1, "positionAmplitude": [0.15, 0.15, 0],
                     "rotationAmplitude": [1, 1, 0.5], "frequency": 12, "seed": 2}},
                 {"type": "VirtualCameraBehaviour"},
                 {"type": "AnimationComponentListenerForVirtualCamera", "fields": {
                     "_transationInDuration": 0.35, "_transitionOutDuration": 0.5}}]},
        ]}}


ENEMY_MOVES = ["EnemyJab", "EnemyHook", "EnemyKick"]


def enemy_template():
    root = "Enemy"
    moves = [move_object(root, m, m, 1, False, False) for m in ENEMY_MOVES]
    entries = [{"_mergableItem": {"asset": m + "Move"},
                "_animationComponent": comp(root + "/Moves/" + m, "AnimationComponent")} for m in ENEMY_MOVES]
    hit_points = [comp(root + "/Stickman/" + bone_path(p), "CombatHitPoint") for p in HIT_POINTS]
    return {"root": {
        "name": root, "tag": "Enemy",
        "components": [
            {"type": "HealthStatComponent", "fields": {"_baseStatValue": {"ConstantValue": 50},
                                                       "_animationDuration": {"ConstantValue": 0.3}}},
            {"type": "AI", "fields": {"_stickman": comp(root, "MeleStickman"),
                                      "_autoCombatController": comp(root, "AutoCombatController"),
                                      "_fightingIdleAnimation": comp(root + "/Animations/FightIdle",
                                                                     "AnimationComponent")}},
            {"type": "MeleStickman", "fields": {"_healthStatComponent": comp(root, "HealthStatComponent"),
                                                "_delayOnDisposingBody": 1.5,
                                                "_bindHipReference": {"object": root + "/Stickman"},
                                                "_particleOnDied": comp(root + "/DeathParticle", "ParticleSystem")}},
            {"type": "AnimatedCombatController", "fields": {"_listOfAnimatedCombatMove": entries}},
            {"type": "AutoCombatController", "fields": {
                "_combatController": comp(root, "AnimatedCombatController"),
                "_healthStatComponent": comp(root, "HealthStatComponent"),
                "_listOfCombatAsset": [{"asset": m + "Move"} for m in ENEMY_MOVES],
                "_fightingIdleAnimation": comp(root + "/Animations/FightIdle", "AnimationComponent"),
                "_listOfOnHitAnimations": [comp(root + "/Animations/" + r, "AnimationComponent") for r in REACTIONS],
                "_intervalBetweenTwoCombat": {"ConstantValue": [3, 4.5]},
                "_baseDamage": 3, "_damageMultiplier": 1,
                "_deathBlowForce": 100, "_deathBlowForceMode": 0,
                "_enemyTag": {"UseConstant": True, "ConstantValue": "Player"},
                "_listOfCombatHit": hit_points}},
        ],
        "children": [
            skeleton(root, [0.2, 0.45, 0.95, 1], False),
            {"name": "Animations", "children": plain_animations(root, ["FightIdle"] + REACTIONS)},
            {"name": "Moves", "children": moves},
            health_bar(root, False),
            flying_text(root),
            {"name": "DeathParticle", "position": [0, 1.1, 0], "components": [
                {"type": "ParticleSystem", "fields": {
                    "playOnAwake": False, "looping": False, "duration": 0.2, "rateOverTime": 0, "burstCount": 40,
                    "maxParticles": 60, "startLifetime": 0.9, "startSpeed": 3.2, "spread": 80, "startSize": 0.12,
                    "endSize": 0.02, "startColor": [1, 0.85, 0.3, 1], "endColor": [0.9, 0.2, 0.1, 0],
                    "gravityModifier": 0.6, "destroyWhenDone": True, "seed": 11}}]},
        ]}}


def hit_particle():
    return {"root": {"name": "HitParticle", "components": [
        {"type": "ParticleSystem", "fields": {
            "playOnAwake": True, "looping": False, "duration": 0.1, "rateOverTime": 0, "burstCount": 14,
            "maxParticles": 20, "startLifetime": 0.35, "startSpeed": 2.6, "spread": 180, "startSize": 0.08,
            "endSize": 0.01, "startColor": [1, 1, 0.8, 1], "endColor": [1, 0.45, 0.1, 0],
            "gravityModifier": 0.3, "destroyWhenDone": True, "seed": 5}}]}}


def enemy_move_asset(name, level):
    return {"type": "ActionMergeItemAsset", "fields": {"_pickProbability": 1.0, "_itemLevel": level,
                                                       "_name": name, "_isHideMergeboardOnCasting": False}}


# --- a level ------------------------------------------------------------------------------

def offset(a, b):
    return [round(x - y, 3) for x, y in zip(a, b)]


def level_scene(n, spec):
    idx = n - 1
    row = ROWS[len(spec["enemies"])]
    enemies = []
    for i, (look, health, interval, damage) in enumerate(spec["enemies"]):
        colour, size = LOOKS[look]
        name = "Enemy%d" % (i + 1)
        enemies.append({"template": "EnemyStickman", "name": name, "position": row[i], "rotation": [0, -115, 0],
                        "scale": [size, size, size], "overrides": [
                            {"component": "Stickman:StickmanRenderer", "fields": {"color": colour}},
                            {"component": "HealthStatComponent", "fields": {"_baseStatValue": {"ConstantValue": health}}},
                            {"component": "AutoCombatController", "fields": {
                                "_intervalBetweenTwoCombat": {"ConstantValue": interval}, "_baseDamage": damage}}]})
    props = PROPS[idx % len(PROPS)]
    follow = offset(CAMERA_POSITION, PLAYER_POSITION)
    objects = [
        {"template": "MainCamera", "position": CAMERA_POSITION, "rotation": CAMERA_ROTATION},
        {"template": "DefaultVirtualCamera", "position": CAMERA_POSITION, "rotation": CAMERA_ROTATION, "overrides": [
            {"component": "VirtualCamera", "fields": {"follow": {"object": "Player"}, "followOffset": follow}}]},
        {"template": "AudioManager"},
        {"template": "LevelInterface"},
        {"template": "PlayerStickman", "name": "Player", "position": PLAYER_POSITION, "rotation": [0, 115, 0],
         "overrides": [{"component": "PlayerController", "fields": {"_AIController": comp("Enemies", "AIController")}}]},
        {"name": "LevelDirector", "components": [
            {"type": "LevelStartTrigger", "fields": {"_delayBeforeStart": 0.5}}]},
        {"name": "Floor", "scale": [4, 1, 4], "components": [
            {"type": "MeshRenderer", "fields": {"mesh": "Plane", "color": spec["floor"]}},
            {"type": "BoxCollider", "fields": {"size": [10, 0.2, 10], "center": [0, -0.1, 0]}},
            {"type": "NavMeshSource", "fields": {"_size": [10, 0.2, 10], "_center": [0, -0.1, 0]}},
            {"type": "NavMeshSurface", "fields": {"_agentRadius": 0.25, "_agentHeight": 1.8, "_agentClimb": 0.3,
                                                  "_agentSlope": 45, "_cellSize": 0.1}}]},
        {"name": "Props", "children": [
            {"name": "Prop%d" % (i + 1), "position": p, "scale": s,
             "components": [{"type": "MeshRenderer", "fields": {"mesh": mesh, "color": c}}]}
            for i, (mesh, p, s, c) in enumerate(props)]},
        {"name": "Enemies", "components": [
            {"type": "AIController", "fields": {
                "_listOfStickman": [comp("Enemies/Enemy%d" % (i + 1), "AI") for i in range(len(enemies))]}}],
         "children": enemies},
    ]
    return {"objects": objects}


def level_asset(n, spec):
    items = []
    for chain, lo, hi in spec["items"]:
        items += [{"asset": "%sItemLv%d" % (chain, lv)} for lv in range(lo, hi + 1)]
    return {"type": "GameLevelData", "fields": {
        "_levelName": "Level %02d" % n, "_levelScene": {"sceneName": "Level%02d" % n},
        "_completionCoinReward": spec["coins"], "_maxItemLevel": spec["maxItem"],
        "_sizeOfTheMergeBoard": spec["board"], "_listOfMergableItemAsset": items}}


# --- output -------------------------------------------------------------------------------

def files():
    out = {
        "templates/PlayerStickman.json": player_template(),
        "templates/EnemyStickman.json": enemy_template(),
        "templates/HitParticle.json": hit_particle(),
    }
    for level, m in enumerate(ENEMY_MOVES, start=1):
        out["data/enemy/%sMove.json" % m] = enemy_move_asset(m, level)
    for n, spec in enumerate(LEVELS, start=1):
        out["scenes/Level%02d.json" % n] = level_scene(n, spec)
        out["data/levels/Level%02d.json" % n] = level_asset(n, spec)
    return out


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: contentgen.py OUTDIR\n")
        return 2
    for rel, content in files().items():
        path = os.path.join(argv[1], rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(json.dumps(content, indent=1) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
