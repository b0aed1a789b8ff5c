// Runs a libFuzzer target without libFuzzer: a fixed number of deterministic pseudo-random
// inputs, or the files named on the command line (a saved crash or corpus entry).
//
//   <target>                      the default runs from the default seed
//   <target> --runs N --seed S    other amounts and seeds
//   <target> FILE...              each file once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

constexpr unsigned long kDefaultRuns = 2000;
constexpr unsigned long kDefaultSeed = 20260101;
constexpr size_t kMaxInputSize = 4096;

struct Options {
    unsigned long runs = kDefaultRuns;
    unsigned long seed = kDefaultSeed;
    std::vector<std::string> files;
};

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--runs") == 0 && hasValue)
            options.runs = std::strtoul(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--seed") == 0 && hasValue)
            options.seed = std::strtoul(argv[++i], nullptr, 10);
        else if (argv[i][0] == '-')
            return false;
        else
            options.files.emplace_back(argv[i]);
    }
    return true;
}

int runFiles(const std::vector<std::string>& files)
{
    for (const std::string& path : files) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "Cannot read %s\n", path.c_str());
            return 1;
        }
        const std::vector<char> bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("Ran %zu file(s)\n", files.size());
    return 0;
}

// Short inputs are the most common, as with libFuzzer, but some reach the size limit.
size_t inputSize(std::mt19937_64& random)
{
    const size_t bound = (random() % 4 == 0) ? kMaxInputSize : 64;
    return static_cast<size_t>(random() % (bound + 1));
}

int runRandom(unsigned long runs, unsigned long seed)
{
    std::mt19937_64 random(seed);
    std::vector<uint8_t> input;
    for (unsigned long run = 0; run < runs; ++run) {
        input.resize(inputSize(random));
        for (uint8_t& byte : input)
            byte = static_cast<uint8_t>(random());
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("Ran %lu pseudo-random input(s), seed %lu\n", runs, seed);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "Usage: %s [--runs N] [--seed S] [FILE...]\n", argv[0]);
        return 2;
    }
    return options.files.empty() ? runRandom(options.runs, options.seed) : runFiles(options.files);
}
