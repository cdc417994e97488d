// The navigation bar and its three entries.
#include "ui/kit/bottom_nav.hpp"
#include "ui/kit/translated.hpp"

#include <QBoxLayout>

#include "ui/kit/app_theme.hpp"
#include "ui/kit/kit_button.hpp"
#include "ui/kit/margin_box.hpp"
#include "ui/kit/panel_style.hpp"
#include "ui/kit/parent_anchor.hpp"
#include "ui/kit/theme_colors.hpp"

namespace tw {

QWidget* BottomNav::build(const UiContext& ui, QWidget* parent, const QString& active,
                          const std::function<void(const QString& id)>& open) {
    // The inset goes into both the bottom margin and the bar's height, so the room between the
    // margins stays 72 - 8 - 10 = 54 pixels. With an inset of 34 the bar is 106 tall and its
    // bottom margin 44.
    const int inset = SafeInsets::of(ui.platform, ui.qa_extra_bottom).bottom;
    PanelStyle style;
    style.fill = ThemeColors::WHITE;
    style.radius_top_left = 18;
    style.radius_top_right = 18;
    style.margin_top = 8;
    style.margin_bottom = 10 + inset;
    style.shadow_color = ThemeColors::SHADOW;
    style.shadow_size = 8;
    auto* bar = new Panel(style, parent);
    bar->setObjectName(QStringLiteral("bottom_nav"));
    const int bar_height = BAR_HEIGHT + inset;
    // Pins the bar to the parent's bottom edge: a parent of 400 by 800 with no inset gives the
    // rectangle 0, 728, 400, 72. The height is captured by value, so the function stays valid
    // after build returns.
    new ParentAnchor(bar, [bar_height](QSize size) {
        return QRect(0, size.height() - bar_height, size.width(), bar_height);
    });

    // Under the screens' centred column on a wide window, not spread along the whole bar.
    auto* column = new MarginBox(bar);
    column->set_margins({});
    auto* row = new QWidget(column);
    auto* entries = new QHBoxLayout(row);
    entries->setContentsMargins(0, 0, 0, 0);
    entries->setSpacing(8);
    column->box()->addWidget(row);
    bar->row()->addWidget(column, 1, Qt::AlignVCenter);

    struct Entry {
        const char* id;
        const char* label;
    };
    // QT_TRANSLATE_NOOP only marks a label for extraction; the lookup happens in the translated
    // call below, which must name the same "BottomNav" context. The ids are never translated,
    // since object names and open depend on them.
    for (const Entry& entry : {Entry{"home", QT_TRANSLATE_NOOP("BottomNav", "Home")},
                               Entry{"levels", QT_TRANSLATE_NOOP("BottomNav", "Levels")},
                               Entry{"animals", QT_TRANSLATE_NOOP("BottomNav", "Animals")}}) {
        const QString id = QString::fromLatin1(entry.id);
        auto* button = new KitButton(translated("BottomNav", entry.label), row);
        button->setObjectName(QStringLiteral("nav_") + id);
        ButtonLooks looks;  // flat: no fill, border or shadow
        // An `active` that matches no id leaves all three entries in the idle colour.
        looks.text = id == active ? ThemeColors::NAV_ACTIVE : ThemeColors::NAV_IDLE;
        looks.text_disabled = looks.text;
        button->set_looks(looks);
        AppTheme::apply_font(ui, button, 14, true);
        button->setMinimumHeight(44);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        entries->addWidget(button, 1);
        // Copies of open and id are captured because the originals end with build and the loop
        // pass. An empty open makes a press do nothing.
        QObject::connect(button, &QAbstractButton::clicked, button, [open, id] {
            if (open) open(id);
        });
    }
    bar->show();
    // Lifts the bar above the siblings that exist now; a widget added to the parent later is
    // stacked over it.
    bar->raise();
    return row;
}

// Climbs from the row itself by object name, so the name must match the one set in build. A null
// row, or one outside such a bar, gives null.
QWidget* BottomNav::bar_of(QWidget* row) {
    QWidget* bar = row;
    while (bar && bar->objectName() != QLatin1String("bottom_nav"))
        bar = bar->parentWidget();
    return bar;
}

}  // namespace tw
