// The settings rows: the toggle's two looks, and the choice row's lit option.
#include "ui/kit/setting_row.hpp"
#include "ui/kit/translated.hpp"

#include <QBoxLayout>
#include <QSignalBlocker>

#include "ui/kit/app_theme.hpp"
#include "ui/kit/spoken_name.hpp"
#include "ui/kit/theme_colors.hpp"

namespace tw {
namespace {

// One style goes into the first three looks and one colour into both text slots, so the button's
// appearance hangs on `on` alone. ORANGE takes white text; the pale TOGGLE_OFF takes the dark
// COCOA.
void light_up(KitButton* button, bool on) {
    PanelStyle look = AppTheme::pill_style(on ? ThemeColors::ORANGE : SettingRow::TOGGLE_OFF, 18);
    look.set_content_margins(QMargins(12, 6, 12, 6));
    const QColor text = on ? ThemeColors::WHITE : ThemeColors::COCOA;
    button->set_looks({look, look, look, std::nullopt, text, text});
}

// The toggle's text is a bare "On" or "Off"; its spoken name says which setting it is.
void style_toggle(KitButton* toggle, const QString& title, bool on) {
    // Look, text and spoken name change together here, so they can't disagree about the state.
    light_up(toggle, on);
    toggle->setText(on ? translated("SettingRow", "On") : translated("SettingRow", "Off"));
    set_spoken_name(toggle, toggle_spoken_name(title, on));
}

// Makes the title and hint labels of a ChoiceRow. Wrapping lets a long translation run onto
// another line instead of widening the row.
KitLabel* row_label(const UiContext& ui, const QString& text, QWidget* parent, int size,
                    const QColor& colour, bool bold) {
    auto* label = new KitLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AppTheme::apply_label(ui, label, size, colour, bold);
    return label;
}

}  // namespace

// Builds a text column that takes the spare width and a toggle of fixed size to its right. The
// child widgets belong to the row through their parents.
SettingRow::SettingRow(const UiContext& ui, const QString& title, const QString& hint, bool on,
                       std::function<void(bool)> on_toggle, QWidget* parent)
    : Panel({}, parent) {
    PanelStyle style = AppTheme::pill_style(ThemeColors::WHITE, 16);
    style.set_content_margins(QMargins(12, 8, 10, 8));
    set_panel_style(style);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    auto* text = new QWidget(this);
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(text);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    _title = new KitLabel(title, text);
    _title->setWordWrap(true);
    _title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AppTheme::apply_label(ui, _title, 15, ThemeColors::COCOA, true);
    column->addWidget(_title);
    if (!hint.isEmpty()) {
        _hint = new KitLabel(hint, text);
        _hint->setWordWrap(true);
        _hint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        AppTheme::apply_label(ui, _hint, 12, ThemeColors::COCOA_SOFT);
        column->addWidget(_hint);
    }

    _toggle = new KitButton(QString(), this);
    _toggle->setObjectName(QStringLiteral("setting_toggle"));
    _toggle->setCheckable(true);
    // Set before the signal is connected, so a row that starts as "On" does not call `on_toggle`
    // while it is being built.
    _toggle->setChecked(on);
    _toggle->setMinimumSize(76, 36);
    _toggle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    AppTheme::apply_font(ui, _toggle, 14, true);
    style_toggle(_toggle, title, on);
    _toggle->setAccessibleDescription(hint);
    // `toggled` fires for a click and for a setChecked from code alike, so both restyle the toggle
    // and are reported. The restyling comes first, so `on_toggle` finds the row already in its new
    // state.
    connect(_toggle, &QAbstractButton::toggled, this,
            [toggle = _toggle, title, on_toggle = std::move(on_toggle)](bool state) {
                style_toggle(toggle, title, state);
                if (on_toggle) on_toggle(state);
            });

    QHBoxLayout* line = row(10);
    line->addWidget(text, 1);
    line->addWidget(_toggle, 0, Qt::AlignVCenter);
}

ChoiceRow::ChoiceRow(const UiContext& ui, const QString& title, const QString& hint,
                     const QStringList& options, int chosen, std::function<void(int)> on_choose,
                     QWidget* parent)
    : Panel({}, parent), _on_choose(std::move(on_choose)) {
    PanelStyle style = AppTheme::pill_style(ThemeColors::WHITE, 16);
    style.set_content_margins(QMargins(12, 8, 10, 10));
    set_panel_style(style);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // `this->` is needed: the new variable hides the method of the same name, even within its own
    // initialiser.
    QVBoxLayout* column = this->column(6);
    _title = row_label(ui, title, this, 15, ThemeColors::COCOA, true);
    column->addWidget(_title);
    if (!hint.isEmpty())
        column->addWidget(row_label(ui, hint, this, 12, ThemeColors::COCOA_SOFT, false));
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    for (int i = 0; i < options.size(); ++i) {
        auto* option = new KitButton(options[i], this);
        option->setCheckable(true);
        option->setMinimumHeight(36);
        option->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Both parts go in with one `arg` call, so a title that itself contains "%2" is not filled
        // in with the option's text.
        option->setAccessibleName(translated("SettingRow", "%1: %2").arg(title, options[i]));
        AppTheme::apply_font(ui, option, 14, true);
        // Toggled, not clicked: a list that scrolls by finger hands its taps to checkable
        // buttons by checking them.
        connect(option, &QAbstractButton::toggled, this, [this, i](bool on) {
            if (!on) {
                // The lit option stays lit; another one is chosen by pressing it.
                if (_chosen == i) _choose(i);
                return;
            }
            if (_chosen == i) return;
            // With option 0 lit and option 2 pressed, button 2 is already checked here; _choose(2)
            // then unchecks button 0 and lights button 2, and `_on_choose` hears 2 once, when
            // chosen() already returns it.
            _choose(i);
            if (_on_choose) _on_choose(i);
        });
        line->addWidget(option, 1);
        _options.push_back(option);
    }
    column->addLayout(line);
    // Comes after the loop because _choose walks `_options`. It lights the starting option without
    // calling `_on_choose`.
    _choose(chosen);
}

// Makes `index` the one lit option. An index outside the list, such as -1, leaves every option
// unlit.
void ChoiceRow::_choose(int index) {
    _chosen = index;
    for (size_t i = 0; i < _options.size(); ++i) {
        const bool lit = static_cast<int>(i) == index;
        // setChecked emits `toggled` when the state changes; blocking it keeps this loop from
        // running the constructor's handler again for the buttons it switches.
        const QSignalBlocker quiet(_options[i]);
        _options[i]->setChecked(lit);
        light_up(_options[i], lit);
    }
}

}  // namespace tw
