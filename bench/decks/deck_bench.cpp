// Whole runs of the tarnsim program in batch mode with a raw file, as Korvath starts it, on decks
// written here: reading RC ladders of 1k, 10k and 100k sections (R 1k, C 1p, a pulse train,
// stopped at 2 ns so that the reading dominates), a single RC section stepped a million times,
// and a five-stage CMOS ring oscillator at each MOSFET model. The ratios that matter are printed
// after the runs.
//
//   deck_bench [--tarnsim=PROGRAM] [--decks=DIRECTORY] [benchmark options]
//
// --tarnsim runs another build of the program (the one built beside this bench by default).
// --decks keeps the decks, raw files and the two streams of every run in DIRECTORY, so that the
// runs of two builds can be compared (compare_raw.py beside this file); without it they go to a temporary
// directory that is removed at the end.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string program = TARNSIM_PROGRAM;
fs::path directory;

struct Deck {
    std::string name;
    std::string text;
};

std::string ladder(int sections, const char* stop) {
    std::string deck = "RC ladder of " + std::to_string(sections) + " sections\n";
    deck += "v1 n0 0 pulse(0 1 0 1n 1n 100n 200n)\n";
    for (int i = 1; i <= sections; i++) {
        const std::string a = std::to_string(i - 1), b = std::to_string(i);
        deck += "r" + b + " n" + a + " n" + b + " 1k\n";
        deck += "c" + b + " n" + b + " 0 1p\n";
    }
    deck += std::string(".tran 1n ") + stop + " 0 1n\n.end\n";
    return deck;
}

std::string single_section() {
    return "single RC section under a pulse train, a million steps\n"
           "v1 in 0 pulse(0 1 0 1n 1n 100n 200n)\n"
           "r1 in out 1k\n"
           "c1 out 0 1p\n"
           ".tran 1n 1m 0 1n\n"
           ".end\n";
}

// Five inverters in a ring, each loaded by 0.1 pF, started from an initial condition.
std::string ring(int level, const std::string& n_model, const std::string& p_model) {
    std::string deck = "five-stage ring oscillator, MOSFET level " + std::to_string(level) + "\n";
    deck += "vdd vdd 0 5\n";
    deck += ".model nch nmos level=" + std::to_string(level) + " " + n_model + "\n";
    deck += ".model pch pmos level=" + std::to_string(level) + " " + p_model + "\n";
    for (int i = 1; i <= 5; i++) {
        const std::string out = "o" + std::to_string(i);
        const std::string in = "o" + std::to_string(i == 1 ? 5 : i - 1);
        const std::string k = std::to_string(i);
        deck += "mn" + k + " " + out + " " + in + " 0 0 nch l=2u w=10u\n";
        deck += "mp" + k + " " + out + " " + in + " vdd vdd pch l=2u w=20u\n";
        deck += "c" + k + " " + out + " 0 0.1p\n";
    }
    deck += ".ic v(o1)=0 v(o2)=5\n.tran 0.1n 1u\n.end\n";
    return deck;
}

