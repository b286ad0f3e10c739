/*
 * Loads the Firebird client with dlopen on first need and keeps the outcome, success or failure,
 * in one process-wide record guarded by a mutex. Callers that need the library trigger the load,
 * then get the master interface or a symbol, or the stored error as an exception. The file name
 * can change until a load has succeeded.
 */
#include "fb/client_library.h"

#include "fb/errors.h"

#include <firebird/Interface.h>

#include <dlfcn.h>
#include <mutex>

namespace fb {
namespace {

using MasterFunction = Firebird::IMaster* (*)();
using SqlCodeFunction = long (*)(const intptr_t*);

struct Library {
    QString fileName = QStringLiteral("libfbclient.so.2");
    void* handle = nullptr;
    Firebird::IMaster* master = nullptr;
    SqlCodeFunction sqlCode = nullptr;
    QString error;
    bool tried = false;

    // The caller holds libraryMutex(). A failure is remembered too, so later calls report the same
    // error without another dlopen.
    void load()
    {
        if (tried)
            return;
        tried = true;
        // RTLD_NOW makes unresolved symbols fail here rather than in a later call.
        handle = dlopen(fileName.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            error = QStringLiteral("Unable to load the Firebird client library %1: %2")
                        .arg(fileName, QString::fromLocal8Bit(dlerror()));
            return;
        }
        auto entry = reinterpret_cast<MasterFunction>(dlsym(handle, "fb_get_master_interface"));
        if (!entry) {
            error = QStringLiteral("%1 does not offer fb_get_master_interface").arg(fileName);
            return;
        }
        master = entry();
        sqlCode = reinterpret_cast<SqlCodeFunction>(dlsym(handle, "isc_sqlcode"));
    }
};

Library& library()
{
    static Library instance;
    return instance;
}

std::mutex& libraryMutex()
{
    static std::mutex m;
    return m;
}

} // namespace

QString clientLibraryFileName()
{
    std::lock_guard lock(libraryMutex());
    return library().fileName;
}

void setClientLibraryFileName(const QString& fileName)
{
    std::lock_guard lock(libraryMutex());
    Library& lib = library();
    // Once master is set, callers may hold pointers into the loaded library. After a failed load,
    // clearing tried below lets the new name be attempted.
    if (lib.master)
        throw EIBClientError(QStringLiteral("The Firebird client library is already loaded"));
    lib.fileName = fileName;
    lib.tried = false;
    lib.error.clear();
}

bool clientLibraryAvailable(QString* error)
{
    std::lock_guard lock(libraryMutex());
    Library& lib = library();
    lib.load();
    if (error)
        *error = lib.error;
    return lib.master != nullptr;
}

Firebird::IMaster* master()
{
    std::lock_guard lock(libraryMutex());
    Library& lib = library();
    lib.load();
    if (!lib.master)
        throw EIBClientError(lib.error);
    return lib.master;
}

void* clientLibrarySymbol(const char* name)
{
    std::lock_guard lock(libraryMutex());
    Library& lib = library();
    lib.load();
    if (!lib.master)
        throw EIBClientError(lib.error);
    return dlsym(lib.handle, name);
}

Firebird::IUtil* util()
{
    // Takes no lock here: master() locks the non-recursive mutex itself.
    return master()->getUtilInterface();
}

int sqlCodeOf(const intptr_t* statusVector)
{
    std::lock_guard lock(libraryMutex());
    Library& lib = library();
    // Does not trigger a load: before one, the result is 0.
    return lib.sqlCode ? static_cast<int>(lib.sqlCode(statusVector)) : 0;
}

} // namespace fb
