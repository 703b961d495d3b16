// Kill at every write: the real game, played by the autopilot, is killed (SIGKILL) right
// after each durable write of a run in turn, then started again on what it left. Every file
// must still be whole, and the restart must build the level that follows the wins on disk:
// a level just won built again is a replay, an earlier one a regression.
//
// CROWDLOCK_KILL_LEVELS sets the run's length: 6 by default, to keep the suite quick (3 in
// sanitizer builds, where each run is many times slower); the release check is
// CROWDLOCK_KILL_LEVELS=12. CROWDLOCK_KILL_JOBS sets the runs at once (4).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/engine/platform/TempFolder.h"

extern char** environ;

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

#if defined(__SANITIZE_ADDRESS__)
constexpr int DefaultLevels = 3;
#else
constexpr int DefaultLevels = 6;
#endif

int EnvNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

struct Exit {
  int status = 0;
  std::string out, err;
  bool Killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
  bool Ok() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

// Runs the game headless on `data` with the given extra environment; output kept in `data`.
Exit Play(const fs::path& data, int levels, const std::vector<std::string>& env) {
  fs::create_directories(data);
  const std::string binary = CROWDLOCK_BINARY;
  std::vector<std::string> args = {binary,     "--headless", "--autoplay", "--levels", std::to_string(levels),
                                   "--data-dir", data.string()};
  std::vector<std::string> vars = env;
  for (char** e = environ; *e; ++e) {
    std::string var = *e;
    if (var.rfind("CROWDLOCK_KILL_AFTER_WRITE=", 0) == 0 || var.rfind("CROWDLOCK_WRITE_TRACE=", 0) == 0) continue;
    vars.push_back(var);
  }
  vars.push_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);

  const fs::path out = data / "run.out", err = data / "run.err";
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  Exit result;
  if (posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), envp.data()) != 0) {
    result.status = -1;
  } else {
    while (waitpid(pid, &result.status, 0) < 0 && errno == EINTR) {
    }
  }
  posix_spawn_file_actions_destroy(&files);
  result.out = eng::testing::ReadText(out);
  result.err = eng::testing::ReadText(err);
  fs::remove(out);
  fs::remove(err);
  return result;
}

std::vector<json> ResultLines(const std::string& out) {
  std::vector<json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    json parsed = json::parse(line, nullptr, false);
    if (parsed.is_object() && parsed.contains("name")) lines.push_back(parsed);
  }
  return lines;
}

// Files the game keeps in a data folder that do not parse as a JSON object; a temporary
// file of an unfinished write is allowed (the file it did not replace is whole).
std::vector<std::string> BrokenFiles(const fs::path& data) {
  std::vector<std::string> broken;
  for (const fs::path& folder : {data, data / "saves"}) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || name.ends_with(".tmp")) continue;
      if (!name.ends_with(".es3") && !name.ends_with(".es3.bak") && !name.ends_with(".json") &&
          !name.ends_with(".json.bak"))
        continue;
      if (!json::parse(eng::testing::ReadText(entry.path()), nullptr, false).is_object()) broken.push_back(name);
    }
  }
  return broken;
}

int SavedWins(const fs::path& data) {
  json saved = json::parse(eng::testing::ReadText(data / "saves" / "SaveFile.es3"), nullptr, false);
  if (!saved.is_object() || !saved.contains("completed_levels_count")) return 0;
  return saved["completed_levels_count"]["value"].get<int>();
}

struct KillPoint {
  int wins = 0;              // on disk after the kill
  std::string restartLevel;  // the level the restart built and played
  std::vector<std::string> problems;
};

