#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// How far a running operation is: the share done (0 to 1), the time it expects to still need
// when it can tell, and the progress text both fronts show ("Exporting all formats: 1 of 4
// done"). `stage` counts the plan's stages from 0 and `made` holds the outputs in place so
// far, so a front can tell a finished video while its thumbnail is still being made.
struct OperationProgress
{
    double fraction = 0;
    std::optional<double> seconds_left{};
    QString text{};
    int stage = 0;
    QStringList made{};
};

// What kind of end a failure is, so each front can show it its own way.
enum class FailureKind {
    Usage,      // the request cannot be done as asked (a missing file, a range past the clip)
    Unreadable, // FFmpeg cannot read the video; nothing was encoded
    NoFolder,   // the output folder could not be made
    NoFfmpeg,   // FFmpeg was not found
    Run,        // the run itself failed
};

// Why an operation ended without its output: `text` names what could not be made and the
// cause in words a user can act on; `details` is FFmpeg's own tail, for a details box;
// `source` the input the text is about ("" for the run as a whole), as the request names it;
// `kept` what was made whole before the failure, which stays.
struct OperationFailure
{
    QString text{};
    QString details{};
    bool by_picture_decoder = false; // whose messages `details` are: the decoder's, or FFmpeg's
    FailureKind kind = FailureKind::Run;
    QString source{};
    QStringList kept{};
};

// One platform of a preset that takes no video as long as the range asked for.
struct LimitWarning
{
    QString format_name; // the preset's "16x9"
    QString label;       // the preset's "1920x1080"
    QString text;        // "X takes videos up to 2:20; this one …"
};

// A range past a limit of the platforms of an export: each platform's warning and the latest
// End that fits them all, for `source`, the video.
struct LimitQuestion
{
    QString source;
    QList<LimitWarning> warnings;
    int presets = 1; // how many presets the export makes
    double fitting_end = 0;
};

enum class LimitAnswer {
    AsItIs, // go on with the range as it is
    FitEnd, // end where it fits every platform
    Stop,   // stop before anything is written
};

// What an operation tells the front that started it. Exactly one of made, failed and
// cancelled ends every started operation; the others may come any number of times before.
class OperationFront
{
public:
    virtual ~OperationFront() = default;

    // What to do about a range past a platform's limit; Stop ends the run before anything is
    // written (it then ends with cancelled()).
    virtual LimitAnswer go_past_limit(const LimitQuestion &question) = 0;
    // Every check has passed and the run itself begins.
    virtual void began() {}
    virtual void progressed(const OperationProgress &progress) = 0;
    virtual void warned(const QString &text) = 0;
    // The final paths of what was made, each checked whole.
    virtual void made(const QStringList &paths) = 0;
    virtual void failed(const OperationFailure &failure) = 0;
    // `kept`: what was made whole before the cancel, which stays.
    virtual void cancelled(const QStringList &kept) = 0;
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
