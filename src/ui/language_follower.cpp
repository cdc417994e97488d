// The settings' language into the application's translator and default locale.
#include "ui/language_follower.hpp"

#include <QCoreApplication>

#include "services/save_manager.hpp"

namespace tw {

// Resolves the language setting to "en" or "es", then loads the Spanish catalogue if it is wanted
// and matches Qt's default locale to it. English needs no catalogue, so it is what remains when
// loading fails. The destructor takes the translator and the locale back out.
QString LanguageFollower::language_for(LanguageChoice choice, const QLocale& system) {
    switch (choice) {
        case LanguageChoice::ENGLISH:
            return ENGLISH;
        case LanguageChoice::SPANISH:
            return SPANISH;
        case LanguageChoice::SYSTEM:
            break;
    }
    const QStringList wanted = system.uiLanguages();
    const QString first = wanted.isEmpty() ? system.name() : wanted.front();
    // Comparing the prefix lets regional forms such as "es-MX" or "es_ES" count as Spanish, while
    // "en-GB" gives English.
    return first.startsWith(SPANISH) ? SPANISH : ENGLISH;
}

LanguageFollower::LanguageFollower(const SaveManager& save, Log& log, const QLocale& system) {
    const QString wanted = language_for(save.play_settings().language, system);
    if (wanted == SPANISH) {
        if (_translator.load(QStringLiteral(":/i18n/tumblewick_es.qm"))) {
            _installed = QCoreApplication::installTranslator(&_translator);
            // Set after a successful load, so a failed one leaves the number and date formats
            // English too.
            _language = SPANISH;
        } else {
            log.error("The Spanish texts could not be read; showing English");
        }
    }
    // Numbers, dates and times read the way the texts around them do.
    if (_language == SPANISH) QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
}

LanguageFollower::~LanguageFollower() {
    if (_installed) QCoreApplication::removeTranslator(&_translator);
    if (_language == SPANISH) QLocale::setDefault(QLocale::system());
}

}  // namespace tw
