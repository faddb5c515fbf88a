#include "platform/file/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/ScratchFolder.h"

namespace Engine {
namespace {

using Testing::ScratchFolder;

// A child process that takes the lock, says so through a pipe and holds it until killed.
pid_t HoldInChild(const std::filesystem::path& folder) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  std::fflush(nullptr);
  pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    DataFolderLock lock;
    char result = lock.Acquire(folder) == DataFolderLock::Result::Locked ? 'y' : 'n';
    if (::write(ready[1], &result, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char result = 0;
  const bool told = ::read(ready[0], &result, 1) == 1;
  ::close(ready[0]);
  if (!told || result != 'y') {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return -1;
  }
  return child;
}

TEST(DataFolderLockTest, ASecondHolderIsToldTheFirstOnesProcessIdUntilItDies) {
  ScratchFolder dir;
  // A folder this process may not write is locked all the same.
  ::chmod(dir.Path().c_str(), 0555);
  pid_t holder = HoldInChild(dir.Path());
  ASSERT_GT(holder, 0);

  DataFolderLock second;
  EXPECT_EQ(second.Acquire(dir.Path()), DataFolderLock::Result::InUse);
  EXPECT_EQ(second.HolderPid(), holder);
  const std::string message = second.InUseMessage(dir.Path());
  EXPECT_NE(message.find(dir.Path().string()), std::string::npos) << message;
  EXPECT_NE(message.find("in use"), std::string::npos) << message;
  EXPECT_NE(message.find("process " + std::to_string(holder)), std::string::npos) << message;

  // However the holder ends, the system lets go of its lock.
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(second.Acquire(dir.Path()), DataFolderLock::Result::Locked);
  ::chmod(dir.Path().c_str(), 0755);
}

TEST(DataFolderLockTest, AFolderThatIsNotThereCannotBeLocked) {
  ScratchFolder dir;
  DataFolderLock lock;
  EXPECT_EQ(lock.Acquire(dir / "missing"), DataFolderLock::Result::Failed);
  EXPECT_FALSE(lock.Reason().empty());
}

}  // namespace
}  // namespace Engine
