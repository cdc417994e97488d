// The developer section's sound and vibration test panel, for checking on a real phone that
// every gameplay sample and the wrong-seat buzz come through.
#pragma once

#include <QString>
#include <QWidget>
#include <string>

#include "ui/kit/ui_factory.hpp"

namespace tw {

class AudioManager;
class GameState;

class TesterAudioDiag : public QWidget {
    Q_OBJECT

  public:
    static constexpr int MIN_HEIGHT = 420;
    static constexpr int BUTTON_MIN_HEIGHT = 44;
    static inline const QString CAPTION = QStringLiteral("TESTER DIAGNOSTICS — 0.1.18");
    static inline const QString NOTE =
        QStringLiteral("Private phone-test only. These buttons play the exact gameplay samples.");
    static inline const QString FIRST_STATUS = QStringLiteral("Tap a Play button.");

    // The content is built when the panel first enters the screen, so the switch states it
    // reports are those of that moment. Both references must outlive the panel.
    TesterAudioDiag(AudioManager& audio, const UiContext& ui, QWidget* parent = nullptr);

    bool built() const { return _status != nullptr; }
    // Null until built. Names: "diag_switches", "diag_play_<cast id>", "diag_honk",
    // "diag_vibrate".
    KitLabel* status_label() const { return _status; }
    // What the status label reads, before line breaks are laid out.
    const QString& status_text() const { return _status_text; }

    static QString on_off(bool on);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void _build();
    KitButton* _button(const QString& text, const char* name);
    void _set_status(const std::string& text);

    AudioManager& _audio;
    UiContext _ui;
    KitLabel* _status = nullptr;
    QString _status_text;
};

}  // namespace tw
