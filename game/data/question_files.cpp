/*
 * Turns one typed entry of a question file into the generic Question. Header fills the part common
 * to the seven kinds, the picture kinds then go through Shown, and each overload adds its answer
 * under string keys. The type stored under "correctAnswer" follows the kind: int, bool or text.
 */
#include "game/data/question_files.h"

namespace trivium {
namespace {

template <class Entry>
Question Header(const Entry& entry) {
    // Filled by position: the first four members share one type, so reordering them in Question
    // would swap texts here without a compile error.
    Question q{entry.type, entry.category, entry.answerType, entry.uuid, {}, {}};
    // Without an explanation the key is not set at all, which keeps an absent one apart from an
    // empty one.
    if (entry.explanation) q.properties.Set("explanation", *entry.explanation);
    return q;
}

// Compiles only for entries that have question, image and pictureDescription members, as the three
// picture kinds do.
template <class Entry>
void Shown(Question& q, const Entry& entry) {
    q.properties.Set("question", entry.question);
    q.properties.Set("image", entry.image);
    if (entry.pictureDescription) q.properties.Set("pictureDescription", *entry.pictureDescription);
}

}  // namespace

Question MakeQuestion(TextABCDQuestion&& entry) {
    Question q = Header(entry);
    q.properties.Set("question", entry.question);
    q.answer.properties.Set("answers", entry.answer.answers);
    q.answer.properties.Set("correctAnswer", entry.answer.correctAnswer);
    return q;
}

Question MakeQuestion(TextTrueFalseQuestion&& entry) {
    Question q = Header(entry);
    q.properties.Set("question", entry.question);
    q.answer.properties.Set("correctAnswer", entry.answer.correctAnswer);
    return q;
}

Question MakeQuestion(PickEarliestQuestion&& entry) {
    Question q = Header(entry);
    q.answer.properties.Set("event1", entry.answer.event1);
    q.answer.properties.Set("event2", entry.answer.event2);
    q.answer.properties.Set("correctAnswer", entry.answer.correctAnswer);
    return q;
}

// This kind sets neither "question" nor "correctAnswer"; its answer is the four events alone.
Question MakeQuestion(ArrangeEventsQuestion&& entry) {
    Question q = Header(entry);
    q.answer.properties.Set("event1", entry.answer.event1);
    q.answer.properties.Set("event2", entry.answer.event2);
    q.answer.properties.Set("event3", entry.answer.event3);
    q.answer.properties.Set("event4", entry.answer.event4);
    return q;
}

Question MakeQuestion(ImageGuessQuestion&& entry) {
    Question q = Header(entry);
    Shown(q, entry);
    q.answer.properties.Set("correctAnswer", entry.answer.correctAnswer);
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
