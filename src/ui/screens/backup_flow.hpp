// "Back up progress" and "Restore progress": where the backup file goes or comes from (the
// platform's file dialogs, a phone's share sheet), the summary the player agrees to before a
// restore applies, and the refusal of a damaged or foreign file.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <string>

#include "ui/kit/ui_context.hpp"

class QWidget;

namespace tw {

class ModalLayer;
class SaveManager;
struct RestorePlan;

// How one window reaches files for backups. Unset parts use the desktop's file dialogs; the
// game sets `share` on phones, tests set them all.
struct BackupPorts {
    // The path to write to, or empty when the player cancels.
    std::function<QString(QWidget* parent, const QString& suggested_name)> choose_save;
    // The path to read, or empty when the player cancels.
    std::function<QString(QWidget* parent)> choose_open;
    // Hands the backup's text to the share sheet; NativeShare's result ("shared", "copied",
    // "unavailable").
    std::function<std::string(const std::string& text)> share;
};

class BackupFlow : public QObject {
    Q_OBJECT

  public:
    static inline const QString BACK_UP_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::BackupFlow", "Back up progress"));
    static inline const QString RESTORE_TEXT =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::BackupFlow", "Restore progress"));
    static inline const QString CONFIRM_TITLE =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::BackupFlow", "Restore progress?"));
    static inline const QString REFUSED_TITLE =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::BackupFlow", "Can't restore"));
    static inline const QString KEEPS_SETTINGS_TEXT = QStringLiteral(QT_TRANSLATE_NOOP(
        "tw::BackupFlow", "Your records only grow; your settings stay as they are."));
    static inline const QString UNREADABLE_TEXT = QStringLiteral(QT_TRANSLATE_NOOP(
        "tw::BackupFlow", "This backup can't be read: it is missing, unreadable or too large."));

    // `host` is the widget whose window the dialogs cover.
    BackupFlow(SaveManager& save, const UiContext& ui, QWidget* host);

    void back_up();
    void restore();
    // The open summary or refusal, or null.
    ModalLayer* dialog() const;

  Q_SIGNALS:
    // What happened, for a line under the buttons.
    void told(const QString& text);

  private:
    SaveManager& _save;
    UiContext _ui;
    QWidget* _host;
    QPointer<ModalLayer> _dialog;

    BackupPorts& _ports() const { return _ui.shared<BackupPorts>(); }
    bool _shared(const std::string& text);
    void _write(const QString& path, const std::string& text);
    void _ask(const RestorePlan& plan);
    void _refuse(const QString& why);
};

}  // namespace tw
