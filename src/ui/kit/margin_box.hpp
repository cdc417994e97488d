// MarginBox, a full-screen container inside the safe-area insets, and the insets themselves.
#pragma once

#include <QMargins>
#include <QVBoxLayout>
#include <QWidget>

namespace tw {

class PlatformInfo;

// A full-screen container whose margins are the safe-area insets; content goes in box().
class MarginBox : public QWidget {
    Q_OBJECT

  public:
    explicit MarginBox(QWidget* parent = nullptr);
    QVBoxLayout* box() const { return _box; }
    QMargins margins() const;
    void set_margins(const QMargins& margins);

  private:
    QVBoxLayout* _box;
};

struct Insets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const Insets&) const = default;
};

struct SafeInsets {
    static constexpr int MAX_BAR = 200;

    // Computed afresh on every call from the window and the display's safe area; the bottom
    // inset is at least `extra_bottom` (the UI context's QA override).
    static Insets of(const PlatformInfo& platform, int extra_bottom = 0);
};

}  // namespace tw
