#pragma once
// The clips and animator controllers of one run, each loaded once by name and kept for the
// run, so the same name always gives the same object (clip identity is what reactions
// compare). Content: <root>/clips/<Name>.json and <root>/animators/<Name>.json, the root
// being the content root unless one is set. A missing or broken file is logged once and
// gives null. Owned by AnimationSystem; main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {

class AnimationClip;
class AnimatorController;

class AnimationLibrary {
 public:
  AnimationLibrary();
  ~AnimationLibrary();

  // Where content is read from; empty: the current content root.
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

  const AnimationClip* Clip(const std::string& name);
  const AnimatorController* Controller(const std::string& name);

  // Clips and controllers made in code, found by their names from now on. A name already
  // taken keeps its first object (logged); the one given is returned either way, owned here.
  const AnimationClip* Add(std::unique_ptr<AnimationClip> clip);
  const AnimatorController* Add(std::unique_ptr<AnimatorController> controller);

 private:
  std::filesystem::path FileOf(const char* folder, const std::string& name) const;
  std::map<std::string, std::unique_ptr<AnimationClip>> clips_;
  std::map<std::string, std::unique_ptr<AnimatorController>> controllers_;
  std::vector<std::unique_ptr<AnimationClip>> extraClips_;
  std::vector<std::unique_ptr<AnimatorController>> extraControllers_;
  std::set<std::string> failedClips_, failedControllers_;
  std::filesystem::path root_;
};

}  // namespace Engine
