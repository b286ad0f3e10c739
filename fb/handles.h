#pragma once
// Internal to the client layer: owners of the OO API's interfaces. Every interface the layer
// obtains is held by one of them from the moment it arrives, so that an error on the way releases
// it. A call that frees the interface itself on success (IResultSet::close, IStatement::free,
// ITransaction::commit/rollback, IAttachment::detach, IBlob::close) is followed by an explicit
// hand-over: handle.release() gives up the pointer the call has already freed.

#include <firebird/Interface.h>

#include <memory>

namespace fb::detail {

struct Releaser {
    void operator()(Firebird::IReferenceCounted* p) const noexcept
    {
        if (p)
            p->release();
    }
};

struct Disposer {
    void operator()(Firebird::IDisposable* p) const noexcept
    {
        if (p)
            p->dispose();
    }
};

// Statements, result sets, blobs, metadata, transactions, attachments.
template <class T>
using Ref = std::unique_ptr<T, Releaser>;

// Parameter block builders, status vectors.
template <class T>
using Owned = std::unique_ptr<T, Disposer>;

} // namespace fb::detail
