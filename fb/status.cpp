#include "fb/status.h"

#include <ibase.h>

namespace fb::detail {

EIBInterBaseError toError(const Firebird::IStatus* status)
{
    auto* st = const_cast<Firebird::IStatus*>(status);
    char buffer[4096];
    util()->formatStatus(buffer, sizeof buffer, st);
    QString text = QString::fromUtf8(buffer).trimmed();

    std::vector<std::intptr_t> codes;
    const intptr_t* v = st->getErrors();
    while (v && *v != isc_arg_end) {
        const intptr_t kind = v[0];
        if (kind == isc_arg_gds)
            codes.push_back(v[1]);
        // isc_arg_cstring carries a length and a pointer, every other kind one value.
        v += (kind == isc_arg_cstring) ? 3 : 2;
    }
    return EIBInterBaseError(text, sqlCodeOf(st->getErrors()), std::move(codes));
}

} // namespace fb::detail
