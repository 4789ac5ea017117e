#pragma once

#include "app/blocks/bound_value.h"
#include "app/desktop/desktop.h"

#include <QPair>
#include <QQueue>

#include <memory>

// A desktop that answers from queues and writes every call into one journal, in order:
// "warning: …", "error: …", "information: …", "choose_file: {title}", "choose_files: {title}",
// "choose_folder: {title}", "open_url: {url}", "question: {question}" (its answers in
// `question_answer_texts`), "show_file: {path}"; a ready box is an "information: …" with its
// file in `ready_files`. watch_status adds "status: …" for every write
// of the status line, so a test can compare the whole sequence the user saw.
class ScriptedDesktop : public Desktop
{
public:
    QQueue<QString> file_answers;
    QQueue<QStringList> files_answers;
    QQueue<QString> folder_answers;
    bool open_url_result = true;
    // The index of each question's answer; none queued (or -1) closes the box, which takes
    // the question's safe answer.
    QQueue<int> question_answers;
    // When set, questions are put to this desktop (a real one, whose boxes a test presses
    // keys in) instead of answered from the queue; they are written in the journal as ever.
    std::unique_ptr<Desktop> questions_to;
    // What each ready box is answered with; none queued closes it.
    QQueue<ReadyAnswer> ready_answers;

    QStringList journal;
    QStringList message_titles;
    // The details of each box, "" for a box without them, in the order of the boxes.
    QStringList message_details;
    QList<QList<FileFilter>> chooser_filters;
    // The folder each chooser was asked to open in, in the order of the choosers.
    QStringList start_folders;
    // The answers each question offered, in the order of the questions.
    QList<QStringList> question_answer_texts;
    // The answer Enter takes and the one Escape takes, a pair a question.
    QList<QPair<int, int>> question_keys;
    // The file each ready box offered to show, in the order of the boxes.
    QStringList ready_files;

    void watch_status(TextValue &status);
    // The journal's entries that start with `prefix` ("status: ", "warning: " …), without it.
    QStringList entries(const QString &prefix) const;

    QString
    choose_file(QWidget *parent, const QString &title, const QList<FileFilter> &filters) override;
    QStringList
    choose_files(QWidget *parent, const QString &title, const QList<FileFilter> &filters) override;
    QString choose_folder(QWidget *parent, const QString &title) override;
    void show_message(QWidget *parent,
                      MessageKind kind,
                      const QString &title,
                      const QString &text) override;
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
    void show_message_with_details(QWidget *parent,
                                   MessageKind kind,
                                   const QString &title,
                                   const QString &text,
                                   const QString &details) override;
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
