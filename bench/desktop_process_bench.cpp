// The desktop game as a program, started by the benchmark on the display it runs on (xvfb-run):
// the time from its start to its first frame on screen (the game says so on standard output once
// the frame's buffers are swapped), on a fresh and on an existing data folder, and the processor
// time the menu at rest costs per second of wall time (start-up excluded), with frames that changed
// nothing left undrawn (the game's way) and, for comparison, with every frame drawn.
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct ChildRun {
    bool ok = false;
    double wall_seconds = 0.0;
    double first_frame_seconds = 0.0; // when the game said its first frame was on screen
    double cpu_seconds = 0.0;         // user and system
    double peak_rss_mb = 0.0;
};

// Processor time of a running process and all its threads, in seconds (/proc/PID/stat).
double process_cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')'); // the command name may hold spaces
    if (close == std::string::npos) {
        return -1.0;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    for (int i = 3; i <= 13; ++i) {
        fields >> skip; // state .. cmajflt
    }
    double utime = 0;
    double stime = 0;
    fields >> utime >> stime;
    return (utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Runs the game with these arguments (and a fresh data folder) and waits for it. With a
// window, also the processor time it used per second of wall time from window.first to
// window.second seconds after its start.
struct Window {
    double from = 0.0;
    double to = 0.0;
};

std::filesystem::path bench_folder() {
    return std::filesystem::temp_directory_path() / ("yatzy-bench-" + std::to_string(::getpid()));
}

// Runs the game in the benchmark's data folder, fresh (emptied first) or as the last run left it.
ChildRun run_game(std::vector<std::string> args, Window window = {}, double* cpu_per_wall = nullptr,
                  bool fresh = true) {
    const std::filesystem::path dir = bench_folder();
    if (fresh) {
        std::filesystem::remove_all(dir);
    }
    std::filesystem::create_directories(dir);
    args.insert(args.begin(), {YATZY_GAME, "--data-dir", dir.string(), "--window", "540x960"});
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    ChildRun r;
    int out[2];
    if (::pipe(out) != 0) {
        return r;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The game's log lines (no sound device, the store) are not the benchmark's output.
        if (FILE* null = std::freopen("/dev/null", "w", stderr); null == nullptr) {
            ::_exit(127);
        }
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    if (pid < 0) {
        ::close(out[0]);
        return r;
    }
    // The first line the game writes on standard output says its first frame is on screen.
    std::string said;
    char c = 0;
    while (said.find('\n') == std::string::npos && ::read(out[0], &c, 1) == 1) {
        said += c;
    }
    r.first_frame_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::thread drain([fd = out[0]] {
        char buffer[256];
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
        ::close(fd);
    });
    if (cpu_per_wall != nullptr) {
        auto at = [&](double t) {
            std::this_thread::sleep_until(start + std::chrono::duration<double>(t));
            return std::pair{process_cpu_seconds(pid), std::chrono::steady_clock::now()};
        };
        const auto a = at(window.from);
        const auto b = at(window.to);
        *cpu_per_wall =
            (b.first - a.first) / std::chrono::duration<double>(b.second - a.second).count();
    }
    int status = 0;
    rusage usage{};
    const bool waited = ::wait4(pid, &status, 0, &usage) == pid;
    drain.join();
    if (!waited || said.find("first frame on screen") == std::string::npos) {
        return r;
    }
    r.wall_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    r.peak_rss_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

// From the start to the first frame on screen, on a fresh data folder or on one an earlier run
// left (the store made, the day's gift taken).
void start_to_first_frame(benchmark::State& state, bool fresh) {
    double rss = 0.0;
    if (!fresh && !run_game({"--frames", "30"}).ok) {
        state.SkipWithError("the game did not run (is there a display?)");
        return;
    }
    for (auto _ : state) {
        const ChildRun r = run_game({"--frames", "1"}, {}, nullptr, fresh);
        if (!r.ok) {
            state.SkipWithError("the game did not run (is there a display?)");
            return;
        }
        state.SetIterationTime(r.first_frame_seconds);
        rss = r.peak_rss_mb;
    }
    std::filesystem::remove_all(bench_folder());
    state.counters["peak_rss_MB"] = rss;
}

void BM_DesktopStartToFirstFrame(benchmark::State& state) {
    start_to_first_frame(state, true);
}

void BM_DesktopStartToFirstFrameExistingData(benchmark::State& state) {
    start_to_first_frame(state, false);
}

// At rest: the game runs 8 s (480 frames at 60 a second); its processor time is read from 2.5 s
// to 7.5 s after its start, so start-up is left out. The menu with the daily gift's panel closed
// after a second, or with the panel counting down to the next gift, or a match at its start (the
// flare turning behind the title).
enum class Rest { Menu, GiftCountdown, Match };

void idle(benchmark::State& state, Rest rest, bool redraw_always) {
    const std::string script =
        std::filesystem::temp_directory_path() / ("yatzy-idle-" + std::to_string(::getpid()));
    std::ofstream(script) << "advance 1\nclick DailyReward.close_gift\n";
    double cpu_per_wall = 0.0;
    for (auto _ : state) {
        std::vector<std::string> args = {"--frames", "480"};
        if (rest == Rest::Menu) {
            args.insert(args.end(), {"--script", script});
        } else if (rest == Rest::Match) {
            args.insert(args.end(), {"--scene", "game"});
        }
        if (redraw_always) {
            args.emplace_back("--redraw-always");
        }
        const ChildRun r = run_game(args, {2.5, 7.5}, &cpu_per_wall);
        if (!r.ok) {
            state.SkipWithError("the game did not run (is there a display?)");
            return;
        }
        state.SetIterationTime(r.wall_seconds);
    }
    std::filesystem::remove(script);
    std::filesystem::remove_all(bench_folder());
    // Processor seconds per second of wall time (1.0 is one core busy).
    state.counters["cpu_s_per_wall_s"] = cpu_per_wall;
}

void BM_DesktopMenuIdleCpu(benchmark::State& state) {
    idle(state, Rest::Menu, false);
}

void BM_DesktopMenuIdleCpuDrawingEveryFrame(benchmark::State& state) {
    idle(state, Rest::Menu, true);
}

void BM_DesktopGiftCountdownIdleCpu(benchmark::State& state) {
    idle(state, Rest::GiftCountdown, false);
}

void BM_DesktopMatchIdleCpu(benchmark::State& state) {
    idle(state, Rest::Match, false);
}

BENCHMARK(BM_DesktopStartToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DesktopStartToFirstFrameExistingData)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DesktopMenuIdleCpu)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DesktopMenuIdleCpuDrawingEveryFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DesktopGiftCountdownIdleCpu)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DesktopMatchIdleCpu)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
