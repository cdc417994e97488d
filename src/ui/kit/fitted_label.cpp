// Fitting a title to its width: smaller letters first, an ellipsis last.
#include "ui/kit/fitted_label.hpp"

#include <QFontMetrics>
#include <QResizeEvent>
#include <algorithm>

namespace tw {

FittedLabel::FittedLabel(int largest, int smallest, QWidget* parent)
    : QLabel(parent), _largest(largest), _smallest(std::min(smallest, largest)) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // Takes what its row leaves; the text adapts rather than widening the row.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(0);
}

void FittedLabel::set_full_text(const QString& text) {
    _full = text;
    _fit();
}

void FittedLabel::set_largest(int pixels) {
    _largest = pixels;
    _smallest = std::min(_smallest, pixels);
    _fit();
}

int FittedLabel::fitting_size(const QFont& font, const QString& text, int width, int largest,
                              int smallest) {
    QFont probe = font;
    for (int size = largest; size > smallest; --size) {
        probe.setPixelSize(size);
        if (QFontMetrics(probe).horizontalAdvance(text) <= width) return size;
    }
    return smallest;
}

void FittedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    _fit();
}

void FittedLabel::_fit() {
    // Before the first layout the width is not known yet: the full text at full size.
    const int room = width() > 0 && isVisible() ? contentsRect().width() : 1 << 20;
    QFont f = font();
    const int size = fitting_size(f, _full, room, _largest, _smallest);
    if (f.pixelSize() != size) {
        f.setPixelSize(size);
        setFont(f);
    }
    const QString shown = QFontMetrics(f).elidedText(_full, Qt::ElideRight, room);
    if (text() != shown) setText(shown);
}

}  // namespace tw
