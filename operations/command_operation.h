#pragma once

#include "operations/operation.h"
#include "operations/plan_job.h"

#include <QString>
#include <QStringList>

// One FFmpeg command as the caller gives it, its arguments ending with the output, which is
// written under a temporary name first and checked like every output; its progress is told
// under `label`.
class CommandOperation : public Operation
{
public:
    CommandOperation(QStringList arguments, QString label);

    QString title() const override;
    void start(OperationFront &front) override;
    void cancel() override;

private:
    QStringList m_arguments;
    QString m_label;
    PlanJob m_job;
};
