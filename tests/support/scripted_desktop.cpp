#include "tests/support/scripted_desktop.h"

void ScriptedDesktop::watch_status(TextValue &status)
{
    status.observe([this](const QString &text) { journal << QStringLiteral("status: ") + text; });
}

QStringList ScriptedDesktop::entries(const QString &prefix) const
{
    QStringList found;
    for (const QString &entry : journal) {
        if (entry.startsWith(prefix))
            found << entry.mid(prefix.size());
    }
    return found;
}

QString
ScriptedDesktop::choose_file(QWidget *, const QString &title, const QList<FileFilter> &filters)
{
    journal << QStringLiteral("choose_file: ") + title;
    chooser_filters << filters;
    return file_answers.isEmpty() ? QString() : file_answers.dequeue();
}

QStringList
ScriptedDesktop::choose_files(QWidget *, const QString &title, const QList<FileFilter> &filters)
{
    journal << QStringLiteral("choose_files: ") + title;
    chooser_filters << filters;
    return files_answers.isEmpty() ? QStringList() : files_answers.dequeue();
}

QString ScriptedDesktop::choose_folder(QWidget *, const QString &title)
{
    journal << QStringLiteral("choose_folder: ") + title;
    return folder_answers.isEmpty() ? QString() : folder_answers.dequeue();
}

void ScriptedDesktop::show_message(QWidget *parent,
                                   MessageKind kind,
                                   const QString &title,
                                   const QString &text)
{
    show_message_with_details(parent, kind, title, text, {});
}

void ScriptedDesktop::show_message_with_details(
    QWidget *, MessageKind kind, const QString &title, const QString &text, const QString &details)
{
    const QString name = kind == MessageKind::Information ? QStringLiteral("information")
                         : kind == MessageKind::Warning   ? QStringLiteral("warning")
                                                          : QStringLiteral("error");
    journal << name + QStringLiteral(": ") + text;
    message_titles << title;
    message_details << details;
}

int ScriptedDesktop::ask(QWidget *,
                         const QString &title,
                         const QString &question,
                         const QStringList &answers)
{
    journal << QStringLiteral("question: ") + question;
    message_titles << title;
    question_answer_texts << answers;
    return question_answers.isEmpty() ? -1 : question_answers.dequeue();
}

int ScriptedDesktop::ask_question(QWidget *parent, const Question &question)
{
    journal << QStringLiteral("question: ") + question.text;
    message_titles << question.title;
    question_answer_texts << question.answers;
    question_keys << qMakePair(question.default_answer, question.safe_answer);
    if (questions_to)
        return questions_to->ask_question(parent, question);
    const int answer = question_answers.isEmpty() ? -1 : question_answers.dequeue();
    return answer < 0 ? question.safe_answer : answer;
}

ReadyAnswer ScriptedDesktop::show_ready(QWidget *parent,
                                        const QString &title,
                                        const QString &text,
                                        const QString &file)
{
    show_message(parent, MessageKind::Information, title, text);
    ready_files << file;
    return ready_answers.isEmpty() ? ReadyAnswer::Closed : ready_answers.dequeue();
}

bool ScriptedDesktop::show_file(const QString &file)
{
    journal << QStringLiteral("show_file: ") + file;
    return open_url_result;
}

bool ScriptedDesktop::open_url(const QUrl &url)
{
    journal << QStringLiteral("open_url: ") + url.toString();
    return open_url_result;
}

QString ScriptedDesktop::choose_file_in(QWidget *parent,
                                        const QString &title,
                                        const QList<FileFilter> &filters,
                                        const QString &start_folder)
{
    start_folders << start_folder;
    return choose_file(parent, title, filters);
}

QStringList ScriptedDesktop::choose_files_in(QWidget *parent,
                                             const QString &title,
                                             const QList<FileFilter> &filters,
                                             const QString &start_folder)
{
    start_folders << start_folder;
    return choose_files(parent, title, filters);
}

QString ScriptedDesktop::choose_folder_in(QWidget *parent,
                                          const QString &title,
                                          const QString &start_folder)
{
    start_folders << start_folder;
    return choose_folder(parent, title);
}
