// FittedLabel: a one-line title that keeps to the width its row gives it. It shrinks its
// letters step by step down to a floor, and only below that cuts the text with an ellipsis,
// so a narrow window shows "Level 23" smaller rather than "evel 2".
#pragma once

#include <QLabel>
#include <QString>

namespace tw {

class FittedLabel : public QLabel {
    Q_OBJECT

  public:
    // Letters `largest` pixels tall where they fit, never smaller than `smallest`.
    FittedLabel(int largest, int smallest, QWidget* parent = nullptr);

    // The text the label stands for; text() is what fits of it.
    void set_full_text(const QString& text);
    const QString& full_text() const { return _full; }
    void set_largest(int pixels);

    // The pixel size at which `text` fits `width` in `font`'s face, from `largest` down to
    // `smallest`; `smallest` when nothing fits.
    static int fitting_size(const QFont& font, const QString& text, int width, int largest,
                            int smallest);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QString _full;
    int _largest;
    int _smallest;

    void _fit();
};

}  // namespace tw
