#pragma once
// Runs a long job (preparing a report, writing a PDF, printing) on a worker thread while the
// window waits in its event loop: it repaints, its clock and alarms keep running. A job that
// takes more than a blink shows a Turkish progress dialog whose "İptal" button asks the job to
// stop; user input waits until then. A job that touches the database opens its own connection
// on its thread.

#include "reporting/job_progress.h"

#include <QString>
#include <functional>

class QWidget;

namespace orvi::reporting {

// `label` words the progress (called on the user-interface thread). Returns false when the
// person cancelled. An exception thrown by the job is thrown again here, on this thread.
bool runInBackground(QWidget* owner, const QString& caption, const std::function<QString(const JobProgress&)>& label,
                     const std::function<void(JobProgress&)>& job);

// Object name of the progress dialog (tests find it by this name).
inline const QString progressDialogName = QStringLiteral("ReportProgressDialog");

} // namespace orvi::reporting
