// Benchmark of the program's start-up: from launching it to its login dialog on the screen, set
// against a bare Qt dialog (bare_dialog) and against one run of the check tool, with the number of
// attachments the start-up makes to the server before the login dialog.
//
// Usage: startup_bench "<server>:<path>" [--rounds N] [--program PATH] [--before PATH]
// (SYSDBA password on standard input; an X display in DISPLAY, startup_bench.sh starts one).
// --before names an earlier build of the program (with its check tool beside it), measured in
// the same rounds for comparison.
//
// The program runs as a person starts it: from a program folder of its own (a copy of the program
// and of the check tool beside its settings file and layout file), on the real display. The
// moment a window is on the screen is the X server's map notice for it; the program and the bare
// dialog are then stopped with SIGTERM. The user table of the database is made to hold exactly the
// server's accounts before each round, so that the user-account check asks nothing and the login
// dialog is the first window; a round in which another window comes first (accounts made on the
// server meanwhile) is told and left out.
//
// The attachments are counted in one more run under strace: each connect to the server's port up
// to the moment the login dialog is shown, by process (the check tool's own, the program's).
#include "common/sha1_digest.h"
#include "fb/connection.h"
#include "fb/statement.h"
#include "settings/layout_file_check.h"
#include "settings/settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
const QString loginTitle = QStringLiteral("Giriş Yap");

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// ---- processes -----------------------------------------------------------------------------

struct Child {
    pid_t pid = -1;
    int input = -1;   // write end of its standard input, or -1
    int output = -1;  // read end of its standard output, or -1
};

// Starts `argv` with its standard error (and its output, unless captured) going nowhere.
Child spawn(const std::vector<std::string>& argv, bool pipeInput, bool captureOutput)
{
    int in[2] = {-1, -1}, out[2] = {-1, -1};
    if ((pipeInput && pipe(in) != 0) || (captureOutput && pipe(out) != 0))
        throw std::runtime_error("pipe");
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork");
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(pipeInput ? in[0] : null, 0);
        dup2(captureOutput ? out[1] : null, 1);
        dup2(null, 2);
        for (int fd : {in[0], in[1], out[0], out[1], null})
            if (fd > 2)
                close(fd);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    Child child{.pid = pid};
    if (pipeInput) {
        close(in[0]);
        child.input = in[1];
    }
    if (captureOutput) {
        close(out[1]);
        child.output = out[0];
    }
    return child;
}

// SIGTERM (the program closes its dialogs and ends), SIGKILL after five seconds.
void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10'000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// ---- the display ---------------------------------------------------------------------------

class Display {
public:
    Display()
    {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_))
            throw std::runtime_error("no X display (DISPLAY)");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        netWmName_ = atom("_NET_WM_NAME");
        utf8String_ = atom("UTF8_STRING");
        xcb_flush(connection_);
    }
    ~Display() { xcb_disconnect(connection_); }

    // Waits (at most 30 s) until `pid` maps a window titled `title`; the titles of other windows
    // mapped first are added to `others`. Empty when the process ended or the time ran out.
    std::optional<Clock::time_point> waitForWindow(pid_t pid, const QString& title, QStringList& others)
    {
        const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(30);
        pollfd fd{.fd = xcb_get_file_descriptor(connection_), .events = POLLIN, .revents = 0};
        while (Clock::now() < giveUp) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                std::free(event);
                if (!mapped)
                    continue;
                const Clock::time_point at = Clock::now();
                const QString shown = titleOf(window);
                if (shown == title)
                    return at;
                others << shown;
            }
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                return std::nullopt;
            poll(&fd, 1, 10);
        }
        return std::nullopt;
    }

    // Forgets the notices of earlier rounds.
    void drain()
    {
        syncWithServer();
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            std::free(event);
    }

