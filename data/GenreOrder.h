#pragma once
// The genres in their order: 1 food, 2 goods, 3 mecha, 4 book.
#include <stdexcept>

namespace ravu {

// What belongs to the genre among the four given in that order. A genre outside 1..4 throws
// std::out_of_range, as a bad index into a list does.
template <class T>
const T& ofGenre(int genre, const T& food, const T& goods, const T& mecha, const T& book) {
    switch (genre) {
        case 1:
            return food;
        case 2:
            return goods;
        case 3:
            return mecha;
        case 4:
            return book;
    }
    throw std::out_of_range("no such genre");
}

}  // namespace ravu
