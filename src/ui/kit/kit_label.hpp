// KitLabel: the kit's text label.
#pragma once

#include <QLabel>
#include <QString>

namespace tw {

// A label that, when word wrap is on, breaks at word boundaries and breaks a single word
// that is wider than the line.
class KitLabel : public QLabel {
    Q_OBJECT

  public:
    explicit KitLabel(const QString& text = {}, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double _text_height(double width) const;
};

}  // namespace tw
