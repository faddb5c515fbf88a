// clipgen OUTDIR: writes the fighters' animation clips (stance, victory, hit reactions, the
// player's moves by chain and band, the enemies' attacks) as clip JSON into OUTDIR
// (assets/clips/ in the tree). The committed clips are this program's output; a test runs it
// again and compares the bytes, so change a pose here, never the files.
//
// A clip is a few key poses in time. Every pose keys the same bones (the hips' place and the
// twelve bones that bend the figure), so a cross-fade from any clip into any other never
// leaves a limb where the previous clip put it. Angles are Euler degrees (x bends a limb
// forward when negative for arms and thighs, y turns about the vertical); the figure faces +z.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

struct V3 {
  double x = 0, y = 0, z = 0;
};

// The bones a pose turns, with their paths below the animator.
const std::vector<std::pair<std::string, std::string>> kBones = {
    {"Hips", "Hips"},
    {"Spine", "Hips/Spine"},
    {"Chest", "Hips/Spine/Chest"},
    {"Neck", "Hips/Spine/Chest/Neck"},
    {"UpperArmL", "Hips/Spine/Chest/UpperArmL"},
    {"LowerArmL", "Hips/Spine/Chest/UpperArmL/LowerArmL"},
    {"UpperArmR", "Hips/Spine/Chest/UpperArmR"},
    {"LowerArmR", "Hips/Spine/Chest/UpperArmR/LowerArmR"},
    {"UpperLegL", "Hips/UpperLegL"},
    {"LowerLegL", "Hips/UpperLegL/LowerLegL"},
    {"UpperLegR", "Hips/UpperLegR"},
    {"LowerLegR", "Hips/UpperLegR/LowerLegR"},
};

struct Pose {
  V3 hips{0, 0.94, 0};  // the hips' local position: standing height, no lunge
  std::map<std::string, V3> turn;

  Pose& Hips(double x, double y, double z) {
    hips = {x, y, z};
    return *this;
  }
  Pose& Turn(const std::string& bone, double x, double y, double z) {
    turn[bone] = {x, y, z};
    return *this;
  }
  V3 Of(const std::string& bone) const {
    auto it = turn.find(bone);
    return it == turn.end() ? V3{} : it->second;
  }
};

struct Key {
  double time;
  Pose pose;
};

struct Clip {
  std::string name;
  double length;
  bool loop;
  std::vector<Key> keys;
};

// The fighting stance: crouched a little, left side forward, the lead fist out and the rear
// fist by the chin, knees bent so that both feet stay on the floor.
Pose Guard() {
  Pose p;
  p.Hips(0, 0.89, 0)
      .Turn("Hips", 0, 25, 0)
      .Turn("Spine", 4, -5, 0)
      .Turn("Chest", 6, -10, 0)
      .Turn("Neck", -8, -10, 0)
      .Turn("UpperArmL", -65, 0, -15)
      .Turn("LowerArmL", -105, 0, 0)
      .Turn("UpperArmR", -40, 0, 20)
      .Turn("LowerArmR", -130, 0, 0)
      .Turn("UpperLegL", -18, -25, -6)
      .Turn("LowerLegL", 36, 0, 0)
      .Turn("UpperLegR", 6, -10, 8)
      .Turn("LowerLegR", 22, 0, 0);
  return p;
}

// The stance breathing: a little lower, the guard a little tighter.
Pose GuardLow() {
  return Guard()
      .Hips(0, 0.875, 0)
      .Turn("UpperArmL", -62, 0, -17)
      .Turn("LowerArmL", -110, 0, 0)
      .Turn("UpperArmR", -42, 0, 22)
      .Turn("LowerArmR", -126, 0, 0)
      .Turn("UpperLegL", -20, -25, -6)
      .Turn("LowerLegL", 40, 0, 0)
      .Turn("UpperLegR", 8, -10, 8)
      .Turn("LowerLegR", 26, 0, 0);
}

// The torso turned square to the front, weight forward: the base of every straight punch.
Pose Square(double lunge) {
  return Guard().Hips(0, 0.88, lunge).Turn("Hips", 0, -5, 0).Turn("Spine", 8, -5, 0).Turn("Chest", 8, -5, 0)
      .Turn("Neck", -10, 15, 0);
}

Pose JabLeft(double lunge) {
  return Square(lunge).Turn("Hips", 0, 30, 0).Turn("Neck", -10, -15, 0).Turn("UpperArmL", -88, 0, 4)
      .Turn("LowerArmL", -6, 0, 0);
}

