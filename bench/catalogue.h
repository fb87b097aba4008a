// A large generated catalogue for the benchmarks: the seven question files and a categories.json
// of one subject with twenty levels, in a temporary assets folder removed at exit.
#pragma once
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

// Entry deals questions over levels 1 to kLevels and the Catalogue constructor writes the same
// range into categories.json, so both must keep using this constant or questions would name
// categories that do not exist.
inline constexpr int kLevels = 20;

// The position in this list is the `kind` that Entry takes, so its order must stay in step with
// kType, kAnswerType and the switch there.
inline const char* const kFiles[] = {"textAbcdQuestions.json",      "textTrueFalseQuestions.json",
                              "pickEarliestQuestions.json",  "arrangeEventsQuestions.json",
                              "imageGuessQuestions.json",    "imageTextAbcdQuestions.json",
                              "imageTrueFalseQuestions.json"};

// Derives the id from `i` alone, so runs are repeatable. The odd multiplier modulo 2^32 gives
// different numbers different first fields; i = 1 gives 9e3779b1-0001-4001-8007-000000009e37. The
// fixed 4 and 8 are the version and variant digits of a random UUID.
inline std::string Uuid(int i) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-%04x-4%03x-8%03x-%012x", static_cast<unsigned>(i * 2654435761u), i & 0xffff,
                  i % 4096, (i * 7) % 4096, static_cast<unsigned>(i) * 40503u);
    return buf;
}

inline std::string Text(const char* what, int i) {
    return std::string(what) + " number " + std::to_string(i) + "?";
}

// One entry of file `kind` (0..6), one entry a line.
inline std::string Entry(int kind, int i) {
    static const char* kType[] = {"text", "text", "text", "text", "image", "image", "image"};
    static const char* kAnswerType[] = {"text_abcd", "tf", "pick_earliest", "arrange_events", "guess", "text_abcd", "tf"};
    std::ostringstream e;
    // Levels are dealt in rotation: question 45 goes to general-6, as 45 % 20 + 1 is 6.
    e << "    {\"type\": \"" << kType[kind] << "\", \"category\": \"general-" << (i % kLevels + 1)
      << "\", \"answerType\": \"" << kAnswerType[kind] << "\", \"uuid\": \"" << Uuid(i) << "\", ";
    // Kinds 2 and 3 carry their wording in the event fields below, so they get no question text.
    if (kind != 2 && kind != 3) e << "\"question\": \"" << Text("Question", i) << "\", ";
    if (kind >= 4) e << "\"image\": \"pictures/picture-" << i % 500 << ".jpg\", ";
    // The answer object stays last, since the fields before it end in a comma and this one does
    // not.
    e << "\"answer\": {";
    switch (kind) {
        case 0:
        case 5:
            // The correct answer is an index into the four answers, hence i % 4.
            e << "\"answers\": [\"First answer " << i << "\", \"Second answer\", \"Third answer\", \"Fourth answer\"], "
              << "\"correctAnswer\": " << i % 4;
            break;
        case 1:
        case 6: e << "\"correctAnswer\": " << (i % 2 ? "true" : "false"); break;
        case 2:
            e << "\"event1\": \"" << Text("The first event", i) << "\", \"event2\": \"" << Text("The second event", i)
              << "\", \"correctAnswer\": " << i % 2;
            break;
        case 3:
            for (int k = 1; k <= 4; ++k)
                e << "\"event" << k << "\": \"Event " << k << " of question " << i << "\"" << (k < 4 ? ", " : "");
            break;
        case 4: e << "\"correctAnswer\": \"Answer number " << i << "\""; break;
    }
    e << "}}";
    return e.str();
}

// Owns its temporary folder from construction to destruction. Pass it by reference: a destroyed
// copy would take the folder away from the original.
struct Catalogue {
    std::string assets;
    std::string data;
    // Sum of the sizes passed to Write, categories.json included.
    size_t bytes = 0;
    std::vector<std::string> files;

    explicit Catalogue(int questions) {
        std::string root = (std::filesystem::temp_directory_path() / "trivium-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so `root` holds the real folder name only after this
        // call.
        if (!mkdtemp(root.data())) std::abort();
        assets = root + "/assets";
        data = root + "/data";
        std::filesystem::create_directories(assets + "/content");
        std::filesystem::create_directories(data);
        std::ostringstream cats;
        cats << "{\n  \"categories\": [\n    {\"id\": \"general\", \"name\": \"General\", \"categoryPointsNeeded\": 0, "
                "\"mixedPointsForAnswer\": 0, \"mixedPointsCategory\": true, \"categoryImage\": \"\", "
                "\"categoryColor\": \"#00BCD2\", \"categories\": [\n";
        for (int l = 1; l <= kLevels; ++l)
            cats << "      {\"id\": \"general-" << l << "\", \"name\": \"Level " << l << "\", \"categoryPointsNeeded\": "
                 << l * 10 << ", \"mixedPointsForAnswer\": " << l << ", \"mixedPointsCategory\": true, "
                 << "\"categoryImage\": \"\", \"categoryColor\": \"#009030\"}" << (l < kLevels ? ",\n" : "\n");
        cats << "    ]}\n  ],\n  \"questions\": []\n}\n";
        Write("categories.json", cats.str());
        // Runs on across the seven files, so a question number, and with it a uuid, is not
        // repeated between them.
        int next = 0;
        for (int kind = 0; kind < 7; ++kind) {
            // The first files take the remainder: 100,000 questions give 14,286 to kinds 0 to 4
            // and 14,285 to kinds 5 and 6.
            int count = questions / 7 + (kind < questions % 7 ? 1 : 0);
            std::string text = "{\n  \"questions\": [\n";
            for (int k = 0; k < count; ++k) text += Entry(kind, next++) + (k + 1 < count ? ",\n" : "\n");
            text += "  ]\n}\n";
            Write(kFiles[kind], text);
        }
    }
    ~Catalogue() {
        // The parent of `assets` is the root, so `data` goes too. The error code keeps a failed
        // removal from throwing out of the destructor, and linked assets lose their links, not
        // their targets.
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(assets).parent_path(), ec);
    }
    // Everything but the content from the shipped assets, so the whole game can run on it.
    void LinkShippedAssets(const std::string& shipped) {
        std::error_code ec;
        for (const char* entry : {"sounds", "resources", "fonts", "animations.json"})
            std::filesystem::create_symlink(std::filesystem::path(shipped) / entry, std::filesystem::path(assets) / entry, ec);
    }
    void Write(const std::string& name, const std::string& text) {
        std::string path = assets + "/content/" + name;
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before its path is listed.
        std::ofstream(path, std::ios::binary) << text;
        files.push_back(path);
        bytes += text.size();
    }
};

// Builds a catalogue at the first request for a size and hands out the same one afterwards. The
// static map destroys them at normal exit, which removes their folders.
inline Catalogue& TheCatalogue(int questions = 100000) {
    static std::map<int, std::unique_ptr<Catalogue>> made;
    auto& c = made[questions];
    if (!c) c = std::make_unique<Catalogue>(questions);
    return *c;
}


}  // namespace bench