private:
    void syncWithServer() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    }

    QString titleOf(xcb_window_t window)
    {
        for (const auto& [property, type] : {std::pair{netWmName_, utf8String_}, std::pair{xcb_atom_t(XCB_ATOM_WM_NAME),
                                                                                           xcb_atom_t(XCB_ATOM_STRING)}}) {
            xcb_get_property_reply_t* reply = xcb_get_property_reply(
                connection_, xcb_get_property(connection_, 0, window, property, type, 0, 1024), nullptr);
            QString text;
            if (reply && xcb_get_property_value_length(reply) > 0)
                text = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                         xcb_get_property_value_length(reply));
            std::free(reply);
            if (!text.isEmpty())
                return text;
        }
        return QStringLiteral("(untitled)");
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t netWmName_ = XCB_ATOM_NONE;
    xcb_atom_t utf8String_ = XCB_ATOM_NONE;
};

// ---- the program folder and the database ---------------------------------------------------

void copyExecutable(const QString& from, const QString& to)
{
    if (!QFile::copy(from, to))
        throw std::runtime_error("cannot copy " + from.toStdString());
    QFile::setPermissions(to, QFile::permissions(from));
}

// A program folder as a working installation has it: the program, the check tool, the settings
// (administrator password, server password, server and database, the invoice question off) and
// a complete layout file.
void prepareProgramFolder(const QDir& folder, const QString& program, const QString& server, const QString& path,
                          const QString& password)
{
    copyExecutable(program, folder.filePath(QStringLiteral("ORVI2021")));
    copyExecutable(QFileInfo(program).dir().filePath(QStringLiteral("Sondar")), folder.filePath(QStringLiteral("Sondar")));
    orvi::settings::SettingsFile settings(folder.filePath(orvi::settings::settingsFileName));
    settings.setValue(orvi::settings::AdminPwdforApp, orvi::TextSHA1Hex(QStringLiteral("yönetici")));
    settings.setSysdbaPassword(password);
    settings.setValue(orvi::settings::ServerNmV, server);
    settings.setValue(orvi::settings::FilePthandNmV, path);
    settings.setValue(orvi::settings::DontShowInvoiceDialog, QStringLiteral("1"));
    QFile layout(folder.filePath(orvi::settings::layoutFileName));
    if (!layout.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the layout file");
    layout.write("[frmInvoicePrintOut]\n");
    for (const QString& key : orvi::settings::layoutKeys())
        layout.write(key.toUtf8() + "=10\n");
}

// The user table holds the server's accounts (SYSDBA aside), or one user when there are none.
void matchUserTableToAccounts(const QString& database, const QString& password)
{
    fb::Connection c;
    c.setDatabaseName(database);
    c.setCredentials(fb::serverAdministrator(password));
    c.open();
    QStringList accounts;
    {
        fb::Statement s(c, QStringLiteral("select trim(sec$user_name) from sec$users where sec$user_name <> 'SYSDBA'"));
        s.execute();
        while (s.next())
            accounts << s.value(0).toString();
    }
    if (accounts.isEmpty())
        accounts << QStringLiteral("BENCH");
    fb::executeSql(c, QStringLiteral("delete from TBL_USR"));
    for (const QString& name : accounts) {
        fb::Statement s(c, QStringLiteral("insert into TBL_USR (USER_ID, USR_NM, USR_PW, USR_ADMIN) "
                                          "values (gen_id(GEN_TBL_USR_ID, 1), :NM, :PW, 0)"));
        s.setParam(QStringLiteral("NM"), name);
        s.setParam(QStringLiteral("PW"), orvi::TextSHA1Hex(QStringLiteral("bench")));
        s.execute();
    }
    c.close();
}

// ---- the measurements ----------------------------------------------------------------------

// Launch to a window titled `title`; empty when another window came first or none came.
std::optional<double> timeToWindow(Display& display, const std::vector<std::string>& argv, const QString& title)
{
    display.drain();
    const Clock::time_point start = Clock::now();
    const Child child = spawn(argv, false, false);
    QStringList others;
    const std::optional<Clock::time_point> shown = display.waitForWindow(child.pid, title, others);
    stop(child.pid);
    if (!others.isEmpty() || !shown) {
        std::cout << "  (round left out: " << (others.isEmpty() ? "no window" : others.join(QStringLiteral(", ")).toStdString())
                  << " before the login dialog)" << std::endl;
        return std::nullopt;
    }
    return msBetween(start, *shown);
}

// One run of the check tool as the program makes it: the database as its argument, the password
// on its standard input; "OK" on its output is success.
double timeCheckTool(const std::string& tool, const std::string& database, const std::string& password)
{
    const Clock::time_point start = Clock::now();
    const Child child = spawn({tool, database}, true, true);
    const std::string line = password + "\n";
    if (write(child.input, line.data(), line.size()) != ssize_t(line.size()))
        throw std::runtime_error("cannot write to the check tool");
    close(child.input);
    std::string output;
    char buffer[256];
    for (ssize_t n; (n = read(child.output, buffer, sizeof buffer)) > 0;)
        output.append(buffer, size_t(n));
    close(child.output);
    waitpid(child.pid, nullptr, 0);
    const double ms = msBetween(start, Clock::now());
    if (output != "OK")
        throw std::runtime_error("the check tool did not accept the database: " + output);
    return ms;
}

struct Attachments {
    int checkTool = 0;
    int program = 0;
};

// Connects to the server's port up to the login dialog, from a run under strace.
Attachments countAttachments(Display& display, const std::string& program, const QString& port)
{
    QTemporaryDir logFolder;
    const std::string log = logFolder.filePath(QStringLiteral("strace.log")).toStdString();
    display.drain();
    const Child child =
        spawn({"/usr/bin/strace", "-f", "-qq", "-ttt", "-e", "trace=connect,execve", "-o", log, program}, false, false);
    QStringList others;
    const std::optional<Clock::time_point> shown = display.waitForWindow(child.pid, loginTitle, others);
    const double shownAt = double(std::chrono::duration_cast<std::chrono::microseconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count()) /
                           1e6;
    stop(child.pid);
    if (!shown || !others.isEmpty())
        throw std::runtime_error("the login dialog was not the first window in the counting run");

    QFile file(QString::fromStdString(log));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no strace log");
    // "<pid> <seconds> connect(5, {sa_family=AF_INET, sin_port=htons(3050), ...}, 16) = 0"; a
    // connect of a thread that ran beside another system call is logged "<unfinished ...>", its
    // result on a later line.
    const QRegularExpression connectLine(
        QStringLiteral("^(\\d+) +([\\d.]+) connect\\(.*htons\\(%1\\).*(= 0|= -1 EINPROGRESS|<unfinished \\.\\.\\.>)")
                                             .arg(port));
    const QRegularExpression execLine(QStringLiteral("^(\\d+) +[\\d.]+ execve\\(\"([^\"]*)\""));
    QHash<QString, QString> executableOf;
    Attachments counted;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (const auto m = execLine.match(line); m.hasMatch())
            executableOf[m.captured(1)] = m.captured(2);
        if (const auto m = connectLine.match(line); m.hasMatch() && m.captured(2).toDouble() < shownAt) {
            if (executableOf.value(m.captured(1)).endsWith(QStringLiteral("/Sondar")))
                ++counted.checkTool;
            else
                ++counted.program;
        }
    }
    return counted;
}