Pose CrossRight(double lunge) {
  return Square(lunge).Turn("Hips", 0, -15, 0).Turn("Neck", -10, 20, 0).Turn("UpperArmR", -90, 0, -4)
      .Turn("LowerArmR", -4, 0, 0).Turn("UpperLegR", 14, -10, 8).Turn("LowerLegR", 10, 0, 0);
}

Pose Windup() {
  return Guard().Hips(0, 0.87, -0.04).Turn("Hips", 0, 40, 0).Turn("UpperArmR", -30, 0, 30)
      .Turn("LowerArmR", -135, 0, 0);
}

Pose HookLeft(double lunge) {
  return Square(lunge).Turn("Hips", 0, -30, 0).Turn("Chest", 6, -20, 0).Turn("Neck", -8, 50, 0)
      .Turn("UpperArmL", -85, 0, -55).Turn("LowerArmL", -40, 0, 0);
}

Pose UppercutRight(double lunge) {
  return Square(lunge).Hips(0, 0.99, lunge).Turn("Hips", 0, -20, 0).Turn("Spine", -6, -5, 0)
      .Turn("Chest", -8, -10, 0).Turn("Neck", -20, 25, 0).Turn("UpperArmR", -115, 0, -8)
      .Turn("LowerArmR", -70, 0, 0).Turn("UpperLegL", -6, -25, -6).Turn("LowerLegL", 10, 0, 0)
      .Turn("UpperLegR", 4, -10, 8).Turn("LowerLegR", 6, 0, 0);
}

Pose Crouch(double depth) {
  const double bend = depth / 0.2;  // 0.2 m lower bends the knees by about 70 degrees
  return Guard().Hips(0, 0.89 - depth, -0.05).Turn("Spine", 10 + 10 * bend, -5, 0)
      .Turn("UpperLegL", -18 - 35 * bend, -25, -6).Turn("LowerLegL", 36 + 60 * bend, 0, 0)
      .Turn("UpperLegR", 6 - 30 * bend, -10, 8).Turn("LowerLegR", 22 + 60 * bend, 0, 0);
}

// One leg chambered (knee up, shin folded) or out straight at a height, the other standing.
Pose KickRight(double thigh, double shin, double lift, double lunge) {
  return Guard().Hips(0, 0.92 + lift, lunge).Turn("Hips", 0, 5, 0).Turn("Spine", -12, -5, 0)
      .Turn("Chest", -4, 0, 0).Turn("UpperArmL", -70, 0, -25).Turn("LowerArmL", -100, 0, 0)
      .Turn("UpperArmR", -20, 0, 35).Turn("LowerArmR", -110, 0, 0).Turn("UpperLegL", -4, -5, -4)
      .Turn("LowerLegL", 8, 0, 0).Turn("UpperLegR", thigh, -5, 4).Turn("LowerLegR", shin, 0, 0);
}

Pose KickLeft(double thigh, double shin, double lift, double lunge) {
  return Guard().Hips(0, 0.92 + lift, lunge).Turn("Hips", 0, 10, 0).Turn("Spine", -12, -5, 0)
      .Turn("Chest", -4, -5, 0).Turn("UpperArmL", -30, 0, -35).Turn("LowerArmL", -110, 0, 0)
      .Turn("UpperArmR", -60, 0, 20).Turn("LowerArmR", -120, 0, 0).Turn("UpperLegR", 4, -10, 6)
      .Turn("LowerLegR", 10, 0, 0).Turn("UpperLegL", thigh, -10, -4).Turn("LowerLegL", shin, 0, 0);
}

// The roundhouse: the kicking leg swung out to the side and up, the hips turned through.
Pose RoundhouseRight(double thigh, double side, double shin, double hipsTurn, double lift) {
  return KickRight(thigh, shin, lift, 0.05).Turn("Hips", 0, hipsTurn, 0).Turn("Spine", -10, -5, -18)
      .Turn("UpperLegR", thigh, -5, side);
}

Pose PalmsForward(double lunge) {
  return Square(lunge).Turn("Hips", 0, 0, 0).Turn("Neck", -10, 0, 0).Turn("UpperArmL", -86, 0, 10)
      .Turn("LowerArmL", -8, 0, 0).Turn("UpperArmR", -86, 0, -10).Turn("LowerArmR", -8, 0, 0)
      .Turn("UpperLegR", 18, -10, 8).Turn("LowerLegR", 14, 0, 0);
}

