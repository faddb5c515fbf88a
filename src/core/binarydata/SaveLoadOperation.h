#pragma once
// Whole-object save files in the persistent data folder (<data folder>/<name>.<extension>),
// written in the platform serialiser's record format. T provides Encode() (the file's bytes)
// and a static Decode(bytes, error) (see BinaryDataWrapper). A component class used only for its
// static operations. Main thread only; both block the calling frame.
//
// A save goes to a temporary file that is flushed, synced and renamed over the old one, so a
// crash during a save leaves the previous file whole. A file that exists but cannot be
// decoded is renamed aside (never overwritten) with an error line and the load fails; one
// that cannot even be read or moved aside is left as it is and refused to saves for the rest
// of the run, so the player's file can still be recovered.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/object/Component.h"

namespace com::brenhal::core {

class SaveLoadOperation : public Engine::Behaviour {
 public:
  // Logs "SavedFile : <path>", writes the file and calls OnDataSaved (if given) once it is
  // on disk. False (with a warning from the file layer) when it could not be written.
  template <typename T>
  static bool SaveData(const T& data, const std::function<void()>& OnDataSaved, const std::string& fileName,
                       const std::string& extension) {
    if (!WriteBytes(data.Encode(), PathOf(fileName, extension))) return false;
    if (OnDataSaved) OnDataSaved();
    return true;
  }

  // Calls OnDataLoadSucceed with the file's object, or OnDataLoadFailed when there is no
  // usable file (missing, or unusable and dealt with as the header says).
  template <typename T>
  static void LoadData(const std::function<void()>& OnDataLoadFailed,
                       const std::function<void(T)>& OnDataLoadSucceed, const std::string& fileName,
                       const std::string& extension) {
    std::filesystem::path path = PathOf(fileName, extension);
    std::optional<T> loaded;
    if (std::optional<std::string> bytes = ReadBytes(path)) {
      std::string error;
      loaded = T::Decode(*bytes, error);
      if (!loaded) SetAside(path, error);
    }
    if (loaded) {
      if (OnDataLoadSucceed) OnDataLoadSucceed(std::move(*loaded));
    } else if (OnDataLoadFailed) {
      OnDataLoadFailed();
    }
  }

  static std::filesystem::path PathOf(const std::string& fileName, const std::string& extension);

  // Forgets the files refused to saves (the end of a run does it).
  static void Reset();

 private:
  static bool WriteBytes(const std::string& bytes, const std::filesystem::path& path);
  // The file's bytes; nullopt when it is missing, or cannot be read (then kept from saves).
  static std::optional<std::string> ReadBytes(const std::filesystem::path& path);
  static void SetAside(const std::filesystem::path& path, const std::string& reason);
};

}  // namespace com::brenhal::core