struct Figures {
    std::vector<double> values;
    void add(std::optional<double> v)
    {
        if (v)
            values.push_back(*v);
    }
    double median()
    {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values[values.size() / 2];
    }
    double best() { return values.empty() ? 0 : *std::min_element(values.begin(), values.end()); }
    // Shows a round that waited on the server (a login held back for a second, say).
    double worst() { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); }
};

void report(const char* what, Figures& f)
{
    std::printf("%-48s median %7.1f ms, best %7.1f ms, worst %7.1f ms (%zu rounds)\n", what, f.median(), f.best(),
                f.worst(), f.values.size());
}

} // namespace

namespace {

struct Installed {
    QTemporaryDir folder;
    std::string program, tool;
};

std::unique_ptr<Installed> install(const QString& program, const QString& server, const QString& path,
                                   const std::string& password)
{
    auto installed = std::make_unique<Installed>();
    const QDir dir(installed->folder.path());
    prepareProgramFolder(dir, program, server, path, QString::fromStdString(password));
    installed->program = dir.filePath(QStringLiteral("ORVI2021")).toStdString();
    installed->tool = dir.filePath(QStringLiteral("Sondar")).toStdString();
    return installed;
}

void reportAttachments(const char* which, const Attachments& a)
{
    std::printf("attachments before the login dialog%s: %d (the check tool %d, the program %d)\n", which,
                a.checkTool + a.program, a.checkTool, a.program);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: startup_bench \"<server>:<path>\" [--rounds N] [--program PATH] [--before PATH]"
                  << std::endl;
        return 2;
    }
    const QString database = QString::fromLocal8Bit(argv[1]);
    const QString binDir = QCoreApplication::applicationDirPath();
    int rounds = 10;
    QString program = binDir + QStringLiteral("/ORVI2021");
    QString before;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--rounds")
            rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--program")
            program = QString::fromLocal8Bit(argv[i + 1]);
        else if (option == "--before")
            before = QString::fromLocal8Bit(argv[i + 1]);
    }
    std::string password;
    std::getline(std::cin, password);
    const QString server = database.section(QLatin1Char(':'), 0, 0);
    const QString path = database.section(QLatin1Char(':'), 1);
    const QString qPassword = QString::fromStdString(password);

    try {
        const std::unique_ptr<Installed> now = install(program, server, path, password);
        const std::unique_ptr<Installed> earlier = before.isEmpty() ? nullptr : install(before, server, path, password);
        const std::string bare = (binDir + QStringLiteral("/bare_dialog")).toStdString();
        // As the program names it: the server upper-cased, the path as it is.
        const std::string connectionString = (server.toUpper() + QLatin1Char(':') + path).toStdString();
        Display display;

        Figures bareDialog, checkTool, startup, startupBefore;
        matchUserTableToAccounts(database, qPassword);
        // A first run of each seals the password in its settings file and warms the caches.
        timeToWindow(display, {now->program}, loginTitle);
        if (earlier)
            timeToWindow(display, {earlier->program}, loginTitle);
        for (int round = 0; round < rounds; ++round) {
            matchUserTableToAccounts(database, qPassword);
            bareDialog.add(timeToWindow(display, {bare}, loginTitle));
            checkTool.add(timeCheckTool(now->tool, connectionString, password));
            startup.add(timeToWindow(display, {now->program}, loginTitle));
            if (earlier)
                startupBefore.add(timeToWindow(display, {earlier->program}, loginTitle));
        }
        report("bare dialog shown", bareDialog);
        report("check tool run (one attachment of its own)", checkTool);
        report("start-up to the login dialog shown", startup);
        if (earlier)
            report("the same, earlier build (--before)", startupBefore);
        const double goal = 2 * bareDialog.median() + checkTool.median();
        std::printf("goal: 2 x bare dialog + check tool = %.1f ms; start-up is %.2f x (bare dialog + check tool)\n", goal,
                    startup.median() / (bareDialog.median() + checkTool.median()));

        matchUserTableToAccounts(database, qPassword);
        reportAttachments("", countAttachments(display, now->program, QStringLiteral("3050")));
        if (earlier)
            reportAttachments(", earlier build", countAttachments(display, earlier->program, QStringLiteral("3050")));
    } catch (const std::exception& e) {
        std::cerr << "startup_bench: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
