// Boards in tests are drawn as text: one string per row, one letter per meadow
// ('A' is meadow 0, 'B' meadow 1, ...). A second grid of the same shape can give tile
// states: '.' empty, 'x' paw stamp, '@' friend, '!' wrong-seat stamp; and a clue grid the
// same letters for the tiles that are clues, with '-' for a tile that is none.
#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "puzzle/puzzle_types.hpp"

namespace tw {

// Test failures print a tile state as the number the save file holds.
inline void PrintTo(CellState state, std::ostream* os) {
    *os << PuzzleTypes::stored(state);
}

}  // namespace tw

namespace tw::test {

inline std::vector<int> regions_of(const std::vector<std::string>& rows) {
    std::vector<int> out;
    for (const auto& row : rows) {
        if (row.size() != rows.size()) throw std::invalid_argument("board text must be square");
        for (char ch : row)
            out.push_back(ch - 'A');
    }
    return out;
}

inline CellState state_of(char ch) {
    switch (ch) {
        case 'x':
            return PuzzleTypes::CELL_MARKED;
        case '@':
            return PuzzleTypes::CELL_ANIMAL;
        case '!':
            return PuzzleTypes::CELL_WRONG;
        case '.':
            return PuzzleTypes::CELL_EMPTY;
        default:
            throw std::invalid_argument(std::string("no tile state is drawn as '") + ch + "'");
    }
}

inline std::vector<CellState> states_of(const std::vector<std::string>& rows) {
    std::vector<CellState> out;
    for (const auto& row : rows) {
        for (char ch : row) {
            switch (ch) {
                case 'x':
                    out.push_back(PuzzleTypes::CELL_MARKED);
                    break;
                case '@':
                    out.push_back(PuzzleTypes::CELL_ANIMAL);
                    break;
                case '!':
                    out.push_back(PuzzleTypes::CELL_WRONG);
                    break;
                default:
                    out.push_back(PuzzleTypes::CELL_EMPTY);
                    break;
            }
        }
    }
    return out;
}

// The clue list of a clue grid: -1 for '-', the tile state for the others.
inline std::vector<int> clues_of(const std::vector<std::string>& rows) {
    std::vector<int> out;
    for (const auto& row : rows) {
        if (row.size() != rows.size()) throw std::invalid_argument("clue grid must be square");
        for (char ch : row)
            out.push_back(ch == '-' ? -1 : PuzzleTypes::stored(state_of(ch)));
    }
    return out;
}

// Tiles marked '@' in a state grid, ascending.
inline std::vector<int> friends_of(const std::vector<std::string>& rows) {
    std::vector<int> out;
    const std::vector<CellState> states = states_of(rows);
    for (int i = 0; i < static_cast<int>(states.size()); ++i) {
        if (states[i] == PuzzleTypes::CELL_ANIMAL) out.push_back(i);
    }
    return out;
}

}  // namespace tw::test
