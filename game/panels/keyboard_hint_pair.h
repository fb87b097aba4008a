// Two values kept together; the remove-useless hint lists its candidates as (element, kind).
#pragma once
#include <utility>

namespace trivium {

template <class A, class B>
class Pair {
public:
    Pair(A first, B second) : First(std::move(first)), Second(std::move(second)) {}
    A First;
    B Second;
};

}  // namespace trivium
