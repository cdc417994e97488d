// SettingRow: one settings row with its On/Off toggle.
#pragma once

#include <QString>
#include <functional>

#include "ui/kit/kit_button.hpp"
#include "ui/kit/kit_label.hpp"
#include "ui/kit/panel_style.hpp"
#include "ui/kit/ui_context.hpp"

namespace tw {

// One settings row: title, optional hint and the On/Off toggle.
class SettingRow : public Panel {
    Q_OBJECT

  public:
    static inline const QColor TOGGLE_OFF{0xE6, 0xD8, 0xC8};

    SettingRow(const UiContext& ui, const QString& title, const QString& hint, bool on,
               std::function<void(bool)> on_toggle, QWidget* parent = nullptr);
    KitButton* toggle() const { return _toggle; }
    KitLabel* title() const { return _title; }
    KitLabel* hint() const { return _hint; }  // null when the row has no hint

  private:
    KitButton* _toggle = nullptr;
    KitLabel* _title = nullptr;
    KitLabel* _hint = nullptr;
};

}  // namespace tw
