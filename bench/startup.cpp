// Process start to the first frame on disk: `trivium --headless` playing a one-line script that
// takes a screenshot of the demo scene, spawned and waited for. Also without the screenshot, to
// show what writing the PNG costs.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The program beside this benchmark's build folder: <build>/bench/bench_startup -> <build>/app/trivium.
std::string ProgramPath() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "app" / "trivium").string();
}

bool RunOnce(const std::string& program, const std::string& script) {
    std::vector<std::string> args{program, "--headless", "--script", script};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Startup(benchmark::State& state, const std::string& scriptText) {
    std::string program = ProgramPath();
    if (!std::filesystem::exists(program)) {
        state.SkipWithError(("no program at " + program).c_str());
        return;
    }
    std::string dir = std::filesystem::temp_directory_path().string() + "/trivium-bench-startup-" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    std::string script = dir + "/start.script";
    std::string text = scriptText;
    if (auto at = text.find("DIR"); at != std::string::npos) text.replace(at, 3, dir);
    std::ofstream(script) << text;
    for (auto _ : state)
        if (!RunOnce(program, script)) {
            state.SkipWithError("the program failed");
            break;
        }
    std::filesystem::remove_all(dir);
}

void BM_StartToScreenshot(benchmark::State& state) { Startup(state, "shot DIR/first.png\n"); }
void BM_StartToFirstFrame(benchmark::State& state) { Startup(state, "# the first frame only\n"); }
BENCHMARK(BM_StartToScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
