// Pictures: the one loader of image files for every widget. Each file is read once, by its full
// path, and kept. A missing resource is remembered as missing (drawn stand-ins or plain fills
// take its place, and that is no error); a file missing from a folder on disk is looked for
// again on the next request.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <map>

namespace tw {

class Pictures {
  public:
    // The picture at `path` (a file or ":/" resource path), or a null pixmap or image when
    // the file does not exist or will not decode.
    QPixmap pixmap(const QString& path);
    QImage image(const QString& path);
    bool exists(const QString& path);
    // Lets go of the picture at `path`, so that its memory goes back once no widget holds it;
    // a later request reads the file again.
    void forget(const QString& path);

    // Files looked for on disk or among the resources so far, missing ones included.
    int files_read() const { return _reads; }

  private:
    struct Entry {
        QImage image;    // null for a resource known to be missing
        QPixmap pixmap;  // made from `image` on first use
    };
    std::map<QString, Entry> _entries;
    int _reads = 0;

    // The loaded picture at `path`, or null when there is none.
    Entry* _entry(const QString& path);
};

}  // namespace tw
