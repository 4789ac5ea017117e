#include "app/desktop/qt_desktop.h"

#include "app/desktop/file_manager.h"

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
    return ask_question(parent, {.title = title, .text = question, .answers = answers});
}

int QtDesktop::ask_question(QWidget *parent, const Question &question)
{
    QMessageBox box(
        QMessageBox::Question, question.title, question.text, QMessageBox::NoButton, parent);
    box.setWindowModality(Qt::WindowModal);
    QList<const QAbstractButton *> buttons;
    for (qsizetype i = 0; i < question.answers.size(); ++i) {
        // The safe answer is the box's Escape and close; every other one acts.
        const bool safe = i == question.safe_answer;
        QPushButton *button = box.addButton(
            question.answers[i], safe ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        if (safe)
            box.setEscapeButton(button);
        if (i == question.default_answer)
            box.setDefaultButton(button);
        buttons.append(button);
    }
    box.exec();
    const auto pressed = static_cast<int>(buttons.indexOf(box.clickedButton()));
    return pressed < 0 ? question.safe_answer : pressed;
}

ReadyAnswer QtDesktop::show_ready(QWidget *parent,
                                  const QString &title,
                                  const QString &text,
                                  const QString &file)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.setWindowModality(Qt::WindowModal);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    const QAbstractButton *open_folder = nullptr;
    const QAbstractButton *show_file = nullptr;
    if (!file.isEmpty()) {
        open_folder = box.addButton(OPEN_FOLDER, QMessageBox::ActionRole);
        show_file = box.addButton(SHOW_FILE, QMessageBox::ActionRole);
    }
    box.exec();
    if (box.clickedButton() == open_folder && open_folder)
        return ReadyAnswer::OpenFolder;
    if (box.clickedButton() == show_file && show_file)
        return ReadyAnswer::ShowFile;
    return ReadyAnswer::Closed;
}

bool QtDesktop::show_file(const QString &file)
{
    select_in_file_manager(file, [this, file] { Desktop::show_file(file); });
    return true;
}

bool QtDesktop::open_url(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
