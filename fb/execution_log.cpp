/*
 * Chains the living logs of a thread from the innermost outward; a noted statement is written into
 * each log on that chain.
 */
#include "fb/execution_log.h"

namespace fb {
namespace {
thread_local ExecutionLog* innermost = nullptr;
} // namespace

ExecutionLog::ExecutionLog() : outer_(innermost) { innermost = this; }

// Logs must end in the reverse order of their creation and on the thread that made them, as local
// variables do, because the head is simply set back to the next outer log.
ExecutionLog::~ExecutionLog() { innermost = outer_; }

QStringList ExecutionLog::repeated() const
{
    QStringList twice;
    for (const QString& sql : executed_)
        if (!twice.contains(sql) && executed_.count(sql) > 1)
            twice << sql;
    return twice;
}

void ExecutionLog::clear()
{
    executed_.clear();
    prepared_.clear();
}

void ExecutionLog::noteExecuted(const QString& sql)
{
    for (ExecutionLog* log = innermost; log; log = log->outer_)
        log->executed_ << sql;
}

void ExecutionLog::notePrepared(const QString& sql)
{
    for (ExecutionLog* log = innermost; log; log = log->outer_)
        log->prepared_ << sql;
}

} // namespace fb
