// Feeds arbitrary bytes to the MS-NRBF reader and the progress file reader. Beyond "no crash", it
// checks that whatever is accepted can be written and read back to the same thing.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"
#include "game/data/user_data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);

    auto graph = engine::nrbf::Decode(bytes);
    if (graph) {
        // A graph the reader built may still be unwritable (a boxed struct that contains itself).
        auto written = engine::nrbf::Encode(graph.Value());
        if (written) {
            auto reread = engine::nrbf::Decode(written.Value());
            if (!reread) std::abort();
            auto rewritten = engine::nrbf::Encode(reread.Value());
            if (!rewritten || rewritten.Value() != written.Value()) std::abort();
        }
    }

    auto progress = trivium::DecodeUserData(bytes);
    if (progress) {
        auto again = trivium::DecodeUserData(trivium::EncodeUserData(progress.Value()));
        if (!again || !(again.Value() == progress.Value())) std::abort();
    }
    return 0;
}
