// Picture loading with one cache per UI context.
#include "ui/kit/pictures.hpp"

#include <QFile>

namespace tw {

Pictures::Entry* Pictures::_entry(const QString& path) {
    auto it = _entries.find(path);
    if (it != _entries.end()) return it->second.image.isNull() ? nullptr : &it->second;
    ++_reads;
    Entry entry;
    if (QFile::exists(path)) entry.image.load(path);
    // The embedded resources cannot change during a run, so a miss there is final; a folder
    // on disk may still receive the file, so a miss there is asked again next time.
    if (entry.image.isNull()) {
        if (path.startsWith(QLatin1Char(':'))) _entries.emplace(path, std::move(entry));
        return nullptr;
    }
    return &_entries.emplace(path, std::move(entry)).first->second;
}

QPixmap Pictures::pixmap(const QString& path) {
    Entry* entry = _entry(path);
    if (entry == nullptr) return {};
    if (entry->pixmap.isNull()) entry->pixmap = QPixmap::fromImage(entry->image);
    return entry->pixmap;
}

QImage Pictures::image(const QString& path) {
    const Entry* entry = _entry(path);
    return entry == nullptr ? QImage() : entry->image;
}

bool Pictures::exists(const QString& path) {
    return _entry(path) != nullptr;
}

void Pictures::forget(const QString& path) {
    _entries.erase(path);
}

}  // namespace tw
