// LanguageFollower: puts the texts of the language the settings ask for (or, for "system",
// the platform's) into the application before the first screen is built.
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

#include "platform/log.hpp"
#include "services/play_settings.hpp"

namespace tw {

class SaveManager;

class LanguageFollower {
  public:
    // The languages the game ships, by the code of their catalogue.
    static inline const QString ENGLISH = QStringLiteral("en");
    static inline const QString SPANISH = QStringLiteral("es");

    // The language shown for `choice`: Spanish when asked for, or, for "system", when the
    // platform's first language is Spanish; English otherwise.
    static QString language_for(LanguageChoice choice, const QLocale& system);

    // Applies the language of `save`'s settings to the application now. A later change of the
    // setting is applied at the next start: a screen already built keeps its words. `save` and
    // `log` need only live through the constructor.
    LanguageFollower(const SaveManager& save, Log& log, const QLocale& system = QLocale::system());
    ~LanguageFollower();
    LanguageFollower(const LanguageFollower&) = delete;
    LanguageFollower& operator=(const LanguageFollower&) = delete;

    // "en" or "es": what the screens show.
    const QString& language() const { return _language; }

  private:
    QTranslator _translator;
    QString _language = ENGLISH;
    bool _installed = false;
};

}  // namespace tw
