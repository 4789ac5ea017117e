#pragma once

#include "operations/operation.h"
#include "operations/plan_job.h"
#include "operations/requests.h"

#include <QString>

#include <memory>
#include <optional>

class MediaProbe;
struct TemporaryFolder;

// Why the frame at `at` cannot be shown of a clip `seconds` long, or nothing when it can: the
// last frame starts before the clip's end.
std::optional<QString> moment_failure(double at, std::optional<double> seconds);

// One still of what an export will look like, written to the request's file: checks the
// video and where the picture goes, learns what the video holds (or takes what the request
// knows), checks the moment against its length, renders and reports.
class PreviewOperation : public Operation
{
public:
    explicit PreviewOperation(PreviewRequest request);
    ~PreviewOperation() override;

    QString title() const override;
    void start(OperationFront &front) override;
    void cancel() override;

private:
    void checked(const MediaFacts &facts);
    void fail(FailureKind kind, QString text, const QString &source = {});

    PreviewRequest m_request;
    OperationFront *m_front = nullptr;
    QString m_ffmpeg;
    QString m_output;
    std::unique_ptr<MediaProbe> m_probe;
    std::unique_ptr<TemporaryFolder> m_work;
    PlanJob m_job;
};
