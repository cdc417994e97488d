// Runs a fuzz target's entry point once on every saved input it is given (files, or folders
// of them), so the corpora run as ordinary tests in trees built without libFuzzer. A crash or
// an abort inside the target fails the run, and so does an argument that names no input.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

// The files a path names: itself, or every regular file under it in name order.
std::vector<fs::path> inputs_of(const fs::path& path) {
    std::vector<fs::path> out;
    std::error_code error;
    if (fs::is_regular_file(path, error)) {
        out.push_back(path);
    } else if (fs::is_directory(path, error)) {
        for (const auto& entry : fs::recursive_directory_iterator(path, error)) {
            if (entry.is_regular_file(error)) out.push_back(entry.path());
        }
        std::sort(out.begin(), out.end());
    }
    return out;
}

bool replay(const fs::path& input) {
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "replay: cannot read %s\n", input.c_str());
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <input file or folder>...\n", argv[0]);
        return 2;
    }
    size_t ran = 0;
    for (int k = 1; k < argc; ++k) {
        const std::vector<fs::path> inputs = inputs_of(argv[k]);
        if (inputs.empty()) {
            std::fprintf(stderr, "replay: %s holds no input\n", argv[k]);
            return 2;
        }
        for (const fs::path& input : inputs) {
            if (!replay(input)) return 1;
            ++ran;
        }
    }
    std::printf("replayed %zu inputs\n", ran);
    return 0;
}
