#pragma once
// What the invoice's client and bank-account lookups write into the invoice, on the invoice card
// and in the new-invoice wizard alike.

class QWidget;

namespace orvi::store {
class TORVI_DM;
}

namespace orvi::invoicing {

// The invoice takes over the address, tax office and tax number of the client the clients
// dataset stands on (the lookup has moved it there) and is dated now.
void fillInvoiceFromClient(store::TORVI_DM& dm);
// The details of the bank account the banks dataset stands on go into the invoice's notes, after
// one blank when there are notes already; what does not fit the notes is left out and the user
// told (owned by `owner`).
void addBankDetailsToInvoice(store::TORVI_DM& dm, QWidget* owner);

} // namespace orvi::invoicing
