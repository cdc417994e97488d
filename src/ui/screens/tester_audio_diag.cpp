// The sound and vibration test panel of the developer section.
#include "ui/screens/tester_audio_diag.hpp"

#include <QBoxLayout>
#include <QShowEvent>

#include "characters/character_defs.hpp"
#include "services/audio_manager.hpp"
#include "services/game_state.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/theme_colors.hpp"

namespace tw {

namespace {

// Fills a column with test buttons the first time the panel is shown and reports each press in a
// status label under them. The constructor lays down only the empty column; showEvent calls
// _build, and built() reads the status label's pointer as the sign that this has happened. Every
// button calls the audio manager and then hands a line of text to _set_status.
QString from_view(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TesterAudioDiag::TesterAudioDiag(AudioManager& audio, const UiContext& ui, QWidget* parent)
    : QWidget(parent), _audio(audio), _ui(ui) {
    setObjectName(QStringLiteral("tester_audio_diag"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumHeight(MIN_HEIGHT);
    // Installing the layout on the panel here is what lets _build fetch it again through layout().
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
}

QString TesterAudioDiag::on_off(bool on) {
    return on ? QStringLiteral("On") : QStringLiteral("Off");
}

void TesterAudioDiag::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again whenever the panel is hidden and reopened; without this check each
    // one would append a second set of widgets.
    if (!built()) _build();
}

void TesterAudioDiag::_build() {
    // The cast holds only while the constructor installs a QVBoxLayout; change both together.
    auto* column = static_cast<QVBoxLayout*>(layout());
    const GameState& game = _ui.game;

    column->addWidget(UiFactory::caption_label(_ui, CAPTION, 12));
    column->addWidget(UiFactory::body_label(_ui, NOTE, 12));
    KitLabel* switches = UiFactory::caption_label(
        _ui,
        QStringLiteral("Sound %1  ·  Haptics %2")
            .arg(on_off(game.settings().sound_enabled), on_off(game.settings().haptics_enabled)),
        12);
    switches->setObjectName(QStringLiteral("diag_switches"));
    column->addWidget(switches);

    for (const CastRecord& member : CharacterDefs::CAST) {
        // An owned copy, because the click handler captures it and runs long after the loop has
        // ended.
        const std::string id(member.id);
        const std::string name = "diag_play_" + id;
        KitButton* play =
            _button(QStringLiteral("Play %1").arg(from_view(member.name)), name.c_str());
        connect(play, &QAbstractButton::clicked, this, [this, id] {
            _audio.play_animal(id);
            // The two calls take different keys: play_animal gets the bare cast id, diag_line the
            // same id behind "animal_".
            _set_status(_audio.diag_line("animal_" + id));
        });
        column->addWidget(play);
    }

    KitButton* honk = _button(QStringLiteral("Play Goose Honk"), "diag_honk");
    connect(honk, &QAbstractButton::clicked, this, [this] {
        _audio.play_invalid();
        _set_status(_audio.diag_line("invalid"));
    });
    column->addWidget(honk);

    KitButton* vibrate = _button(QStringLiteral("Test Vibration"), "diag_vibrate");
    connect(vibrate, &QAbstractButton::clicked, this, [this] {
        _audio.haptic_for("invalid");
        // Reads the haptics switch at the moment of the press, whereas the line at the top keeps
        // the value from when the panel was built.
        _set_status("haptic invalid  ·  haptics " +
                    on_off(_ui.game.settings().haptics_enabled).toStdString());
    });
    column->addWidget(vibrate);

    // From here on built() is true. The handlers above use this pointer only when clicked, which
    // cannot happen before _build returns.
    _status = new KitLabel;
    _status->setObjectName(QStringLiteral("diag_status"));
    _status->setWordWrap(true);
    _status->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    _status->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    AppTheme::apply_label(_ui, _status, 11, ThemeColors::COCOA_SOFT);
    column->addWidget(_status);
    _set_status(FIRST_STATUS.toStdString());
}

// The name is copied into a QString, so a caller may pass the c_str() of a local string.
KitButton* TesterAudioDiag::_button(const QString& text, const char* name) {
    KitButton* button = UiFactory::white_pill_button(_ui, text);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumHeight(BUTTON_MIN_HEIGHT);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

void TesterAudioDiag::_set_status(const std::string& text) {
    _status_text = QString::fromStdString(text);
    // The label lays out with QTextLayout, which breaks lines only at line separators.
    QString shown = _status_text;
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    _status->setText(shown);
}

}  // namespace tw
