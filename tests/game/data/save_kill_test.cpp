// Kills a process in the middle of its saves, hundreds of times, and checks after each kill that
// the progress file is one complete version (the last one reported saved, or the one after it)
// and that at most one temporary file is left over. Each run starts by clearing stale ones, as
// the game does, so they never pile up.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "game/data/user_data_file.h"
#include "tests/game/data/data_host.h"
#include "tests/support/save_versions.h"

extern char** environ;

namespace trivium {
namespace {

using namespace testing_data;

// The harness running, its standard output readable line by line.
struct Harness {
    Harness(const std::string& folder, long first) {
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string firstText = std::to_string(first);
        std::vector<char*> argv = {const_cast<char*>(TRIVIUM_SAVE_HARNESS), const_cast<char*>(folder.c_str()),
                                   firstText.data(), nullptr};
        if (posix_spawn(&pid, TRIVIUM_SAVE_HARNESS, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        lines = ::fdopen(out[0], "r");
    }
    ~Harness() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (lines) std::fclose(lines);
    }
    // The next version it reports saved; -1 when it ended instead.
    long NextSaved() {
        long version = -1;
        if (!lines || std::fscanf(lines, "%ld", &version) != 1) return -1;
        return version;
    }
    void Kill() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    pid_t pid = -1;
    FILE* lines = nullptr;
};

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(SaveKill, AKillInTheMiddleOfASaveLeavesTheOldOrTheNewFileAndOneTemporaryAtMost) {
    constexpr int kKills = 300;
    TempFolder data;
    const std::string path = data.path + "/userData.dat";
    std::mt19937 random(20261224);
    long next = 1;
    int newer = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        Harness harness(data.path, next);
        ASSERT_GT(harness.pid, 0) << "cannot start " << TRIVIUM_SAVE_HARNESS;
        long saved = -1;
        for (int n = 1 + static_cast<int>(random() % 2); n > 0; --n) saved = harness.NextSaved();
        ASSERT_GE(saved, next) << "the harness stopped before it was killed";
        harness.Kill();
        // It may have finished more saves before the kill landed; their lines are in the pipe.
        for (long later = harness.NextSaved(); later > 0; later = harness.NextSaved()) saved = later;

        std::vector<uint8_t> bytes = Bytes(ReadBytes(path));
        bool old = bytes == EncodeUserData(testing_support::SaveVersion(saved));
        bool fresh = bytes == EncodeUserData(testing_support::SaveVersion(saved + 1));
        ASSERT_TRUE(old || fresh) << "the file is neither version " << saved << " nor " << saved + 1 << " complete ("
                                  << bytes.size() << " bytes)";
        newer += fresh;
        ASSERT_LE(FilesStartingWith(data.path, "userData.dat.tmp").size(), 1u);
        next = (fresh ? saved + 1 : saved) + 1;
    }
    // Kills land at every point of a save, so some come after a rename the harness had no time
    // to report.
    RecordProperty("kills_after_an_unreported_rename", newer);
}

}  // namespace
}  // namespace trivium
