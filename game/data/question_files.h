// The records of the seven question files, field for field as the JSON holds them, and how each
// entry becomes a generic Question. Parsing lives in content_json.h.
#pragma once
#include <string>
#include <vector>

#include "game/data/properties.h"
#include "game/data/question.h"

namespace trivium {

// Answer sub-records. They carry the base's properties map only because they are Answers; the
// files never fill it and the generic Question gets a plain Answer.
struct TextABCDAnswer : Answer {
    TextList answers;  // shared with the Question made from it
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
    std::string explanation;  // optional in the file; empty when the entry has none
    std::string question;
    TextABCDAnswer answer;
};
struct TextTrueFalseQuestion {
    std::string type, category, answerType, uuid;
    std::string explanation;  // optional in the file; empty when the entry has none
    std::string question;
    TrueFalseAnswer answer;
};
struct PickEarliestQuestion {
    std::string type, category, answerType, uuid;
    std::string explanation;  // optional in the file; empty when the entry has none
    PickEarliestAnswer answer;
};
struct ArrangeEventsQuestion {
    std::string type, category, answerType, uuid;
    std::string explanation;  // optional in the file; empty when the entry has none
    ArrangeEventsAnswer answer;
};
struct ImageGuessQuestion {
    std::string type, category, answerType, uuid;
    std::string explanation;  // optional in the file; empty when the entry has none
    std::string question;
    std::string image;
    GuessAnswer answer;
};
struct ImageTextABCDQuestion {
    std::string type, category, answerType, uuid;
    std::string explanation;  // optional in the file; empty when the entry has none
    std::string question;
    std::string image;
    TextABCDAnswer answer;
};
struct ImageTrueFalseQuestion {
    std::string type, category, answerType, uuid;
    std::string explanation;  // optional in the file; empty when the entry has none
    std::string question;
    std::string image;
    TrueFalseAnswer answer;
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

// The generic record of one entry: type, category, answerType and uuid copied as they stand, the
// shown values in `properties`, the answer's in a plain Answer. The entry's texts are moved out;
// a multiple-choice "answers" is the entry's very list.
Question MakeQuestion(TextABCDQuestion&& entry);
Question MakeQuestion(TextTrueFalseQuestion&& entry);
Question MakeQuestion(PickEarliestQuestion&& entry);
Question MakeQuestion(ArrangeEventsQuestion&& entry);
Question MakeQuestion(ImageGuessQuestion&& entry);
Question MakeQuestion(ImageTextABCDQuestion&& entry);
Question MakeQuestion(ImageTrueFalseQuestion&& entry);

}  // namespace trivium
