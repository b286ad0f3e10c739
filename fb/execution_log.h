#pragma once

#include <QString>
#include <QStringList>

namespace fb {

// What a piece of work asks of the server: while an ExecutionLog lives, every statement this
// thread prepares or runs (on any connection) is written into it. Logs nest; each sees the
// statements run during its own lifetime. Benchmarks and tests use it to tell how many
// statements a step of the program takes, and which run twice.
class ExecutionLog {
public:
    ExecutionLog();
    ~ExecutionLog();
    ExecutionLog(const ExecutionLog&) = delete;
    ExecutionLog& operator=(const ExecutionLog&) = delete;

    const QStringList& executed() const { return executed_; }   // statement texts, in order
    const QStringList& prepared() const { return prepared_; }
    // How often the statement was run during the log's lifetime.
    int timesExecuted(const QString& sql) const { return int(executed_.count(sql)); }
    // Statement texts run more than once, each named once.
    QStringList repeated() const;
    void clear();

    // Called by the statement layer.
    static void noteExecuted(const QString& sql);
    static void notePrepared(const QString& sql);

private:
    QStringList executed_, prepared_;
    ExecutionLog* outer_ = nullptr;
};

} // namespace fb
