#include "store/key_drawer.h"

#include "fb/connection.h"
#include "fb/errors.h"
#include "fb/statement.h"

namespace orvi::store {

KeyDrawer::KeyDrawer(fb::Connection& connection) : connection_(connection) {}

KeyDrawer::~KeyDrawer() = default;

bool KeyDrawer::throughProcedure()
{
    if (readForGeneration_ == connection_.generation())
        return throughProcedure_;
    fb::Statement s(connection_, QStringLiteral("select count(*) from rdb$procedures where rdb$procedure_name = :NAME"));
    s.setParam(QStringLiteral("NAME"), nextKeyProcedure.toString());
    s.execute();
    throughProcedure_ = s.next() && s.value(0).toLongLong() > 0;
    s.close();
    readForGeneration_ = connection_.generation();
    return throughProcedure_;
}

qint64 KeyDrawer::next(const QString& generator)
{
    if (!throughProcedure())
        return fb::generatorValue(connection_, generator);
    if (!call_)
        call_ = std::make_unique<fb::Statement>(
            connection_, QStringLiteral("execute procedure %1(:GENERATOR_NAME)").arg(fb::quoteIdentifier(nextKeyProcedure.toString())));
    call_->setParam(QStringLiteral("GENERATOR_NAME"), generator);
    call_->execute();
    const QVariant key = call_->value(0);
    if (key.isNull())
        throw fb::EIBClientError(QStringLiteral("%1 gave no key for %2").arg(nextKeyProcedure, generator));
    return key.toLongLong();
}

} // namespace orvi::store
