// Runs a fuzz target without libFuzzer: every file named on the command line, then a number of
// seeded random inputs of up to 1 KiB. The test build feeds each target this way, so the
// harnesses stay built and the code they reach meets damaged input on every test run.
// Usage: <target>Replay COUNT [SEED] [FILE...]
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s COUNT [SEED] [FILE...]\n", argv[0]);
        return 2;
    }
    long count = std::strtol(argv[1], nullptr, 10);
    unsigned long seed = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1;
    LLVMFuzzerInitialize(&argc, &argv);
    for (int i = 3; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    std::vector<uint8_t> input;
    for (long n = 0; n < count; ++n) {
        // Mostly short inputs, as the targets read their first bytes as choices.
        size_t size = random() % 4 == 0 ? random() % 1025 : random() % 65;
        input.resize(size);
        for (uint8_t& b : input) b = static_cast<uint8_t>(random());
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%ld random inputs (seed %lu) and %d files ran\n", count, seed, argc > 3 ? argc - 3 : 0);
    return 0;
}
