// Embedded resources through QFile.
#include "qt/qt_resource_files.hpp"

#include <QFile>
#include <QFileInfo>

namespace tw {

QString QtResourceFiles::resolve(const std::string& path) const {
    // A leading colon would already name a Qt resource, so it is refused before the root is
    // prepended.
    if (path.empty() || path.front() == '/' || path.front() == ':') return {};
    const QString relative = QString::fromStdString(path);
    // Compares whole segments: "a/../b" is refused while "a..b" passes.
    if (relative.split(QLatin1Char('/')).contains(QStringLiteral(".."))) return {};
    return _root + relative;
}

bool QtResourceFiles::exists(const std::string& path) const {
    const QString full = resolve(path);
    // Directories do not count, so read_text refuses them too.
    return !full.isEmpty() && QFileInfo(full).isFile();
}

std::optional<std::string> QtResourceFiles::read_text(const std::string& path) const {
    if (!exists(path)) return std::nullopt;
    QFile file(resolve(path));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    // Passing the size keeps zero bytes inside the text.
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace tw
