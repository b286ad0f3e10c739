/*
 * Sorts a server error by testing its list of Firebird codes against one group after another. The
 * first group with a hit decides, and an error that matches no group comes out as Other. Only the
 * presence of a code counts, not its place in the list.
 */
#include "fb/error_kind.h"

#include <ibase.h>

#include <initializer_list>

namespace fb {
namespace {

bool hasAny(const EIBInterBaseError& error, std::initializer_list<std::intptr_t> codes)
{
    for (const std::intptr_t code : codes)
        if (error.hasGdsCode(code))
            return true;
    return false;
}

} // namespace

ErrorKind errorKind(const EIBInterBaseError& error)
{
    // The order matters where the server sends several codes: a lock time-out comes with the
    // update-conflict codes, a lost link with a plain network code.
    if (hasAny(error, {isc_network_error, isc_net_read_err, isc_net_write_err, isc_net_connect_err,
                       isc_connect_reject, isc_conn_lost, isc_lost_db_connection, isc_net_server_shutdown,
                       isc_shutdown, isc_shutinprog, isc_att_shutdown}))
        return ErrorKind::Unreachable;
    // An error that carries both isc_lock_timeout and isc_deadlock ends here as LockTimeout;
    // tested after the next group it would come out as UpdateConflict.
    if (error.hasGdsCode(isc_lock_timeout))
        return ErrorKind::LockTimeout;
    if (hasAny(error, {isc_update_conflict, isc_deadlock, isc_lock_conflict}))
        return ErrorKind::UpdateConflict;
    if (error.hasGdsCode(isc_no_priv))
        return ErrorKind::NoPermission;
    if (hasAny(error, {isc_string_truncation, isc_numeric_out_of_range, isc_arith_except}))
        return ErrorKind::ValueTooLong;
    if (hasAny(error, {isc_unique_key_violation, isc_no_dup}))
        return ErrorKind::DuplicateKey;
    if (hasAny(error, {isc_foreign_key, isc_foreign_key_target_doesnt_exist, isc_foreign_key_references_present}))
        return ErrorKind::ReferenceViolation;
    return ErrorKind::Other;
}

} // namespace fb
