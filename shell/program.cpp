#include "shell/program.h"

#include "admin/user_access.h"
#include "common/local_zone.h"
#include "common/program_folder.h"
#include "common/unhandled_errors.h"
#include "forms/dialog_questions.h"
#include "invoicing/design_invoice.h"
#include "invoicing/invoice_controller.h"
#include "orders/orders_controller.h"
#include "organizer/organizer.h"
#include "printout/printout_module.h"
#include "reporting/reports_module.h"
#include "settings/settings_file.h"
#include "shell/application_title.h"
#include "shell/check_tool.h"
#include "shell/client_library_check.h"
#include "shell/exception_handler.h"
#include "fb/connection_limits.h"
#include "settings/wait_limits.h"
#include "shell/main_window.h"
#include "shell/orderly_stop.h"
#include "shell/orvi_application.h"
#include "shell/settings_files_check.h"
#include "shell/startup_sequence.h"
#include "store/data_module.h"
#include "wizards/wizard_registration.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace orvi::shell {

int runProgram(int argc, char** argv)
{
    // SIGTERM, SIGINT, SIGHUP are the program's own from the first moment on, before anything
    // can load the database client library (which would take them for itself); a signal that
    // comes before the event loop can take it waits for it.
    catchTerminationSignals();
    nameLocalZoneOnce();
    OrviApplication app(argc, argv);
    // During the start-up a signal ends the process with 0 whatever dialog is open; later it
    // cancels the dialogs and closes the window.
    OrderlyStop orderlyStop;
    QCoreApplication::setApplicationName(QStringLiteral("ORVI2021"));

    // Turkish everywhere, the toolkit's own texts (standard buttons, file dialogs) included.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&toolkitTexts);

    requireClientLibrary();        // exit 110 when the database client library is missing
    requireUsableSettingsFiles();  // exit 123 when the settings or the layout file cannot serve

    orvi::settings::SettingsFile settings(orvi::settings::settingsFilePath());
    const orvi::settings::WaitLimits waits = orvi::settings::waitLimits(settings);
    fb::setDefaultConnectionLimits({.connect = waits.connect, .lockWait = waits.lockWait});
    // The check tool proves the stored settings, and the connections log in, while the window
    // and the data module are built.
    StartupAhead ahead = startAhead(settings, waits.connect);
    TfrmMain mainWindow(settings);  // hidden until the start-up is over
    orvi::forms::DialogQuestions questions([&mainWindow] { return &mainWindow; });
    orvi::store::TORVI_DM dm(questions, {.mainWindow = &mainWindow});
    orderlyStop.startupCleanup([&dm] { dm.closeAll(); });
    // Joined afterwards: the invoices work on the data module's own datasets.
    orvi::invoicing::InvoiceController invoices(dm, mainWindow);
    dm.setInvoicingPort(&invoices);
    orvi::orders::OrdersController orders(dm, mainWindow);
    StartupSequence* startupSequence = nullptr;
    orvi::admin::UserAccess users(dm, settings, [&mainWindow] { return &mainWindow; },
                                  [&startupSequence] { startupSequence->DetermineDatabaseParameters(); });
    StartupSequence startup(dm, settings, users, mainWindow);
    startup.takeWorkAhead(std::move(ahead));
    startupSequence = &startup;
    mainWindow.attach(startup);
    orvi::wizards::registerRecordWizards({dm, mainWindow});
    orvi::printout::PrintoutModule printout(
        mainWindow, dm, settings,
        {.askToDesign = [&] { return orvi::invoicing::AC_DesignInvoiceExecute(settings, &mainWindow); },
         .currencyString =
             [&] {
                 invoices.SetMoneyFormats();
                 return invoices.moneySettings().currency;
             },
         .applicationTitle = applicationTitle});
    orvi::reporting::ReportsModule reports(dm, mainWindow, [&users] { return users.requireAdministratorMode(); });
    reports.join();
    // The calendar tab, its actions and the alarms; joined before the window is first shown.
    orvi::organizer::Organizer organizer(dm, mainWindow);

    ApplicationEventsORVI applicationEvents(mainWindow);
    applicationEvents.useDataModule(dm);
    orvi::setUnhandledErrorReporter([&applicationEvents](std::exception_ptr error) {
        applicationEvents.ApplicationEventsORVIException(error);
    });

    startup.DataModuleCreate();
    orderlyStop.startupOver([&mainWindow] { mainWindow.close(); });
    mainWindow.show();
    const int result = OrviApplication::exec();
    orvi::setUnhandledErrorReporter({});
    dm.closeAll();
    return result;
}

} // namespace orvi::shell
