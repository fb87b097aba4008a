// The records of the seven question files, field for field as the JSON holds them, and how each
// entry becomes a generic Question. Parsing lives in content_json.h; start-up reads the files
// straight into Questions, and these records serve the readers that want an entry as it stands.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/data/properties.h"
#include "game/data/question.h"

namespace trivium {

// Answer sub-records. They carry the base's properties map only because they are Answers; the
// files never fill it and the generic Question gets a plain Answer.
struct TextABCDAnswer : Answer {
    std::vector<std::string> answers;
    int correctAnswer = 0;
};
struct TrueFalseAnswer : Answer {
    bool correctAnswer = false;
};
struct PickEarliestAnswer : Answer {
    std::string event1;
    std::string event2;
    int correctAnswer = 0;
};
struct ArrangeEventsAnswer : Answer {
    std::string event1;
    std::string event2;
    std::string event3;
    std::string event4;
};
struct GuessAnswer : Answer {
    std::string correctAnswer;
};

struct TextABCDQuestion {
    std::string type, category, answerType, uuid;
    std::string question;
    TextABCDAnswer answer;
    std::optional<std::string> explanation;  // shown after the answer; absent in older files
};
struct TextTrueFalseQuestion {
    std::string type, category, answerType, uuid;
    std::string question;
    TrueFalseAnswer answer;
    std::optional<std::string> explanation;  // shown after the answer; absent in older files
};
struct PickEarliestQuestion {
    std::string type, category, answerType, uuid;
    PickEarliestAnswer answer;
    std::optional<std::string> explanation;  // shown after the answer; absent in older files
};
struct ArrangeEventsQuestion {
    std::string type, category, answerType, uuid;
    ArrangeEventsAnswer answer;
    std::optional<std::string> explanation;  // shown after the answer; absent in older files
};
struct ImageGuessQuestion {
    std::string type, category, answerType, uuid;
    std::string question;
    std::string image;
    GuessAnswer answer;
    std::optional<std::string> explanation;  // shown after the answer; absent in older files
    std::optional<std::string> pictureDescription;  // read out by screen readers; absent in older files
};
struct ImageTextABCDQuestion {
    std::string type, category, answerType, uuid;
    std::string question;
    std::string image;
    TextABCDAnswer answer;
    std::optional<std::string> explanation;  // shown after the answer; absent in older files
    std::optional<std::string> pictureDescription;  // read out by screen readers; absent in older files
};
struct ImageTrueFalseQuestion {
    std::string type, category, answerType, uuid;
    std::string question;
    std::string image;
    TrueFalseAnswer answer;
    std::optional<std::string> explanation;  // shown after the answer; absent in older files
    std::optional<std::string> pictureDescription;  // read out by screen readers; absent in older files
};

struct TextABCDQuestionList {
    std::vector<TextABCDQuestion> questions;
};
struct TextTrueFalseQuestionList {
    std::vector<TextTrueFalseQuestion> questions;
};
struct PickEarliestQuestionList {
    std::vector<PickEarliestQuestion> questions;
};
struct ArrangeEventsQuestionList {
    std::vector<ArrangeEventsQuestion> questions;
};
struct ImageGuessQuestionList {
    std::vector<ImageGuessQuestion> questions;
};
struct ImageTextABCDQuestionList {
    std::vector<ImageTextABCDQuestion> questions;
};
struct ImageTrueFalseQuestionList {
    std::vector<ImageTrueFalseQuestion> questions;
};

// The generic record of one entry, as start-up makes it: type, category, answerType and uuid as
// they stand, the shown values in `properties`, the answer's in a plain Answer. Its texts are kept
// as records made in code keep theirs (see Properties::Set).
Question MakeQuestion(TextABCDQuestion&& entry);
Question MakeQuestion(TextTrueFalseQuestion&& entry);
Question MakeQuestion(PickEarliestQuestion&& entry);
Question MakeQuestion(ArrangeEventsQuestion&& entry);
Question MakeQuestion(ImageGuessQuestion&& entry);
Question MakeQuestion(ImageTextABCDQuestion&& entry);
Question MakeQuestion(ImageTrueFalseQuestion&& entry);

}  // namespace trivium