Pose ArmsOverhead(double height, double lunge) {
  return Guard().Hips(0, height, lunge).Turn("Hips", 0, 0, 0).Turn("Spine", -10, 0, 0).Turn("Chest", -8, 0, 0)
      .Turn("Neck", -6, 0, 0).Turn("UpperArmL", -165, 0, -12).Turn("LowerArmL", -15, 0, 0)
      .Turn("UpperArmR", -165, 0, 12).Turn("LowerArmR", -15, 0, 0).Turn("UpperLegL", -40, 0, -6)
      .Turn("LowerLegL", 70, 0, 0).Turn("UpperLegR", -10, 0, 6).Turn("LowerLegR", 60, 0, 0);
}

Pose Smash(double lunge) {
  return Guard().Hips(0, 0.8, lunge).Turn("Hips", 0, 0, 0).Turn("Spine", 22, 0, 0).Turn("Chest", 14, 0, 0)
      .Turn("Neck", -25, 0, 0).Turn("UpperArmL", -80, 0, 8).Turn("LowerArmL", -10, 0, 0)
      .Turn("UpperArmR", -80, 0, -8).Turn("LowerArmR", -10, 0, 0).Turn("UpperLegL", -55, -10, -6)
      .Turn("LowerLegL", 85, 0, 0).Turn("UpperLegR", 20, -5, 8).Turn("LowerLegR", 55, 0, 0);
}

Pose Standing() {
  return Pose().Turn("UpperLegL", -2, 0, -4).Turn("UpperLegR", 2, 0, 4);
}

