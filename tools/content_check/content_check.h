// The content checker: loads the shipped content through the game's own loaders and reports
// every problem that would break a round or show wrongly, each naming file, entry and key. It
// reads the files only; it changes nothing and does not judge whether the facts are right.
#pragma once
#include <string>
#include <vector>

namespace trivium::content_check {

struct Options {
    std::string assetRoot;   // the assets/ folder: content/, resources/, fonts/
    std::string fontFolder;  // where the Roboto-*.ttf are; empty means assetRoot + "/fonts"
    // Also the editor's checks: facts asked twice, giveaways, levels under four rounds or five
    // kinds. Small fixtures that test one thing leave them off.
    bool editorial = false;
    std::string allowList;  // the accepted giveaways (JSON); empty for none
};

struct Report {
    std::vector<std::string> problems;  // one line each, in file order
    std::string summary;                // one line: questions per kind and per level
    bool ok() const { return problems.empty(); }
};

// Checks categories.json, the seven question files and every picture they name. Installs SDL's
// picture decoder (the one the game uses). Bad content is reported, never thrown.
Report CheckContent(const Options& options);

}  // namespace trivium::content_check
