#pragma once

#include "media/plans/overlays.h"
#include "operations/operation.h"
#include "operations/plan_job.h"
#include "operations/requests.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>

class MediaProbe;
struct TemporaryFolder;

// The part of the video an export keeps, as `request` asks it of a video with `facts`: on
// whole frames, or the message that says why it does not fit that video.
std::variant<TrimRange, QString> kept_range(const ExportRequest &request, const MediaFacts &facts);

// One video's export, of one preset or of all of them as one job: checks its inputs, learns
// what the video holds (or takes what the request knows), checks the range against it and the
// platforms' limits, prepares the output folder, plans, runs, checks the finished videos against
// the limits and reports.
class ExportOperation : public Operation
{
public:
    explicit ExportOperation(ExportRequest request);
    ~ExportOperation() override;

    QString title() const override;
    void start(OperationFront &front) override;
    void cancel() override;

private:
    void checked(const MediaFacts &facts);
    void go_on(const TrimRange &trim);
    void ended(const FfmpegJobResult &result);
    void fail(FailureKind kind, QString text, const QString &source = {});
    void tell_renamed();
    void tell_finished(const QStringList &made);

    ExportRequest m_request;
    OperationFront *m_front = nullptr;
    QString m_ffmpeg;
    std::unique_ptr<MediaProbe> m_probe;
    std::unique_ptr<TemporaryFolder> m_work;
    PlanJob m_job;
    FfmpegPlan m_plan;
    Overlays m_overlays;
    bool m_cancelled = false;
};