const std::vector<Deck>& decks() {
    static const std::string caps = " cgso=2e-10 cgdo=2e-10 cbd=2e-14 cbs=2e-14";
    static const std::string bsim1 = " phi=0.7 k1=0.6 k2=0.05 eta=0.01 tox=0.02 vdd=5 n0=200"
                                     " cgso=2e-10 cgdo=2e-10";
    static const std::vector<Deck> all = {
        {"read_ladder1000", ladder(1000, "2n")},
        {"read_ladder10000", ladder(10000, "2n")},
        {"read_ladder100000", ladder(100000, "2n")},
        {"rc_million_steps", single_section()},
        {"ring_level1", ring(1, "vto=0.8 kp=5e-5 lambda=0.02 gamma=0.4 phi=0.6 tox=4e-8" + caps,
                             "vto=-0.8 kp=2e-5 lambda=0.02 gamma=0.4 phi=0.6 tox=4e-8" + caps)},
        {"ring_level2",
         ring(2, "vto=0.8 tox=4e-8 nsub=1e16 xj=3e-7 uo=600 ucrit=2e4 uexp=0.15 delta=0.5" + caps,
              "vto=-0.8 tox=4e-8 nsub=1e16 xj=3e-7 uo=250 ucrit=2e4 uexp=0.15 delta=0.5" + caps)},
        {"ring_level3",
         ring(3, "vto=0.8 tox=4e-8 nsub=1e16 xj=3e-7 uo=600 theta=0.1 eta=0.05 kappa=0.5" + caps,
              "vto=-0.8 tox=4e-8 nsub=1e16 xj=3e-7 uo=250 theta=0.1 eta=0.05 kappa=0.5" + caps)},
        {"ring_bsim1", ring(4, "vfb=-0.8 muz=600 mus=550" + bsim1, "vfb=-0.8 muz=250 mus=230" + bsim1)},
        {"ring_bsim2", ring(5, "", "")},
    };
    return all;
}

// Runs the program on the deck with both streams going to files beside it; the exit status.
int run(const Deck& deck) {
    const fs::path base = directory / deck.name;
    const std::string deck_file = base.string() + ".cir";
    const std::string raw_file = base.string() + ".raw";
    const std::string out_file = base.string() + ".out";
    const std::string err_file = base.string() + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<std::string> words = {program, "-b", deck_file, "-r", raw_file};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<std::string, double> seconds;

void BM_Deck(benchmark::State& state, const Deck* deck) {
    std::ofstream(directory / (deck->name + ".cir")) << deck->text;
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = run(*deck);
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status != 0) {
            state.SkipWithError(("tarnsim exited with " + std::to_string(status)).c_str());
            return;
        }
        state.SetIterationTime(elapsed);
        total += elapsed;
    }
    seconds[deck->name] = total / static_cast<double>(state.iterations());
}

void ratio(const char* what, const std::string& a, const std::string& b) {
    const auto x = seconds.find(a), y = seconds.find(b);
    if (x == seconds.end() || y == seconds.end()) return;
    std::printf("  %-40s %9.3f s / %9.3f s = %7.2f\n", what, x->second, y->second,
                x->second / y->second);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    std::string kept;
    for (int i = 0; i < argc; i++) {
        const std::string word = argv[i];
        if (word.rfind("--tarnsim=", 0) == 0)
            program = word.substr(10);
        else if (word.rfind("--decks=", 0) == 0)
            kept = word.substr(8);
        else
            rest.push_back(argv[i]);
    }
    if (kept.empty()) {
        std::string pattern = (fs::temp_directory_path() / "deck_bench.XXXXXX").string();
        if (!mkdtemp(pattern.data())) return 1;
        directory = pattern;
    } else {
        directory = kept;
        fs::create_directories(directory);
    }
    for (const Deck& deck : decks())
        benchmark::RegisterBenchmark(deck.name.c_str(), BM_Deck, &deck)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    int rest_count = static_cast<int>(rest.size());
    benchmark::Initialize(&rest_count, rest.data());
    if (benchmark::ReportUnrecognizedArguments(rest_count, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%s\n", program.c_str());
    ratio("reading 100k sections / 10k sections", "read_ladder100000", "read_ladder10000");
    ratio("reading 10k sections / 1k sections", "read_ladder10000", "read_ladder1000");
    if (auto found = seconds.find("rc_million_steps"); found != seconds.end())
        std::printf("  %-40s %9.3f s\n", "single RC section, a million steps", found->second);
    for (const char* ring : {"ring_level2", "ring_level3", "ring_bsim1", "ring_bsim2"})
        ratio((std::string(ring) + " / ring_level1").c_str(), ring, "ring_level1");
    if (kept.empty()) fs::remove_all(directory);
    return 0;
}
