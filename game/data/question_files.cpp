#include "game/data/question_files.h"

#include <utility>

namespace trivium {
namespace {

template <class Entry>
Question Header(Entry& entry) {
    Question q;
    q.type = std::move(entry.type);
    q.category = std::move(entry.category);
    q.answerType = std::move(entry.answerType);
    q.uuid = std::move(entry.uuid);
    if (entry.explanation) q.properties.Set("explanation", std::move(*entry.explanation));
    return q;
}

template <class Entry>
void Shown(Question& q, Entry& entry) {
    q.properties.Set("question", std::move(entry.question));
    q.properties.Set("image", std::move(entry.image));
}

}  // namespace

Question MakeQuestion(TextABCDQuestion&& entry) {
    Question q = Header(entry);
    q.properties.Set("question", std::move(entry.question));
    q.answer.properties.Set("answers", entry.answer.answers);
    q.answer.properties.Set("correctAnswer", entry.answer.correctAnswer);
    return q;
}

Question MakeQuestion(TextTrueFalseQuestion&& entry) {
    Question q = Header(entry);
    q.properties.Set("question", std::move(entry.question));
    q.answer.properties.Set("correctAnswer", entry.answer.correctAnswer);
    return q;
}

Question MakeQuestion(PickEarliestQuestion&& entry) {
    Question q = Header(entry);
    q.answer.properties.Set("event1", std::move(entry.answer.event1));
    q.answer.properties.Set("event2", std::move(entry.answer.event2));
    q.answer.properties.Set("correctAnswer", entry.answer.correctAnswer);
    return q;
}

Question MakeQuestion(ArrangeEventsQuestion&& entry) {
    Question q = Header(entry);
    q.answer.properties.Set("event1", std::move(entry.answer.event1));
    q.answer.properties.Set("event2", std::move(entry.answer.event2));
    q.answer.properties.Set("event3", std::move(entry.answer.event3));
    q.answer.properties.Set("event4", std::move(entry.answer.event4));
    return q;
}

Question MakeQuestion(ImageGuessQuestion&& entry) {
    Question q = Header(entry);
    Shown(q, entry);
    q.answer.properties.Set("correctAnswer", std::move(entry.answer.correctAnswer));
    return q;
}

Question MakeQuestion(ImageTextABCDQuestion&& entry) {
    Question q = Header(entry);
    Shown(q, entry);
    q.answer.properties.Set("answers", entry.answer.answers);
    q.answer.properties.Set("correctAnswer", entry.answer.correctAnswer);
    return q;
}

Question MakeQuestion(ImageTrueFalseQuestion&& entry) {
    Question q = Header(entry);
    Shown(q, entry);
    q.answer.properties.Set("correctAnswer", entry.answer.correctAnswer);
    return q;
}

}  // namespace trivium
