// The game's named palette and the two colour operations the kit uses everywhere.
#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <string>

#include "puzzle/puzzle_types.hpp"

namespace tw {

struct ThemeColors {
    static inline const QColor CREAM{0xF7, 0xF1, 0xE8};
    static inline const QColor CREAM_CARD{0xFF, 0xFB, 0xF5};
    static inline const QColor ORANGE{0xFF, 0x8C, 0x46};
    static inline const QColor ORANGE_DEEP{0xE8, 0x74, 0x30};
    static inline const QColor LAVENDER{0xA9, 0x94, 0xE0};
    static inline const QColor MINT{0x6E, 0xCB, 0x8E};
    static inline const QColor SKY{0xA8, 0xD4, 0xF0};
    static inline const QColor PEACH{0xF4, 0xB8, 0xA8};
    static inline const QColor SOFT_PINK{0xF5, 0xC4, 0xD0};
    static inline const QColor SOFT_YELLOW{0xF5, 0xE6, 0xA3};
    static inline const QColor COCOA{0x5C, 0x40, 0x33};
    static inline const QColor COCOA_SOFT{0x7A, 0x5A, 0x48};
    static inline const QColor WHITE{0xFF, 0xFF, 0xFF};
    static inline const QColor CONFLICT{0xE8, 0xA0, 0xA0};
    static inline const QColor SHADOW = QColor::fromRgbF(0.36f, 0.25f, 0.2f, 0.16f);
    static inline const QColor NAV_ACTIVE{0xFF, 0x8C, 0x46};
    static inline const QColor NAV_IDLE{0x9A, 0x8B, 0x7E};

    // The board model's meadow colours, taken from its table so the two never disagree.
    static inline const std::array<QColor, PuzzleTypes::REGION_COLORS.size()> REGION_COLORS = [] {
        std::array<QColor, PuzzleTypes::REGION_COLORS.size()> out;
        for (size_t i = 0; i < out.size(); ++i) {
            const std::string_view hex = PuzzleTypes::REGION_COLORS[i];
            out[i] = QColor(QStringLiteral("#") +
                            QString::fromLatin1(hex.data(), static_cast<qsizetype>(hex.size())));
        }
        return out;
    }();

    // Each of R, G, B moved towards 1 by `f`; alpha unchanged.
    static QColor lightened(const QColor& c, double f) {
        return QColor::fromRgbF(static_cast<float>(c.redF() + (1 - c.redF()) * f),
                                static_cast<float>(c.greenF() + (1 - c.greenF()) * f),
                                static_cast<float>(c.blueF() + (1 - c.blueF()) * f), c.alphaF());
    }
    // Each of R, G, B moved towards 0 by `f`; alpha unchanged.
    static QColor darkened(const QColor& c, double f) {
        return QColor::fromRgbF(static_cast<float>(c.redF() * (1 - f)),
                                static_cast<float>(c.greenF() * (1 - f)),
                                static_cast<float>(c.blueF() * (1 - f)), c.alphaF());
    }
    static QColor with_alpha(const QColor& c, double a) {
        QColor out = c;
        out.setAlphaF(static_cast<float>(a));
        return out;
    }
    // "RRGGBB" from the core's tables.
    static QColor from_hex(const std::string& hex) {
        return QColor(QString::fromStdString("#" + hex));
    }
};

}  // namespace tw
