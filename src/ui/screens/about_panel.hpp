// The "About" panel: the game's name and version, then each part the game bundles with its
// holder and the whole text of its licence, in a list that scrolls.
#pragma once

#include <QString>
#include <QWidget>

#include "services/credits.hpp"
#include "ui/kit/ui_context.hpp"

namespace tw {

class KitLabel;

class AboutPanel : public QWidget {
    Q_OBJECT

  public:
    static inline const QString TITLE =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::AboutPanel", "About Tumblewick"));
    static inline const QString ENTRY_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::AboutPanel", "About"));
    // Shown in place of a licence text this copy lacks (a broken install).
    static inline const QString MISSING_TEXT = QStringLiteral(
        "This copy of the game is missing the licence text. It is also at "
        "https://pindlebar.example/tumblewick/licenses/.");

    explicit AboutPanel(const UiContext& ui, QWidget* parent = nullptr);

    // The licence text at `credit.licence_file`, reflowed, or MISSING_TEXT (with a log line) when
    // the resources lack it.
    static QString licence_text(const UiContext& ui, const Credit& credit);

    // One line a paragraph: the line breaks inside a paragraph go.
    static QString reflowed(const QString& text);

    // "Built with Qt 6.4.2, running on Qt 6.4.2"
    static QString qt_line();

  private:
    void _add_credit(const UiContext& ui, const Credit& credit);
};

}  // namespace tw
