/*
 * Keeps an error's text as UTF-8 inside std::runtime_error, the encoding message() decodes, and
 * finds the class name to show for an exception.
 */
#include "common/error.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace orvi {

Error::Error(const QString& message) : std::runtime_error(message.toStdString()) {}

QString errorClassName(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const Error*>(&error))
        return QString::fromLatin1(own->className());
    const char* mangled = typeid(error).name();
#if defined(__GNUG__)
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it is released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    if (status == 0 && demangled)
        return QString::fromUtf8(demangled.get());
#endif
    return QString::fromUtf8(mangled);
}

} // namespace orvi
