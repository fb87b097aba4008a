// The generic question record every screen reads, whatever file it came from: a few texts that
// route it to its panel, and what it shows and its answer as string-keyed values.
// Loaded once and never changed; the same record is handed out again when a question repeats.
// Its texts and tables live in its catalogue's store (see content_store.h), so a record is small
// and copying it copies no text.
#pragma once
#include "game/data/content_store.h"
#include "game/data/properties.h"

namespace trivium {

// The answer's values: "answers" and "correctAnswer", or "event1" to "event4", by kind.
struct Answer {
    Properties properties;
};

struct Question {
    ContentText type;        // "text" or "image": which family of panels shows it
    ContentText category;    // id of its level
    ContentText answerType;  // "text_abcd", "tf", "pick_earliest", "arrange_events" or "guess"
    ContentText uuid;        // recorded in the progress once answered correctly
    Properties properties;   // "question" and "image", by kind; "explanation" when the file gives one
    Answer answer;
};

}  // namespace trivium
