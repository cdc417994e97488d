// Word wrapping that also breaks a word wider than the line.
#include "ui/kit/kit_label.hpp"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace tw {

// With word wrap on, measures and paints the text through its own QTextLayout; with it off, sizing
// and painting fall back to QLabel. Measuring and painting build the layout separately but with
// the same font, wrap mode and line stacking. The two must change together, or the height given to
// the label will not match what is drawn.
KitLabel::KitLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // The layout draws characters as they stand, so QLabel must not treat any of them as markup
    // either.
    setTextFormat(Qt::PlainText);
}

// Adds up the heights of the wrapped lines at this width. The result is at least one line of the
// font, so an empty label keeps its height.
double KitLabel::_text_height(double width) const {
    // QTextLayout breaks lines only at Unicode line separators, not at "\n".
    QString shown = text();
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(shown, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    double height = 0.0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Margins wider than the label make the width negative; one pixel is the least a line is
        // given.
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return std::max(height, static_cast<double>(fontMetrics().height()));
}

bool KitLabel::hasHeightForWidth() const {
    return wordWrap();
}

int KitLabel::heightForWidth(int width) const {
    if (!wordWrap()) return QLabel::heightForWidth(width);
    const QMargins m = contentsMargins();
    const double inner = width - m.left() - m.right();
    // Rounded up so the last line is not cut: a text height of 33.2 with margins of 2 above and
    // below gives 38.
    return static_cast<int>(std::ceil(_text_height(inner))) + m.top() + m.bottom();
}

QSize KitLabel::sizeHint() const {
    if (!wordWrap()) return QLabel::sizeHint();
    const QMargins m = contentsMargins();
    int natural = 0;
    for (const QString& line : text().split(QLatin1Char('\n'))) {
        natural = std::max(natural, fontMetrics().horizontalAdvance(line));
    }
    // The spare pixel absorbs rounding between the whole-number advance and the layout's
    // fractional widths, which could otherwise wrap the widest line. A widest line of 80 with side
    // margins of 4 gives 89.
    const int width = natural + 1 + m.left() + m.right();
    return {width, heightForWidth(width)};
}

QSize KitLabel::minimumSizeHint() const {
    if (!wordWrap()) return QLabel::minimumSizeHint();
    // Any width will do: words that do not fit are broken.
    const QMargins m = contentsMargins();
    return {fontMetrics().averageCharWidth() + m.left() + m.right(),
            fontMetrics().height() + m.top() + m.bottom()};
}

void KitLabel::paintEvent(QPaintEvent* event) {
    if (!wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    const QRectF area = contentsRect();
    // QTextLayout breaks lines only at Unicode line separators, not at "\n".
    QString shown = text();
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(shown, font());
    // The layout handles only the horizontal alignment; the vertical part is worked out below,
    // once the total height is known.
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    double height = 0.0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1.0, area.width()));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    double top = area.top();
    // In an area 50 high, text 30 high moves down 10 when centred and 20 when aligned to the
    // bottom. Text taller than the area gives a negative shift, so it starts above the area.
    if (alignment() & Qt::AlignVCenter) top += (area.height() - height) / 2;
    if (alignment() & Qt::AlignBottom) top += area.height() - height;
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, QPointF(area.left(), top));
}

}  // namespace tw
