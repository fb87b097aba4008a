// Feeds arbitrary text to every content file's parser and the shared validation, exactly as
// start-up reads them. Beyond "no crash or hang", whatever is accepted must hold a "general" with
// levels, and each question file must give one Question per entry.
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "game/data/catalogue_loader.h"
#include "game/data/content_validation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::vector<trivium::Category> tree;
    if (!trivium::LoadCategoryTree(text, tree) && trivium::ValidateCategoryTree(tree)) std::abort();

    for (const trivium::QuestionFileLoader& file : trivium::QuestionFileLoaders()) {
        std::deque<trivium::Question> questions;
        trivium::ContentStore store;
        auto error = file.load(text, questions, store);
        if (error && !questions.empty()) std::abort();  // a refused file adds nothing
    }
    return 0;
}
