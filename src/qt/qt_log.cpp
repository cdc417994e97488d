// Error lines through Qt's message handler.
#include "qt/qt_log.hpp"

#include <QDebug>
#include <QString>

namespace tw {

void QtLog::error(const std::string& line) {
    qCritical().noquote() << QString::fromStdString(line);
}

}  // namespace tw
