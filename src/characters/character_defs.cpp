// Cast look-ups and image paths.
#include "characters/character_defs.hpp"

namespace tw {

const CastRecord& CharacterDefs::by_id(std::string_view id) {
    for (const auto& member : CAST) {
        if (member.id == id) return member;
    }
    // An unknown id, "honk" included, gets the first cast member, so callers always have a valid
    // record.
    return CAST[0];
}

const CastRecord& CharacterDefs::by_index(int i) {
    const int n = static_cast<int>(CAST.size());
    // The second modulo brings negative indices into range: with eight members, -1 gives (-1 + 8)
    // % 8 = 7, the last one.
    return CAST[((i % n) + n) % n];
}

std::string CharacterDefs::portrait_path(std::string_view id) {
    return "assets/characters/" + std::string(id) + ".png";
}

std::string CharacterDefs::token_path(std::string_view id) {
    return "assets/characters/" + std::string(id) + "_token.png";
}

std::string CharacterDefs::face_path(std::string_view id) {
    return "assets/characters/" + std::string(id) + "_face.png";
}

}  // namespace tw
