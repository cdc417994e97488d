// The "About" panel's sections, built from the credits table.
#include "ui/screens/about_panel.hpp"

#include <QBoxLayout>
#include <QFile>
#include <QLabel>
#include <QtGlobal>

#include "ui/kit/kit_label.hpp"
#include "ui/kit/qt_text.hpp"
#include "ui/kit/ui_factory.hpp"
#include "ui/screens/settings_panel.hpp"

namespace tw {

// Stacks the version line, the Qt line and then a block for each entry of CREDITS in one column. A
// block holds the part's name, its holder and licence, and the full licence text, which is read
// from the resources and reflowed while the panel is being built. Nothing is loaded later, so the
// panel is complete when the constructor returns.
AboutPanel::AboutPanel(const UiContext& ui, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("about_panel"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, 4, 8);
    column->setSpacing(6);
    KitLabel* version = UiFactory::body_label(ui, SettingsPanel::version_text(), 14);
    version->setObjectName(QStringLiteral("about_version"));
    column->addWidget(version);
    KitLabel* qt = UiFactory::body_label(ui, qt_line(), 12);
    qt->setObjectName(QStringLiteral("about_qt"));
    column->addWidget(qt);
    for (const Credit& credit : CREDITS)
        _add_credit(ui, credit);
    column->addStretch(1);
}

QString AboutPanel::licence_text(const UiContext& ui, const Credit& credit) {
    QFile file(ui.resource_path(qs(credit.licence_file)));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("About: the licence text %s is missing from this copy", credit.licence_file);
        return MISSING_TEXT;
    }
    return reflowed(QString::fromUtf8(file.readAll()));
}

// The files break their lines for a terminal; on a screen of any width only paragraphs break.
QString AboutPanel::reflowed(const QString& text) {
    // Trimming first keeps blank lines at either end from making empty paragraphs. With three line
    // breaks in a row the spare one starts the next paragraph, and simplified() below removes it.
    QStringList paragraphs = text.trimmed().split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    for (QString& paragraph : paragraphs)
        paragraph = paragraph.simplified();
    return paragraphs.join(QStringLiteral("\n\n"));
}

QString AboutPanel::qt_line() {
    // QT_VERSION_STR is fixed when the game is built and qVersion() asks the library loaded now,
    // so the two can differ.
    return tr("Built with Qt %1, running on Qt %2")
        .arg(QStringLiteral(QT_VERSION_STR), QString::fromLatin1(qVersion()));
}

void AboutPanel::_add_credit(const UiContext& ui, const Credit& credit) {
    // The cast relies on the constructor having installed a QVBoxLayout before the first credit is
    // added.
    auto* column = static_cast<QVBoxLayout*>(layout());
    // The object name takes the part after the last slash: "a/b.txt" gives "about_b.txt", and its
    // title "about_b.txt_name". Two credits sharing a file name would share object names.
    const QString id = QStringLiteral("about_") + qs(credit.licence_file).section('/', -1);
    column->addSpacing(8);
    KitLabel* name = UiFactory::caption_label(ui, qs(credit.name), 13);
    name->setObjectName(id + QStringLiteral("_name"));
    column->addWidget(name);
    KitLabel* holder = UiFactory::body_label(
        ui, qs(credit.holder) + QStringLiteral(" · ") + qs(credit.licence), 12);
    holder->setWordWrap(true);
    column->addWidget(holder);
    KitLabel* text = UiFactory::body_label(ui, licence_text(ui, credit), 11);
    text->setObjectName(id);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(text);
}

}  // namespace tw
