// Reads progress files with our reader and writes each again with our writer, for the reverse
// check: the .NET tool must read what we write to the same values it reads from its own file.
//   reencode OUT_DIR FILE...   writes OUT_DIR/<name of FILE>; a file we refuse is reported and skipped
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/data/user_data_file.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: reencode OUT_DIR FILE...\n");
        return 2;
    }
    int refused = 0;
    for (int i = 2; i < argc; ++i) {
        std::string path = argv[i];
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        auto data = trivium::DecodeUserData(bytes);
        if (!data) {
            std::printf("refused %s: %s\n", path.c_str(), data.ErrorMessage().c_str());
            ++refused;
            continue;
        }
        std::string name = path.substr(path.find_last_of('/') + 1);
        auto out = trivium::EncodeUserData(data.Value());
        std::ofstream(std::string(argv[1]) + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
        std::printf("wrote %s (%s)\n", name.c_str(), out == bytes ? "same bytes" : "other bytes");
    }
    return refused > 0 ? 1 : 0;
}
