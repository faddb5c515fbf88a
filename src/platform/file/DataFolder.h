#pragma once
// The folder where preferences, saves, SDK reports and the log file live for this run.
// Main thread; the app resolves it once at start-up and sets it before anything is opened.
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

class DataFolder {
 public:
  // The folder to use: `overrideDir` when given (made absolute), else
  // $XDG_DATA_HOME/comboforge when XDG_DATA_HOME is set and absolute, else
  // $HOME/.local/share/comboforge. Creates it; if that fails it logs an error and still
  // returns the path (the stores that live there then fall back on their own).
  static std::filesystem::path Resolve(const std::optional<std::string>& overrideDir);

  static void Set(std::filesystem::path path);
  // The folder given to Set; empty before that.
  static const std::filesystem::path& Path();

  static constexpr const char* kAppFolderName = "comboforge";
};

}  // namespace Engine
