// The digest port on QCryptographicHash.
#include "qt/qt_digest.hpp"

#include <QByteArray>
#include <QCryptographicHash>

namespace tw {

std::string QtDigest::sha256_hex(std::string_view text) const {
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

}  // namespace tw
