/*
 * Offers to end the process once the session has marked a restart as required.
 */
#include "admin/restart_prompt.h"

#include "common/process_exit.h"
#include "controls/dialogs.h"
#include "store/session.h"

namespace orvi::admin {

void RestartRequiredProc(const store::Session& session, QWidget* owner)
{
    if (!session.restartRequired)
        return;
    // Only Yes exits; otherwise the flag stays set and the next call asks again.
    if (askYesNo(QStringLiteral("Yazılımın tekrar başlatılması gerekmekte!...\r\nLütfen tekrar başlatmak ister misiniz?"),
                 owner))
        exitProcess(ExitCode::RestartAccepted);
}

} // namespace orvi::admin