std::vector<Clip> Clips() {
  std::vector<Clip> clips;
  auto add = [&](std::string name, double length, bool loop, std::vector<Key> keys) {
    clips.push_back({std::move(name), length, loop, std::move(keys)});
  };

  add("FightIdle", 1.2, true, {{0, Guard()}, {0.6, GuardLow()}, {1.2, Guard()}});

  add("Victory", 1.6, true,
      {{0, Standing().Turn("UpperArmL", -160, 0, -25).Turn("LowerArmL", -15, 0, 0).Turn("UpperArmR", -165, 0, 25)
               .Turn("LowerArmR", -15, 0, 0).Turn("Neck", -15, 0, 0)},
       {0.4, Standing().Hips(0, 1.0, 0).Turn("UpperArmL", -160, 0, -25).Turn("LowerArmL", -15, 0, 0)
                 .Turn("UpperArmR", -150, 0, 35).Turn("LowerArmR", -95, 0, 0).Turn("Neck", -20, 0, 0)
                 .Turn("UpperLegL", -10, 0, -4).Turn("LowerLegL", 30, 0, 0)},
       {0.8, Standing().Turn("UpperArmL", -160, 0, -25).Turn("LowerArmL", -15, 0, 0).Turn("UpperArmR", -165, 0, 25)
                 .Turn("LowerArmR", -15, 0, 0).Turn("Neck", -15, 0, 0)},
       {1.2, Standing().Hips(0, 1.0, 0).Turn("UpperArmL", -150, 0, -35).Turn("LowerArmL", -95, 0, 0)
                 .Turn("UpperArmR", -160, 0, 25).Turn("LowerArmR", -15, 0, 0).Turn("Neck", -20, 0, 0)
                 .Turn("UpperLegR", -10, 0, 4).Turn("LowerLegR", 30, 0, 0)},
       {1.6, Standing().Turn("UpperArmL", -160, 0, -25).Turn("LowerArmL", -15, 0, 0).Turn("UpperArmR", -165, 0, 25)
                 .Turn("LowerArmR", -15, 0, 0).Turn("Neck", -15, 0, 0)}});

  // Reactions: the struck part gives way at once, then the fighter comes back to guard.
  add("HitHead", 0.5, false,
      {{0, Guard()},
       {0.08, Guard().Hips(0, 0.9, -0.08).Turn("Spine", -10, -5, 0).Turn("Chest", -14, -10, 0).Turn("Neck", -35, 10, 0)
                  .Turn("UpperArmL", -25, 0, -40).Turn("LowerArmL", -50, 0, 0).Turn("UpperArmR", -20, 0, 40)
                  .Turn("LowerArmR", -45, 0, 0)},
       {0.22, Guard().Hips(0, 0.89, -0.1).Turn("Spine", -6, -5, 0).Turn("Chest", -8, -10, 0).Turn("Neck", -20, 5, 0)},
       {0.5, Guard()}});
  add("HitBody", 0.5, false,
      {{0, Guard()},
       {0.1, Guard().Hips(0, 0.85, -0.1).Turn("Spine", 26, -5, 0).Turn("Chest", 20, -10, 0).Turn("Neck", 10, -10, 0)
                 .Turn("UpperArmL", -30, 0, -8).Turn("LowerArmL", -115, 0, 0).Turn("UpperArmR", -25, 0, 8)
                 .Turn("LowerArmR", -120, 0, 0).Turn("UpperLegL", -30, -25, -6).Turn("LowerLegL", 55, 0, 0)
                 .Turn("UpperLegR", -8, -10, 8).Turn("LowerLegR", 45, 0, 0)},
       {0.25, Guard().Hips(0, 0.87, -0.1).Turn("Spine", 14, -5, 0).Turn("Chest", 12, -10, 0)},
       {0.5, Guard()}});
  add("HitLow", 0.6, false,
      {{0, Guard()},
       {0.12, Guard().Hips(0, 0.76, -0.05).Turn("Hips", 0, 35, 8).Turn("Spine", 16, -5, 0).Turn("Chest", 10, -10, 0)
                  .Turn("UpperArmL", -35, 0, -35).Turn("LowerArmL", -60, 0, 0).Turn("UpperArmR", -30, 0, 40)
                  .Turn("LowerArmR", -70, 0, 0).Turn("UpperLegL", -45, -25, -6).Turn("LowerLegL", 95, 0, 0)
                  .Turn("UpperLegR", -15, -10, 8).Turn("LowerLegR", 75, 0, 0)},
       {0.32, Crouch(0.06)},
       {0.6, Guard()}});

  // Strikes: band 1 a straight right, band 2 the one-two, band 3 a flurry ending in an uppercut.
  add("Strike1", 0.5, false,
      {{0, Guard()}, {0.12, Windup()}, {0.24, CrossRight(0.16)}, {0.32, CrossRight(0.14)}, {0.5, Guard()}});
  add("Strike2", 0.8, false,
      {{0, Guard()}, {0.14, JabLeft(0.1)}, {0.26, Guard().Hips(0, 0.89, 0.05)}, {0.36, Windup()},
       {0.48, CrossRight(0.18)}, {0.58, CrossRight(0.16)}, {0.8, Guard()}});
  add("Strike3", 1.2, false,
      {{0, Guard()}, {0.12, JabLeft(0.1)}, {0.22, Guard().Hips(0, 0.89, 0.05)}, {0.34, CrossRight(0.16)},
       {0.44, Guard().Hips(0, 0.88, 0.08)}, {0.58, HookLeft(0.16)}, {0.68, Crouch(0.1)},
       {0.86, UppercutRight(0.2)}, {0.98, UppercutRight(0.18)}, {1.2, Guard()}});

  // Kicks: a front kick, a high roundhouse, then kick after kick with a jump and an axe kick.
  add("Kick1", 0.6, false,
      {{0, Guard()}, {0.14, KickRight(-75, 95, 0, 0)}, {0.28, KickRight(-88, 6, 0.02, 0.08)},
       {0.38, KickRight(-85, 10, 0.02, 0.08)}, {0.48, KickRight(-70, 95, 0, 0.02)}, {0.6, Guard()}});
  add("Kick2", 0.9, false,
      {{0, Guard()}, {0.18, RoundhouseRight(-50, 50, 110, 70, 0)}, {0.36, RoundhouseRight(-80, 70, 12, -30, 0.07)},
       {0.5, RoundhouseRight(-78, 66, 15, -40, 0.06)}, {0.66, RoundhouseRight(-40, 35, 100, 10, 0)},
       {0.9, Guard()}});
  add("Kick3", 1.3, false,
      {{0, Guard()}, {0.12, KickLeft(-70, 95, 0, 0)}, {0.24, KickLeft(-88, 6, 0.02, 0.1)},
       {0.36, Crouch(0.12)}, {0.54, RoundhouseRight(-60, 50, 90, 60, 0.3)},
       {0.68, RoundhouseRight(-80, 68, 10, -30, 0.32)}, {0.82, KickRight(-120, 20, 0.05, 0.12)},
       {0.98, KickRight(-60, 10, 0, 0.16)}, {1.3, Guard()}});

  // Specials: a double palm strike, a leaping superman punch, a jump into a two-fisted smash.
  add("Special1", 0.8, false,
      {{0, Guard()}, {0.18, Crouch(0.08).Turn("UpperArmL", -20, 0, -20).Turn("LowerArmL", -120, 0, 0)
                                 .Turn("UpperArmR", -20, 0, 20).Turn("LowerArmR", -120, 0, 0)},
       {0.32, PalmsForward(0.2)}, {0.44, PalmsForward(0.18)}, {0.8, Guard()}});
  add("Special2", 1.1, false,
      {{0, Guard()}, {0.28, Crouch(0.16)}, {0.46, CrossRight(0.2).Hips(0, 1.12, 0.22).Turn("UpperLegL", -50, -10, -4)
                                                 .Turn("LowerLegL", 90, 0, 0).Turn("UpperLegR", 30, -10, 8)
                                                 .Turn("LowerLegR", 60, 0, 0)},
       {0.6, CrossRight(0.26).Hips(0, 0.96, 0.26)}, {0.74, CrossRight(0.22)}, {1.1, Guard()}});
  add("Special3", 1.5, false,
      {{0, Guard()}, {0.3, Crouch(0.2)}, {0.62, ArmsOverhead(1.3, 0.12)}, {0.78, ArmsOverhead(1.36, 0.2)},
       {0.92, Smash(0.32)}, {1.08, Smash(0.3)}, {1.5, Guard()}});

  // The enemies' attacks: quicker and plainer than the player's.
  add("EnemyJab", 0.5, false,
      {{0, Guard()}, {0.1, Guard().Hips(0, 0.88, -0.03)}, {0.22, JabLeft(0.14)}, {0.3, JabLeft(0.12)}, {0.5, Guard()}});
  add("EnemyHook", 0.7, false,
      {{0, Guard()}, {0.16, Windup()},
       {0.34, Square(0.14).Turn("Hips", 0, -35, 0).Turn("Chest", 6, -15, 0).Turn("UpperArmR", -88, 0, 40)
                  .Turn("LowerArmR", -35, 0, 0)},
       {0.44, Square(0.12).Turn("Hips", 0, -40, 0).Turn("UpperArmR", -80, 0, 30).Turn("LowerArmR", -40, 0, 0)},
       {0.7, Guard()}});
  add("EnemyKick", 0.8, false,
      {{0, Guard()}, {0.2, KickRight(-70, 95, 0, 0)}, {0.36, KickRight(-86, 8, 0.02, 0.1)},
       {0.48, KickRight(-84, 12, 0.02, 0.1)}, {0.62, KickRight(-65, 90, 0, 0.02)}, {0.8, Guard()}});
  return clips;
}

