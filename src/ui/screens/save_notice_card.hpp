// A calm card over the top of the home screen that tells the player, once, that the save
// could not be read (and was set aside) or cannot be written. It floats over the picture
// area, outside the column, so the buttons never move, and it is not modal: everything else
// on the screen stays usable. "OK" puts it away.
#pragma once

#include <QPointer>
#include <QString>

#include "services/save_manager.hpp"
#include "ui/kit/panel_style.hpp"

class QLabel;

namespace tw {

class KitButton;
class UiContext;

class SaveNoticeCard : public Panel {
    Q_OBJECT

  public:
    static inline const QString SET_ASIDE_TITLE = QStringLiteral("Your save needed a fresh start");
    static inline const QString SET_ASIDE_BODY = QStringLiteral(
        "The save file could not be read, so a new one was started. The old file is kept "
        "safe beside it: Settings, \u201cRestore the set-aside save\u201d brings its progress "
        "back once it can be read.");
    static inline const QString CANNOT_WRITE_TITLE =
        QStringLiteral("Your progress cannot be saved right now");
    static inline const QString CANNOT_WRITE_BODY = QStringLiteral(
        "The game cannot write to its save folder; the disk may be full or read-only. "
        "Your last saved progress is kept, and the game keeps trying quietly. Freeing some "
        "space usually helps.");
    static inline const QString OK_TEXT = QStringLiteral("OK");
    static constexpr int SIDE = 16;  // from the screen's edges
    static constexpr int GAP = 8;    // below the widget it sits under

    // Shows the card for `notice` on `host` (nothing for Notice::NONE), just below `under`
    // (a widget inside `host`); it keeps itself placed when either moves or resizes.
    static SaveNoticeCard* show_on(const UiContext& ui, QWidget* host, QWidget* under,
                                   SaveManager::Notice notice);

    QLabel* title() const { return _title; }
    QLabel* body() const { return _body; }
    KitButton* ok() const { return _ok; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    SaveNoticeCard(const UiContext& ui, QWidget* host, QWidget* under, const QString& title,
                   const QString& body);
    void _place();

    QLabel* _title = nullptr;
    QLabel* _body = nullptr;
    KitButton* _ok = nullptr;
    QPointer<QWidget> _under;
};

}  // namespace tw
