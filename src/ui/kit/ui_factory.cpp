// The widget factory: the kit's builders, each giving one look to every screen.
#include "ui/kit/ui_factory.hpp"
#include "ui/kit/translated.hpp"

#include <QBoxLayout>
#include <QFrame>
#include <QScrollArea>
#include <cmath>

#include "services/brand.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/parent_anchor.hpp"
#include "ui/kit/theme.hpp"
#include "ui/kit/theme_colors.hpp"

namespace tw {
namespace {

// A full-screen fill that takes no input.
QWidget* plain_fill(const UiContext& ui, QWidget* parent, const QColor& colour) {
    auto* fill = new QWidget(parent);
    // Clicks pass through to whatever lies beneath the fill.
    fill->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A plain QWidget child paints no background by itself; with this set, Qt fills it with the
    // palette's Window colour.
    fill->setAutoFillBackground(true);
    // The light colour is what gets remembered, while the palette below takes the mapped one.
    // Remembering the mapped colour would have restyle() map it a second time.
    Theme::remember_fill(fill, colour);
    QPalette palette = fill->palette();
    palette.setColor(QPalette::Window, Theme::fill(Theme::of(ui).mode(), colour));
    fill->setPalette(palette);
    return fill;
}

// Body and caption labels both come from here and differ only in their default sizes, 16 and 12.
// The label has no parent until the caller places it.
KitLabel* wrapping_label(const UiContext& ui, const QString& text, int size) {
    auto* label = new KitLabel(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    AppTheme::apply_label(ui, label, size, ThemeColors::COCOA_SOFT);
    return label;
}

}  // namespace

// --- UiFactory -----------------------------------------------------------------------------

void UiFactory::fill_parent(QWidget* child) {
    // The `tw::` prefix picks the free function. Without it the name would find this member again
    // and recurse without end.
    tw::fill_parent(child);
}

ImageBox* UiFactory::garden_background(const UiContext& ui, QWidget* parent) {
    const QPixmap garden = ui.picture(QStringLiteral("assets/backgrounds/garden.png"));
    // `layer` is whichever widget ends up as the background, so the steps at the end serve both
    // cases; `picture` stays null when the plain fill is used.
    QWidget* layer = nullptr;
    ImageBox* picture = nullptr;
    if (!garden.isNull()) {
        picture = new ImageBox(garden, ImageBox::Mode::COVER, parent);
        picture->set_backdrop(true);
        layer = picture;
    } else {
        layer = plain_fill(ui, parent, ThemeColors::CREAM);
    }
    layer->setObjectName(QStringLiteral("garden_background"));
    fill_parent(layer);
    // Puts the background behind siblings that already exist. A child added to a parent already on
    // screen stays hidden until shown, hence the show() that follows.
    layer->lower();
    layer->show();
    return picture;
}

QLabel* UiFactory::title_label(const UiContext& ui, const QString& text, int size) {
    auto* label = new QLabel(text);
    // QLabel guesses the format by default, so a title holding something like markup would be
    // rendered as rich text instead of shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    AppTheme::apply_label(ui, label, size, ThemeColors::COCOA, true);
    return label;
}

KitLabel* UiFactory::body_label(const UiContext& ui, const QString& text, int size) {
    return wrapping_label(ui, text, size);
}

KitLabel* UiFactory::caption_label(const UiContext& ui, const QString& text, int size) {
    return wrapping_label(ui, text, size);
}

// Tries the two logo files in order and uses the first that loads, else builds the name over the
// subtitle from labels. Either result is named "wordmark" and has no parent yet, so the caller
// must place it.
QWidget* UiFactory::wordmark(const UiContext& ui, double height) {
    for (const char* path : {"assets/ui/logo_tumblewick.png", "assets/ui/logo_wordmark.png"}) {
        const QPixmap logo = ui.picture(QString::fromLatin1(path));
        if (logo.isNull()) continue;
        auto* picture = new ImageBox(logo, ImageBox::Mode::FIT);
        picture->setObjectName(QStringLiteral("wordmark"));
        // Rounded up so that a fractional height never yields less than was asked: 50.2 gives 51.
        picture->setMinimumHeight(static_cast<int>(std::ceil(height)));
        picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        return picture;
    }
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("wordmark"));
    auto* box = new QVBoxLayout(column);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(2);
    box->setAlignment(Qt::AlignCenter);
    box->addWidget(title_label(ui, QString::fromUtf8(Brand::PUBLIC_NAME), 30));
    box->addWidget(caption_label(ui, QString::fromUtf8(Brand::SUBTITLE), 13));
    return column;
}

// The other pill buttons are this one with fixed colours and sizes. Hover is derived from `bg` by
// moving each channel 8 percent towards white, so a channel of 110 becomes about 122, while a
// white button looks the same hovered as not.
KitButton* UiFactory::paint_button(const UiContext& ui, const QString& text, const QColor& bg,
                                   const QColor& pressed_bg, const QColor& fg, int min_h,
                                   int font_size, double radius) {
    auto* button = new KitButton(text);
    ButtonLooks looks;
    looks.normal = AppTheme::pill_style(bg, radius);
    looks.hover = AppTheme::pill_style(ThemeColors::lightened(bg, 0.08), radius);
    looks.pressed = AppTheme::pill_style(pressed_bg, radius);
    looks.disabled = AppTheme::pill_style(DISABLED_FILL, radius);
    looks.text = fg;
    looks.text_disabled = ThemeColors::NAV_IDLE;
    AppTheme::apply_font(ui, button, font_size, true);
    button->set_looks(looks);
    button->setMinimumHeight(min_h);
    button->set_press_feedback(ui);
    return button;
}

KitButton* UiFactory::primary_button(const UiContext& ui, const QString& text, int min_h) {
    return paint_button(ui, text, ThemeColors::ORANGE, ThemeColors::ORANGE_DEEP, ThemeColors::WHITE,
                        min_h, 22, 30);
}

KitButton* UiFactory::secondary_button(const UiContext& ui, const QString& text) {
    // The pressed fill keeps 92 percent of each channel: LAVENDER's 169, 148, 224 becomes about
    // 155, 136, 206.
    return paint_button(ui, text, ThemeColors::LAVENDER,
                        ThemeColors::darkened(ThemeColors::LAVENDER, 0.08), ThemeColors::WHITE, 50,
                        18, 28);
}

KitButton* UiFactory::mint_button(const UiContext& ui, const QString& text) {
    return paint_button(ui, text, ThemeColors::MINT, ThemeColors::darkened(ThemeColors::MINT, 0.08),
                        ThemeColors::WHITE, 56, 22, 30);
}

KitButton* UiFactory::white_pill_button(const UiContext& ui, const QString& text) {
    return paint_button(ui, text, ThemeColors::WHITE, WHITE_PRESSED, ThemeColors::COCOA, 52, 16,
                        28);
}

UiFactory::TitleRow UiFactory::back_title_row(const UiContext& ui, const QString& title, int gap,
                                              std::function<void()> on_back) {
    TitleRow out;
    out.row = new QWidget;
    out.row->setObjectName(QStringLiteral("top_row"));
    auto* line = new QHBoxLayout(out.row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(gap);
    out.back = ghost_button(ui, QStringLiteral("←"), translated("UiFactory", "Back"));
    out.back->setObjectName(QStringLiteral("back_button"));
    // With the row as context object, the connection ends when the row is destroyed. An empty
    // `on_back` is allowed and makes the button do nothing.
    QObject::connect(out.back, &QAbstractButton::clicked, out.row, [on_back = std::move(on_back)] {
        if (on_back) on_back();
    });
    line->addWidget(out.back);
    out.title = title_label(ui, title, 28);
    out.title->setObjectName(QStringLiteral("title"));
    // The stretch of 1 hands the title all the width the button leaves. Its text is centred in
    // that space, not in the whole row: with a 48 px button and a gap of 10, the centre lies 29 px
    // right of the row's.
    line->addWidget(out.title, 1);
    return out;
}

KitButton* UiFactory::ghost_button(const UiContext& ui, const QString& text,
                                   const QString& spoken_name) {
    auto* button = new KitButton(text);
    button->setAccessibleName(spoken_name);
    ButtonLooks looks;
    looks.normal = AppTheme::circle_style(ThemeColors::WHITE);
    // Hovering changes nothing on the round buttons; only a press does.
    looks.hover = looks.normal;
    looks.pressed = AppTheme::circle_style(WHITE_PRESSED);
    looks.text = ThemeColors::COCOA;
    looks.text_disabled = ThemeColors::COCOA;
    // Its symbols ("⚙", "←") come from the toolkit's default face.
    QFont font = button->font();
    font.setPixelSize(20);
    button->setFont(font);
    button->set_looks(looks);
    button->setMinimumSize(48, 48);
    // Fixed in both directions, so a layout doesn't stretch the circle when the row has room to
    // spare.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->set_press_feedback(ui);
    return button;
}

Insets UiFactory::safe_insets(const PlatformInfo& platform, int extra_bottom) {
    return SafeInsets::of(platform, extra_bottom);
}

int UiFactory::nav_height(const PlatformInfo& platform, int extra_bottom) {
    return NAV_BAR_HEIGHT + safe_insets(platform, extra_bottom).bottom;
}

MarginBox* UiFactory::safe_margin(const UiContext& ui, QWidget* parent) {
    auto* margin = new MarginBox(parent);
    // The insets are read once, at this call, whereas fill_parent keeps the box's size in step
    // with the parent afterwards.
    const Insets insets = safe_insets(ui);
    margin->set_margins(QMargins(insets.left, insets.top, insets.right, insets.bottom));
    fill_parent(margin);
    margin->show();
    return margin;
}

// Changes the given area in place and returns the same pointer, so the call can wrap a
// construction; null comes back as null.
QScrollArea* UiFactory::touch_scroll(QScrollArea* scroll) {
    if (!scroll) return nullptr;
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(SCROLL_BAR);
    scroll->setFrameShape(QFrame::NoFrame);
    // The viewport is a widget of its own with its own background, so both must stop filling for
    // the screen's background to show through the list.
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    // Area and viewport must both receive presses; a transparent one would let them fall through
    // to what lies behind.
    scroll->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    scroll->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    return scroll;
}

QWidget* UiFactory::bottom_nav(const UiContext& ui, QWidget* parent, const QString& active,
                               const std::function<void(const QString& id)>& open) {
    return BottomNav::build(ui, parent, active, open);
}

SettingRow* UiFactory::setting_row(const UiContext& ui, const QString& title, const QString& hint,
                                   bool on, std::function<void(bool)> on_toggle) {
    return new SettingRow(ui, title, hint, on, std::move(on_toggle));
}

// Leaves 24 px of the parent free in each direction, up to 348 by 720: a 390 by 844 parent gives
// 348 by 720, one of 320 by 568 gives 296 by 544. A side that comes out under 200, as for a parent
// not yet laid out, takes a fixed 320 or 520 instead.
QSize UiFactory::modal_size(QSize parent_size) {
    int width = std::min(parent_size.width() - 24, 348);
    int height = std::min(parent_size.height() - 24, 720);
    if (width < 200) width = 320;
    if (height < 200) height = 520;
    return {width, height};
}

ModalLayer* UiFactory::modal(const UiContext& ui, QWidget* parent, const QString& title,
                             QWidget* body, const std::vector<ModalAction>& actions) {
    // Without a parent the default QSize is -1 by -1, which modal_size turns into 320 by 520.
    auto* layer = new ModalLayer(parent, modal_size(parent ? parent->size() : QSize()));
    QVBoxLayout* column = layer->panel()->column(10);
    column->addWidget(title_label(ui, title, 26));
    if (body) {
        // Expanding together with the stretch of 1 lets the body take the height left between the
        // title and the buttons.
        body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        column->addWidget(body, 1);
    }
    KitButton* first_action = nullptr;
    for (const ModalAction& action : actions) {
        // A kind other than "secondary" or "mint", an empty one included, gives a primary button.
        KitButton* button =
            action.kind == QLatin1String("secondary") ? secondary_button(ui, action.label)
            : action.kind == QLatin1String("mint")    ? mint_button(ui, action.label)
                                                      : primary_button(ui, action.label);
        column->addWidget(button);
        if (!first_action) first_action = button;
        // The callback is copied because `actions` belongs to the caller and may be gone by the
        // time of the click. The guard turns null if the layer is deleted while the callback runs,
        // and the close is then skipped.
        QObject::connect(button, &QAbstractButton::clicked, layer,
                         [guard = QPointer<ModalLayer>(layer), cb = action.cb] {
                             // The action may leave the screen, taking the dialog with it.
                             if (cb) cb();
                             if (guard) guard->close_modal();
                         });
    }
    layer->show();
    // Puts the dialog above siblings already in the parent, such as the bottom navigation.
    layer->raise();
    // The first action is the dialog's main one; without actions, its first button.
    layer->take_focus(first_action);
    return layer;
}

}  // namespace tw
