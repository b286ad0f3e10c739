#pragma once
// The fields of an invoice item as the invoice wizards show them: the items card's fields with
// the order and extra numbers first, without the card's "Sipariş ve Ekstraları" button (the
// wizards are what it opens), and with the "Vergi Oranları" button doing nothing.

#include "forms/card_catalog.h"

#include <span>

namespace orvi::wizards {

std::span<const forms::CardField> invoiceItemFields();

} // namespace orvi::wizards
