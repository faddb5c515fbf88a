/*
 * Runs many players side by side as child processes and reduces the summary lines they print to
 * two tables. Run keeps a limited set of players going: Spawn gives each idle one a child, poll
 * waits on all their pipes, and the end of a pipe means that child's output can be parsed and its
 * status collected. A player's children run strictly one after another because they share its data
 * folder. Results gather per side and seed, then pass through Tabulate and FormatTable.
 */
#include "bot/BalanceRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/app/Application.h"

extern char** environ;

namespace Game::Bot {

namespace {

namespace fs = std::filesystem;

// One player: a data folder and the children that play its attempts one after another.
struct Player {
  std::string dataDir;
  std::uint64_t seed = 0;
  bool buyUpgrades = false;
  // Points into the table owned by Run, which must not be resized while players exist.
  std::vector<LevelResult>* results = nullptr;
  int attempts = 0;
  bool done = false;
  // The child playing now.
  pid_t pid = -1;
  // Read end of the child's output pipe, open only while a child is playing.
  int out = -1;
  std::string output;
};

std::string Executable() {
  std::error_code ec;
  const fs::path exe = fs::canonical("/proc/self/exe", ec);
  return ec ? std::string("comboforge") : exe.string();
}

bool Spawn(const std::vector<std::string>& args, Player& player) {
  int pipeFds[2];
  // Close-on-exec keeps this pipe out of the other children; one holding a copy of the write end
  // would delay the end of file that Run waits for. The copy made as standard output does not
  // carry the flag.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const int rc = posix_spawn(&player.pid, argv[0], &actions, nullptr, argv.data(), environ);
  // The parent then closes its own write end as well, or reading would never reach the end of the
  // output.
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (rc != 0) {
    ::close(pipeFds[0]);
    // posix_spawn returns its error instead of setting errno, and Run prints errno. It is set
    // after the close, which could change it.
    errno = rc;
    return false;
  }
  player.out = pipeFds[0];
  player.output.clear();
  return true;
}

// Takes a copy, so sorting leaves the caller's order alone. For 10, 20, 40 and 50 it averages the
// middle two to 30; an empty list gives 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

}  // namespace

std::vector<std::string> BalanceRun::ChildArguments(const Engine::AppSettings& s, const std::string& dataDir,
                                                    std::uint64_t seed, bool buyUpgrades) {
  std::vector<std::string> args = {Executable(), "--headless", "--autoplay", "--levels", "1",
                                   "--seed", std::to_string(seed), "--data-dir", dataDir};
  if (buyUpgrades) args.push_back("--buy-upgrades");
  if (s.assets) {
    args.push_back("--assets");
    args.push_back(*s.assets);
  }
  if (s.dt != Engine::AppSettings{}.dt) {
    args.push_back("--dt");
    args.push_back(std::to_string(s.dt));
  }
  return args;
}

// Each level from 1 to levels gets a row, even with no attempts, and results for higher levels are
// left out. Casts and merges are summed first and divided afterwards, which the check on attempts
// guards against zero.
std::vector<LevelRow> BalanceRun::Tabulate(const std::vector<std::vector<LevelResult>>& runs, int levels) {
  std::vector<LevelRow> rows;
  for (int level = 1; level <= levels; ++level) {
    LevelRow row;
    row.level = level;
    std::vector<double> times;
    for (const auto& run : runs)
      for (const LevelResult& r : run) {
        if (r.level != level) continue;
        ++row.attempts;
        row.wins += r.won ? 1 : 0;
        times.push_back(r.seconds);
        row.casts += r.casts;
        row.merges += r.merges;
        row.highestItemLevel = std::max(row.highestItemLevel, r.highestItemLevel);
      }
    if (row.attempts) {
      row.casts /= row.attempts;
      row.merges /= row.attempts;
    }
    row.medianSeconds = Median(times);
    rows.push_back(row);
  }
  return rows;
}

std::string BalanceRun::FormatTable(const std::string& title, const std::vector<LevelRow>& rows) {
  std::string out = title + "\n";
  out += "level  attempts  win rate  median time  casts  merges  highest item\n";
  char line[160];
  for (const LevelRow& r : rows) {
    std::snprintf(line, sizeof line, "%5d  %8d  %7.0f%%  %9.1f s  %5.1f  %6.1f  %12d\n", r.level, r.attempts,
                  r.WinRate() * 100.0, r.medianSeconds, r.casts, r.merges, r.highestItemLevel);
    out += line;
  }
  return out;
}

int BalanceRun::Run(const Engine::AppSettings& settings) {
  const int seeds = settings.balance.value_or(1);
  const int levels = settings.levels.value_or(kDefaultLevels);
  std::error_code ec;
  const fs::path root = fs::temp_directory_path(ec) / ("comboforge-balance-" + std::to_string(::getpid()));
  fs::remove_all(root, ec);
  fs::create_directories(root, ec);
  if (ec) {
    std::fprintf(stderr, "comboforge: cannot make the balance folder %s: %s\n", root.c_str(), ec.message().c_str());
    return Engine::Application::EXIT_NO_CONTENT;
  }
  // Both sides, each seed its own player; results[side][seed].
  std::vector<std::vector<LevelResult>> results[2];
  // Sized before any player takes the address of its entry, since growing the vector later would
  // leave those pointers dangling.
  results[0].resize(seeds);
  results[1].resize(seeds);
  std::vector<Player> players;
  for (int i = 0; i < seeds; ++i)
    for (int side = 0; side < 2; ++side) {
      Player p;
      p.dataDir = (root / ((side ? "upgrades-" : "plain-") + std::to_string(i))).string();
      p.seed = settings.seed + static_cast<std::uint64_t>(i);
      p.buyUpgrades = side == 1;
      p.results = &results[side][i];
      players.push_back(std::move(p));
    }
  // The reported thread count may be 0, and 1 halves to 0, so at least one player always runs; 8
  // threads give 4 players.
  const std::size_t parallel = std::max(1u, std::thread::hardware_concurrency() / 2);
  int failed = 0;
  std::size_t nextPlayer = 0;
  std::vector<Player*> playing;
  while (nextPlayer < players.size() || !playing.empty()) {
    while (nextPlayer < players.size() && playing.size() < parallel) playing.push_back(&players[nextPlayer++]);
    // Every player without a child starts its next attempt, with a seed of its own.
    for (std::size_t i = playing.size(); i-- > 0;) {
      // Walking backwards lets an entry be erased without skipping one: only entries already
      // visited move down.
      Player& p = *playing[i];
      if (p.pid >= 0) continue;
      // The multiplier keeps the seeds of neighbouring players apart: seed 1 plays 1000003,
      // 1000004 and so on, while seed 2 starts at 2000006.
      if (!p.done && Spawn(ChildArguments(settings, p.dataDir, p.seed * 1000003ull + static_cast<std::uint64_t>(p.attempts),
                                          p.buyUpgrades),
                           p))
        continue;
      if (!p.done) {
        std::fprintf(stderr, "comboforge: cannot start a balance run: %s\n", std::strerror(errno));
        ++failed;
      }
      playing.erase(playing.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (playing.empty()) continue;
    std::vector<pollfd> fds;
    // Entry i here belongs to playing[i], so the list must not change until the results of poll
    // have been handled.
    for (const Player* p : playing) fds.push_back({p->out, POLLIN, 0});
    // After an interrupting signal the revents are still 0, so the pass below does nothing and the
    // wait starts again.
    if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
    for (std::size_t i = 0; i < playing.size(); ++i) {
      Player& p = *playing[i];
      // A hang-up has to count as well, because a child that closes its pipe with nothing left to
      // read may report only that.
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      const ssize_t n = ::read(p.out, buffer, sizeof buffer);
      if (n > 0) {
        p.output.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      ::close(p.out);
      int status = 0;
      ::waitpid(p.pid, &status, 0);
      // Marks the player as idle, so the next pass starts its next attempt unless it is done.
      p.pid = -1;
      ++p.attempts;
      std::optional<LevelResult> result;
      std::size_t begin = 0;
      while (begin < p.output.size()) {
        std::size_t end = p.output.find('\n', begin);
        // A last line without a newline is still read. If several lines parse, the last one is
        // kept.
        if (end == std::string::npos) end = p.output.size();
        if (auto r = AutoplayBot::ParseSummaryLine(p.output.substr(begin, end - begin))) result = r;
        begin = end + 1;
      }
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !result) {
        // A child that ended badly or played nothing would do the same again.
        ++failed;
        p.done = true;
        continue;
      }
      p.results->push_back(*result);
      // With 12 levels a player stops on winning level 12, on any result above 12, or after 36
      // attempts.
      if ((result->won && result->level >= levels) || result->level > levels || p.attempts >= 3 * levels) p.done = true;
    }
  }
  fs::remove_all(root, ec);
  std::vector<std::vector<LevelResult>> plain = results[0], upgraded = results[1];
  std::printf("Balance: %d seed%s from %llu, levels 1-%d\n\n", seeds, seeds == 1 ? "" : "s",
              static_cast<unsigned long long>(settings.seed), levels);
  std::fputs(FormatTable("Without upgrades", Tabulate(plain, levels)).c_str(), stdout);
  std::fputs("\n", stdout);
  std::fputs(FormatTable("Buying upgrades", Tabulate(upgraded, levels)).c_str(), stdout);
  std::fflush(stdout);
  // The tables are printed even when some players failed; the exit status then tells that they are
  // incomplete.
  if (failed) {
    std::fprintf(stderr, "comboforge: %d balance run%s did not end normally\n", failed, failed == 1 ? "" : "s");
    return Engine::Application::EXIT_NO_CONTENT;
  }
  return Engine::Application::EXIT_OK;
}

}  // namespace Game::Bot
