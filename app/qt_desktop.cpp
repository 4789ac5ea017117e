#include "app/qt_desktop.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

QString dialog_filter_text(const QList<FileFilter> &filters)
{
    QStringList parts;
    for (const FileFilter &filter : filters)
        parts << QStringLiteral("%1 (%2)").arg(filter.name, filter.patterns);
    return parts.join(QStringLiteral(";;"));
}

QString
QtDesktop::choose_file(QWidget *parent, const QString &title, const QList<FileFilter> &filters)
{
    return choose_file_in(parent, title, filters, QString());
}

QStringList
QtDesktop::choose_files(QWidget *parent, const QString &title, const QList<FileFilter> &filters)
{
    return choose_files_in(parent, title, filters, QString());
}

QString QtDesktop::choose_folder(QWidget *parent, const QString &title)
{
    return choose_folder_in(parent, title, QString());
}

QString QtDesktop::choose_file_in(QWidget *parent,
                                  const QString &title,
                                  const QList<FileFilter> &filters,
                                  const QString &start_folder)
{
    return QFileDialog::getOpenFileName(parent, title, start_folder, dialog_filter_text(filters));
}

QStringList QtDesktop::choose_files_in(QWidget *parent,
                                       const QString &title,
                                       const QList<FileFilter> &filters,
                                       const QString &start_folder)
{
    return QFileDialog::getOpenFileNames(parent, title, start_folder, dialog_filter_text(filters));
}

QString
QtDesktop::choose_folder_in(QWidget *parent, const QString &title, const QString &start_folder)
{
    return QFileDialog::getExistingDirectory(parent, title, start_folder);
}

void QtDesktop::show_message(QWidget *parent,
                             MessageKind kind,
                             const QString &title,
                             const QString &text)
{
    show_message_with_details(parent, kind, title, text, {});
}

void QtDesktop::show_message_with_details(QWidget *parent,
                                          MessageKind kind,
                                          const QString &title,
                                          const QString &text,
                                          const QString &details)
{
    const QMessageBox::Icon icon = kind == MessageKind::Information ? QMessageBox::Information
                                   : kind == MessageKind::Warning   ? QMessageBox::Warning
                                                                    : QMessageBox::Critical;
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::WindowModal);
    // Shown behind "Show Details...", so the box keeps its fixed text in front.
    if (!details.isEmpty())
        box.setDetailedText(details);
    box.exec();
}

int QtDesktop::ask(QWidget *parent,
                   const QString &title,
                   const QString &question,
                   const QStringList &answers)
{
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::NoButton, parent);
    box.setWindowModality(Qt::WindowModal);
    QList<const QAbstractButton *> buttons;
    for (const QString &answer : answers)
        buttons.append(box.addButton(answer, QMessageBox::AcceptRole));
    box.exec();
    return static_cast<int>(buttons.indexOf(box.clickedButton()));
}

bool QtDesktop::open_url(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