TEST(KillAtEveryWrite, NoFileIsCorruptAndProgressNeverGoesBack) {
#ifndef CROWDLOCK_BINARY
  GTEST_SKIP() << "built without the game binary's path";
#else
  const int levels = EnvNumber("CROWDLOCK_KILL_LEVELS", DefaultLevels);
  const int jobs = EnvNumber("CROWDLOCK_KILL_JOBS", 4);
  const auto started = std::chrono::steady_clock::now();
  eng::testing::TempFolder work;

  // The uncut run: its writes, and the levels it won in order.
  const fs::path trace = work.Path() / "writes.txt";
  Exit reference = Play(work.Path() / "reference", levels, {"CROWDLOCK_WRITE_TRACE=" + trace.string()});
  ASSERT_TRUE(reference.Ok()) << reference.err;
  std::vector<std::string> wins;
  for (const json& line : ResultLines(reference.out))
    if (line["result"] == "win") wins.push_back(line["name"].get<std::string>());
  ASSERT_FALSE(wins.empty()) << reference.out;
  int writes = 0;
  {
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) ++writes;
  }
  ASSERT_GT(writes, 0) << "no write was traced";

  std::vector<KillPoint> points(static_cast<size_t>(writes) + 1);
  std::atomic<int> next{1};
  auto worker = [&] {
    for (int k = next++; k <= writes; k = next++) {
      KillPoint& point = points[static_cast<size_t>(k)];
      const fs::path data = work.Path() / ("kill-" + std::to_string(k));
      Exit killed = Play(data, levels, {"CROWDLOCK_KILL_AFTER_WRITE=" + std::to_string(k)});
      if (!killed.Killed()) point.problems.push_back("was not killed at its write (the run's writes differ?)");
      for (const std::string& file : BrokenFiles(data)) point.problems.push_back("left " + file + " corrupt");
      point.wins = SavedWins(data);
      Exit restart = Play(data, 1, {});
      if (!restart.Ok()) point.problems.push_back("restart failed: " + restart.err);
      for (const char* bad : {"unreadable", "starting from defaults", "recovered its previous version"})
        if (restart.err.find(bad) != std::string::npos) point.problems.push_back(std::string("restart said '") + bad + "'");
      std::vector<json> played = ResultLines(restart.out);
      if (played.empty()) point.problems.push_back("restart played no level");
      else point.restartLevel = played[0]["name"].get<std::string>();
      std::error_code ignored;
      fs::remove_all(data, ignored);
    }
  };
  std::vector<std::thread> pool;
  for (int i = 0; i < jobs; ++i) pool.emplace_back(worker);
  for (auto& t : pool) t.join();

  int corrupt = 0, replays = 0, regressions = 0, mostWins = 0;
  for (int k = 1; k <= writes; ++k) {
    const KillPoint& point = points[static_cast<size_t>(k)];
    SCOPED_TRACE("killed after write " + std::to_string(k) + " of " + std::to_string(writes));
    for (const std::string& problem : point.problems) {
      ADD_FAILURE() << problem;
      if (problem.find("corrupt") != std::string::npos || problem.find("said") != std::string::npos) ++corrupt;
    }
    if (point.wins < mostWins) {
      ++regressions;
      ADD_FAILURE() << "wins on disk went back from " << mostWins << " to " << point.wins;
    }
    mostWins = std::max(mostWins, point.wins);
    if (point.wins >= static_cast<int>(wins.size()) || point.restartLevel.empty()) continue;
    const std::string& expected = wins[static_cast<size_t>(point.wins)];
    if (point.restartLevel == expected) continue;
    const bool replay = point.wins > 0 && point.restartLevel == wins[static_cast<size_t>(point.wins) - 1];
    (replay ? replays : regressions)++;
    ADD_FAILURE() << "after " << point.wins << " wins the restart built " << point.restartLevel << ", not " << expected
                  << (replay ? " (a replay of the level just won)" : "");
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("kill at every write: %d levels, %d writes, %d kills: %d corrupt, %d replays, %d regressions (%.1f s)\n",
              levels, writes, writes, corrupt, replays, regressions, seconds);
  EXPECT_EQ(corrupt, 0);
  EXPECT_EQ(replays, 0);
  EXPECT_EQ(regressions, 0);
#endif
}

}  // namespace
}  // namespace game::testing
