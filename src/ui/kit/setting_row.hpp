// SettingRow: one settings row with its On/Off toggle; ChoiceRow: one with a choice of a few.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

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

// One settings row: title, optional hint and a row of options, the chosen one lit like an
// "On" toggle. Pressing another option lights it and reports its index.
class ChoiceRow : public Panel {
    Q_OBJECT

  public:
    ChoiceRow(const UiContext& ui, const QString& title, const QString& hint,
              const QStringList& options, int chosen, std::function<void(int)> on_choose,
              QWidget* parent = nullptr);
    KitLabel* title() const { return _title; }
    const std::vector<KitButton*>& options() const { return _options; }
    int chosen() const { return _chosen; }

  private:
    KitLabel* _title = nullptr;
    std::vector<KitButton*> _options;
    int _chosen = -1;
    std::function<void(int)> _on_choose;

    void _choose(int index);
};

}  // namespace tw
