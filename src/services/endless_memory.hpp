// Every endless board the player has been given, so that none comes back: one record per
// board, the 64-bit FNV-1a hash of its fingerprint as 16 lowercase hex digits, sorted and
// distinct, all in one text ("played" in the save's endless record). A hash shared by two
// boards only makes the second count as played, so a board is never given twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tw {

struct EndlessMemory {
    static constexpr size_t RECORD = 16;

    static uint64_t key_of(const std::string& fingerprint);
    // `played` must be tidy (see tidy).
    static bool holds(const std::string& played, uint64_t key);
    static void add(std::string& played, uint64_t key);
    // Whole, sorted, distinct records; `dropped` counts the records that were not hex digits
    // and any piece too short to be one.
    static std::string tidy(const std::string& played, size_t* dropped = nullptr);
    // Every board either holds.
    static std::string merge(const std::string& a, const std::string& b);
};

}  // namespace tw
