// ImageBox: a picture that fills its box by one of two rules.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace tw {

// A picture that takes no input, drawn with smooth filtering, either covering its box (the
// overflow cropped) or fitted inside it and centred, both keeping the aspect ratio.
class ImageBox : public QWidget {
    Q_OBJECT

  public:
    enum class Mode { COVER, FIT };
    ImageBox(const QPixmap& pixmap, Mode mode, QWidget* parent = nullptr);
    const QPixmap& pixmap() const { return _pixmap; }
    Mode mode() const { return _mode; }
    // A screen's background picture: in the dark theme a wash of the dark screen colour lies
    // over it, so text on it stays readable.
    void set_backdrop(bool backdrop) { _backdrop = backdrop; }
    bool backdrop() const { return _backdrop; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap _pixmap;
    Mode _mode;
    bool _backdrop = false;
};

}  // namespace tw
