#include "game/data/question_files.h"

#include <utility>

namespace trivium {
namespace {

// Interned once: records point at these instead of looking the names up per entry.
const ContentKey kQuestionKey("question"), kImageKey("image"), kAnswersKey("answers"),
    kCorrectAnswerKey("correctAnswer"), kEvent1Key("event1"), kEvent2Key("event2"), kEvent3Key("event3"),
    kEvent4Key("event4"), kExplanationKey("explanation");

template <class Entry>
Question Header(Entry& entry) {
    Question q;
    q.type = std::move(entry.type);
    q.category = std::move(entry.category);
    q.answerType = std::move(entry.answerType);
    q.uuid = std::move(entry.uuid);
    if (entry.explanation) q.properties.Set(kExplanationKey, std::move(*entry.explanation));
    return q;
}

template <class Entry>
void Shown(Question& q, Entry& entry) {
    q.properties.Set(kQuestionKey, std::move(entry.question));
    q.properties.Set(kImageKey, std::move(entry.image));
}

}  // namespace

Question MakeQuestion(TextABCDQuestion&& entry) {
    Question q = Header(entry);
    q.properties.Reserve(q.properties.size() + 1);
    q.answer.properties.Reserve(2);
    q.properties.Set(kQuestionKey, std::move(entry.question));
    q.answer.properties.Set(kAnswersKey, entry.answer.answers);
    q.answer.properties.Set(kCorrectAnswerKey, entry.answer.correctAnswer);
    return q;
}

Question MakeQuestion(TextTrueFalseQuestion&& entry) {
    Question q = Header(entry);
    q.properties.Reserve(q.properties.size() + 1);
    q.answer.properties.Reserve(1);
    q.properties.Set(kQuestionKey, std::move(entry.question));
    q.answer.properties.Set(kCorrectAnswerKey, entry.answer.correctAnswer);
    return q;
}

Question MakeQuestion(PickEarliestQuestion&& entry) {
    Question q = Header(entry);
    q.answer.properties.Reserve(3);
    q.answer.properties.Set(kEvent1Key, std::move(entry.answer.event1));
    q.answer.properties.Set(kEvent2Key, std::move(entry.answer.event2));
    q.answer.properties.Set(kCorrectAnswerKey, entry.answer.correctAnswer);
    return q;
}

Question MakeQuestion(ArrangeEventsQuestion&& entry) {
    Question q = Header(entry);
    q.answer.properties.Reserve(4);
    q.answer.properties.Set(kEvent1Key, std::move(entry.answer.event1));
    q.answer.properties.Set(kEvent2Key, std::move(entry.answer.event2));
    q.answer.properties.Set(kEvent3Key, std::move(entry.answer.event3));
    q.answer.properties.Set(kEvent4Key, std::move(entry.answer.event4));
    return q;
}

Question MakeQuestion(ImageGuessQuestion&& entry) {
    Question q = Header(entry);
    q.properties.Reserve(q.properties.size() + 2);
    q.answer.properties.Reserve(1);
    Shown(q, entry);
    q.answer.properties.Set(kCorrectAnswerKey, std::move(entry.answer.correctAnswer));
    return q;
}

Question MakeQuestion(ImageTextABCDQuestion&& entry) {
    Question q = Header(entry);
    q.properties.Reserve(q.properties.size() + 2);
    q.answer.properties.Reserve(2);
    Shown(q, entry);
    q.answer.properties.Set(kAnswersKey, entry.answer.answers);
    q.answer.properties.Set(kCorrectAnswerKey, entry.answer.correctAnswer);
    return q;
}

Question MakeQuestion(ImageTrueFalseQuestion&& entry) {
    Question q = Header(entry);
    q.properties.Reserve(q.properties.size() + 2);
    q.answer.properties.Reserve(1);
    Shown(q, entry);
    q.answer.properties.Set(kCorrectAnswerKey, entry.answer.correctAnswer);
    return q;
}

}  // namespace trivium
