#pragma once
// A stable sort for the short lists a frame orders (cameras, canvases, particle systems):
// std::stable_sort takes a buffer from the heap on every call; this needs none.

#include <algorithm>

namespace platform {

template <class Iterator, class Less>
void insertionSort(Iterator begin, Iterator end, Less less) {
    for (Iterator i = begin; i != end; ++i) std::rotate(std::upper_bound(begin, i, *i, less), i, std::next(i));
}

}  // namespace platform
