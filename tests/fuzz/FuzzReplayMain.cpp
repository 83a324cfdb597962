// The replay runner of the test tree: feeds every file under the given paths (folders are
// walked, in name order) to the fuzz target's entry function once. A reader that crashes or
// trips a sanitizer on a known input fails the test; so does a path that holds no input, so
// a lost corpus cannot pass silently.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace
{
std::vector<std::filesystem::path> Inputs(const char* root)
{
    std::vector<std::filesystem::path> found;
    std::error_code error;
    if (std::filesystem::is_regular_file(root, error))
        found.emplace_back(root);
    else if (std::filesystem::is_directory(root, error))
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error))
        {
            if (entry.is_regular_file())
                found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}
} // namespace

int main(int argc, char** argv)
{
    size_t replayed = 0;
    for (int i = 1; i < argc; ++i)
    {
        const std::vector<std::filesystem::path> inputs = Inputs(argv[i]);
        if (inputs.empty())
        {
            std::fprintf(stderr, "no input under %s\n", argv[i]);
            return 1;
        }
        for (const std::filesystem::path& path : inputs)
        {
            std::ifstream file(path, std::ios::binary);
            const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            // A copy of exactly the file's size, so a read past the end is caught.
            std::vector<uint8_t> input(bytes.begin(), bytes.end());
            std::fprintf(stderr, "replay %s (%zu bytes)\n", path.c_str(), input.size());
            LLVMFuzzerTestOneInput(input.empty() ? nullptr : input.data(), input.size());
            ++replayed;
        }
    }
    if (replayed == 0)
    {
        std::fprintf(stderr, "usage: %s <corpus folder or file>...\n", argv[0]);
        return 1;
    }
    std::printf("replayed %zu inputs\n", replayed);
    return 0;
}
