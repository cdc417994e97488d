// Backups through the platform's files: written atomically where the player points, read back
// through the same checks as the save file.
#include "ui/screens/backup_flow.hpp"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>

#include "ports_std/atomic_file.hpp"
#include "puzzle/json_limits.hpp"
#include "services/native_share.hpp"
#include "services/save_backup.hpp"
#include "services/save_manager.hpp"
#include "ui/kit/kit_label.hpp"
#include "ui/kit/modal_layer.hpp"
#include "ui/kit/qt_text.hpp"
#include "ui/kit/translated.hpp"
#include "ui/kit/ui_factory.hpp"

namespace tw {

namespace {

// Saves the progress as backup text and brings it back after a confirmation. back_up offers the
// text for sharing first and otherwise writes it to a file the player picks; restore reads a
// picked file, turns it into a plan, and applies that plan when Restore is pressed. Results are
// announced through the told signal, and the question or refusal is shown in a modal that _dialog
// keeps track of. Leaving a file dialog without a choice ends either path quietly.
QString file_filter() {
    return BackupFlow::tr("Tumblewick backups (*.json)");
}

QString desktop_save_path(QWidget* parent, const QString& suggested) {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(parent,
                                        translated("tw::BackupFlow", BackupFlow::BACK_UP_TEXT),
                                        QDir(dir).filePath(suggested), file_filter());
}

QString desktop_open_path(QWidget* parent) {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getOpenFileName(
        parent, translated("tw::BackupFlow", BackupFlow::RESTORE_TEXT), dir, file_filter());
}

}  // namespace

BackupFlow::BackupFlow(SaveManager& save, const UiContext& ui, QWidget* host)
    : QObject(host), _save(save), _ui(ui), _host(host) {}

// A dialog that is closing counts as gone, so restore can start again while the old one is still
// on its way out. The guarded pointer also covers one already deleted.
ModalLayer* BackupFlow::dialog() const {
    return _dialog && !_dialog->closing() ? _dialog.data() : nullptr;
}

void BackupFlow::back_up() {
    // The text is taken once, before any dialog opens, so sharing and the file fallback use the
    // same snapshot of the save.
    const std::string text = backup_text(_save);
    if (_shared(text)) return;
    const QString name =
        qs(Backup::file_name(QDate::currentDate().toString(Qt::ISODate).toStdString()));
    // A chooser supplied through the ports replaces the desktop dialog; both give an empty path
    // for "nothing chosen", which writes nothing.
    const QString path = _ports().choose_save ? _ports().choose_save(_host->window(), name)
                                              : desktop_save_path(_host->window(), name);
    if (!path.isEmpty()) _write(path, text);
}

// Phones hand the backup to the share sheet (or the clipboard); where neither works, it
// goes to a file like on the desktop.
bool BackupFlow::_shared(const std::string& text) {
    if (!_ports().share) return false;
    const std::string result = _ports().share(text);
    if (result == NativeShare::SHARED) Q_EMIT told(tr("Backup ready to share."));
    if (result == NativeShare::COPIED) Q_EMIT told(tr("The backup is on the clipboard."));
    // A result other than these two counts as not shared, so back_up goes on to ask for a file. No
    // message is sent in that case, as the file path reports its own result.
    return result == NativeShare::SHARED || result == NativeShare::COPIED;
}

void BackupFlow::_write(const QString& path, const std::string& text) {
    const std::filesystem::path target(path.toStdString());
    // replace_file takes the folder and the file name separately, so the chosen path is split:
    // "a/b.json" becomes "a" and "b.json".
    const FileWriteResult written =
        replace_file(target.parent_path(), target.filename().string(), text);
    if (!written.ok) {
        qWarning("Backup not written: %s", written.error.c_str());
        Q_EMIT told(tr("Could not write the backup: %1").arg(qs(written.error)));
        return;
    }
    Q_EMIT told(tr("Backed up to %1.").arg(QFileInfo(path).fileName()));
}

void BackupFlow::restore() {
    // One dialog at a time: a second request while a question or refusal is open is dropped before
    // the file chooser appears.
    if (dialog()) return;
    const QString path = _ports().choose_open ? _ports().choose_open(_host->window())
                                              : desktop_open_path(_host->window());
    if (path.isEmpty()) return;
    const std::optional<std::string> text =
        read_whole_file(std::filesystem::path(path.toStdString()), MAX_SAVE_BYTES);
    if (!text) {
        _refuse(translated("tw::BackupFlow", UNREADABLE_TEXT));
        return;
    }
    // Planning comes apart from applying, so a refused text ends here and never reaches the
    // Restore button.
    const RestorePlan plan = plan_restore(_save, *text);
    if (!plan.ok()) {
        qWarning("Backup refused: %s", plan.refusal.c_str());
        _refuse(qs(plan.refusal));
        return;
    }
    _ask(plan);
}

void BackupFlow::_ask(const RestorePlan& plan) {
    const QString brings = qs(plan.summary.text());
    KitLabel* body = UiFactory::body_label(
        _ui, brings + QStringLiteral("\n\n") + translated("tw::BackupFlow", KEEPS_SETTINGS_TEXT),
        16);
    body->setObjectName(QStringLiteral("restore_summary"));
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignCenter);
    // The plan and its summary are captured by value because the button is pressed after restore()
    // has returned and its local plan is gone.
    const auto apply = [this, plan, brings] {
        apply_restore(_save, plan);
        Q_EMIT told(plan.summary.anything() ? tr("Progress restored: %1").arg(brings)
                                            : tr("Progress restored."));
    };
    _dialog =
        UiFactory::modal(_ui, _host->window(), translated("tw::BackupFlow", CONFIRM_TITLE), body,
                         {{tr("Restore"), QStringLiteral("primary"), apply},
                          {tr("Cancel"), QStringLiteral("secondary"), {}}});
}

void BackupFlow::_refuse(const QString& why) {
    KitLabel* body = UiFactory::body_label(_ui, why, 16);
    body->setObjectName(QStringLiteral("restore_refusal"));
    body->setWordWrap(true);
    body->setAlignment(Qt::AlignCenter);
    _dialog = UiFactory::modal(_ui, _host->window(), translated("tw::BackupFlow", REFUSED_TITLE),
                               body, {{tr("OK"), QStringLiteral("primary"), {}}});
    // The reason goes out as a message as well as in the dialog, so a listener hears of refusals
    // the same way as of successes.
    Q_EMIT told(why);
}

}  // namespace tw
