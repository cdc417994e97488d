// A text the core decides on, apart from its words: a key naming the sentence and the numbers
// it mentions. The screens put it into the player's language; the English the tools print
// stays with the code that chose the sentence.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw {

struct Message {
    std::string key;  // empty: nothing to say
    std::vector<int64_t> numbers;

    bool empty() const { return key.empty(); }
    int64_t number(size_t i) const { return i < numbers.size() ? numbers[i] : 0; }
    bool operator==(const Message&) const = default;
};

}  // namespace tw
