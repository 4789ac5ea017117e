#pragma once

#include "app/desktop/desktop.h"

// The real desktop: Qt's file dialogs, message boxes and QDesktopServices.
class QtDesktop : public Desktop
{
public:
    QString
    choose_file(QWidget *parent, const QString &title, const QList<FileFilter> &filters) override;
    QStringList
    choose_files(QWidget *parent, const QString &title, const QList<FileFilter> &filters) override;
    QString choose_folder(QWidget *parent, const QString &title) override;
    void show_message(QWidget *parent,
                      MessageKind kind,
                      const QString &title,
                      const QString &text) override;
    void show_message_with_details(QWidget *parent,
                                   MessageKind kind,
                                   const QString &title,
                                   const QString &text,
                                   const QString &details) override;
    bool open_url(const QUrl &url) override;
    int ask(QWidget *parent,
            const QString &title,
            const QString &question,
            const QStringList &answers) override;
    int ask_question(QWidget *parent, const Question &question) override;
    ReadyAnswer show_ready(QWidget *parent,
                           const QString &title,
                           const QString &text,
                           const QString &file) override;
    bool show_file(const QString &file) override;
    QString choose_file_in(QWidget *parent,
                           const QString &title,
                           const QList<FileFilter> &filters,
                           const QString &start_folder) override;
    QStringList choose_files_in(QWidget *parent,
                                const QString &title,
                                const QList<FileFilter> &filters,
                                const QString &start_folder) override;
    QString
    choose_folder_in(QWidget *parent, const QString &title, const QString &start_folder) override;
};

// The answers of the box that tells of a finished job, after OK.
inline const QString OPEN_FOLDER = QStringLiteral("Open folder");
inline const QString SHOW_FILE = QStringLiteral("Show file");

// "Video files (*.mp4 *.mov);;All files (*.*)", the filter text Qt's dialogs take.
QString dialog_filter_text(const QList<FileFilter> &filters);
