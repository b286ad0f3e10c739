#include "fb/attach.h"

#include "fb/status.h"

#include <ibase.h>

#include <atomic>

namespace fb {
namespace {
std::atomic<int> attachmentCount{0};
}

int attachmentsMade() { return attachmentCount.load(); }

} // namespace fb

namespace fb::detail {
namespace {

// The server upper-cases a plain user name but reads a name with other characters (quotes,
// spaces) as SQL would; such a name is sent delimited, in the upper case in which accounts are
// kept, so that every account name logs in as itself.
QString userNameForLogin(const QString& name)
{
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')) || c.unicode() > 127)
            return QLatin1Char('"') + name.toUpper().replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                   QLatin1Char('"');
    return name;
}

} // namespace

Ref<Firebird::IAttachment> attach(const QString& database, const Credentials& who,
                                  std::chrono::seconds connectTimeout)
{
    Firebird::IMaster* m = master();
    Ref<Firebird::IAttachment> attachment;
    guarded([&] {
        Status st;
        const Owned<Firebird::IXpbBuilder> dpb(
            m->getUtilInterface()->getXpbBuilder(&st, Firebird::IXpbBuilder::DPB, nullptr, 0));
        // Every string of the parameter block, the file name included, is UTF-8.
        dpb->insertTag(&st, isc_dpb_utf8_filename);
        const auto insert = [&](unsigned char tag, const QString& value) {
            dpb->insertString(&st, tag, value.toUtf8().constData());
        };
        insert(isc_dpb_user_name, userNameForLogin(who.user));
        insert(isc_dpb_password, who.password);
        insert(isc_dpb_lc_ctype, who.charset);
        if (!who.role.isEmpty())
            insert(isc_dpb_sql_role_name, who.role);
        // Bounds the whole connect, the wait for the server's first answer included.
        dpb->insertInt(&st, isc_dpb_connect_timeout, int(std::max<qint64>(connectTimeout.count(), 1)));
        const QByteArray name = database.toUtf8();
        attachment.reset(m->getDispatcher()->attachDatabase(&st, name.constData(), dpb->getBufferLength(&st),
                                                            dpb->getBuffer(&st)));
    });
    ++attachmentCount;
    return attachment;
}

void abortAttachment(Firebird::IAttachment* attachment) noexcept
{
    if (!attachment)
        return;
    try {
        Firebird::IStatus* raw = master()->getStatus();
        Firebird::CheckStatusWrapper st(raw);
        // For a remote attachment this only shuts the socket down; the status is of no interest
        // (an attachment whose socket is already closed says so).
        attachment->cancelOperation(&st, fb_cancel_abort);
        raw->dispose();
    } catch (...) {
        // master() cannot fail once an attachment exists; nothing else here throws.
    }
}

} // namespace fb::detail