// Numbers as the clips show them: at most three decimals, no trailing zeros, no "-0".
std::string Number(double v) {
  const double r = std::round(v * 1000.0) / 1000.0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", r == 0 ? 0.0 : r);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::string Key4(double t, V3 v) {
  return "[" + Number(t) + ", " + Number(v.x) + ", " + Number(v.y) + ", " + Number(v.z) + "]";
}

std::string Write(const Clip& clip) {
  std::string out = "{\n  \"length\": " + Number(clip.length) + ",\n  \"loop\": " + (clip.loop ? "true" : "false") +
                    ",\n  \"bones\": {\n";
  for (std::size_t b = 0; b < kBones.size(); ++b) {
    const auto& [bone, path] = kBones[b];
    out += "    \"" + path + "\": {\n";
    auto curve = [&](const char* kind, const std::function<V3(const Pose&)>& of) {
      out += std::string("      \"") + kind + "\": [\n";
      for (std::size_t k = 0; k < clip.keys.size(); ++k)
        out += "        " + Key4(clip.keys[k].time, of(clip.keys[k].pose)) + (k + 1 < clip.keys.size() ? ",\n" : "\n");
      out += "      ]";
    };
    if (bone == "Hips") {
      curve("position", [](const Pose& p) { return p.hips; });
      out += ",\n";
    }
    curve("euler", [&bone = bone](const Pose& p) { return p.Of(bone); });
    out += "\n    }" + std::string(b + 1 < kBones.size() ? ",\n" : "\n");
  }
  out += "  }\n}\n";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: clipgen OUTDIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "clipgen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
    return 1;
  }
  for (const Clip& clip : Clips()) {
    const std::filesystem::path file = dir / (clip.name + ".json");
    std::ofstream out(file, std::ios::binary);
    out << Write(clip);
    if (!out) {
      std::fprintf(stderr, "clipgen: cannot write %s\n", file.string().c_str());
      return 1;
    }
  }
  return 0;
}
