// Text read against what is really painted behind it: the background is the colour most of the
// text's box shows in a grab of the window, and the ratio is the web's accessibility contrast.
// Labels and kit buttons are read by the colour they ink their text in; text a widget paints
// itself (a table's cells, a chart's captions) by the strongest pixel in its box.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <map>
#include <string>

#include "puzzle/colour_vision.hpp"
#include "ui/kit/kit_button.hpp"
#include "ui/kit/theme.hpp"

namespace tw::test {

constexpr double READABLE = 4.5;

inline Rgb rgb_of(const QColor& c) {
    return {c.redF(), c.greenF(), c.blueF()};
}

inline double contrast_of(const QColor& a, const QColor& b) {
    return ColourVision::contrast(rgb_of(a), rgb_of(b));
}

// The colour most of the rectangle is painted in: the background behind a line of text.
inline QColor commonest(const QImage& image, const QRect& rect) {
    std::map<QRgb, int> counts;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb best = 0;
    int most = -1;
    for (const auto& [colour, n] : counts) {
        if (n > most) {
            most = n;
            best = colour;
        }
    }
    return QColor::fromRgb(best);
}

// The pixel of `rect` that stands out most from its commonest colour: the core of the glyphs
// of text painted there.
inline QColor strongest(const QImage& image, const QRect& rect, const QColor& behind) {
    const QRect r = rect.intersected(image.rect());
    QColor best = behind;
    double most = 1.0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const double ratio = contrast_of(c, behind);
            if (ratio > most) {
                most = ratio;
                best = c;
            }
        }
    }
    return best;
}

// `rect` of `window` (in its coordinates) holds painted text that reads at 4.5:1.
inline void expect_painted_readable(const QImage& shot, const QRect& rect,
                                    const std::string& what) {
    if (rect.intersected(shot.rect()).isEmpty()) return;
    const QColor behind = commonest(shot, rect);
    const QColor text = strongest(shot, rect, behind);
    EXPECT_GE(contrast_of(text, behind), READABLE)
        << what << ": " << text.name().toStdString() << " on " << behind.name().toStdString();
}

// Every visible label and kit button beneath `root` reads at 4.5:1 against what `window`
// paints behind it.
inline void expect_readable(QWidget& window, QWidget& root, const std::string& what) {
    const QImage shot = window.grab().toImage();
    const ThemeMode mode = Theme::mode_at(&root);
    auto check = [&](QWidget* w, const QString& text, const QColor& ink) {
        if (!w->isVisibleTo(&window) || text.trimmed().isEmpty() || w->width() < 4) return;
        // The part a scroller or a parent shows; text scrolled away is read once in view.
        const QRect shown = w->visibleRegion().boundingRect();
        if (shown.isEmpty()) return;
        const QRect at = shown.translated(w->mapTo(&window, QPoint(0, 0)));
        if (!at.intersects(shot.rect())) return;
        const QColor behind = commonest(shot, at);
        EXPECT_GE(contrast_of(ink, behind), READABLE)
            << what << ": \"" << text.toStdString() << "\" " << ink.name().toStdString() << " on "
            << behind.name().toStdString();
    };
    QList<QWidget*> tree = root.findChildren<QWidget*>();
    tree.prepend(&root);
    for (QWidget* w : tree) {
        if (auto* label = qobject_cast<QLabel*>(w); label && label->pixmap().isNull())
            check(label, label->text(), label->palette().color(label->foregroundRole()));
        else if (auto* button = qobject_cast<KitButton*>(w))
            check(button, button->text(), Theme::ink(mode, button->current_text_color()));
    }
}

inline void expect_readable(QWidget& window, const std::string& what) {
    expect_readable(window, window, what);
}

}  // namespace tw::test
