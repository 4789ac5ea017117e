#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// How far a running operation is: the share done (0 to 1), the time it expects to still need
// when it can tell, and the progress text both fronts show ("Exporting all formats: 1 of 4
// done").
struct OperationProgress
{
    double fraction = 0;
    std::optional<double> seconds_left{};
    QString text{};
};

// Why an operation ended without its output: `text` names what could not be made and the
// cause in words a user can act on; `details` is FFmpeg's own tail, for a details box.
struct OperationFailure
{
    QString text{};
    QString details{};
};

// What an operation tells the front that started it. Exactly one of made, failed and
// cancelled ends every started operation; the others may come any number of times before.
class OperationFront
{
public:
    virtual ~OperationFront() = default;

    // Whether to go on past a platform's limit that `question` names; false stops the run
    // before anything is written.
    virtual bool go_past_limit(const QString &question) = 0;
    virtual void progressed(const OperationProgress &progress) = 0;
    virtual void warned(const QString &text) = 0;
    // The final paths of what was made, each checked whole.
    virtual void made(const QStringList &paths) = 0;
    virtual void failed(const OperationFailure &failure) = 0;
    virtual void cancelled() = 0;
};

// One run of something a user asked for (an export, all formats, a slideshow), made from a
// fixed request: what the front changes after it was made does not change it.
class Operation
{
public:
    virtual ~Operation() = default;

    // The name a job list shows for it before it has made anything: its output's name.
    virtual QString title() const = 0;
    // Starts the run without blocking; `front` must outlive it.
    virtual void start(OperationFront &front) = 0;
    // Asks a started run to stop; it ends with cancelled() once its children are gone.
    virtual void cancel() = 0;
};
