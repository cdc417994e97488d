// MarginBox, a full-screen container inside the safe-area insets, and the insets themselves.
#pragma once

#include <QMargins>
#include <QVBoxLayout>
#include <QWidget>

namespace tw {

class PlatformInfo;

// A full-screen container whose margins are the safe-area insets; content goes in box().
// On a window wider than the content's widest sensible column, the side margins grow
// evenly, so the content stays a centred column rather than rows a desktop wide.
class MarginBox : public QWidget {
    Q_OBJECT

  public:
    // A phone's width and a little more; no list screen reads well wider.
    static constexpr int COLUMN_MAX = 560;

    explicit MarginBox(QWidget* parent = nullptr);
    QVBoxLayout* box() const { return _box; }
    // The margins asked for, before any growth for the column.
    QMargins margins() const { return _margins; }
    void set_margins(const QMargins& margins);
    // The widest the content may be; 0 for no limit.
    int max_content_width() const { return _max_width; }
    void set_max_content_width(int width);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QVBoxLayout* _box;
    QMargins _margins;
    int _max_width = COLUMN_MAX;

    void _apply();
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
