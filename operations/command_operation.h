#pragma once

#include "operations/operation.h"
#include "operations/plan_job.h"

#include <QString>
#include <QStringList>

// One run of FFmpeg with arguments a caller wrote by hand, its last the output, which is
// written under a temporary name first and checked whole before it takes its name.
class CommandOperation : public Operation
{
public:
    explicit CommandOperation(const QStringList &arguments);

    // The output's file name.
    QString title() const override;
    void start(OperationFront &front) override;
    void cancel() override;

private:
    void ended(const FfmpegJobResult &result);

    FfmpegPlan m_plan;
    OperationFront *m_front = nullptr;
    PlanJob m_job;
};
