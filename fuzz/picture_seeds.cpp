// Seeds for the picture fuzz targets: the test pictures whose names begin with the
// kind given (bmp_, png_, ... of tests/data/pictures), copied into the corpus folder.
#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s kind corpus-folder\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    const std::string prefix = std::string(argv[1]) + "_";
    fs::create_directories(argv[2]);
    int copied = 0;
    for (const auto& entry : fs::directory_iterator(GRAVO_TEST_PICTURES)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        fs::copy_file(entry.path(), fs::path(argv[2]) / name, fs::copy_options::overwrite_existing);
        ++copied;
    }
    return copied > 0 ? 0 : 1;
}
