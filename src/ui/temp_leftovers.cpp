// The sweep of the temporary directory.
#include "ui/temp_leftovers.hpp"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace tw {

// Deletes the plain files in one directory whose name, owner and age all mark them as this
// application's leftovers, counting only the deletions that succeed.
int remove_stale_intro_copies(const QString& temp_dir) {
    const QString app = QRegularExpression::escape(QCoreApplication::applicationName());
    // With an empty name the pattern would match any file called a dot and six letters or digits.
    if (app.isEmpty()) return 0;
    // For an application called "game", "game.a1B2c3" matches; "game.a1B2c" and "mygame.a1B2c3" do
    // not.
    const QRegularExpression name(QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(app));
    const QDateTime cutoff = QDateTime::currentDateTimeUtc().addSecs(-60);
    int removed = 0;
    const QFileInfoList entries =
        QDir(temp_dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (!name.match(entry.fileName()).hasMatch()) continue;
#if defined(Q_OS_UNIX)
        if (entry.ownerId() != ::getuid()) continue;
#endif
        if (entry.lastModified().toUTC() > cutoff) continue;
        if (QFile::remove(entry.absoluteFilePath())) ++removed;
    }
    return removed;
}

}  // namespace tw
