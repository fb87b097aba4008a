// trivium_save_harness FOLDER FIRST: saves the progress over and over into FOLDER/userData.dat
// as the game does, version FIRST, FIRST + 1, … (the version is the credits), and prints each
// version once its save has returned. A test kills it at a moment of its choosing and checks
// what is left. At start it clears stale temporaries as the game's start-up does.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/atomic_file.h"
#include "game/data/user_data.h"
#include "game/data/user_data_file.h"
#include "tests/support/save_versions.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER FIRST\n", argv[0]);
        return 2;
    }
    const std::string path = std::string(argv[1]) + "/userData.dat";
    engine::RemoveStaleTemporaryFiles(path);
    for (long version = std::atol(argv[2]);; ++version) {
        if (auto failure = engine::WriteFileAtomically(path, trivium::EncodeUserData(trivium::testing_support::SaveVersion(version)))) {
            std::fprintf(stderr, "save %ld failed: %s\n", version, failure->message.c_str());
            return 1;
        }
        std::printf("%ld\n", version);
        std::fflush(stdout);
    }
}
