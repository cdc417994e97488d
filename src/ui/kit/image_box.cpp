// Covering or fitting a picture into its box.
#include "ui/kit/image_box.hpp"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/kit/smooth_picture.hpp"
#include "ui/kit/theme.hpp"
#include "ui/kit/theme_colors.hpp"

namespace tw {

// Shows a pixmap at one scale for both axes, centred in the widget, and suggests a size that
// follows the picture's proportions. A null pixmap paints nothing, not even the dark wash.
ImageBox::ImageBox(const QPixmap& pixmap, Mode mode, QWidget* parent)
    : QWidget(parent), _pixmap(pixmap), _mode(mode) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize ImageBox::sizeHint() const {
    if (_pixmap.isNull()) return {0, minimumHeight()};
    if (minimumHeight() <= 0) return _pixmap.size();
    // With a minimum height set, the width follows from it: a 300x200 pixmap at minimum height 50
    // asks for 75x50.
    const double aspect = static_cast<double>(_pixmap.width()) / _pixmap.height();
    return {static_cast<int>(std::ceil(aspect * minimumHeight())), minimumHeight()};
}

void ImageBox::paintEvent(QPaintEvent*) {
    if (_pixmap.isNull() || width() <= 0 || height() <= 0) return;
    const double sx = static_cast<double>(width()) / _pixmap.width();
    const double sy = static_cast<double>(height()) / _pixmap.height();
    // For a 200x100 pixmap in a 100x100 box, sx is 0.5 and sy is 1. COVER takes 1 and draws
    // 200x100 from x = -50, losing both sides; FIT takes 0.5 and draws 100x50 from y = 25.
    const double scale = _mode == Mode::COVER ? std::max(sx, sy) : std::min(sx, sy);
    const QSizeF drawn(_pixmap.width() * scale, _pixmap.height() * scale);
    const QRectF target(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2),
                        drawn);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    draw_smooth(painter, target, _pixmap);
    if (_backdrop && Theme::mode_at(this) == ThemeMode::DARK) {
        painter.fillRect(rect(),
                         ThemeColors::with_alpha(Theme::DARK_SCREEN, Theme::DARK_PICTURE_WASH));
    }
}

}  // namespace tw
