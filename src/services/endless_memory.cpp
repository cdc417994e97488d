// Records are fixed-width hex of the same width, so they sort as text in the order of their
// numbers and a sorted text is searched by halving.
#include "services/endless_memory.hpp"

#include <algorithm>
#include <set>
#include <string_view>

namespace tw {

namespace {

// Digits are written from the last place back, lowest four bits first, and the leading zeros stay,
// as the text order needs them. Key 255 becomes fourteen zeros followed by "ff".
std::string record_of(uint64_t key) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out(EndlessMemory::RECORD, '0');
    for (size_t i = EndlessMemory::RECORD; i-- > 0; key >>= 4)
        out[i] = DIGITS[key & 0xf];
    return out;
}

bool is_record(std::string_view text) {
    return text.size() == EndlessMemory::RECORD &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The index of the first record not below `record`.
size_t lower_bound(const std::string& played, const std::string& record) {
    // Both bounds count records, not characters, hence the multiplication by RECORD at each
    // comparison. Equal bounds end the search, so an empty text gives 0.
    size_t low = 0;
    size_t high = played.size() / EndlessMemory::RECORD;
    while (low < high) {
        const size_t mid = (low + high) / 2;
        if (played.compare(mid * EndlessMemory::RECORD, EndlessMemory::RECORD, record) < 0) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return low;
}

}  // namespace

uint64_t EndlessMemory::key_of(const std::string& fingerprint) {
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : fingerprint) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

bool EndlessMemory::holds(const std::string& played, uint64_t key) {
    const std::string record = record_of(key);
    const size_t at = lower_bound(played, record);
    // The index equals the record count when every record is below the key, so it is checked
    // before the text is read.
    return at < played.size() / RECORD && played.compare(at * RECORD, RECORD, record) == 0;
}

void EndlessMemory::add(std::string& played, uint64_t key) {
    const std::string record = record_of(key);
    const size_t at = lower_bound(played, record);
    if (at < played.size() / RECORD && played.compare(at * RECORD, RECORD, record) == 0) return;
    played.insert(at * RECORD, record);
}

std::string EndlessMemory::tidy(const std::string& played, size_t* dropped) {
    std::set<std::string> records;
    size_t bad = 0;
    // Pieces are cut at fixed steps: 40 characters give two whole pieces and one of 8, which
    // counts as bad. The set sorts the good ones and drops repeats, which are not counted as bad.
    for (size_t at = 0; at < played.size(); at += RECORD) {
        const std::string_view piece = std::string_view(played).substr(at, RECORD);
        if (is_record(piece)) {
            records.emplace(piece);
        } else {
            ++bad;
        }
    }
    if (dropped) *dropped = bad;
    std::string out;
    out.reserve(records.size() * RECORD);
    for (const std::string& record : records)
        out += record;
    return out;
}

std::string EndlessMemory::merge(const std::string& a, const std::string& b) {
    // Each side is tidied before joining, since a short tail on the first would shift every record
    // of the second off its step.
    return tidy(tidy(a) + tidy(b));
}

}  // namespace tw
