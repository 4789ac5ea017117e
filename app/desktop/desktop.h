#pragma once

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

struct FileFilter
{
    QString name;
    QString patterns; // space-separated, as in "*.mp4 *.mov"
};

// The filters every chooser ends with, and the one both picture choosers start with.
inline const FileFilter ALL_FILES{QStringLiteral("All files"), QStringLiteral("*.*")};
inline const FileFilter IMAGE_FILES{
    QStringLiteral("Image files"),
    QStringLiteral("*.png *.jpg *.jpeg *.webp *.bmp *.heic *.heif *.hif *.avif")};

enum class MessageKind { Information, Warning, Error };

// A question's answers in order, the one Enter takes, and the one Escape and the box's close
// take: the answer that loses nothing. -1 for the last means closing answers nothing.
struct Question
{
    QString title;
    QString text;
    QStringList answers;
    int default_answer = 0;
    int safe_answer = -1;
};

// What the user did with the box that tells of a finished job.
enum class ReadyAnswer { Closed, OpenFolder, ShowFile };

// Everything the program asks of the desktop. Tests replace it with a scripted one.
class Desktop
{
public:
    virtual ~Desktop() = default;
    // Each chooser returns "" (or an empty list) when cancelled.
    virtual QString
    choose_file(QWidget *parent, const QString &title, const QList<FileFilter> &filters) = 0;
    virtual QStringList
    choose_files(QWidget *parent, const QString &title, const QList<FileFilter> &filters) = 0;
    virtual QString choose_folder(QWidget *parent, const QString &title) = 0;
    virtual void
    show_message(QWidget *parent, MessageKind kind, const QString &title, const QString &text) = 0;
    // A web page, or a local folder in the file manager.
    virtual bool open_url(const QUrl &url) = 0;
    // A box whose `details` (FFmpeg's last words, say) the user opens on demand. A desktop
    // without such boxes shows the text alone.
    virtual void show_message_with_details(QWidget *parent,
                                           MessageKind kind,
                                           const QString &title,
                                           const QString &text,
                                           const QString &details)
    {
        Q_UNUSED(details);
        show_message(parent, kind, title, text);
    }
    // The three choosers, opened in `start_folder` (where the same chooser was last left; ""
    // for the desktop's own choice). A desktop that cannot choose where they open shows its
    // usual place.
    virtual QString choose_file_in(QWidget *parent,
                                   const QString &title,
                                   const QList<FileFilter> &filters,
                                   const QString &start_folder)
    {
        Q_UNUSED(start_folder);
        return choose_file(parent, title, filters);
    }
    virtual QStringList choose_files_in(QWidget *parent,
                                        const QString &title,
                                        const QList<FileFilter> &filters,
                                        const QString &start_folder)
    {
        Q_UNUSED(start_folder);
        return choose_files(parent, title, filters);
    }
    virtual QString
    choose_folder_in(QWidget *parent, const QString &title, const QString &start_folder)
    {
        Q_UNUSED(start_folder);
        return choose_folder(parent, title);
    }
    // A question box with one button an answer, in order; the index of the one pressed, or -1
    // when the box was closed without an answer. A desktop without such boxes shows the
    // question as a warning and takes the first answer, which is therefore the one that goes
    // on as asked.
    virtual int
    ask(QWidget *parent, const QString &title, const QString &question, const QStringList &answers)
    {
        show_message(parent, MessageKind::Warning, title, question);
        return answers.isEmpty() ? -1 : 0;
    }
    // The same, with the answers Enter and Escape take; the index of the one pressed, the
    // safe answer when the box was closed.
    virtual int ask_question(QWidget *parent, const Question &question)
    {
        const int answer = ask(parent, question.title, question.text, question.answers);
        return answer < 0 ? question.safe_answer : answer;
    }
    // The box that tells of a finished job whose file is `file`, with "Open folder" and
    // "Show file" beside OK. A desktop without such boxes shows the text alone.
    virtual ReadyAnswer
    show_ready(QWidget *parent, const QString &title, const QString &text, const QString &file)
    {
        Q_UNUSED(file);
        show_message(parent, MessageKind::Information, title, text);
        return ReadyAnswer::Closed;
    }
    // `file` selected in the file manager where the platform allows it; a desktop that cannot
    // opens the folder it is in.
    virtual bool show_file(const QString &file)
    {
        return open_url(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
    }
};
