#pragma once
// Runs a shell command to completion and hands back its exit status and everything it wrote
// (stdout and stderr together, in order), for tests that drive real programs.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace Engine::Testing {

struct ProcessResult {
  int exitCode = -1;  // -1 when the command could not run or was killed by a signal
  std::string output;
  bool Contains(const std::string& text) const { return output.find(text) != std::string::npos; }
};

inline ProcessResult RunProcess(const std::string& command) {
  ProcessResult r;
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p)) r.output += buf;
  const int status = ::pclose(p);
  if (status != -1 && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  return r;
}

}  // namespace Engine::Testing
