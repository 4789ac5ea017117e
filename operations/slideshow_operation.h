#pragma once

#include "operations/operation.h"
#include "operations/plan_job.h"
#include "operations/requests.h"

#include <QString>

#include <memory>

struct TemporaryFolder;

// One slideshow: checks its pictures and music, prepares the output folder, names the video
// by its length, language and the time it was asked for (never over an earlier one), prepares
// the pictures in a temporary folder of its own, encodes and reports.
class SlideshowOperation : public Operation
{
public:
    explicit SlideshowOperation(SlideshowRequest request);
    ~SlideshowOperation() override;

    QString title() const override { return m_name; }
    void start(OperationFront &front) override;
    void cancel() override;

private:
    void ended(const FfmpegJobResult &result);
    void fail(FailureKind kind, QString text);

    SlideshowRequest m_request;
    QString m_name;
    OperationFront *m_front = nullptr;
    std::unique_ptr<TemporaryFolder> m_work;
    PlanJob m_job;
};
