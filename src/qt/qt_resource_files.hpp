// The read-only resources embedded in the executable with the Qt resource system, read by
// the relative paths the game names them by ("data/levels.json").
#pragma once

#include <QString>

#include "platform/resource_files.hpp"

namespace tw {

class QtResourceFiles : public ResourceFiles {
  public:
    // `root` is the prefix the resources were embedded under.
    explicit QtResourceFiles(QString root = QStringLiteral(":/")) : _root(std::move(root)) {}

    bool exists(const std::string& path) const override;
    std::optional<std::string> read_text(const std::string& path) const override;

    // The full resource path of a game path, or an empty string for a path that is empty,
    // absolute or climbs out with "..".
    QString resolve(const std::string& path) const;

  private:
    QString _root;
};

}  // namespace tw
